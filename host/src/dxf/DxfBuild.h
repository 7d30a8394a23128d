// Builds the drawing store from the groups of a checked DXF text in one pass. Each object
// of the file (a header variable, a layer, a block, an entity) is gathered from its groups,
// the last value of a code counting, and made when the group that starts the next object
// comes (a group 0, or a group 9 in the header): points, lines, polylines (light-weight and
// classic, bulges drawn), circles, arcs and texts with their layer and colour; block
// references placed (Blocks.h); ellipses, splines and hatch boundaries as polylines
// (Curves.h); multi-line texts as their lines (MText.h). What it keeps lies within
// kDrawingReach, in the drawing's unit as the header has stated it so far: a coordinate,
// radius or height the store keeps as the file gives it is refused at its line (InReach);
// what is drawn from other values (placed blocks, curves, the lines of a multi-line text)
// is refused when it is made, at the line of its object; a unit stated after entities, at
// its line when it takes one of them beyond.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/Blocks.h"
#include "drawing/Curves.h"
#include "drawing/Drawing.h"
#include "drawing/PointBudget.h"
#include "dxf/DxfDecode.h"

namespace zelsim {

class DxfBuilder {
  public:
    // name is the drawing's, for messages.
    DxfBuilder(Drawing& drawing, const std::string& name);

    // One group: its code, its value as the file has it (without the line end) and, for a
    // numeric code, the number it holds; line is the line of the code.
    void Group(int code, std::string_view value, double number, int line);
    // After the last group: the object still open is made.
    void Done();

    // False when the group, about to be given to Group, is a coordinate (with a circle's
    // radius), radius or height the store is to keep and lies beyond kDrawingReach.
    bool InReach(int code, double number) const {
        return code < 10 || code > 40 || blocks_.defining() || Measured(code, number);
    }
    // "beyond 1e+300 mm from the origin", with the drawing's unit when it is not mm.
    std::string Beyond() const;

  private:
    enum class Kind : uint8_t {
        None,
        Setting,
        Layer,
        Block,
        EndBlock,
        Point,
        Line,
        LwPolyline,
        Polyline,
        Vertex,
        SeqEnd,
        Circle,
        Arc,
        Text,
        MText,
        Insert,
        Ellipse,
        Spline,
        Hatch,
        Other,
    };
    static Kind KindOf(std::string_view name);

    // The values an object keeps, by group code; a code not kept is ignored.
    static constexpr int kSlots = 24;
    static int SlotOf(int code);
    bool Has(int code) const { return (present_ >> SlotOf(code)) & 1; }
    double Real(int code, double otherwise) const {
        return Has(code) ? numbers_[SlotOf(code)] : otherwise;
    }
    int Int(int code, int otherwise) const;

    bool Measured(int code, double number) const;
    void Units();  // the reach in the header's unit

    void Start(Kind kind, std::string_view value, int line);
    void Make();  // the object gathered, when the next starts

    void Setting();
    void Layer();
    void Insert();
    void Ellipse();
    void Text();
    void MText();
    void Spline();
    void HatchGroup(int code, double number);
    void HatchEdgeEnd();
    void HatchLoopEnd();
    void LwVertexGroup(int code, double number);
    bool SplineGroup(int code, double number);

    int32_t LayerOf(std::string_view raw, int line);
    int32_t Numbered(std::string_view name, int line);
    Entity& New(EntityKind kind);  // attributed, in the store or the block being defined
    // The entity New gave, complete; its points are taken from the budget unless counted
    // already (before they were made). Outside a block it is refused, naming the line of
    // its object, when it lies beyond the reach.
    void Store(Entity& e, bool counted = false) { Keep(e, counted, line_, object_); }
    void Keep(Entity& e, bool counted, int line, std::string_view object);
    void Reached(const Entity& e, int line, std::string_view object,
                 std::string_view block = {}) const;
    void Finish();  // the classic polyline still open
    void Polyline(Entity& e, std::vector<Point2>& points, const std::vector<double>& bulges);

    Drawing& drawing_;
    const std::string& name_;
    PointBudget budget_{name_};
    DxfDecoder text_;
    Blocks blocks_;
    Entity block_;  // an entity of the block being defined, until it goes into the block

    Kind kind_ = Kind::None;
    int line_ = 0;                 // where the object started
    std::string_view object_;      // its name
    std::string_view key_;         // a header variable's name
    uint32_t present_ = 0;         // the slots given
    double numbers_[kSlots] = {};  // by slot
    std::string_view layer_, name2_, text1_;
    int layerLine_ = 0, nameLine_ = 0;  // the lines of the values of groups 8 and 2
    int settingCode_ = -1;              // a header variable's smallest code so far, and its value
    std::string_view settingValue_;
    double settingNumber_ = 0;
    std::string chunks_;  // an MTEXT's text before its last part

    // Light-weight polyline and spline items, as counted.
    std::vector<Point2> points_;
    std::vector<double> bulges_;
    std::vector<Point2> fit_;
    std::vector<double> knots_, weights_;
    int index_ = -1, fitIndex_ = -1, knotIndex_ = -1, weightIndex_ = -1;
    std::size_t count_ = 0, fitCount_ = 0, knotCount_ = 0;

    // The classic polyline open until its SEQEND.
    bool inPolyline_ = false;
    std::vector<Point2> vertices_;
    std::vector<double> vertexBulges_;
    int32_t polylineLayer_ = 0, polylineColour_ = 7;
    int polylineLine_ = 0;
    std::string_view polylineObject_;
    bool polylineClosed_ = false;

    // A hatch's boundary loops coming in.
    struct Edge {
        int type = 0;  // 1 line, 2 arc, 3 elliptical arc, 4 spline
        double v[10] = {};
        bool ccw = true;
        SplineData spline;
        bool rational = false;
    };
    enum class HatchPart : uint8_t { Before, PolylineLoop, EdgeLoop, After };
    HatchPart hatchPart_ = HatchPart::Before;
    Edge edge_;
    std::vector<Point2> loop_;
    std::vector<std::vector<Point2>> loops_;
    std::vector<Point2> loopVertices_;
    std::vector<double> loopVertexBulges_;

    // Layer numbers by the name as the file spells it; the last one looked up.
    std::unordered_map<std::string, int32_t> layers_;
    std::string lastLayerRaw_;
    int32_t lastLayer_ = 0;
    bool anyLayer_ = false;
    int libraryVersion_ = 0;        // of the writer that says so in a comment
    std::size_t first_;             // the first entity of the drawing read
    double mm_ = 1;                 // millimetres in the drawing's unit
    double reach_ = kDrawingReach;  // in the drawing's unit
    const char* unit_ = nullptr;    // its name, when it is not mm
};

}  // namespace zelsim
