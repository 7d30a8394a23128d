// The host's drawing store: the underlay read from a drawing file and the entities the
// session adds, each with its data number, layer, colour, group, undo number and create
// date, plus the current attributes (layer, colour, group, text style) and the undo counter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/BlockList.h"
#include "drawing/DrawingHeader.h"
#include "drawing/LayerTable.h"
#include "drawing/LoadProgress.h"
#include "drawing/SnapMode.h"

namespace zelsim {

// How far from the origin (in millimetres) a coordinate, with a circle's radius, or a height
// the host takes may lie: what the writers can write (page coordinates in thousandths, with
// margins, stay well inside the doubles). Beyond it, drawings and scripts are refused where
// they are read.
inline constexpr double kDrawingReach = 1e300;

struct Point2 {
    double x = 0;
    double y = 0;
};

class SnapIndex;
struct Entity;

// True when the entity's points, each with its radius, and its height, all times scale, lie
// within kDrawingReach of the origin (none of them NaN).
bool WithinReach(const Entity& e, double scale = 1);

enum class EntityKind : uint8_t { Point, Line, Polyline, Circle, Arc, Text };

// The 28 text-attribute values in the order the text-style events carry them: style, the
// five doubles ts_takasa .. ts_pitch, the 21 16-bit values ts_fonttype .. ts_nodec, the font.
struct TextStyle {
    int16_t style = 0;
    std::array<double, 5> sizes{2.5, 2.5, 0, 0, 0};  // height, width, spacing, slant, pitch
    std::array<int16_t, 21> flags{};
    std::string font = "ＭＳ ゴシック";

    double height() const { return sizes[0]; }
    bool operator==(const TextStyle&) const = default;
};

// An entity's points: a point, a line's two ends and a centre or insertion point are held in
// place; only a polyline's vertices take memory of their own, or lie in memory the drawing
// holds for the entities it read (Borrowed): such a list is copied out before it grows, and
// copies and lists taken out of the drawing own their points.
class PointList {
  public:
    static PointList Borrowed(const Point2* points, std::size_t size);

    PointList() = default;
    PointList(std::initializer_list<Point2> points);
    PointList(const std::vector<Point2>& points);
    PointList(const PointList& other);
    PointList(PointList&& other) noexcept;
    PointList& operator=(const PointList& other);
    PointList& operator=(PointList&& other) noexcept;
    ~PointList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Point2* begin() { return data(); }
    Point2* end() { return data() + size_; }
    const Point2* begin() const { return data(); }
    const Point2* end() const { return data() + size_; }
    Point2& operator[](std::size_t i) { return data()[i]; }
    const Point2& operator[](std::size_t i) const { return data()[i]; }
    const Point2& at(std::size_t i) const;  // throws std::out_of_range
    const Point2& front() const { return data()[0]; }
    const Point2& back() const { return data()[size_ - 1]; }
    void push_back(Point2 p);
    void clear() { size_ = 0; }
    bool borrowed() const { return capacity_ == 0; }
    // Points of its own in place of borrowed ones.
    void Own();

  private:
    static constexpr uint32_t kInPlace = 2;
    bool inPlace() const { return capacity_ == kInPlace; }
    bool owned() const { return capacity_ > kInPlace; }  // far_ is its own
    Point2* data() { return inPlace() ? near_ : far_; }
    const Point2* data() const { return inPlace() ? near_ : far_; }
    void Take(PointList& other) noexcept;

    // The points in place, or where they lie when there are more (one or the other: an
    // entity is the smaller by the pointer).
    union {
        Point2 near_[kInPlace]{};
        Point2* far_;
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = kInPlace;  // kInPlace: near_; 0: far_ is borrowed; more: far_ owned
};

// An entity's text: no memory of its own when empty, nor when short enough to lie in place
// (a session's labels, P1 to P99999, all are); a longer one keeps its bytes in one block of
// its own. Reads as a std::string_view, and has the std::string operations texts are used
// with; str() makes a std::string of it.
class EntityText {
  public:
    EntityText() = default;
    EntityText(std::string_view text);
    EntityText(const std::string& text) : EntityText(std::string_view(text)) {}
    EntityText(const char* text) : EntityText(std::string_view(text)) {}
    EntityText(const EntityText& other) : EntityText(other.view()) {}
    EntityText(EntityText&& other) noexcept : word_(other.word_) { other.word_ = 0; }
    EntityText& operator=(const EntityText& other);
    EntityText& operator=(EntityText&& other) noexcept;
    ~EntityText();

    std::string_view view() const;
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    explicit operator std::string() const { return str(); }
    bool empty() const { return word_ == 0; }
    std::size_t size() const { return view().size(); }
    const char* c_str() const { return view().data(); }  // ends in a NUL

    std::size_t length() const { return size(); }
    const char* data() const { return c_str(); }
    std::size_t find(std::string_view s, std::size_t from = 0) const {
        return view().find(s, from);
    }
    std::string substr(std::size_t from, std::size_t n = std::string::npos) const {
        return std::string(view().substr(from, n));
    }
    bool starts_with(std::string_view s) const { return view().starts_with(s); }

    friend bool operator==(const EntityText& a, std::string_view b) { return a.view() == b; }
    friend std::string operator+(const EntityText& a, const EntityText& b) {
        return a.str() + b.str();
    }
    template <typename T>
    friend std::string operator+(const EntityText& a, const T& b) {
        return a.str() + b;
    }
    template <typename T>
    friend std::string operator+(const T& a, const EntityText& b) {
        return a + b.str();
    }

  private:
    // One word: 0 when empty; else, with its lowest bit set, the text in place (its first
    // byte, the lowest on the little-endian machines the host runs on, is the length times
    // two plus one; the bytes after it the text and a NUL); else the address of a block
    // holding the length (a uint32_t), the text and a NUL.
    static constexpr std::size_t kInPlace = sizeof(std::uintptr_t) - 2;
    const char* bytes() const { return reinterpret_cast<const char*>(&word_); }
    void Release() noexcept;  // back to empty
    std::uintptr_t word_ = 0;
};

// A text style shared by the entities written with it; the default style holds no memory.
class StyleRef {
  public:
    StyleRef() = default;
    StyleRef(const TextStyle& style);
    StyleRef(const StyleRef& other);
    StyleRef(StyleRef&& other) noexcept : shared_(other.shared_) { other.shared_ = nullptr; }
    StyleRef& operator=(StyleRef other) noexcept;
    ~StyleRef();

    const TextStyle& get() const;
    operator const TextStyle&() const { return get(); }
    const TextStyle* operator->() const { return &get(); }
    double height() const { return get().height(); }

  private:
    struct Shared {
        TextStyle style;
        long users = 1;
    };
    Shared* shared_ = nullptr;
};

struct Entity {
    int32_t number = 0;  // data number, from 1
    EntityKind kind = EntityKind::Point;
    bool closed = false;  // polyline
    bool drawn = false;
    bool underlay = false;  // read from the drawing file, not written by the session
    PointList points;       // point; line ends; polyline vertices; centre; insertion
    double radius = 0;      // circle, arc
    // An arc's angles and a text's height and rotation share their room: no entity has
    // both. Read each pair only for its kind.
    union {
        double startDeg = 0;  // arc, counterclockwise from +X
        double height;        // text height as requested (0: the style's)
    };
    union {
        double endDeg = 0;  // arc
        double angleDeg;    // text rotation
    };
    EntityText text;     // text
    int32_t anchor = 0;  // text anchor code (genten)
    int32_t layer = 0;
    int32_t colour = 7;
    int32_t group = 0;
    int32_t undo = 0;        // the undo number in force when it was created
    int32_t createDate = 0;  // 0 until stamped
    StyleRef style;          // text: the current style when it was written
};

class Drawing {
  public:
    Drawing();
    ~Drawing();
    Drawing(Drawing&&) noexcept;
    Drawing& operator=(Drawing&&) noexcept;

    // The underlay: entities from a drawing file. Layer names are numbered in order of
    // first use; layer "0" is number 0.
    int32_t LayerNumber(std::string_view name);
    void AddUnderlay(Entity e);
    // A new underlay entity made in place at the end of the store, for a reader to fill in.
    Entity& NewUnderlay();
    // A list of these points in memory the drawing holds for what it read, taken in large
    // pieces rather than a piece a list.
    PointList KeepPoints(const Point2* points, std::size_t size);
    // Room for this many more entities, when a reader knows how many are coming: in an empty
    // store, one arena for all of them.
    void Reserve(std::size_t more) {
        entities_.reserve(entities_.size() + more);
        if (progress_) progress_->Expect(more);
    }
    // Told of the underlay's entities as they come (nullptr: none told), while a drawing loads.
    void ReportLoading(LoadProgress* progress) { progress_ = progress; }
    // What the store holds, to take back what a failed reading added.
    struct Mark {
        std::size_t entities = 0;
        int32_t lastLayer = 0;
        DrawingHeader header;
        std::size_t pointPieces = 0;
    };
    Mark Marked() const { return {entities_.size(), layers_.last(), header, pointPieces_.size()}; }
    void Rollback(const Mark& mark);

    // What the session writes, with the current attributes; returns the data number.
    int32_t AddPoint(double x, double y);
    int32_t AddText(std::string_view text, double x, double y, double h, double angleDeg,
                    int32_t anchor);

    // Undo and redo: the entities from data number `number` on leave the store, and come
    // back later in the same order and with the same numbers.
    std::vector<Entity> TakeFrom(int32_t number);
    void PutBack(std::vector<Entity> entities);

    Entity* Find(int32_t number) {
        if (number < 1 || static_cast<std::size_t>(number) > entities_.size()) return nullptr;
        return &entities_[static_cast<std::size_t>(number) - 1];
    }
    const BlockList<Entity>& entities() const { return entities_; }
    std::string LayerName(int32_t layer) const;
    // A layer's colour as the drawing file's layer table gives it (1 to 255; 7 where none).
    void SetLayerColour(int32_t layer, int32_t colour) { layers_.SetColour(layer, colour); }
    int32_t LayerColour(int32_t layer) const { return layers_.Colour(layer); }
    const std::map<int32_t, std::string>& layerNames() const { return layers_.names(); }

    // The nearest point of the snap mode within radius of (x, y) on the entities the filter
    // lets through (none: every entity); nullopt when there is none. Answered from a spatial
    // index built by IndexForSnapping or else on the first call, and kept up to date with the
    // entities from then on.
    std::optional<Point2> Snap(double x, double y, double radius,
                               SnapMode mode = SnapMode::Endpoint,
                               const std::function<bool(const Entity&)>& filter = {}) const;
    // Builds the spatial index of snapping now, in one pass (after reading a drawing), so
    // that the first snap costs what any other does.
    void IndexForSnapping() const;
    // Whether every entity is in that index.
    bool IndexedForSnapping() const;

    // Current attributes and counters.
    int32_t currentLayer = 0;
    int32_t currentColour = 7;
    int32_t currentGroup = 0;
    int32_t undoCounter = 0;
    TextStyle textStyle;
    DrawingHeader header;  // as the drawing file gave it
    int32_t NewGroup() { return ++lastGroup_; }

  private:
    int32_t Add(Entity&& e);
    // A new entity of the session at the end of the store, with its number and the current
    // attributes.
    Entity& AddCurrent(EntityKind kind, double x, double y);

    // The memory KeepPoints hands out: pieces, the last one filled up to pointsUsed_.
    struct PointPiece {
        std::unique_ptr<Point2[]> points;
        std::size_t size = 0;
    };
    std::vector<PointPiece> pointPieces_;
    std::size_t pointsUsed_ = 0;

    BlockList<Entity> entities_;  // grows without moving what it holds
    StyleRef lastStyle_;          // the style of the last text written, shared while unchanged
    mutable std::unique_ptr<SnapIndex> snapIndex_;
    LoadProgress* progress_ = nullptr;
    LayerTable layers_;
    int32_t lastGroup_ = 0;
};

}  // namespace zelsim
