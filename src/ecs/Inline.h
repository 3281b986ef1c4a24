#pragma once

// Hot accessors are forced inline and their rare paths kept out of line, so a component
// access in a loop compiles to a few loads.
#define ECS_INLINE __attribute__((always_inline)) inline
#define ECS_NOINLINE __attribute__((noinline))
