#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace engine {

class Behaviour;

// The scene's behaviours of one type (subtypes included), in creation order. Kept up to date
// by the scene from the first look-up of the type on, so a look-up never scans or casts.
struct BehaviourTypeList {
    struct Entry {
        size_t Slot; // index into the scene's creation-order list (null there once removed)
        void* Cast;  // the behaviour as the list's type
    };
    using Caster = void* (*)(Behaviour&);

    const std::type_info* Type = nullptr;
    Caster Cast = nullptr; // null when the behaviour is not of the type
    std::vector<Entry> Entries;
};

} // namespace engine
