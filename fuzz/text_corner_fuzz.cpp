// GetTextCorner and GetMinmaxText on any text and metrics, with corner arrays of exactly
// five doubles: the outline is closed, an empty text collapses to the origin point, and for
// moderate metrics the frame is the maxw x H rectangle of the text's widest line and its
// lines, placed so that the origin code's point of it lies on (x0, y0). Texts beyond a 16-bit
// scan index are built from short inputs too: they are laid out whole like any other.
#include <cmath>
#include <cstring>
#include <memory>

#include "fuzz_input.h"
#include "zelgeo.h"

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;
constexpr std::uint8_t kLongText = 0xA5;

bool Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b);
}

// The frame size the documented layout gives: the widest line (less the spacing after its
// last character) and the height of the lines with their pitch.
struct Size {
    double maxw, height;
};
Size Layout(const std::string& text, double h, double w, double c, double p) {
    double cur = 0.0, maxw = 0.0;
    int breaks = 0;
    bool endsWithBreak = false;
    auto endLine = [&] {
        if (c <= cur) cur -= c;
        if (maxw < cur) maxw = cur;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == 0x0D) {
            endLine();
            cur = 0.0;
            ++breaks;
            endsWithBreak = true;
            continue;
        }
        if (Lead(b) && ++i == text.size()) break;  // a lead byte before the NUL ends it
        cur += w + c;
        endsWithBreak = false;
    }
    endLine();
    const int n = breaks - (endsWithBreak ? 1 : 0);
    return {maxw, n > 0 ? (h + p) * (n + 1) - p : h};
}

bool Moderate(double v, double bound) {
    return std::fabs(v) <= bound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelgeo_fuzz;
    Input input(data, size);
    const double x0 = input.Take<double>(), y0 = input.Take<double>(), z = input.Take<double>();
    const double h = input.Take<double>(), w = input.Take<double>(), c = input.Take<double>();
    const double p = input.Take<double>(), a = input.Take<double>();
    const short g = input.Take<std::int16_t>();
    const std::uint8_t mode = input.Take<std::uint8_t>();
    std::string text = input.Text();
    // One mode byte value (not one that mutations favour, like 0 or 0xFF) stands for the text
    // repeated to just beyond the 16-bit scan index.
    if (mode == kLongText && !text.empty()) {
        const std::size_t length = 65536 + text.size();
        while (text.size() < length)
            text.append(text, 0, length - text.size());
    }

    auto xs = std::make_unique<double[]>(5);
    auto ys = std::make_unique<double[]>(5);
    const auto src = Exact(text);
    GetTextCorner(src.get(), x0, y0, z, h, w, c, p, a, g, xs.get(), ys.get());
    FUZZ_CHECK(Same(xs[4], xs[0]) && Same(ys[4], ys[0]));

    double box[6];
    GetMinmaxText(src.get(), x0, y0, z, h, w, c, p, a, g, &box[0], &box[1], &box[2], &box[3],
                  &box[4], &box[5]);
    // The box grows from the empty box by comparisons, which a NaN elevation never wins and
    // an infinite one wins on one side only.
    if (std::isfinite(z)) FUZZ_CHECK(Same(box[2], z) && Same(box[5], z));
    for (int i = 0; i < 5; ++i) {
        if (std::isnan(xs[i]) || std::isnan(ys[i])) continue;
        FUZZ_CHECK(box[0] <= xs[i] && xs[i] <= box[3]);
        FUZZ_CHECK(box[1] <= ys[i] && ys[i] <= box[4]);
    }

    if (text.empty()) {
        for (int i = 0; i < 5; ++i)
            FUZZ_CHECK(Same(xs[i], x0) && Same(ys[i], y0));
        return 0;
    }
    const bool moderate = Moderate(x0, 1e6) && Moderate(y0, 1e6) && Moderate(h, 1e3) &&
                          Moderate(w, 1e3) && Moderate(c, 1e3) && Moderate(p, 1e3) &&
                          Moderate(a, 1e4);
    if (!moderate) return 0;

    const Size s = Layout(text, h, w, c, p);
    const double scale =
        1.0 + std::fabs(x0) + std::fabs(y0) + std::fabs(s.maxw) + std::fabs(s.height);
    const double tolerance = 1e-9 * scale;
    const double cs = std::cos(a * kRadPerDeg), sn = std::sin(a * kRadPerDeg);
    // Sides: bottom-left to top-left is H up the text's own vertical, bottom-left to
    // bottom-right maxw along its baseline, and the outline is a parallelogram.
    FUZZ_CHECK(std::fabs(xs[1] - xs[0] + sn * s.height) <= tolerance);
    FUZZ_CHECK(std::fabs(ys[1] - ys[0] - cs * s.height) <= tolerance);
    FUZZ_CHECK(std::fabs(xs[3] - xs[0] - cs * s.maxw) <= tolerance);
    FUZZ_CHECK(std::fabs(ys[3] - ys[0] - sn * s.maxw) <= tolerance);
    FUZZ_CHECK(std::fabs(xs[2] - (xs[1] + xs[3] - xs[0])) <= tolerance);
    FUZZ_CHECK(std::fabs(ys[2] - (ys[1] + ys[3] - ys[0])) <= tolerance);

    // The origin code's point of the frame (left, centre or right; bottom, middle or top,
    // else left or bottom) is the origin point.
    const int v = g / 4, k = g % 4;
    const double ox = k == 1 ? s.maxw * 0.5 : k == 2 ? s.maxw : 0.0;
    const double oy = v == 1 ? s.height * 0.5 : v == 2 ? s.height : 0.0;
    FUZZ_CHECK(std::fabs(xs[0] + cs * ox - sn * oy - x0) <= tolerance);
    FUZZ_CHECK(std::fabs(ys[0] + sn * ox + cs * oy - y0) <= tolerance);
    return 0;
}
