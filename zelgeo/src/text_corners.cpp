// The rotated frame of a possibly multi-line code-page-932 text, and its box.
#include <cmath>
#include <cstddef>

#include "zelgeo.h"

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;
constexpr unsigned char kCarriageReturn = 0x0D;

// Bytes 0xA0 to 0xDF lie between the two lead ranges, so half-width katakana count as single-byte
// characters.
bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

struct TextExtent {
    double width;       // widest line, without the spacing after its last character
    std::size_t lines;  // line breaks, a final carriage return not counted
};

// Measures line widths in one pass; a size_t index so that no length wraps the scan.
TextExtent MeasureText(const char* text, double w, double c) {
    double cur = 0.0, maxw = 0.0;
    std::size_t breaks = 0;
    bool endsWithBreak = false;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(b)) {
            if (text[i + 1] == '\0') break;  // a lone lead byte is not a character
            ++i;
        } else if (b == kCarriageReturn) {
            // Takes back the spacing added after the line's last character. With a positive c the
            // guard leaves an empty line at width 0.
            if (c <= cur) cur = cur - c;
            if (maxw < cur) maxw = cur;
            cur = 0.0;
            ++breaks;
            endsWithBreak = true;
            continue;
        }
        // A two-byte character advances by the same w + c as a one-byte one, since its trail byte
        // was skipped above.
        cur = cur + (w + c);
        endsWithBreak = false;
    }
    if (c <= cur) cur = cur - c;
    if (maxw < cur) maxw = cur;
    return {maxw, endsWithBreak ? breaks - 1 : breaks};
}

double OriginShare(int code, double length) {
    switch (code) {
        case 1:
            return length * 0.5;
        case 2:
            return length;
        default:
            return 0.0;
    }
}

}  // namespace

extern "C" {

// Fills five points, so xs and ys need room for five: the text's base corner, then up its height,
// along its width, back down, and the base corner again to close the outline.
ZELGEO_API void ZELGEO_CALL GetTextCorner(const char* text, double x0, double y0, double /*z*/,
                                          double h, double w, double c, double p, double a, short g,
                                          double* xs, double* ys) {
    for (int i = 0; i < 5; ++i) {
        xs[i] = x0;
        ys[i] = y0;
    }
    // Null or empty text leaves all five points on (x0, y0), so GetMinmaxText then returns a box
    // of that single point.
    if (text == nullptr || text[0] == '\0') return;

    const TextExtent ext = MeasureText(text, w, c);
    const double maxw = ext.width;
    // n counted breaks make n + 1 rows of height h with n gaps of p between them: h = 3, p = 1 and
    // two breaks give 4 * 3 - 1 = 11.
    const double H = ext.lines > 0 ? (h + p) * (static_cast<double>(ext.lines) + 1.0) - p : h;
    // g packs both alignments, vertical in g / 4 and horizontal in g % 4: g = 6 gives 1 and 2,
    // half the height and the full width.
    const double oy = OriginShare(g / 4, H);
    const double ox = OriginShare(g % 4, maxw);

    const double cs = std::cos(a * kRadPerDeg), sn = std::sin(a * kRadPerDeg);
    // The alignment offset is turned by the text angle before it is subtracted, so (x0, y0) stays
    // the anchor at every rotation.
    const double bx = x0 - (cs * ox - sn * oy), by = y0 - (cs * oy + sn * ox);
    xs[0] = bx;
    ys[0] = by;
    xs[1] = bx - sn * H;
    ys[1] = by + cs * H;
    xs[2] = bx + maxw * cs - sn * H;
    ys[2] = by + maxw * sn + cs * H;
    xs[3] = bx + maxw * cs;
    ys[3] = by + maxw * sn;
    xs[4] = bx;
    ys[4] = by;
}

ZELGEO_API void ZELGEO_CALL GetMinmaxText(const char* text, double x0, double y0, double z,
                                          double h, double w, double c, double p, double a, short g,
                                          double* xmin, double* ymin, double* zmin, double* xmax,
                                          double* ymax, double* zmax) {
    double xs[5], ys[5];
    GetTextCorner(text, x0, y0, z, h, w, c, p, a, g, xs, ys);
    // The box must be emptied first, because SetMinmaxXYZ only widens what it finds.
    ClearMinmax(xmin, ymin, zmin, xmax, ymax, zmax);
    for (int i = 0; i < 5; ++i)
        SetMinmaxXYZ(xs[i], ys[i], z, xmin, ymin, zmin, xmax, ymax, zmax);
}

}  // extern "C"
