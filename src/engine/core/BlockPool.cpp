#include "engine/core/BlockPool.h"

#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace engine {

#ifdef VELMORA_BLOCKS_FROM_HEAP

void* BlockPool::Allocate(std::size_t size) { return ::operator new(size); }
// The unsized form: not every compiler enables sized deallocation by default.
void BlockPool::Free(void* block, std::size_t) noexcept { ::operator delete(block); }
bool BlockPool::Pooled() { return false; }

#else

namespace {

constexpr std::size_t SlabBytes = 64 * 1024;
constexpr std::size_t Classes = BlockPool::Largest / BlockPool::Step;

struct FreeBlock {
    FreeBlock* Next;
};

struct Pools {
    std::mutex Lock;
    FreeBlock* Free[Classes] = {};
    std::byte* Cursor[Classes] = {}; // the rest of the class's newest slab
    std::byte* End[Classes] = {};
};

// Never destroyed: blocks are still freed by objects that die during the program's exit,
// after every static destructor this file could order itself against.
Pools& State()
{
    alignas(Pools) static std::byte storage[sizeof(Pools)];
    static Pools* pools = ::new (storage) Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockPool::Step; }

} // namespace

bool BlockPool::Pooled() { return true; }

void* BlockPool::Allocate(std::size_t size)
{
    if (size > Largest)
        return ::operator new(size);
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = (c + 1) * Step;
    Pools& pools = State();
    std::lock_guard lock(pools.Lock);
    if (FreeBlock* block = pools.Free[c]) {
        pools.Free[c] = block->Next;
        return block;
    }
    if (pools.Cursor[c] == pools.End[c]) {
        // Slabs live as long as the program; blocks carved from them go back to the lists.
        auto* slab = static_cast<std::byte*>(::operator new(SlabBytes));
        pools.Cursor[c] = slab;
        pools.End[c] = slab + SlabBytes / bytes * bytes;
    }
    void* block = pools.Cursor[c];
    pools.Cursor[c] += bytes;
    return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > Largest) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    Pools& pools = State();
    std::lock_guard lock(pools.Lock);
    auto* free = static_cast<FreeBlock*>(block);
    free->Next = pools.Free[c];
    pools.Free[c] = free;
}

#endif

} // namespace engine
