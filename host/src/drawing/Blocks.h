// Blocks of a drawing file and their references (INSERT): the entities a block holds are
// placed where each reference puts them (its point, scale, rotation and array), nested
// blocks within blocks, as underlay entities of their own. Block references that refer to
// themselves, nest too deep or would make too many entities or points (PointBudget.h) are
// refused: reading stays bounded however the blocks are built.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/Drawing.h"
#include "drawing/PointBudget.h"

namespace zelsim {

// The colour codes of the DXF format an entity of a block may carry.
inline constexpr int32_t kByBlock = 0;
inline constexpr int32_t kByLayer = 256;

// The most entities (and references visited) the references of one drawing make.
inline constexpr std::size_t kPlacedLimit = 1'000'000;
// The deepest nesting of blocks followed.
inline constexpr int kNestingLimit = 32;

// x' = a·x + b·y + tx, y' = c·x + d·y + ty.
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point2 operator()(Point2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Transform Then(const Transform& outer) const;  // this first, then outer
};

// The entity as the transform places it. Circles and arcs under an unequal scale become
// polylines of their ellipses.
Entity Placed(const Entity& e, const Transform& t);

struct BlockReference {
    std::string block;
    Point2 at;
    double sx = 1, sy = 1, angleDeg = 0;
    int cols = 1, rows = 1;
    double colSpacing = 0, rowSpacing = 0;
    int32_t layer = 0;
    int32_t colour = kByLayer;  // as the file gives it
};

class Blocks {
  public:
    // The block being defined takes the entities and references until End.
    void Begin(const std::string& name, Point2 base);
    void End();
    bool defining() const { return current_ != nullptr; }
    void Add(Entity e) {
        current_->points += std::max<std::size_t>(e.points.size(), 1);
        current_->entities.push_back(std::move(e));
    }
    void Add(BlockReference r) { current_->references.push_back(std::move(r)); }

    // Places the block of a reference in the drawing: each entity made is handed to out
    // with its layer and colour resolved (layer 0 and "by block" take the reference's,
    // "by layer" the colour of the layer). Throws HostError naming the drawing and the
    // block when the references refer to themselves, nest too deep or make too many
    // entities; the points of each copy are taken from the budget before it is placed.
    void Place(const BlockReference& r, const std::string& drawingName, PointBudget& budget,
               const std::function<int32_t(int32_t layer)>& layerColour,
               const std::function<void(Entity)>& out);

  private:
    struct Block {
        Point2 base;
        std::vector<Entity> entities;
        std::vector<BlockReference> references;
        std::size_t points = 0;  // of its entities, each at least one
    };
    void PlaceIn(const BlockReference& r, const Transform& outer, int32_t layer, int32_t colour,
                 int depth);

    std::unordered_map<std::string, Block> blocks_;
    Block* current_ = nullptr;
    // While placing:
    std::vector<const Block*> nesting_;
    std::size_t placed_ = 0;
    const std::string* drawingName_ = nullptr;
    PointBudget* budget_ = nullptr;
    const std::function<int32_t(int32_t)>* layerColour_ = nullptr;
    const std::function<void(Entity)>* out_ = nullptr;
};

}  // namespace zelsim
