// The host's drawing store: the underlay read from a drawing file and the entities the
// session adds, each with its data number, layer, colour, group, undo number and create
// date, plus the current attributes (layer, colour, group, text style) and the undo counter.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "DrawingHeader.h"

namespace zelsim {

struct Point2 {
    double x = 0;
    double y = 0;
};

class SnapIndex;

enum class EntityKind { Point, Line, Polyline, Circle, Arc, Text };

// The 28 text-attribute values in the order the text-style events carry them: style, the
// five doubles ts_takasa .. ts_pitch, the 21 16-bit values ts_fonttype .. ts_nodec, the font.
struct TextStyle {
    int16_t style = 0;
    std::array<double, 5> sizes{2.5, 2.5, 0, 0, 0};  // height, width, spacing, slant, pitch
    std::array<int16_t, 21> flags{};
    std::string font = "ＭＳ ゴシック";

    double height() const { return sizes[0]; }
};

struct Entity {
    int32_t number = 0;  // data number, from 1
    EntityKind kind = EntityKind::Point;
    std::vector<Point2> points;  // point; line ends; polyline vertices; centre; insertion
    bool closed = false;         // polyline
    double radius = 0;           // circle, arc
    double startDeg = 0;         // arc, counterclockwise from +X
    double endDeg = 0;
    std::string text;     // text
    double height = 0;    // text height as requested (0: the style's)
    double angleDeg = 0;  // text rotation
    int32_t anchor = 0;   // text anchor code (genten)
    TextStyle style;      // text: the current style when it was written
    int32_t layer = 0;
    int32_t colour = 7;
    int32_t group = 0;
    int32_t undo = 0;        // the undo number in force when it was created
    int32_t createDate = 0;  // 0 until stamped
    bool drawn = false;
    bool underlay = false;  // read from the drawing file, not written by the session
};

class Drawing {
  public:
    Drawing();
    ~Drawing();
    Drawing(Drawing&&) noexcept;
    Drawing& operator=(Drawing&&) noexcept;

    // The underlay: entities from a drawing file. Layer names are numbered in order of
    // first use; layer "0" is number 0.
    int32_t LayerNumber(const std::string& name);
    void AddUnderlay(Entity e);

    // What the session writes, with the current attributes; returns the data number.
    int32_t AddPoint(double x, double y);
    int32_t AddText(const std::string& text, double x, double y, double h, double angleDeg,
                    int32_t anchor);

    // Undo and redo: the entities from data number `number` on leave the store, and come
    // back later in the same order and with the same numbers.
    std::vector<Entity> TakeFrom(int32_t number);
    void PutBack(std::vector<Entity> entities);

    Entity* Find(int32_t number);
    const std::vector<Entity>& entities() const { return entities_; }
    std::string LayerName(int32_t layer) const;
    const std::map<int32_t, std::string>& layerNames() const { return layerNames_; }

    // The nearest entity point (points, vertices, ends, centres, insertion points) within
    // radius of (x, y); nullopt when there is none. Answered from a spatial index built on
    // the first call and kept up to date with the entities from then on.
    std::optional<Point2> Snap(double x, double y, double radius) const;

    // Current attributes and counters.
    int32_t currentLayer = 0;
    int32_t currentColour = 7;
    int32_t currentGroup = 0;
    int32_t undoCounter = 0;
    TextStyle textStyle;
    DrawingHeader header;  // as the drawing file gave it
    int32_t NewGroup() { return ++lastGroup_; }

  private:
    int32_t Add(Entity e);

    std::vector<Entity> entities_;
    mutable std::unique_ptr<SnapIndex> snapIndex_;
    std::map<int32_t, std::string> layerNames_;
    std::unordered_map<std::string, int32_t> layerNumbers_;  // the same, by name
    int32_t lastGroup_ = 0;
};

}  // namespace zelsim
