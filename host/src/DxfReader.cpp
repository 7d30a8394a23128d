#include "DxfReader.h"

#include <istream>
#include <numbers>
#include <streambuf>
#include <unordered_map>

#include "AbiLibrary.h"
#include "DrawingUnits.h"
#include "DxfCheck.h"
#include "InputFile.h"
#include "TextCodec.h"
#include "dxflib/dl_creationadapter.h"
#include "dxflib/dl_dxf.h"

namespace zelsim {
namespace {

class Reader final : public DL_CreationAdapter {
  public:
    explicit Reader(Drawing& drawing) : drawing_(drawing) {}

    void setVariableString(const std::string& key, const std::string& value, int) override {
        if (key != "$DWGCODEPAGE") return;
        codePage932_ = value == "ANSI_932" || value == "ansi_932";
        layers_.clear();  // names decode anew
    }
    void setVariableDouble(const std::string& key, double value, int) override {
        drawing_.header.Note(key, value);
    }
    void setVariableInt(const std::string& key, int value, int) override {
        drawing_.header.NoteInt(key, value);
    }
    void addPoint(const DL_PointData& d) override { Add(EntityKind::Point, {{d.x, d.y}}); }
    void addLine(const DL_LineData& d) override {
        Add(EntityKind::Line, {{d.x1, d.y1}, {d.x2, d.y2}});
    }
    void addCircle(const DL_CircleData& d) override {
        Entity& e = Add(EntityKind::Circle, {{d.cx, d.cy}});
        e.radius = d.radius;
    }
    void addArc(const DL_ArcData& d) override {
        Entity& e = Add(EntityKind::Arc, {{d.cx, d.cy}});
        e.radius = d.radius;
        e.startDeg = d.angle1;
        e.endDeg = d.angle2;
    }
    void addPolyline(const DL_PolylineData& d) override {
        Finish();
        polyline_ = Attributed(EntityKind::Polyline, {});
        polyline_.closed = (d.flags & 1) != 0;
        inPolyline_ = true;
    }
    void addVertex(const DL_VertexData& d) override {
        if (inPolyline_) polyline_.points.push_back({d.x, d.y});
    }
    void endSequence() override { Finish(); }
    void addText(const DL_TextData& d) override {
        Entity e = Attributed(EntityKind::Text, {{d.ipx, d.ipy}});
        e.text = Decode(d.text);
        e.height = d.height;
        e.angleDeg = d.angle * 180 / std::numbers::pi;
        pending_.push_back(std::move(e));
    }
    void addMText(const DL_MTextData& d) override {
        Entity e = Attributed(EntityKind::Text, {{d.ipx, d.ipy}});
        e.text = Decode(d.text);
        e.height = d.height;
        e.angleDeg = d.angle * 180 / std::numbers::pi;
        pending_.push_back(std::move(e));
    }

    // Everything into the store in file order.
    void Done() {
        Finish();
        for (auto& e : pending_)
            drawing_.AddUnderlay(std::move(e));
        pending_.clear();
    }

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

    // The layer's number, its name decoded once for all its entities.
    int32_t Layer(const std::string& raw) {
        const auto [it, added] = layers_.try_emplace(raw, 0);
        if (added) it->second = drawing_.LayerNumber(raw.empty() ? "0" : Decode(raw));
        return it->second;
    }

    Entity Attributed(EntityKind kind, std::vector<Point2> points) {
        Entity e;
        e.kind = kind;
        e.points = std::move(points);
        const DL_Attributes& a = getAttributes();
        e.layer = Layer(a.getLayer());
        const int colour = a.getColor();
        e.colour = colour >= 1 && colour <= 255 ? colour : 7;  // by layer or block: white
        return e;
    }
    Entity& Add(EntityKind kind, std::vector<Point2> points) {
        Finish();
        pending_.push_back(Attributed(kind, std::move(points)));
        return pending_.back();
    }
    void Finish() {
        if (!inPolyline_) return;
        inPolyline_ = false;
        if (!polyline_.points.empty()) pending_.push_back(std::move(polyline_));
        polyline_ = Entity();
    }

    Drawing& drawing_;
    std::unordered_map<std::string, int32_t> layers_;  // by the name as the file spells it
    std::vector<Entity> pending_;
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
    const CheckedDxf checked = CheckDxf(text, name);
    const std::size_t first = drawing.entities().size();
    Reader reader(drawing);
    DL_Dxf dxf;
    TextBuffer buffer(checked.text);
    std::istream in(&buffer);
    if (!dxf.in(in, &reader)) throw HostError("cannot read the drawing " + name);
    reader.Done();
    ConvertToMillimetres(drawing, first, name);
}

void ReadDxfFile(const std::string& path, Drawing& drawing) {
    const std::string text = ReadInputFile(path, kDrawingSizeLimit, "drawing");
    ReadDxfText(text, path, drawing);
}

}  // namespace zelsim
