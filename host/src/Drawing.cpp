#include "Drawing.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace zelsim {

Drawing::Drawing() {
    layerNames_[0] = "0";
    textStyle.flags[6] = 128;  // ts_charset: the Japanese character set
}

int32_t Drawing::LayerNumber(const std::string& name) {
    for (const auto& [number, n] : layerNames_)
        if (n == name) return number;
    const int32_t number = layerNames_.rbegin()->first + 1;
    layerNames_[number] = name;
    return number;
}

std::string Drawing::LayerName(int32_t layer) const {
    auto it = layerNames_.find(layer);
    return it != layerNames_.end() ? it->second : "L" + std::to_string(layer);
}

int32_t Drawing::Add(Entity e) {
    e.number = static_cast<int32_t>(entities_.size()) + 1;
    entities_.push_back(std::move(e));
    return entities_.back().number;
}

void Drawing::AddUnderlay(Entity e) {
    e.underlay = true;
    e.drawn = true;
    Add(std::move(e));
}

int32_t Drawing::AddPoint(double x, double y) {
    Entity e;
    e.kind = EntityKind::Point;
    e.points = {{x, y}};
    e.layer = currentLayer;
    e.colour = currentColour;
    e.group = currentGroup;
    e.undo = undoCounter;
    return Add(std::move(e));
}

int32_t Drawing::AddText(const std::string& text, double x, double y, double h, double angleDeg,
                         int32_t anchor) {
    Entity e;
    e.kind = EntityKind::Text;
    e.points = {{x, y}};
    e.text = text;
    e.height = h;
    e.angleDeg = angleDeg;
    e.anchor = anchor;
    e.style = textStyle;
    e.layer = currentLayer;
    e.colour = currentColour;
    e.group = currentGroup;
    e.undo = undoCounter;
    return Add(std::move(e));
}

std::vector<Entity> Drawing::TakeFrom(int32_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > entities_.size()) return {};
    const auto first = entities_.begin() + (number - 1);
    std::vector<Entity> taken(std::make_move_iterator(first),
                              std::make_move_iterator(entities_.end()));
    entities_.erase(first, entities_.end());
    return taken;
}

void Drawing::PutBack(std::vector<Entity> entities) {
    for (Entity& e : entities)
        Add(std::move(e));
}

Entity* Drawing::Find(int32_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > entities_.size()) return nullptr;
    return &entities_[static_cast<std::size_t>(number) - 1];
}

std::optional<Point2> Drawing::Snap(double x, double y, double radius) const {
    std::optional<Point2> best;
    double bestDistance = radius;
    auto consider = [&](Point2 p) {
        const double d = std::hypot(p.x - x, p.y - y);
        if (d < bestDistance || (!best && d <= radius)) {
            bestDistance = d;
            best = p;
        }
    };
    for (const Entity& e : entities_) {
        for (const Point2& p : e.points)
            consider(p);
        if (e.kind == EntityKind::Arc) {
            const double s = e.startDeg * std::numbers::pi / 180;
            const double t = e.endDeg * std::numbers::pi / 180;
            const Point2 c = e.points.at(0);
            consider({c.x + e.radius * std::cos(s), c.y + e.radius * std::sin(s)});
            consider({c.x + e.radius * std::cos(t), c.y + e.radius * std::sin(t)});
        }
    }
    return best;
}

}  // namespace zelsim
