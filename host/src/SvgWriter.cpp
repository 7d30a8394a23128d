#include "SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string_view>

#include "AbiLibrary.h"
#include "Args.h"
#include "DrawingScale.h"
#include "control/Unicode.h"

namespace zelsim {
namespace {

// Colour numbers 1 to 7 as the usual CAD palette; others grey. White draws as black on
// the white page.
std::string_view ColourOf(int32_t colour) {
    static const char* const palette[] = {"#000000", "#ff0000", "#c8a000", "#00a000",
                                          "#00a0a0", "#0000ff", "#c000c0", "#000000"};
    return colour >= 0 && colour <= 7 ? palette[colour] : "#808080";
}

// Appends a text as XML character data: markup characters as references, white space
// controls as character references, and what XML cannot hold at all (other control
// characters, U+FFFE and U+FFFF, bytes that are not UTF-8) as U+FFFD, the replacement
// character.
void AppendXmlText(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const pelmora::Utf8Char ch = pelmora::DecodeUtf8(text, i);
        const char32_t c = ch.codePoint;  // U+FFFD for bytes that are not UTF-8
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (!ch.valid || c < 0x20 || c == 0xFFFE || c == 0xFFFF)
                    pelmora::AppendUtf8(out, pelmora::kReplacementCharacter);
                else
                    out.append(text.substr(i, ch.length));  // well formed: as it is
        }
        i += ch.length;
    }
}

// A number of the page as text; every one is finite, since the drawing's extents were
// checked. Made once where the page repeats it.
class Num {
  public:
    explicit Num(double v) {
        if (!std::isfinite(v)) throw HostError("the SVG would hold a number that is not finite");
        size_ = static_cast<uint8_t>(WriteNumberText(text_, v) - text_);
    }
    operator std::string_view() const { return {text_, size_}; }

  private:
    char text_[kNumberTextMax];
    uint8_t size_ = 0;
};

// Appends the parts in order.
template <typename... Parts>
void Put(std::string& o, const Parts&... parts) {
    (o.append(std::string_view(parts)), ...);
}

// How far from the origin a drawing may reach to be drawn: page coordinates (in
// thousandths, with margins) then stay well inside the doubles.
constexpr double kReach = 1e300;

struct PageSize {
    double width, height, scale;
};

// A page of the given drawing size at 1:scale, to a thousandth of a millimetre and never
// less than that.
PageSize PageAt(double width, double height, double scale) {
    auto paper = [&](double v, double s) {
        return std::max(std::round(v / s * 1000) / 1000, 0.001);
    };
    if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(paper(width, scale)) ||
        !std::isfinite(paper(height, scale)))
        scale = 1;
    return {paper(width, scale), paper(height, scale), scale};
}

}  // namespace

void WriteSvg(const Drawing& d, std::ostream& out) {
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Entity& e : d.entities())
        for (const Point2& p : e.points) {
            minX = std::min(minX, p.x - e.radius);
            minY = std::min(minY, p.y - e.radius);
            maxX = std::max(maxX, p.x + e.radius);
            maxY = std::max(maxY, p.y + e.radius);
        }
    if (minX > maxX) minX = minY = maxX = maxY = 0;
    for (double v : {minX, minY, maxX, maxY})
        if (!(std::fabs(v) <= kReach))
            throw HostError("the drawing reaches too far for an SVG page (beyond " +
                            NumberText(kReach) + " mm from the origin)");
    const double size = std::max({maxX - minX, maxY - minY, 1.0});
    const double margin = size * 0.05;
    const double marker = size * 0.006;
    // Drawing Y points up, SVG Y down: y' = top - y.
    const double left = minX - margin, top = maxY + margin;
    auto X = [&](double x) { return Num(std::round((x - left) * 1000) / 1000); };
    auto Y = [&](double y) { return Num(std::round((top - y) * 1000) / 1000); };
    const Num width(maxX - minX + 2 * margin);
    const Num height(maxY - minY + 2 * margin);

    // The page in millimetres of paper at the drawing's scale, the view box in drawing
    // millimetres; a scale that would make the page's size no number is taken as 1:1.
    const PageSize page = PageAt(maxX - minX + 2 * margin, maxY - minY + 2 * margin, PlotScale(d));

    std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Put(o, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", Num(page.width), "mm\" height=\"",
        Num(page.height), "mm\" viewBox=\"0 0 ", width, " ", height, "\">\n");
    Put(o, "<desc>scale 1:", Num(page.scale), "</desc>\n");
    o += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // What every point marker repeats.
    const Num underlayMarker(marker), crossRadius(marker * 1.5), crossStroke(size * 0.0015);
    // Texts mostly share a height.
    double lastHeight = 0;
    Num heightText(lastHeight);
    for (int pass = 0; pass < 2; ++pass) {
        const bool underlay = pass == 0;
        if (underlay)
            Put(o, "<g id=\"underlay\" fill=\"none\" stroke=\"#909090\" stroke-width=\"",
                Num(size * 0.001), "\">\n");
        else
            o += "<g id=\"session\">\n";
        for (const Entity& e : d.entities()) {
            if (e.underlay != underlay) continue;
            // Out entity by entity: the page is never held whole.
            if (o.size() > 4096) {
                out << o;
                o.clear();
            }
            const std::string_view colour = underlay ? "#909090" : ColourOf(e.colour);
            const Point2 p = e.points.empty() ? Point2{} : e.points[0];
            switch (e.kind) {
                case EntityKind::Point:
                    if (underlay) {
                        Put(o, "<circle cx=\"", X(p.x), "\" cy=\"", Y(p.y), "\" r=\"",
                            underlayMarker, "\"/>\n");
                    } else {
                        const Num cx = X(p.x), cy = Y(p.y);
                        Put(o, "<g stroke=\"", colour, "\" stroke-width=\"", crossStroke,
                            "\" fill=\"none\"><circle cx=\"", cx, "\" cy=\"", cy, "\" r=\"",
                            crossRadius, "\"/><path d=\"M", X(p.x - marker * 2.5), " ", cy, "H",
                            X(p.x + marker * 2.5), "M", cx, " ", Y(p.y - marker * 2.5), "V",
                            Y(p.y + marker * 2.5), "\"/></g>\n");
                    }
                    break;
                case EntityKind::Line:
                    Put(o, "<line x1=\"", X(p.x), "\" y1=\"", Y(p.y), "\" x2=\"", X(e.points[1].x),
                        "\" y2=\"", Y(e.points[1].y), "\"/>\n");
                    break;
                case EntityKind::Polyline: {
                    o += e.closed ? "<polygon points=\"" : "<polyline points=\"";
                    for (std::size_t i = 0; i < e.points.size(); ++i)
                        Put(o, i ? " " : "", X(e.points[i].x), ",", Y(e.points[i].y));
                    o += "\"/>\n";
                    break;
                }
                case EntityKind::Circle:
                    Put(o, "<circle cx=\"", X(p.x), "\" cy=\"", Y(p.y), "\" r=\"", Num(e.radius),
                        "\"/>\n");
                    break;
                case EntityKind::Arc: {
                    // Within a turn first: a difference of huge angles is neither exact
                    // nor reachable by adding turns.
                    const double start = std::fmod(e.startDeg, 360);
                    double sweep = std::fmod(std::fmod(e.endDeg, 360) - start, 360);
                    if (sweep <= 0) sweep += 360;
                    const double s = start * std::numbers::pi / 180;
                    const double t = s + sweep * std::numbers::pi / 180;
                    const Num r(e.radius);
                    Put(o, "<path d=\"M", X(p.x + e.radius * std::cos(s)), " ",
                        Y(p.y + e.radius * std::sin(s)), "A", r, " ", r, " 0 ",
                        sweep > 180 ? "1" : "0", " 0 ", X(p.x + e.radius * std::cos(t)), " ",
                        Y(p.y + e.radius * std::sin(t)), "\"/>\n");
                    break;
                }
                case EntityKind::Text: {
                    double h = e.height > 0 ? e.height : e.style.height();
                    if (h <= 0) h = 2.5;
                    if (h != lastHeight) {
                        heightText = Num(h);
                        lastHeight = h;
                    }
                    // A label sits up and to the right of its point, clear of the marker.
                    const double dx = underlay ? 0 : marker * 2;
                    const double dy = underlay ? 0 : marker * 2;
                    const Num x = X(p.x + dx), y = Y(p.y + dy);
                    Put(o, "<text x=\"", x, "\" y=\"", y, "\" font-size=\"", heightText,
                        "\" font-family=\"sans-serif\" fill=\"", colour, "\" stroke=\"none\"");
                    if (e.angleDeg != 0)
                        Put(o, " transform=\"rotate(", Num(-e.angleDeg), " ", x, " ", y, ")\"");
                    o += '>';
                    AppendXmlText(o, e.text);
                    o += "</text>\n";
                    break;
                }
            }
        }
        o += "</g>\n";
    }
    o += "</svg>\n";
    out << o;
}

std::string SvgText(const Drawing& d) {
    std::ostringstream out;
    WriteSvg(d, out);
    return std::move(out).str();
}

}  // namespace zelsim
