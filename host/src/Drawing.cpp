#include "Drawing.h"

#include <iterator>

#include "SnapIndex.h"

namespace zelsim {

Drawing::Drawing() {
    layerNames_[0] = "0";
    layerNumbers_["0"] = 0;
    textStyle.flags[6] = 128;  // ts_charset: the Japanese character set
}

Drawing::~Drawing() = default;
Drawing::Drawing(Drawing&&) noexcept = default;
Drawing& Drawing::operator=(Drawing&&) noexcept = default;

int32_t Drawing::LayerNumber(const std::string& name) {
    const auto [it, added] = layerNumbers_.try_emplace(name, 0);
    if (added) {
        it->second = layerNames_.rbegin()->first + 1;
        layerNames_.emplace(it->second, name);
    }
    return it->second;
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
    if (snapIndex_)
        snapIndex_->Forget(
            std::span<const Entity>(&*first, static_cast<std::size_t>(entities_.end() - first)),
            static_cast<std::size_t>(number - 1));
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
    if (!snapIndex_) snapIndex_ = std::make_unique<SnapIndex>();
    snapIndex_->Sync(entities_);
    return snapIndex_->Nearest(x, y, radius);
}

}  // namespace zelsim
