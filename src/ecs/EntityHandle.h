#pragma once

// The handle itself; include ecs/Entity.h (which also completes its template members).

#include <cstdint>

namespace ecs {

class World;

// Handle to an entity: slot index, the slot's generation when the handle was made, and the
// owning world's id (unique for the process; the world is found from it in one look-up). It
// may outlive its entity and its world; IsAlive() then turns false, also when a new world was
// built at the old one's address.
struct Entity {
    uint32_t Index = 0;
    uint32_t Gen = 0;
    uint32_t WorldId = 0; // never 0 for a real world
    // Pads the handle to 16 bytes: handles in arrays stay aligned and copy as two words
    // (measured: a 12-byte handle made create-and-destroy 40 % slower).
    uint32_t Unused = 0;

    bool IsAlive() const;
    // The entity's world while that world exists, else nullptr.
    World* GetWorld() const;
    static Entity Null() { return {}; }
    bool IsNull() const { return Index == 0 && Gen == 0 && WorldId == 0; }

    template<class T> T& Get() const;
    template<class T> bool Has() const;
    template<class T> void Del() const;
    template<class T> T* TryGet() const;
    void Destroy() const;

    bool operator==(const Entity&) const = default;
};
static_assert(sizeof(Entity) == 16, "entity handles are copied everywhere: keep them small");

} // namespace ecs
