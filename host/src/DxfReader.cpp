#include "DxfReader.h"

#include <istream>
#include <numbers>
#include <streambuf>
#include <unordered_map>

#include "AbiLibrary.h"
#include "DxfCheck.h"
#include "InputFile.h"
#include "TextCodec.h"
#include "dxflib/dl_creationadapter.h"
#include "dxflib/dl_dxf.h"

namespace zelsim {
namespace {

// The entities the store keeps, by their names in the file.
constexpr std::string_view kKeptEntities[] = {"POINT",  "LINE", "LWPOLYLINE", "POLYLINE",
                                              "CIRCLE", "ARC",  "TEXT",       "MTEXT"};

// Each entity goes into the store as the library reports it, in file order: a polyline
// once its vertices are complete (the next entity or its SEQEND).
class Reader final : public DL_CreationAdapter {
  public:
    explicit Reader(Drawing& drawing) : drawing_(drawing) {}

    void setVariableString(const std::string& key, const std::string& value, int) override {
        if (key != "$DWGCODEPAGE") return;
        codePage932_ = value == "ANSI_932" || value == "ansi_932";
        layers_.clear();  // names decode anew
        lastRaw_.clear();
        lastLayer_ = 0;
    }
    void addPoint(const DL_PointData& d) override {
        Entity e = Attributed(EntityKind::Point);
        e.points = {{d.x, d.y}};
        Add(std::move(e));
    }
    void addLine(const DL_LineData& d) override {
        Entity e = Attributed(EntityKind::Line);
        e.points = {{d.x1, d.y1}, {d.x2, d.y2}};
        Add(std::move(e));
    }
    void addCircle(const DL_CircleData& d) override {
        Entity e = Attributed(EntityKind::Circle);
        e.points = {{d.cx, d.cy}};
        e.radius = d.radius;
        Add(std::move(e));
    }
    void addArc(const DL_ArcData& d) override {
        Entity e = Attributed(EntityKind::Arc);
        e.points = {{d.cx, d.cy}};
        e.radius = d.radius;
        e.startDeg = d.angle1;
        e.endDeg = d.angle2;
        Add(std::move(e));
    }
    void addPolyline(const DL_PolylineData& d) override {
        Finish();
        polyline_ = Attributed(EntityKind::Polyline);
        polyline_.closed = (d.flags & 1) != 0;
        inPolyline_ = true;
    }
    void addVertex(const DL_VertexData& d) override {
        if (inPolyline_) polyline_.points.push_back({d.x, d.y});
    }
    void endSequence() override { Finish(); }
    void addText(const DL_TextData& d) override {
        AddText(d.ipx, d.ipy, d.text, d.height, d.angle);
    }
    void addMText(const DL_MTextData& d) override {
        AddText(d.ipx, d.ipy, d.text, d.height, d.angle);
    }

    // The polyline still open at the end.
    void Done() { Finish(); }

  private:
    // A text of the file as UTF-8: code page 932 when the header says so (it comes before
    // the entities) or the bytes are not UTF-8; escapes resolved.
    std::string Decode(const std::string& raw) const {
        std::string t = raw;
        if (codePage932_ || !IsUtf8(t)) {
            if (auto u = Cp932ToUtf8(t)) t = *u;
        }
        t = ResolveDxfEscapes(t);
        return IsUtf8(t) ? t : "?";
    }

    // The layer's number. Entities come in runs on one layer; a plain ASCII name is its own
    // decoding; any other is decoded once for all its entities.
    int32_t Layer(const std::string& raw) {
        if (raw == lastRaw_) return lastLayer_;
        int32_t number = 0;
        if (raw.empty()) {
            number = 0;
        } else if (IsPlain(raw)) {
            number = drawing_.LayerNumber(raw);
        } else {
            const auto [it, added] = layers_.try_emplace(raw, 0);
            if (added) it->second = drawing_.LayerNumber(Decode(raw));
            number = it->second;
        }
        lastRaw_ = raw;
        lastLayer_ = number;
        return number;
    }
    static bool IsPlain(std::string_view s) {
        for (const char c : s)
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') return false;
        return true;
    }

    Entity Attributed(EntityKind kind) {
        Entity e;
        e.kind = kind;
        e.layer = Layer(attributes.getLayer());
        const int colour = attributes.getColor();
        e.colour = colour >= 1 && colour <= 255 ? colour : 7;  // by layer or block: white
        return e;
    }
    void AddText(double x, double y, const std::string& text, double height, double angle) {
        Entity e = Attributed(EntityKind::Text);
        e.points = {{x, y}};
        e.text = Decode(text);
        e.height = height;
        e.angleDeg = angle * 180 / std::numbers::pi;
        Add(std::move(e));
    }
    void Add(Entity e) {
        Finish();
        drawing_.AddUnderlay(std::move(e));
    }
    void Finish() {
        if (!inPolyline_) return;
        inPolyline_ = false;
        if (!polyline_.points.empty()) drawing_.AddUnderlay(std::move(polyline_));
        polyline_ = Entity();
    }

    Drawing& drawing_;
    std::unordered_map<std::string, int32_t> layers_;  // by the name as the file spells it
    std::string lastRaw_;                              // the last entity's layer, raw
    int32_t lastLayer_ = 0;
    Entity polyline_;
    bool inPolyline_ = false;
    bool codePage932_ = false;
};

// The checked text as the stream the library reads, without a copy. The library seeks to the
// start before it reads, so seeking is supported.
class TextBuffer final : public std::streambuf {
  public:
    explicit TextBuffer(std::string_view text) {
        char* begin = const_cast<char*>(text.data());  // the get area is only read
        setg(begin, begin, begin + text.size());
    }

  protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override {
        if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
        const off_type base = dir == std::ios_base::beg   ? 0
                              : dir == std::ios_base::cur ? gptr() - eback()
                                                          : egptr() - eback();
        const off_type to = base + off;
        if (to < 0 || to > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + to, egptr());
        return pos_type(to);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }
};

}  // namespace

void ReadDxfText(std::string_view text, const std::string& name, Drawing& drawing) {
    const CheckedDxf checked = CheckDxf(text, name, kKeptEntities);
    drawing.Reserve(checked.counted);
    Reader reader(drawing);
    DL_Dxf dxf;
    TextBuffer buffer(checked.text);
    std::istream in(&buffer);
    if (!dxf.in(in, &reader)) throw HostError("cannot read the drawing " + name);
    reader.Done();
}

void ReadDxfFile(const std::string& path, Drawing& drawing) {
    const std::string text = ReadInputFile(path, kDrawingSizeLimit, "drawing");
    ReadDxfText(text, path, drawing);
}

}  // namespace zelsim
