#include "DxfReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "AbiLibrary.h"
#include "TextCodec.h"
#include "dxflib/dl_creationadapter.h"
#include "dxflib/dl_dxf.h"

namespace zelsim {
namespace {

class Reader final : public DL_CreationAdapter {
  public:
    explicit Reader(Drawing& drawing) : drawing_(drawing) {}

    void setVariableString(const std::string& key, const std::string& value, int) override {
        if (key == "$DWGCODEPAGE") codePage932_ = value == "ANSI_932" || value == "ansi_932";
    }
    void setVariableDouble(const std::string& key, double value, int) override {
        drawing_.header.Note(key, value);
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

    Entity Attributed(EntityKind kind, std::vector<Point2> points) {
        Entity e;
        e.kind = kind;
        e.points = std::move(points);
        const DL_Attributes& a = getAttributes();
        e.layer = drawing_.LayerNumber(a.getLayer().empty() ? "0" : Decode(a.getLayer()));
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
    std::vector<Entity> pending_;
    Entity polyline_;
    bool inPolyline_ = false;
    bool codePage932_ = false;
};

// A DXF file starts with the group code 0 and SECTION, after blanks and comments (999).
bool LooksLikeDxf(std::string_view text) {
    std::istringstream in{std::string(text.substr(0, 4096))};
    auto trim = [](std::string s) {
        const auto b = s.find_first_not_of(" \t\r");
        const auto e = s.find_last_not_of(" \t\r");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (trim(code) == "999") continue;
        return trim(code) == "0" && trim(value) == "SECTION";
    }
    return false;
}

}  // namespace

void ReadDxfText(std::string_view text, const std::string& name, Drawing& drawing) {
    if (!LooksLikeDxf(text))
        throw HostError("cannot read the drawing " + name + ": it is not a DXF drawing");
    Reader reader(drawing);
    DL_Dxf dxf;
    std::istringstream in{std::string(text)};
    if (!dxf.in(in, &reader)) throw HostError("cannot read the drawing " + name);
    reader.Done();
}

void ReadDxfFile(const std::string& path, Drawing& drawing) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw HostError("cannot read the drawing " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError("cannot read the drawing " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw HostError("cannot read the drawing " + path + ": read error");
    ReadDxfText(text.str(), path, drawing);
}

}  // namespace zelsim
