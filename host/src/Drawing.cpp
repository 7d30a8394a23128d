#include "Drawing.h"

#include <cstring>
#include <iterator>
#include <stdexcept>

#include "SnapIndex.h"

namespace zelsim {

PointList::PointList(std::initializer_list<Point2> points) {
    for (const Point2& p : points)
        push_back(p);
}

PointList::PointList(const std::vector<Point2>& points) {
    for (const Point2& p : points)
        push_back(p);
}

PointList::PointList(const PointList& other) {
    for (const Point2& p : other)
        push_back(p);
}

void PointList::Take(PointList& other) noexcept {
    std::memcpy(near_, other.near_, sizeof near_);
    far_ = other.far_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.far_ = nullptr;
    other.size_ = 0;
    other.capacity_ = kInPlace;
}

PointList::PointList(PointList&& other) noexcept {
    Take(other);
}

PointList& PointList::operator=(const PointList& other) {
    if (this != &other) *this = PointList(other);
    return *this;
}

PointList& PointList::operator=(PointList&& other) noexcept {
    if (this != &other) {
        delete[] far_;
        Take(other);
    }
    return *this;
}

PointList::~PointList() {
    delete[] far_;
}

const Point2& PointList::at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("PointList::at");
    return data()[i];
}

void PointList::push_back(Point2 p) {
    if (size_ == capacity_) {
        const uint32_t capacity = capacity_ * 2;
        auto* grown = new Point2[capacity];
        std::memcpy(grown, data(), size_ * sizeof(Point2));
        delete[] far_;
        far_ = grown;
        capacity_ = capacity;
    }
    data()[size_++] = p;
}

EntityText::EntityText(std::string_view text) {
    if (!text.empty()) text_ = std::make_unique<std::string>(text);
}

EntityText& EntityText::operator=(const EntityText& other) {
    if (this != &other) *this = EntityText(other);
    return *this;
}

const std::string& EntityText::str() const {
    static const std::string empty;
    return text_ ? *text_ : empty;
}

StyleRef::StyleRef(const TextStyle& style) : shared_(new Shared{style}) {}

StyleRef::StyleRef(const StyleRef& other) : shared_(other.shared_) {
    if (shared_) ++shared_->users;
}

StyleRef& StyleRef::operator=(StyleRef other) noexcept {
    std::swap(shared_, other.shared_);
    return *this;
}

StyleRef::~StyleRef() {
    if (shared_ && --shared_->users == 0) delete shared_;
}

const TextStyle& StyleRef::get() const {
    static const TextStyle standard;
    return shared_ ? shared_->style : standard;
}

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
        layerNames_.emplace_hint(layerNames_.end(), it->second, name);  // the largest number
    }
    return it->second;
}

void Drawing::Rollback(const Mark& mark) {
    TakeFrom(static_cast<int32_t>(mark.entities) + 1);
    while (layerNames_.rbegin()->first > mark.lastLayer) {
        const auto last = std::prev(layerNames_.end());
        layerNumbers_.erase(last->second);
        layerColours_.erase(last->first);
        layerNames_.erase(last);
    }
    header = mark.header;
}

std::string Drawing::LayerName(int32_t layer) const {
    auto it = layerNames_.find(layer);
    // A number without a name, such as 12, reads as "L12".
    return it != layerNames_.end() ? it->second : "L" + std::to_string(layer);
}

int32_t Drawing::Add(Entity&& e) {
    e.number = static_cast<int32_t>(entities_.size()) + 1;
    entities_.push_back(std::move(e));
    return entities_.back().number;
}

void Drawing::AddUnderlay(Entity e) {
    e.underlay = true;
    e.drawn = true;
    Add(std::move(e));
    if (progress_) progress_->Added();
}

Entity& Drawing::AddCurrent(EntityKind kind, double x, double y) {
    Entity& e = entities_.emplace_back();
    e.number = static_cast<int32_t>(entities_.size());
    e.kind = kind;
    e.points.push_back({x, y});
    e.layer = currentLayer;
    e.colour = currentColour;
    e.group = currentGroup;
    e.undo = undoCounter;
    return e;
}

int32_t Drawing::AddPoint(double x, double y) {
    return AddCurrent(EntityKind::Point, x, y).number;
}

int32_t Drawing::AddText(std::string_view text, double x, double y, double h, double angleDeg,
                         int32_t anchor) {
    // What may fail to allocate first: a failure adds no entity.
    EntityText label(text);
    if (lastStyle_.get() != textStyle) lastStyle_ = StyleRef(textStyle);
    Entity& e = AddCurrent(EntityKind::Text, x, y);
    e.text = std::move(label);
    e.height = h;
    e.angleDeg = angleDeg;
    e.anchor = anchor;
    e.style = lastStyle_;
    return e.number;
}

std::vector<Entity> Drawing::TakeFrom(int32_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > entities_.size()) return {};
    const auto first = static_cast<std::size_t>(number - 1);
    std::vector<Entity> taken = entities_.TakeFrom(first);
    if (snapIndex_) snapIndex_->Forget(taken, first);
    return taken;
}

void Drawing::PutBack(std::vector<Entity> entities) {
    for (Entity& e : entities)
        Add(std::move(e));
}

void Drawing::IndexForSnapping() const {
    if (!snapIndex_) snapIndex_ = std::make_unique<SnapIndex>();
    snapIndex_->Sync(entities_);
}

bool Drawing::IndexedForSnapping() const {
    return snapIndex_ && snapIndex_->indexed() == entities_.size();
}

std::optional<Point2> Drawing::Snap(double x, double y, double radius, SnapMode mode,
                                    const std::function<bool(const Entity&)>& filter) const {
    IndexForSnapping();
    return snapIndex_->Find(entities_, x, y, radius, mode, filter);
}

}  // namespace zelsim
