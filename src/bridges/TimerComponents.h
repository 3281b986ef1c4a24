#pragma once

// Countdowns that destroy their entity (and so its view) when they run out.

namespace Modules::Utils {

struct LiveTime {
    float RemainingTime = 0; // seconds
};

struct DestroyTag {
    float DestroyTime = 0; // seconds
};

} // namespace Modules::Utils
