#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made so far by the whole program (malloc, calloc, realloc and the aligned
// forms; operator new ends in one of them).
uint64_t HeapAllocations();

} // namespace bench
