#pragma once

// The test program's operator new, counting the calls made on a thread while asked to.
// Include it in exactly one file of a test program: it replaces the global operator new
// and delete (ending in malloc and free, so the sanitizers still pair them).

#include <cstdint>
#include <cstdlib>
#include <new>

namespace testsupport {

// Counts the calls to operator new made on this thread between Start() and Stop().
class CountedAllocations {
public:
    static void Start()
    {
        Count() = 0;
        Counting() = true;
    }
    static uint64_t Stop()
    {
        Counting() = false;
        return Count();
    }
    static bool& Counting()
    {
        static thread_local bool counting = false;
        return counting;
    }
    static uint64_t& Count()
    {
        static thread_local uint64_t count = 0;
        return count;
    }
};

} // namespace testsupport

namespace {

void* Allocate(std::size_t size)
{
    if (testsupport::CountedAllocations::Counting())
        ++testsupport::CountedAllocations::Count();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    if (testsupport::CountedAllocations::Counting())
        ++testsupport::CountedAllocations::Count();
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
} // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// The library's temporary buffers (stable_sort) come from the nothrow forms: they must end in
// free() like the rest, or the sanitizer sees a mismatched pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept
{
    return operator new(size, align, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
