#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Small blocks for the engine's many small objects (scene objects, behaviours, liveness
// tokens, child and behaviour lists): carved from 64 KiB slabs in 16-byte size steps up to
// 1 KiB, kept on a free list per size when freed and never given back. Building a level
// then costs a handful of slabs the first time and no heap call once they are warm, and
// a level's objects sit together in memory. Thread-safe. Address-sanitizer builds go
// straight to the heap, so a stale pointer into a freed object is still caught.
class BlockPool {
public:
    static constexpr std::size_t Step = 16;
    static constexpr std::size_t Largest = 1024;

    // Larger sizes go to the heap.
    static void* Allocate(std::size_t size);
    // `size` as given to Allocate.
    static void Free(void* block, std::size_t size) noexcept;
    // Whether blocks come from slabs (false: every block is a heap allocation).
    static bool Pooled();
};

// Base of small records made in numbers: `new` takes them from the block pool.
struct PoolAllocated {
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }
};

// Standard allocator over BlockPool, for containers and allocate_shared.
template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        else
            return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(p, std::align_val_t(alignof(T)));
        else
            BlockPool::Free(p, n * sizeof(T));
    }

    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept { return true; }
};

} // namespace engine
