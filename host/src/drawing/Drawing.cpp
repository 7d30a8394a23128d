/*
 * Holds a drawing's entities in one growing store, where an entity's number is its position plus
 * one. Readers add underlay entities, whose longer point lists may borrow memory from pieces the
 * drawing keeps; the session adds points and texts carrying the current attributes. Entities leave
 * only from the end, through undo or the rollback of a reading, which keeps the numbers of the
 * rest valid. The snap index is built on demand, told of removals and synced before each search.
 * Point lists, texts and styles manage their own small or shared storage, so that an entity stays
 * compact.
 */
#include "drawing/Drawing.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "drawing/SnapIndex.h"

namespace zelsim {

// A short list is copied and no longer depends on the caller's memory. A longer one keeps only the
// pointer, so that memory must outlive the list or a call of Own.
PointList PointList::Borrowed(const Point2* points, std::size_t size) {
    PointList list;
    if (size <= kInPlace) {
        for (std::size_t i = 0; i < size; ++i)
            list.push_back(points[i]);
        return list;
    }
    // push_back copies before it writes, but a write through the mutable operator[] or begin()
    // lands in the lender's memory.
    list.far_ = const_cast<Point2*>(points);
    list.size_ = static_cast<uint32_t>(size);
    list.capacity_ = 0;
    return list;
}

void PointList::Own() {
    // The copy constructor never borrows, and the move assignment frees only owned memory, so the
    // lender's points stay untouched.
    if (borrowed()) *this = PointList(*this);
}

PointList::PointList(std::initializer_list<Point2> points) {
    for (const Point2& p : points)
        push_back(p);
}

PointList::PointList(const std::vector<Point2>& points) {
    for (const Point2& p : points)
        push_back(p);
}

PointList::PointList(const PointList& other) {
    // The size decides, not where the other list keeps its points: 5 points in room for 8 are
    // copied into room for 5, and a borrowed list becomes an owned one.
    if (other.size_ > kInPlace) {
        far_ = new Point2[other.size_];
        capacity_ = other.size_;
    }
    std::memcpy(data(), other.data(), other.size_ * sizeof(Point2));
    size_ = other.size_;
}

// Frees nothing of this list's own, so an assignment must do that first. The other list ends empty
// and in place, and its destructor then leaves the moved memory alone.
void PointList::Take(PointList& other) noexcept {
    if (other.inPlace())
        std::memcpy(near_, other.near_, sizeof near_);
    else
        far_ = other.far_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.size_ = 0;
    other.capacity_ = kInPlace;
}

PointList::PointList(PointList&& other) noexcept {
    Take(other);
}

PointList& PointList::operator=(const PointList& other) {
    // The copy is made before anything is released, so a failed allocation leaves this list as it
    // was.
    if (this != &other) *this = PointList(other);
    return *this;
}

PointList& PointList::operator=(PointList&& other) noexcept {
    if (this != &other) {
        if (owned()) delete[] far_;
        Take(other);
    }
    return *this;
}

PointList::~PointList() {
    if (owned()) delete[] far_;
}

const Point2& PointList::at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("PointList::at");
    return data()[i];
}

// The point comes by value, so appending an element of the same list survives the growth.
void PointList::push_back(Point2 p) {
    if (size_ >= capacity_) {  // full, or borrowed
        // Room goes from 2 to 4 to 8. A borrowed list of 5 gets room for 10, and a cleared
        // borrowed one room for 4.
        const uint32_t capacity = std::max(size_ * 2, kInPlace * 2);
        auto* grown = new Point2[capacity];
        // The copy must come before far_ is set: near_ shares its storage and would be
        // overwritten.
        std::memcpy(grown, data(), size_ * sizeof(Point2));
        if (owned()) delete[] far_;
        far_ = grown;
        capacity_ = capacity;
    }
    data()[size_++] = p;
}

static_assert(std::endian::native == std::endian::little,
              "EntityText keeps a short text in its word's lowest bytes");

EntityText::EntityText(std::string_view text) {
    if (text.empty()) return;
    if (text.size() <= kInPlace) {
        auto* in = reinterpret_cast<char*>(&word_);
        // "P1" has length 2 and gets the first byte 5; view() shifts it back to 2.
        in[0] = static_cast<char>(text.size() * 2 + 1);
        std::memcpy(in + 1, text.data(), text.size());  // the NUL: the word was 0
        return;
    }
    if (text.size() > UINT32_MAX) throw std::length_error("EntityText: text too long");
    const auto size = static_cast<uint32_t>(text.size());
    auto* block = static_cast<char*>(::operator new(sizeof size + text.size() + 1));
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, text.data(), text.size());
    block[sizeof size + text.size()] = '\0';
    word_ = reinterpret_cast<std::uintptr_t>(block);
}

EntityText::~EntityText() {
    Release();
}

void EntityText::Release() noexcept {
    // Allocated blocks lie at even addresses, so a clear lowest bit in a word that is not 0 means
    // a block to free.
    if (word_ != 0 && (word_ & 1) == 0) ::operator delete(reinterpret_cast<char*>(word_));
    word_ = 0;
}

EntityText& EntityText::operator=(const EntityText& other) {
    if (this != &other) *this = EntityText(other);
    return *this;
}

EntityText& EntityText::operator=(EntityText&& other) noexcept {
    if (this != &other) {
        Release();
        word_ = other.word_;
        other.word_ = 0;
    }
    return *this;
}

// A short text is viewed inside the object itself, so the view ends when the text is moved,
// changed or destroyed.
std::string_view EntityText::view() const {
    if (word_ == 0) return std::string_view("", 0);
    if (word_ & 1)
        return std::string_view(bytes() + 1, static_cast<unsigned char>(bytes()[0]) >> 1);
    const auto* block = reinterpret_cast<const char*>(word_);
    uint32_t size = 0;
    std::memcpy(&size, block, sizeof size);
    return std::string_view(block + sizeof size, size);
}

StyleRef::StyleRef(const TextStyle& style) : shared_(new Shared{style}) {}

StyleRef::StyleRef(const StyleRef& other) : shared_(other.shared_) {
    // The count is a plain long, so entities sharing a style must not be copied or destroyed on
    // several threads at once.
    if (shared_) ++shared_->users;
}

// The argument is already a copy or a moved value; after the swap its destructor drops the old
// style. Assigning a style to itself works the same way.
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
    textStyle.flags[6] = 128;  // ts_charset: the Japanese character set
}

// Defaulted here because destroying the unique_ptr needs the complete SnapIndex, which the header
// only declares.
Drawing::~Drawing() = default;
Drawing::Drawing(Drawing&&) noexcept = default;
Drawing& Drawing::operator=(Drawing&&) noexcept = default;

int32_t Drawing::LayerNumber(std::string_view name) {
    return layers_.Number(name);
}

void Drawing::Rollback(const Mark& mark) {
    // What the reading added goes, borrowed points and all.
    const std::vector<Entity> taken = entities_.TakeFrom(mark.entities);
    // The entities taken may borrow points from the pieces dropped below, so the index gets them
    // while those pieces still exist.
    if (snapIndex_) snapIndex_->Forget(taken, mark.entities);
    if (pointPieces_.size() > mark.pointPieces) {
        pointPieces_.resize(mark.pointPieces);
        // The mark does not record how full the last piece was, so it counts as full and the next
        // KeepPoints starts a new one. Lists that already borrow from it are never overwritten.
        pointsUsed_ = pointPieces_.empty() ? 0 : pointPieces_.back().size;
    }
    layers_.KeepTo(mark.lastLayer);
    header = mark.header;
}

std::string Drawing::LayerName(int32_t layer) const {
    const std::string* name = layers_.Name(layer);
    return name ? *name : "L" + std::to_string(layer);
}

int32_t Drawing::Add(Entity&& e) {
    // Any number the entity had is replaced by its new position, which is what Find relies on.
    e.number = static_cast<int32_t>(entities_.size()) + 1;
    entities_.push_back(std::move(e));
    return entities_.back().number;
}

bool WithinReach(const Entity& e, double scale) {
    // Dividing the reach, for a positive scale, avoids overflow in scaled coordinates; a scale of
    // 1000 gives 1e297.
    const double r = std::fabs(e.radius), reach = kDrawingReach / scale;
    for (const Point2& p : e.points)
        if (!(std::fabs(p.x) + r <= reach && std::fabs(p.y) + r <= reach)) return false;
    // The height shares its room with an arc's start angle, so it is read for texts only.
    return e.kind != EntityKind::Text || std::fabs(e.height) <= reach;
}

void Drawing::AddUnderlay(Entity e) {
    e.underlay = true;
    e.drawn = true;
    Add(std::move(e));
    if (progress_) progress_->Added();
}

Entity& Drawing::NewUnderlay() {
    Entity& e = entities_.emplace_back();
    e.number = static_cast<int32_t>(entities_.size());
    e.underlay = true;
    e.drawn = true;
    // Progress is reported before the reader has filled the entity in. The reference stays valid
    // while the store grows, as its blocks do not move.
    if (progress_) progress_->Added();
    return e;
}

PointList Drawing::KeepPoints(const Point2* points, std::size_t size) {
    if (size <= 2) return PointList::Borrowed(points, size);  // held in place
    // With 65,000 of 65,536 points used, a list of 1,000 opens a new piece and the last 536 places
    // stay empty. Pieces are never resized, because earlier lists point into them.
    if (pointPieces_.empty() || pointsUsed_ + size > pointPieces_.back().size) {
        // Pieces of at least 2^16 points (1 MiB), the last one filled before the next.
        const std::size_t piece = std::max<std::size_t>(size, std::size_t{1} << 16);
        pointPieces_.push_back({std::make_unique_for_overwrite<Point2[]>(piece), piece});
        pointsUsed_ = 0;
    }
    Point2* at = pointPieces_.back().points.get() + pointsUsed_;
    std::memcpy(at, points, size * sizeof(Point2));
    pointsUsed_ += size;
    return PointList::Borrowed(at, size);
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
    // Compared by value, so a run of texts in an unchanged style shares one block, and each text
    // only raises its count.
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
    // A number outside the store takes nothing. With 7 entities, number 5 takes the last three.
    if (number < 1 || static_cast<std::size_t>(number) > entities_.size()) return {};
    const auto first = static_cast<std::size_t>(number - 1);
    std::vector<Entity> taken = entities_.TakeFrom(first);
    if (snapIndex_) snapIndex_->Forget(taken, first);
    // What leaves the drawing may outlive it.
    for (Entity& e : taken)
        e.points.Own();
    return taken;
}

// The old numbers come back only if the store again ends where the entities were taken from. Their
// layer, colour and undo number are kept, not replaced by the current ones.
void Drawing::PutBack(std::vector<Entity> entities) {
    for (Entity& e : entities)
        Add(std::move(e));
}

// Although const, this may create the index, so first calls from several threads need a lock
// outside.
void Drawing::IndexForSnapping() const {
    if (!snapIndex_) snapIndex_ = std::make_unique<SnapIndex>();
    snapIndex_->Sync(entities_);
}

bool Drawing::IndexedForSnapping() const {
    // Comparing counts is enough because entities enter and leave at the end only.
    return snapIndex_ && snapIndex_->indexed() == entities_.size();
}

std::optional<Point2> Drawing::Snap(double x, double y, double radius, SnapMode mode,
                                    const std::function<bool(const Entity&)>& filter) const {
    IndexForSnapping();
    return snapIndex_->Find(entities_, x, y, radius, mode, filter);
}

}  // namespace zelsim
