// The drawing store holds its entities in an arena reserved before the first one, then in
// blocks: an entity stays where it is while the store grows or is moved, and undo takes
// entities off the end and puts them back whether they lie in the arena or in a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "drawing/Drawing.h"

namespace zelsim {
namespace {

constexpr std::size_t kBlock = BlockList<Entity>::kBlock;
// Read as a vector is: the writers and the window index and iterate it.
static_assert(std::random_access_iterator<BlockList<Entity>::const_iterator>);
static_assert(std::random_access_iterator<BlockList<Entity>::iterator>);

// Point i (from 1) at (i, -i).
Drawing WithPoints(std::size_t n) {
    Drawing d;
    for (std::size_t i = 1; i <= n; ++i)
        d.AddPoint(static_cast<double>(i), -static_cast<double>(i));
    return d;
}

// Entities 1 .. n are points 1 .. n in order, through indexing and iteration alike.
void ExpectPoints(const Drawing& d, std::size_t n) {
    const auto& es = d.entities();
    ASSERT_EQ(es.size(), n);
    std::size_t i = 0;
    for (const Entity& e : es) {
        ++i;
        ASSERT_EQ(e.number, static_cast<int32_t>(i));
        ASSERT_EQ(&e, &es[i - 1]);
        ASSERT_DOUBLE_EQ(e.points[0].x, static_cast<double>(i));
        ASSERT_DOUBLE_EQ(e.points[0].y, -static_cast<double>(i));
    }
    EXPECT_EQ(i, n);
    if (n > 0) {
        EXPECT_EQ(es.back().number, static_cast<int32_t>(n));
        EXPECT_EQ(es.end() - es.begin(), static_cast<std::ptrdiff_t>(n));
    }
}

TEST(EntityStore, EntitiesStayInPlaceAsTheStoreGrows) {
    Drawing d = WithPoints(1);
    const Entity* first = d.Find(1);
    for (std::size_t i = 2; i <= 3 * kBlock + 1; ++i)
        d.AddPoint(static_cast<double>(i), -static_cast<double>(i));
    EXPECT_EQ(d.Find(1), first);
    ExpectPoints(d, 3 * kBlock + 1);
}

TEST(EntityStore, UndoAndRedoAcrossBlockBoundaries) {
    const std::size_t total = 3 * kBlock + 7;
    for (const std::size_t from :
         {std::size_t{1}, kBlock, kBlock + 1, 2 * kBlock, 2 * kBlock + 1, total}) {
        SCOPED_TRACE(from);
        Drawing d = WithPoints(total);
        std::vector<Entity> taken = d.TakeFrom(static_cast<int32_t>(from));
        ASSERT_EQ(taken.size(), total - from + 1);
        EXPECT_EQ(taken.front().number, static_cast<int32_t>(from));
        EXPECT_EQ(taken.back().number, static_cast<int32_t>(total));
        ExpectPoints(d, from - 1);
        EXPECT_EQ(d.Find(static_cast<int32_t>(from)), nullptr);
        d.PutBack(std::move(taken));
        ExpectPoints(d, total);
        // The store keeps growing after it was cut.
        d.AddPoint(static_cast<double>(total + 1), -static_cast<double>(total + 1));
        ExpectPoints(d, total + 1);
    }
}

// The addresses of the store's entities, in order.
std::vector<const Entity*> Addresses(const Drawing& d) {
    std::vector<const Entity*> at;
    for (const Entity& e : d.entities())
        at.push_back(&e);
    return at;
}

TEST(EntityStore, AnArenaReservedFirstThenBlocks) {
    const std::size_t arena = kBlock + 3, total = arena + 2 * kBlock + 5;
    for (const std::size_t from :
         {std::size_t{1}, arena, arena + 1, arena + kBlock, arena + kBlock + 1, total}) {
        SCOPED_TRACE(from);
        Drawing d;
        d.Reserve(arena);
        d.AddPoint(1, -1);
        const Entity* first = d.Find(1);
        // Room asked for again once entities are in: they stay where they are.
        d.Reserve(total);
        for (std::size_t i = 2; i <= total; ++i)
            d.AddPoint(static_cast<double>(i), -static_cast<double>(i));
        EXPECT_EQ(d.Find(1), first);
        ExpectPoints(d, total);
        const std::vector<const Entity*> before = Addresses(d);
        // The arena's room is one piece.
        EXPECT_EQ(before[arena - 1], before[0] + (arena - 1));
        std::vector<Entity> taken = d.TakeFrom(static_cast<int32_t>(from));
        ASSERT_EQ(taken.size(), total - from + 1);
        ExpectPoints(d, from - 1);
        d.PutBack(std::move(taken));
        ExpectPoints(d, total);
        // What stayed is where it was, and what came back into the arena is where it was
        // (an emptied store has given its arena back).
        const std::vector<const Entity*> after = Addresses(d);
        for (std::size_t i = 0; i < (from > 1 ? std::max(from - 1, arena) : 0); ++i)
            ASSERT_EQ(after[i], before[i]) << i;
        const Drawing moved = std::move(d);
        EXPECT_EQ(Addresses(moved), after);
    }
}

// Emptied, the store takes a larger arena for the next reading; what it held is gone.
TEST(EntityStore, AnEmptiedStoreTakesANewArena) {
    Drawing d;
    d.Reserve(4);
    for (int i = 1; i <= 6; ++i)
        d.AddPoint(i, -i);
    EXPECT_EQ(d.TakeFrom(1).size(), 6u);
    d.Reserve(3 * kBlock);
    for (std::size_t i = 1; i <= 3 * kBlock + 2; ++i)
        d.AddPoint(static_cast<double>(i), -static_cast<double>(i));
    ExpectPoints(d, 3 * kBlock + 2);
    const std::vector<const Entity*> at = Addresses(d);
    EXPECT_EQ(at[3 * kBlock - 1], at[0] + (3 * kBlock - 1));
}

}  // namespace
}  // namespace zelsim
