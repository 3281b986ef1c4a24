#pragma once

#include "ecs/TypeName.h"

#include <array>
#include <cstdint>

namespace ecs {

class World;
class Filter;

// Collects the include and exclude lists of a filter: world.Filter<A, B>().Exc<C>().End().
// Holds no heap memory, so looking a cached filter up again costs no allocation.
class FilterBuilder {
public:
    static constexpr size_t MaxTypes = 8;

    explicit FilterBuilder(World& world) : _world(&world) {}

    template<class... Exc> FilterBuilder& Exc();
    template<class... Inc> FilterBuilder& Inc();
    // The cached filter for these lists (the same object for the same lists, in any order).
    Filter& End();

private:
    friend class World;
    void AddInclude(TypeId id);
    void AddExclude(TypeId id);

    World* _world;
    std::array<TypeId, MaxTypes> _include{};
    std::array<TypeId, MaxTypes> _exclude{};
    uint32_t _includeCount = 0;
    uint32_t _excludeCount = 0;
};

} // namespace ecs
