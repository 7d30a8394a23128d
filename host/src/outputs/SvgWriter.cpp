#include "outputs/SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string_view>

#include "abi/AbiLibrary.h"
#include "abi/Args.h"
#include "drawing/DrawingScale.h"
#include "dxf/TextBuffer.h"
#include "text/Unicode.h"

namespace zelsim {
namespace {

// Colour numbers 1 to 7 as the usual CAD palette; others grey. White draws as black on
// the white page.
const char* ColourOf(int32_t colour) {  // always 7 characters
    static const char* const palette[] = {"#000000", "#ff0000", "#c8a000", "#00a000",
                                          "#00a0a0", "#0000ff", "#c000c0", "#000000"};
    return colour >= 0 && colour <= 7 ? palette[colour] : "#808080";
}

// A text as XML character data: markup characters as references, white space controls as
// character references, and what XML cannot hold at all (other control characters, U+FFFE
// and U+FFFF, bytes that are not UTF-8) as U+FFFD, the replacement character.
void PutXmlText(TextBuffer& out, std::string_view text) {
    out.Room(text.size() * 6);  // at most &quot; for a byte
    for (std::size_t i = 0; i < text.size();) {
        // Most labels are plain ASCII, which stands as it is but for the markup characters.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x80 && byte != '&' && byte != '<' && byte != '>' &&
            byte != '"') {
            out.Put(text[i++]);
            continue;
        }
        const pelmora::Utf8Char ch = pelmora::DecodeUtf8(text, i);
        const char32_t c = ch.codePoint;  // U+FFFD for bytes that are not UTF-8
        switch (c) {
            case '&':
                out.Put("&amp;");
                break;
            case '<':
                out.Put("&lt;");
                break;
            case '>':
                out.Put("&gt;");
                break;
            case '"':
                out.Put("&quot;");
                break;
            case '\t':
                out.Put("&#9;");
                break;
            case '\n':
                out.Put("&#10;");
                break;
            case '\r':
                out.Put("&#13;");
                break;
            default:
                if (!ch.valid || c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
                    out.Put("\xEF\xBF\xBD");  // U+FFFD
                } else {
                    for (std::size_t k = 0; k < ch.length; ++k)  // well formed: as it is
                        out.Put(text[i + k]);
                }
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
    // Into a buffer, by a copy of fixed size.
    void To(TextBuffer& out) const { out.Again(text_, size_); }

  private:
    char text_[kNumberTextMax] = {};
    uint8_t size_ = 0;
};

// A number of the page; every one is finite, since the drawing's extents were checked.
double Finite(double v) {
    if (!std::isfinite(v)) throw HostError("the SVG would hold a number that is not finite");
    return v;
}

constexpr double kReach = kDrawingReach;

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
    // Where each of the two groups' entities lie, so that neither group's pass walks the
    // whole store: the underlay comes first, a session's many points after it.
    const auto& entities = d.entities();
    std::size_t underlayEnd = 0, sessionBegin = entities.size();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Entity& e = entities[i];
        if (e.underlay)
            underlayEnd = i + 1;
        else if (sessionBegin == entities.size())
            sessionBegin = i;
        for (const Point2& p : e.points) {
            minX = std::min(minX, p.x - e.radius);
            minY = std::min(minY, p.y - e.radius);
            maxX = std::max(maxX, p.x + e.radius);
            maxY = std::max(maxY, p.y + e.radius);
        }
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
    // Page coordinates to a thousandth, in thousandths.
    auto PageX = [&](double x) { return Finite(std::round((x - left) * 1000)); };
    auto PageY = [&](double y) { return Finite(std::round((top - y) * 1000)); };
    const Num width(maxX - minX + 2 * margin);
    const Num height(maxY - minY + 2 * margin);

    // The page in millimetres of paper at the drawing's scale, the view box in drawing
    // millimetres; a scale that would make the page's size no number is taken as 1:1.
    const PageSize page = PageAt(maxX - minX + 2 * margin, maxY - minY + 2 * margin, PlotScale(d));

    TextBuffer b(out);
    // The head: room for its few numbers.
    b.Room(1024);
    b.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // What every element shares is said once, where the elements inherit it: the font of
    // the texts on the page, the stroke width of the session's markers (nothing else in the
    // session's group is stroked, so that its texts need no stroke="none" either).
    b.Put("<svg xmlns=\"http://www.w3.org/2000/svg\" font-family=\"sans-serif\" width=\"");
    Num(page.width).To(b);
    b.Put("mm\" height=\"");
    Num(page.height).To(b);
    b.Put("mm\" viewBox=\"0 0 ");
    width.To(b);
    b.Put(' ');
    height.To(b);
    b.Put("\">\n<desc>scale 1:");
    Num(page.scale).To(b);
    b.Put("</desc>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n");
    // What every point marker repeats.
    const Num underlayMarker(marker), crossRadius(marker * 1.5), crossStroke(size * 0.0015);
    // Texts mostly share a height.
    double lastHeight = 0;
    Num heightText(lastHeight);
    // An entity's room: its fixed text, and its numbers (texts make their own).
    constexpr std::size_t kEntityRoom = 256 + 16 * kNumberTextMax;
    for (int pass = 0; pass < 2; ++pass) {
        const bool underlay = pass == 0;
        b.Room(kEntityRoom);
        if (underlay) {
            b.Put("<g id=\"underlay\" fill=\"none\" stroke=\"#909090\" stroke-width=\"");
            Num(size * 0.001).To(b);
            b.Put("\">\n");
        } else {
            b.Put("<g id=\"session\" stroke-width=\"");
            crossStroke.To(b);
            b.Put("\">\n");
        }
        const std::size_t begin = underlay ? 0 : sessionBegin;
        const std::size_t end = underlay ? underlayEnd : entities.size();
        for (std::size_t i = begin; i < end; ++i) {
            const Entity& e = entities[i];
            if (e.underlay != underlay) continue;
            // Out a block at a time: the page is never held whole.
            if (b.Full()) b.Flush();
            b.Room(kEntityRoom);
            const char* const colour = underlay ? "#909090" : ColourOf(e.colour);
            const Point2 p = e.points.empty() ? Point2{} : e.points[0];
            switch (e.kind) {
                case EntityKind::Point:
                    if (underlay) {
                        b.Put("<circle cx=\"");
                        b.Thousandths(PageX(p.x));
                        b.Put("\" cy=\"");
                        b.Thousandths(PageY(p.y));
                        b.Put("\" r=\"");
                        underlayMarker.To(b);
                        b.Put("\"/>\n");
                    } else {
                        b.Put("<g stroke=\"");
                        b.PutExactly<7>(colour);
                        b.Put("\" fill=\"none\"><circle cx=\"");
                        const TextBuffer::Written cx = b.Thousandths(PageX(p.x));
                        b.Put("\" cy=\"");
                        const TextBuffer::Written cy = b.Thousandths(PageY(p.y));
                        b.Put("\" r=\"");
                        crossRadius.To(b);
                        b.Put("\"/><path d=\"M");
                        b.Thousandths(PageX(p.x - marker * 2.5));
                        b.Put(' ');
                        b.Again(cy);
                        b.Put('H');
                        b.Thousandths(PageX(p.x + marker * 2.5));
                        b.Put('M');
                        b.Again(cx);
                        b.Put(' ');
                        b.Thousandths(PageY(p.y - marker * 2.5));
                        b.Put('V');
                        b.Thousandths(PageY(p.y + marker * 2.5));
                        b.Put("\"/></g>\n");
                    }
                    break;
                case EntityKind::Line:
                    b.Put("<line x1=\"");
                    b.Thousandths(PageX(p.x));
                    b.Put("\" y1=\"");
                    b.Thousandths(PageY(p.y));
                    b.Put("\" x2=\"");
                    b.Thousandths(PageX(e.points[1].x));
                    b.Put("\" y2=\"");
                    b.Thousandths(PageY(e.points[1].y));
                    b.Put("\"/>\n");
                    break;
                case EntityKind::Polyline: {
                    if (e.closed)
                        b.Put("<polygon points=\"");
                    else
                        b.Put("<polyline points=\"");
                    for (std::size_t i = 0; i < e.points.size(); ++i) {
                        b.Room(2 * kNumberTextMax + 2);
                        if (i) b.Put(' ');
                        b.Thousandths(PageX(e.points[i].x));
                        b.Put(',');
                        b.Thousandths(PageY(e.points[i].y));
                    }
                    b.Room(8);
                    b.Put("\"/>\n");
                    break;
                }
                case EntityKind::Circle:
                    b.Put("<circle cx=\"");
                    b.Thousandths(PageX(p.x));
                    b.Put("\" cy=\"");
                    b.Thousandths(PageY(p.y));
                    b.Put("\" r=\"");
                    b.Number(Finite(e.radius));
                    b.Put("\"/>\n");
                    break;
                case EntityKind::Arc: {
                    // Within a turn first: a difference of huge angles is neither exact
                    // nor reachable by adding turns.
                    const double start = std::fmod(e.startDeg, 360);
                    double sweep = std::fmod(std::fmod(e.endDeg, 360) - start, 360);
                    if (sweep <= 0) sweep += 360;
                    const double s = start * std::numbers::pi / 180;
                    const double t = s + sweep * std::numbers::pi / 180;
                    b.Put("<path d=\"M");
                    b.Thousandths(PageX(p.x + e.radius * std::cos(s)));
                    b.Put(' ');
                    b.Thousandths(PageY(p.y + e.radius * std::sin(s)));
                    b.Put('A');
                    const TextBuffer::Written r = b.Number(Finite(e.radius));
                    b.Put(' ');
                    b.Again(r);
                    if (sweep > 180)
                        b.Put(" 0 1 0 ");
                    else
                        b.Put(" 0 0 0 ");
                    b.Thousandths(PageX(p.x + e.radius * std::cos(t)));
                    b.Put(' ');
                    b.Thousandths(PageY(p.y + e.radius * std::sin(t)));
                    b.Put("\"/>\n");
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
                    b.Put("<text x=\"");
                    const TextBuffer::Written x = b.Thousandths(PageX(p.x + dx));
                    b.Put("\" y=\"");
                    const TextBuffer::Written y = b.Thousandths(PageY(p.y + dy));
                    b.Put("\" font-size=\"");
                    heightText.To(b);
                    b.Put("\" fill=\"");
                    b.PutExactly<7>(colour);
                    // Only the underlay's group strokes what it holds.
                    if (underlay)
                        b.Put("\" stroke=\"none\"");
                    else
                        b.Put('"');
                    if (e.angleDeg != 0) {
                        b.Put(" transform=\"rotate(");
                        b.Number(Finite(-e.angleDeg));
                        b.Put(' ');
                        b.Again(x);
                        b.Put(' ');
                        b.Again(y);
                        b.Put(")\"");
                    }
                    b.Put('>');
                    PutXmlText(b, e.text);
                    b.Room(16);
                    b.Put("</text>\n");
                    break;
                }
            }
        }
        b.Room(16);
        b.Put("</g>\n");
    }
    b.Put("</svg>\n");
    b.Flush();
}

std::string SvgText(const Drawing& d) {
    std::ostringstream out;
    WriteSvg(d, out);
    return std::move(out).str();
}

}  // namespace zelsim
