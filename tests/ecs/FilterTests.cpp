/*
 * Pins down how a filter keeps its list of matching entities as components come and go. Outside a
 * loop, adding or removing a component or destroying an entity changes the list at once. While a
 * range loop over the filter is open the list stays frozen, and the changes wait until the
 * outermost loop ends.
 */
#include "ecs/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

struct A {
    int Value = 0;
};
struct B {};
struct C {};

// Copies the list with a loop of its own, which has closed by the time the copy is returned, so
// later changes apply at once.
std::vector<ecs::Entity> Members(ecs::Filter& filter)
{
    std::vector<ecs::Entity> out;
    for (ecs::Entity e : filter)
        out.push_back(e);
    return out;
}

} // namespace

TEST(EcsFilter, CachedPerIncludeAndExcludeLists)
{
    ecs::World world;
    ecs::Filter& ab = world.Filter<A, B>().End();
    ecs::Filter& ba = world.Filter<B, A>().End();
    ecs::Filter& abNotC = world.Filter<A, B>().Exc<C>().End();
    ecs::Filter& built = world.Filter<A>().Inc<B>().Exc<C>().End();
    // Both lists name the same set of types, so their order makes no second filter; an added Exc
    // does.
    EXPECT_EQ(&ba, &ab);
    EXPECT_NE(&abNotC, &ab);
    EXPECT_EQ(&built, &abNotC);
}

TEST(EcsFilter, OrderOfMatchingAndLeaverReplacedByLast)
{
    ecs::World world;
    ecs::Filter& filter = world.Filter<A>().Exc<C>().End();
    std::vector<ecs::Entity> e;
    for (int i = 0; i < 5; ++i)
        e.push_back(world.NewEntity());
    // Begin matching in the order 3, 1, 4, 0, 2.
    for (int i : {3, 1, 4, 0, 2})
        e[i].Get<A>();
    EXPECT_EQ(Members(filter), (std::vector<ecs::Entity>{e[3], e[1], e[4], e[0], e[2]}));
    EXPECT_EQ(filter.First(), e[3]);
    EXPECT_EQ(filter.Count(), 5u);

    e[1].Get<C>(); // excluded type: leaves, the last one takes its place
    EXPECT_EQ(Members(filter), (std::vector<ecs::Entity>{e[3], e[2], e[4], e[0]}));
    // Slot 0 falls free and e[0], the last, moves in; e[2] and e[4] keep their places.
    e[3].Destroy();
    EXPECT_EQ(Members(filter), (std::vector<ecs::Entity>{e[0], e[2], e[4]}));
    e[1].Del<C>(); // matches again: joins at the end
    EXPECT_EQ(Members(filter), (std::vector<ecs::Entity>{e[0], e[2], e[4], e[1]}));
    // A is all that e[4] has, so this ends the entity too. e[1] moves from the end to slot 2.
    e[4].Del<A>();
    EXPECT_EQ(Members(filter), (std::vector<ecs::Entity>{e[0], e[2], e[1]}));
    EXPECT_FALSE(filter.IsEmpty());

    // A filter made later starts with the entities that already match.
    ecs::Filter& later = world.Filter<A>().End();
    EXPECT_EQ(later.Count(), 3u);
    for (ecs::Entity x : {e[0], e[1], e[2]})
        x.Del<A>();
    EXPECT_TRUE(filter.IsEmpty());
    EXPECT_TRUE(later.IsEmpty());
    EXPECT_TRUE(filter.First().IsNull());
}

TEST(EcsFilter, LoopVisitsTheStartingSetAndAppliesChangesAfter)
{
    ecs::World world;
    ecs::Filter& filter = world.Filter<A>().Exc<C>().End();
    std::vector<ecs::Entity> e;
    for (int i = 0; i < 6; ++i) {
        e.push_back(world.NewEntity());
        e[i].Get<A>().Value = i;
        // B keeps e[5] alive when it loses A below, so leaving the filter is tested apart from
        // destruction.
        e[i].Get<B>();
    }
    const std::vector<ecs::Entity> before = Members(filter);

    std::vector<ecs::Entity> visited;
    std::vector<ecs::Entity> added;
    for (ecs::Entity x : filter) {
        visited.push_back(x);
        if (visited.size() == 1) {
            e[5].Del<A>();      // leaves: still visited in this loop
            e[4].Get<C>();      // excluded: still visited
            e[3].Destroy();     // destroyed: still visited, as a dead handle
            for (int i = 0; i < 3; ++i) { // new matches: not visited in this loop
                ecs::Entity n = world.NewEntity();
                n.Get<A>().Value = 100 + i;
                added.push_back(n);
            }
            EXPECT_EQ(filter.Count(), 6u); // still the starting set
        }
    }
    EXPECT_EQ(visited, before);
    EXPECT_FALSE(visited[3].IsAlive());

    // Three left and three joined, so the count is 6 either way and only the identities show that
    // the changes went through.
    std::set<uint32_t> expected = {e[0].Index, e[1].Index, e[2].Index};
    for (ecs::Entity n : added)
        expected.insert(n.Index);
    std::set<uint32_t> now;
    for (ecs::Entity x : filter) {
        EXPECT_TRUE(x.IsAlive());
        now.insert(x.Index);
    }
    EXPECT_EQ(now, expected);
    EXPECT_EQ(filter.Count(), 6u);

    // Added then removed within one loop: gone afterwards; removed then re-added: present.
    ecs::Entity flicker = world.NewEntity();
    flicker.Get<B>();
    for (ecs::Entity x : filter) {
        // The list is frozen during the loop, so First stays the same and this block runs once.
        if (x == filter.First()) {
            flicker.Get<A>();
            flicker.Get<C>();
            e[0].Get<C>();
            e[0].Del<C>();
        }
    }
    const std::vector<ecs::Entity> after = Members(filter);
    EXPECT_EQ(std::count(after.begin(), after.end(), flicker), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), e[0]), 1);
    EXPECT_EQ(filter.Count(), 6u);
}

TEST(EcsFilter, NestedLoopsOverTheSameFilter)
{
    ecs::World world;
    ecs::Filter& filter = world.Filter<A>().End();
    for (int i = 0; i < 4; ++i)
        world.NewEntity().Get<A>().Value = i;

    int pairs = 0;
    for (ecs::Entity outer : filter) {
        for (ecs::Entity inner : filter) {
            ++pairs;
            // The value is read only where both handles are equal. The destroyed entity still
            // comes up in later inner loops, but never again as both, so Get isn't called on a
            // dead handle.
            if (outer == inner && outer.Get<A>().Value == 1)
                inner.Destroy(); // applied only when the outer loop ends
        }
        // The inner loop has ended but the outer one is open, so the list still holds 4, which
        // gives 4 * 4 = 16 pairs.
        EXPECT_EQ(filter.Count(), 4u);
    }
    EXPECT_EQ(pairs, 16);
    EXPECT_EQ(filter.Count(), 3u);
    for (ecs::Entity x : filter)
        EXPECT_NE(x.Get<A>().Value, 1);
}
