#pragma once

#include "ecs/TypeName.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace ecs::detail {

// How a pool's pages are laid out; every page holds, for its run of entity slots:
//   uint32_t Owners[Slots]   generation of the entity holding the component, 0 when empty
//                            (live generations are odd, so one compare checks both the
//                            handle and the presence)
//   uint64_t Built[]         which slots hold a constructed value
//   T Data[Slots]
struct PageLayout {
    uint32_t Shift;
    size_t BuiltOffset;
    size_t DataOffset;
    size_t Bytes;
    size_t Align;
};

// Most entity slots per page; also the size of the shared all-empty page.
inline constexpr uint32_t MaxPageShift = 12;

// Owners of a page that does not exist yet: all zero, never written.
alignas(64) inline const uint32_t EmptyOwners[size_t(1) << MaxPageShift] = {};

// Type-independent part of a component pool: paged per-slot storage that is never moved or
// freed while the pool lives, and the filters that care about this type. Pages not yet needed
// point at one shared read-only page whose owners are all zero, so look-ups need no null test.
class PoolBase {
public:
    PoolBase(World& world, TypeId type, const PageLayout& layout);
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;
    virtual ~PoolBase();

    bool Has(uint32_t index) const
    {
        return index < _slotLimit && OwnersOf(_pages[index >> _layout.Shift])[index & _mask] != 0;
    }

    // The slot's owner generation; the slot's page must exist.
    uint32_t& Owner(uint32_t index) { return OwnersOf(_pages[index >> _layout.Shift])[index & _mask]; }

    // Number of slots covered by the page table (for scans).
    uint32_t SlotSpan() const { return _slotLimit; }
    bool PageExists(uint32_t index) const { return index < _slotLimit && _pages[index >> _layout.Shift] != EmptyPage(); }

    // Runs the reset hook on a component that has just been removed (type-erased path).
    virtual void ResetSlot(uint32_t index) = 0;
    virtual void* Raw(uint32_t index) = 0;

    World* const WorldPtr;
    const uint32_t WorldId;
    const TypeId Type;
    uint32_t Bit = 0; // this type's bit in the world's per-entity component masks
    std::vector<Filter*> Including;
    std::vector<Filter*> Excluding;

protected:
    static uint32_t* OwnersOf(std::byte* page) { return reinterpret_cast<uint32_t*>(page); }
    static std::byte* EmptyPage() { return reinterpret_cast<std::byte*>(const_cast<uint32_t*>(EmptyOwners)); }
    // Page of slot `index`, allocated (owners zeroed) on first use.
    std::byte* EnsurePage(uint32_t index)
    {
        const size_t page = index >> _layout.Shift;
        if (index < _slotLimit && _pages[page] != EmptyPage()) [[likely]]
            return _pages[page];
        return AllocatePage(page);
    }

    std::vector<std::byte*> _pages;
    uint32_t _slotLimit = 0; // slots covered by _pages

private:
    std::byte* AllocatePage(size_t page);

    PageLayout _layout;
    uint32_t _mask;
};

} // namespace ecs::detail
