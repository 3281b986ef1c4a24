#pragma once

#include "ecs/PoolBase.h"

#include <bit>
#include <cstddef>
#include <functional>
#include <memory>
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

// Component storage for one type, indexed by entity slot and split into fixed pages that are
// never moved or freed while the pool lives: a reference stays put whatever else is added.
// Slots are built lazily (value-initialised, then the reset hook) and kept built after removal,
// so re-adding a component to a slot costs no construction and no allocation.
template<class T>
class Pool final : public PoolBase {
public:
    static_assert(std::is_default_constructible_v<T>, "components must be default constructible");

    // Roughly 16 KiB pages, at least 8 slots each.
    static constexpr uint32_t Shift = [] {
        uint32_t shift = 3;
        while (shift < 14 && (size_t(1) << (shift + 1)) * sizeof(T) <= 16384)
            ++shift;
        return shift;
    }();
    static constexpr uint32_t PageSlots = 1u << Shift;
    static constexpr uint32_t Mask = PageSlots - 1;

    Pool() : PoolBase(TypeIdOf<T>()) {}

    ~Pool() override
    {
        for (auto& page : _pages) {
            if (!page)
                continue;
            for (uint32_t i = 0; i < PageSlots; ++i)
                if (page->IsBuilt(i))
                    page->Slot(i)->~T();
        }
    }

    // Component in a slot known to hold one.
    T& At(uint32_t index) { return *_pages[index >> Shift]->Slot(index & Mask); }
    const T& At(uint32_t index) const { return *_pages[index >> Shift]->Slot(index & Mask); }

    // Slot about to receive a component; built on first use (value-initialised, then the hook).
    T& Prepare(uint32_t index)
    {
        const uint32_t pageIndex = index >> Shift;
        if (pageIndex >= _pages.size())
            _pages.resize(pageIndex + 1);
        auto& page = _pages[pageIndex];
        if (!page)
            page.reset(new Page);
        const uint32_t slot = index & Mask;
        T* value = page->Slot(slot);
        if (!page->IsBuilt(slot)) [[unlikely]] {
            ::new (static_cast<void*>(value)) T();
            page->MarkBuilt(slot);
            if (_reset)
                _reset(*value);
        }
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
    struct Page {
        alignas(T) std::byte Data[sizeof(T) * PageSlots];
        uint64_t Built[(PageSlots + 63) / 64] = {};

        T* Slot(uint32_t slot) { return std::launder(reinterpret_cast<T*>(Data + size_t(slot) * sizeof(T))); }
        const T* Slot(uint32_t slot) const
        {
            return std::launder(reinterpret_cast<const T*>(Data + size_t(slot) * sizeof(T)));
        }
        bool IsBuilt(uint32_t slot) const { return (Built[slot >> 6] >> (slot & 63)) & 1u; }
        void MarkBuilt(uint32_t slot) { Built[slot >> 6] |= uint64_t(1) << (slot & 63); }
    };

    std::vector<std::unique_ptr<Page>> _pages;
    std::function<void(T&)> _reset;
};

} // namespace ecs::detail
