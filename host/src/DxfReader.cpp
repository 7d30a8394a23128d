#include "DxfReader.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <numbers>
#include <unordered_map>

#include "AbiLibrary.h"
#include "DxfCheck.h"
#include "DxfStream.h"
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
    void setVariableDouble(const std::string& key, double value, int) override {
        drawing_.header.Note(key, value);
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

// A reading counts the entities first, so that the store takes them without growing, then
// checks the text as the library reads what passed. A refused drawing leaves the store as it
// was.
void ReadDxf(std::size_t count, CheckedDxfStream::Source source, const std::string& name,
             Drawing& drawing, std::size_t piece) {
    DxfChecker checker(name, kKeptEntities);
    CheckedDxfStream stream(std::move(source), checker, piece);
    const Drawing::Mark mark = drawing.Marked();
    try {
        drawing.Reserve(count);
        Reader reader(drawing);
        DL_Dxf dxf;
        std::istream in(&stream);
        if (!dxf.in(in, &reader)) throw HostError("cannot read the drawing " + name);
        stream.ThrowFault();
        reader.Done();
    } catch (...) {
        drawing.Rollback(mark);
        throw;
    }
}

}  // namespace

void ReadDxfText(std::string_view text, const std::string& name, Drawing& drawing,
                 std::size_t piece) {
    DxfCounter counter(kKeptEntities);
    counter.Feed(text);
    ReadDxf(
        counter.counted(),
        [text, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
            const std::size_t n = std::min(size, text.size() - at);
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return n;
        },
        name, drawing, piece);
}

void ReadDxfFile(const std::string& path, Drawing& drawing) {
    InputFile file(path, kDrawingSizeLimit, "drawing");
    DxfCounter counter(kKeptEntities);
    std::string piece(kDxfPiece, '\0');
    while (const std::size_t n = file.Read(piece.data(), piece.size()))
        counter.Feed(std::string_view(piece.data(), n));
    file.Rewind();
    ReadDxf(
        counter.counted(),
        [&file](char* buffer, std::size_t size) { return file.Read(buffer, size); }, path, drawing,
        kDxfPiece);
}

}  // namespace zelsim
