#pragma once

#include "ecs/TypeName.h"

#include <cstdint>
#include <vector>

namespace ecs {
class Filter;
}

namespace ecs::detail {

// Links one component into its entity's list of components: the previous and next type ids
// of the same entity. Lets an entity be destroyed in time proportional to what it has.
struct ComponentLink {
    uint16_t Prev = NoType;
    uint16_t Next = NoType;
};

// Type-independent part of a component pool: presence bits and links indexed by entity slot,
// and the filters that care about this type.
class PoolBase {
public:
    explicit PoolBase(TypeId type) : Type(type) {}
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;
    virtual ~PoolBase() = default;

    bool Has(uint32_t index) const
    {
        const size_t word = index >> 6;
        return word < Bits.size() && ((Bits[word] >> (index & 63)) & 1u);
    }
    void SetBit(uint32_t index) { Bits[index >> 6] |= uint64_t(1) << (index & 63); }
    void ClearBit(uint32_t index) { Bits[index >> 6] &= ~(uint64_t(1) << (index & 63)); }

    // Makes room for slot `index` in the per-slot arrays.
    void Reserve(uint32_t index)
    {
        if (index >= Links.size())
            Grow(index);
    }

    // Runs the reset hook on a component that has just been removed (type-erased path).
    virtual void ResetSlot(uint32_t index) = 0;
    virtual void* Raw(uint32_t index) = 0;

    const TypeId Type;
    std::vector<uint64_t> Bits;
    std::vector<ComponentLink> Links;
    std::vector<Filter*> Including;
    std::vector<Filter*> Excluding;

private:
    void Grow(uint32_t index)
    {
        size_t cap = Links.empty() ? 64 : Links.size();
        while (cap <= index)
            cap *= 2;
        Links.resize(cap);
        Bits.resize(cap / 64, 0);
    }
};

} // namespace ecs::detail
