#pragma once

// The handle itself; include ecs/Entity.h (which also completes its template members).

#include <cstdint>

namespace ecs {

class World;

// Handle to an entity: owning world, slot index, the slot's generation when the handle was
// made, and the world's id. It may outlive its entity and its world; IsAlive() then turns
// false. The id tells worlds apart that lived at the same address one after the other.
struct Entity {
    World* WorldPtr = nullptr;
    uint32_t Index = 0;
    uint32_t Gen = 0;
    uint32_t WorldId = 0; // never 0 for a real world

    bool IsAlive() const;
    static Entity Null() { return {}; }
    bool IsNull() const { return WorldPtr == nullptr && Index == 0 && Gen == 0 && WorldId == 0; }

    template<class T> T& Get() const;
    template<class T> bool Has() const;
    template<class T> void Del() const;
    template<class T> T* TryGet() const;
    void Destroy() const;

    bool operator==(const Entity&) const = default;
};

} // namespace ecs
