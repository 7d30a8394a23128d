#include "dxf/DxfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "abi/AbiLibrary.h"
#include "abi/Args.h"
#include "drawing/PointMarker.h"
#include "dxf/DxfCheck.h"
#include "dxf/TextBuffer.h"
#include "dxf/TextCodec.h"

namespace zelsim {
namespace {

// A long text's parts (groups 3, then its last in group 1), as CAD programs write them.
constexpr std::size_t kChunk = 250;

// The bytes of a value that stay together: an escape (\U+XXXX, \\ and the like) or a
// two-byte character of code page 932.
std::size_t TokenAt(std::string_view value, std::size_t i) {
    const auto b = static_cast<unsigned char>(value[i]);
    if (b == '\\' && value.substr(i, 3) == "\\U+")
        return std::min<std::size_t>(7, value.size() - i);
    if (b == '\\' || (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
        return std::min<std::size_t>(2, value.size() - i);
    return 1;
}

// A text as an MTEXT shows it: its backslashes and braces are no formatting.
std::string MTextContent(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string DxfValue(std::string_view utf8) {
    std::string out;
    std::size_t run = 0;
    for (std::size_t i = 0; i <= utf8.size(); ++i) {
        const bool end = i == utf8.size();
        const auto c = end ? 0 : static_cast<unsigned char>(utf8[i]);
        if (!end && c >= 0x20 && c != 0x7F) continue;
        const std::string_view part = utf8.substr(run, i - run);
        // ASCII is the same in the code page: only other stretches need converting.
        if (std::all_of(part.begin(), part.end(), [](char b) { return (b & 0x80) == 0; }))
            out += part;
        else
            out += Utf8ToDxfCp932(part);
        if (!end) {
            char esc[16];
            std::snprintf(esc, sizeof esc, "\\U+%04X", static_cast<unsigned>(c));
            out += esc;
        }
        run = i + 1;
    }
    return out;
}

namespace {

class Out {
  public:
    explicit Out(std::ostream& out) : text_(out) {}
    // Hands what is made to the stream once it is large enough to be worth a write.
    void Flush(bool all = false) {
        if (all || text_.Full()) text_.Flush();
    }
    void Group(int code, std::string_view value) {
        if (value.size() > kDxfValueLimit)
            throw HostError(Where() + " is too long for a DXF line (" +
                            std::to_string(value.size()) + " bytes written, at most " +
                            std::to_string(kDxfValueLimit) + ")");
        text_.Room(value.size() + 32);
        Code(code);
        text_.Put(value);
        text_.Put("\r\n");
    }
    void Group(int code, int value) {
        text_.Room(64);
        Code(code);
        char digits[16];
        text_.Put(
            std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr));
        text_.Put("\r\n");
    }
    void Group(int code, const char* value) { Group(code, std::string_view(value)); }
    // A value of any length in parts of at most kChunk bytes, all but the last in group 3.
    void Chunked(std::string_view value) {
        std::size_t i = 0;
        while (value.size() - i > kChunk) {
            std::size_t n = 0;
            while (n < kChunk) {
                const std::size_t t = TokenAt(value, i + n);
                if (n + t > kChunk) break;
                n += t;
            }
            Group(3, value.substr(i, n));
            i += n;
        }
        Group(1, value.substr(i));
    }
    void Real(int code, double value) {
        if (!std::isfinite(value)) throw HostError(Where() + " has a number that is not finite");
        text_.Room(64);
        Code(code);
        text_.Number(value);
        text_.Put("\r\n");
    }
    void Xy(double x, double y, int base = 10) {
        Real(base, x);
        Real(base + 10, y);
        Real(base + 20, 0);
    }
    // A number kept as written, for the next entity that has the same: a session's label
    // stands on its point, and its labels share a height.
    struct Kept {
        double value = std::numeric_limits<double>::quiet_NaN();
        uint8_t length = 0;
        char text[kNumberTextMax] = {};
    };
    // Written afresh and kept.
    void Real(int code, double value, Kept& kept) {
        if (!std::isfinite(value)) throw HostError(Where() + " has a number that is not finite");
        text_.Room(64);
        Code(code);
        const TextBuffer::Written w = text_.Number(value);
        kept.value = value;
        kept.length = static_cast<uint8_t>(w.length);
        std::memcpy(kept.text, text_.Text(w), kNumberTextMax);
        text_.Put("\r\n");
    }
    // The kept text when the value is the same (an equal value has the same text).
    void Again(int code, double value, Kept& kept) {
        if (value != kept.value) return Real(code, value, kept);
        text_.Room(64);
        Code(code);
        text_.Again(kept.text, kept.length);
        text_.Put("\r\n");
    }
    // What is being written, for messages: "the drawing's header", "entity 12" (with its
    // number, made into text only for a message).
    void At(const char* what, int64_t number = -1) {
        where_ = what;
        whereNumber_ = number;
    }

  private:
    std::string Where() const {
        return whereNumber_ < 0 ? std::string(where_)
                                : std::string(where_) + " " + std::to_string(whereNumber_);
    }
    // A group code's line (room made).
    void Code(int code) {
        if (code >= 0 && code < 10) {
            text_.Put(static_cast<char>('0' + code));
        } else if (code >= 10 && code < 100) {
            text_.Put(static_cast<char>('0' + code / 10));
            text_.Put(static_cast<char>('0' + code % 10));
        } else {
            char digits[16];
            text_.Put(
                std::string_view(digits, std::to_chars(digits, digits + sizeof digits, code).ptr));
        }
        text_.Put("\r\n");
    }
    TextBuffer text_;
    const char* where_ = "the drawing's header";
    int64_t whereNumber_ = -1;
};

// Extents are advisory: beyond the largest double they say the largest double.
double Clamped(double v) {
    const double max = std::numeric_limits<double>::max();
    return std::isnan(v) ? 0 : std::clamp(v, -max, max);
}

struct Extents {
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    void Add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    bool empty() const { return minX > maxX; }
};

double TextHeight(const Entity& e) {
    if (e.height > 0) return e.height;
    return e.style.height() > 0 ? e.style.height() : 2.5;
}

}  // namespace

void WriteDxf(const Drawing& d, std::ostream& out) {
    // The extents and the layers in use, in one walk over the store. Entities come in runs
    // on one layer: each run costs one insertion.
    Extents ext;
    std::set<int32_t> layers = {0};
    int32_t lastLayer = 0;
    for (const Entity& e : d.entities()) {
        for (const Point2& p : e.points) {
            ext.Add(p.x - e.radius, p.y - e.radius);
            ext.Add(p.x + e.radius, p.y + e.radius);
        }
        if (e.layer != lastLayer) {
            layers.insert(e.layer);
            lastLayer = e.layer;
        }
    }
    if (ext.empty()) ext.Add(0, 0);

    Out o(out);
    o.Group(999, "zelora-sim drawing");
    o.Group(0, "SECTION");
    o.Group(2, "HEADER");
    o.Group(9, "$ACADVER");
    o.Group(1, "AC1009");
    o.Group(9, "$DWGCODEPAGE");
    o.Group(3, "ANSI_932");
    o.Group(9, "$INSUNITS");
    o.Group(70, 4);  // millimetres
    // Points show as the host's marker, a circle with a cross, as high as its labels.
    o.Group(9, "$PDMODE");
    o.Group(70, kPointMarkerMode);
    o.Group(9, "$PDSIZE");
    o.Real(40, PointMarkerSize(d));
    o.Group(9, "$EXTMIN");
    o.Xy(Clamped(ext.minX), Clamped(ext.minY));
    o.Group(9, "$EXTMAX");
    o.Xy(Clamped(ext.maxX), Clamped(ext.maxY));
    o.Group(0, "ENDSEC");

    o.Group(0, "SECTION");
    o.Group(2, "TABLES");
    o.Group(0, "TABLE");
    o.Group(2, "LTYPE");
    o.Group(70, 1);
    o.Group(0, "LTYPE");
    o.Group(2, "CONTINUOUS");
    o.Group(70, 0);
    o.Group(3, "Solid line");
    o.Group(72, 65);
    o.Group(73, 0);
    o.Real(40, 0);
    o.Group(0, "ENDTAB");
    o.Group(0, "TABLE");
    o.Group(2, "LAYER");
    o.Group(70, static_cast<int>(layers.size()));
    // Each name converted once, for the table and for every entity on the layer.
    std::map<int32_t, std::string> layerValues;
    for (int32_t layer : layers) {
        o.At("the name of layer", layer);
        const std::string& value = layerValues[layer] = DxfValue(d.LayerName(layer));
        o.Group(0, "LAYER");
        o.Group(2, value);
        o.Group(70, 0);
        o.Group(62, d.LayerColour(layer));
        o.Group(6, "CONTINUOUS");
    }
    o.Group(0, "ENDTAB");
    o.Group(0, "TABLE");
    o.Group(2, "STYLE");
    o.Group(70, 1);
    o.Group(0, "STYLE");
    o.Group(2, "STANDARD");
    o.Group(70, 0);
    o.Real(40, 0);
    o.Real(41, 1);
    o.Real(50, 0);
    o.Group(71, 0);
    o.Real(42, 2.5);
    o.Group(3, "txt");
    o.Group(4, "");
    o.Group(0, "ENDTAB");
    o.Group(0, "ENDSEC");

    o.Group(0, "SECTION");
    o.Group(2, "ENTITIES");
    Out::Kept pointX, pointY, height;  // of the last point, of the last text
    int32_t keptLayer = 0;
    const std::string* keptValue = &layerValues[0];  // of keptLayer
    for (const Entity& e : d.entities()) {
        o.Flush();
        o.At("entity", e.number);
        if (e.layer != keptLayer) {
            keptLayer = e.layer;
            keptValue = &layerValues[e.layer];
        }
        const std::string& layer = *keptValue;
        auto head = [&](const char* kind) {
            o.Group(0, kind);
            o.Group(8, layer);
            o.Group(62, e.colour);
        };
        switch (e.kind) {
            case EntityKind::Point:
                head("POINT");
                o.Real(10, e.points[0].x, pointX);
                o.Real(20, e.points[0].y, pointY);
                o.Real(30, 0);
                break;
            case EntityKind::Line:
                head("LINE");
                o.Xy(e.points[0].x, e.points[0].y);
                o.Xy(e.points[1].x, e.points[1].y, 11);
                break;
            case EntityKind::Polyline:
                head("POLYLINE");
                o.Group(66, 1);
                o.Xy(0, 0);
                o.Group(70, e.closed ? 1 : 0);
                for (const Point2& p : e.points) {
                    o.Group(0, "VERTEX");
                    o.Group(8, layer);
                    o.Xy(p.x, p.y);
                }
                o.Group(0, "SEQEND");
                o.Group(8, layer);
                break;
            case EntityKind::Circle:
                head("CIRCLE");
                o.Xy(e.points[0].x, e.points[0].y);
                o.Real(40, e.radius);
                break;
            case EntityKind::Arc:
                head("ARC");
                o.Xy(e.points[0].x, e.points[0].y);
                o.Real(40, e.radius);
                o.Real(50, e.startDeg);
                o.Real(51, e.endDeg);
                break;
            case EntityKind::Text: {
                o.At("the text of entity", e.number);
                const std::string value = DxfValue(e.text);
                if (value.size() > kDxfValueLimit) {
                    // Too long for the one line of a TEXT: an MTEXT of continued parts,
                    // standing on its baseline like the TEXT.
                    o.At("entity", e.number);
                    o.Group(0, "MTEXT");
                    o.Group(100, "AcDbEntity");
                    o.Group(8, layer);
                    o.Group(62, e.colour);
                    o.Group(100, "AcDbMText");
                    o.Xy(e.points[0].x, e.points[0].y);
                    o.Real(40, TextHeight(e));
                    o.Group(71, 7);  // attached at its bottom left
                    o.At("the text of entity", e.number);
                    o.Chunked(DxfValue(MTextContent(e.text)));
                    if (e.angleDeg != 0) o.Real(50, e.angleDeg);
                    break;
                }
                o.At("entity", e.number);
                head("TEXT");
                o.Again(10, e.points[0].x, pointX);
                o.Again(20, e.points[0].y, pointY);
                o.Real(30, 0);
                o.Again(40, TextHeight(e), height);
                o.At("the text of entity", e.number);
                o.Group(1, value);
                if (e.angleDeg != 0) o.Real(50, e.angleDeg);
                break;
            }
        }
    }
    o.At("the drawing");
    o.Group(0, "ENDSEC");
    o.Group(0, "EOF");
    o.Flush(true);
}

std::string DxfText(const Drawing& d) {
    std::ostringstream out;
    WriteDxf(d, out);
    return std::move(out).str();
}

}  // namespace zelsim
