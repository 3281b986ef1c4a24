// Counts heap allocations by standing in front of glibc's allocator.

#include "AllocationCount.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
// glibc's own entry points. The replacements below forward to these, because calling malloc from
// inside malloc would recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t align, size_t size);
}

namespace {
std::atomic<uint64_t> g_allocations{0};
// Atomic so that no increment is lost between threads; relaxed because no other data is ordered by
// the count.
void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
} // namespace

uint64_t bench::HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

extern "C" {
void* malloc(size_t size)
{
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size)
{
    // A resize counts as one allocation, whether or not the block moves.
    Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(size_t align, size_t size)
{
    Count();
    return __libc_memalign(align, size);
}
void* memalign(size_t align, size_t size)
{
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size)
{
    // The first test also catches zero; 24 fails the second, since 24 & 23 is 16.
    if (align < sizeof(void*) || (align & (align - 1)) != 0)
        return EINVAL;
    Count();
    void* p = __libc_memalign(align, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}
