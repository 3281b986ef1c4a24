#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/PoolBase.h"

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace ecs::detail {

// Resets a component to its default state: used when no custom hook is set.
template<class T>
void DefaultReset(T& value)
{
    if constexpr (std::is_move_assignable_v<T>) {
        value = T{};
    } else {
        value.~T();
        ::new (static_cast<void*>(&value)) T{};
    }
}

// Component storage for one type, indexed by entity slot, in pages that are never moved or
// freed while the pool lives: a reference stays put whatever else is added. Slots are built
// lazily (value-initialised, then the reset hook) and stay built after removal, so re-adding a
// component to a slot costs no construction and no allocation.
template<class T>
class Pool final : public PoolBase {
public:
    static_assert(std::is_default_constructible_v<T>, "components must be default constructible");

    // Roughly 16 KiB of data per page, 8 to 4096 slots.
    static constexpr uint32_t Shift = [] {
        uint32_t shift = 3;
        while (shift < MaxPageShift && (size_t(1) << (shift + 1)) * sizeof(T) <= 16384)
            ++shift;
        return shift;
    }();
    static constexpr uint32_t Slots = 1u << Shift;
    static constexpr uint32_t Mask = Slots - 1;
    static constexpr PageLayout Layout = [] {
        PageLayout layout{};
        layout.Shift = Shift;
        layout.BuiltOffset = sizeof(uint32_t) * Slots;
        const size_t builtEnd = layout.BuiltOffset + sizeof(uint64_t) * ((Slots + 63) / 64);
        layout.Align = alignof(T) > alignof(uint64_t) ? alignof(T) : alignof(uint64_t);
        layout.DataOffset = (builtEnd + layout.Align - 1) / layout.Align * layout.Align;
        layout.Bytes = layout.DataOffset + sizeof(T) * Slots;
        return layout;
    }();

    explicit Pool(World& world) : PoolBase(world, TypeIdOf<T>(), Layout) {}

    ~Pool() override
    {
        for (std::byte* page : _pages) {
            if (page == EmptyPage())
                continue;
            for (uint32_t slot = 0; slot < Slots; ++slot)
                if (IsBuilt(page, slot))
                    Data(page, slot)->~T();
        }
    }

    // Same as World::Get / TryGet / Has without the type look-up, for hot loops that keep the
    // pool (world.PoolOf<T>()) at hand.
    ECS_INLINE T& Get(Entity e)
    {
        if (HeldBy(e.Index, e.Gen) && e.WorldId == WorldId && (e.Gen & 1u)) [[likely]]
            return At(e.Index);
        return GetSlow(e);
    }
    ECS_INLINE T* TryGet(Entity e)
    {
        return HeldBy(e.Index, e.Gen) && e.WorldId == WorldId && (e.Gen & 1u) ? &At(e.Index) : nullptr;
    }
    ECS_INLINE bool Has(Entity e) const { return HeldBy(e.Index, e.Gen) && e.WorldId == WorldId && (e.Gen & 1u); }
    using PoolBase::Has;

    // Whether the entity of generation `gen` at `index` holds the component.
    ECS_INLINE bool HeldBy(uint32_t index, uint32_t gen) const
    {
        return index < _slotLimit && OwnersOf(_pages[index >> Shift])[index & Mask] == gen;
    }

    ECS_INLINE uint32_t& Owner(uint32_t index) { return OwnersOf(_pages[index >> Shift])[index & Mask]; }

    // Component in a slot known to hold one.
    ECS_INLINE T& At(uint32_t index) { return *Data(_pages[index >> Shift], index & Mask); }

    // Slot receiving the component of entity `gen`; built on first use (value-initialised,
    // then the hook).
    T& Prepare(uint32_t index, uint32_t gen)
    {
        std::byte* page = EnsurePage(index);
        const uint32_t slot = index & Mask;
        T* value = Data(page, slot);
        if (!IsBuilt(page, slot)) [[unlikely]] {
            ::new (static_cast<void*>(value)) T();
            MarkBuilt(page, slot);
            if (_reset)
                _reset(*value);
        }
        OwnersOf(page)[slot] = gen;
        return *value;
    }

    void Reset(T& value)
    {
        if (_reset) [[unlikely]]
            _reset(value);
        else
            DefaultReset(value);
    }

    void ResetSlot(uint32_t index) override { Reset(At(index)); }
    void* Raw(uint32_t index) override { return &At(index); }

    void SetReset(std::function<void(T&)> hook) { _reset = std::move(hook); }

private:
    T& GetSlow(Entity e);

    static T* Data(std::byte* page, uint32_t slot)
    {
        return std::launder(reinterpret_cast<T*>(page + Layout.DataOffset + size_t(slot) * sizeof(T)));
    }
    static uint64_t* Built(std::byte* page) { return reinterpret_cast<uint64_t*>(page + Layout.BuiltOffset); }
    static bool IsBuilt(std::byte* page, uint32_t slot) { return (Built(page)[slot >> 6] >> (slot & 63)) & 1u; }
    static void MarkBuilt(std::byte* page, uint32_t slot) { Built(page)[slot >> 6] |= uint64_t(1) << (slot & 63); }

    std::function<void(T&)> _reset;
};

} // namespace ecs::detail
