#include "ecs/PoolBase.h"

#include "ecs/World.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ecs::detail {

PoolBase::PoolBase(World& world, TypeId type, const PageLayout& layout)
    : WorldPtr(&world), WorldId(world.Id()), Type(type), _layout(layout), _mask((1u << layout.Shift) - 1)
{
}

PoolBase::~PoolBase()
{
    for (std::byte* page : _pages)
        if (page != EmptyPage())
            ::operator delete(page, std::align_val_t(_layout.Align));
}

std::byte* PoolBase::AllocatePage(size_t page)
{
    if (page >= _pages.size()) {
        size_t count = _pages.empty() ? 1 : _pages.size();
        while (count <= page)
            count *= 2;
        _pages.resize(count, EmptyPage());
        _slotLimit = uint32_t(std::min<size_t>(count << _layout.Shift, 0xFFFFFFFFu));
    }
    auto* memory = static_cast<std::byte*>(::operator new(_layout.Bytes, std::align_val_t(_layout.Align)));
    // Owners, links and built bits start at zero; links are written when a component joins,
    // and the data area is built slot by slot.
    std::memset(memory, 0, _layout.DataOffset);
    _pages[page] = memory;
    return memory;
}

} // namespace ecs::detail
