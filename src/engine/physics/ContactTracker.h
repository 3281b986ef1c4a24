#pragma once

// Which pairs of colliders began touching in a physics step, and delivering that to their
// behaviours (physics internals only).

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <span>
#include <vector>

class btCollisionDispatcher;

namespace engine {
class SceneObject;
}

namespace engine::physics {

struct ColliderProxy;

// Diffs the set of touching collider pairs from one step to the next. Two colliders touch
// while a contact point of theirs is at most `touchDistance` apart; pairs are ordered by
// the colliders' creation ids, so events come in the same order on every run. Collisions
// count when at least one side is a dynamic body, trigger contacts always.
class ContactTracker {
public:
    ContactTracker();

    // One new pair, captured before any callback runs (callbacks may change anything).
    struct Event {
        bool Trigger = false;
        Ref<Collider> A, B;
        // Objects told on each side: the body's object and the collider's, once each.
        Ref<SceneObject> TargetsA[2], TargetsB[2];
        Collision RecordA, RecordB; // collisions only
    };

    // Reads the manifolds after a step: the pairs that were not touching before. The list
    // is the tracker's own, valid until the next Update.
    std::span<const Event> Update(btCollisionDispatcher& dispatcher, float touchDistance);
    // OnCollisionBegin / OnTriggerEnter on every behaviour of each side's objects.
    static void Deliver(std::span<const Event> events);

    // A pair that turns from solid to trigger contact (or back) while touching is a new one.
    struct PairKey {
        uint64_t A, B;
        bool Trigger;
        auto operator<=>(const PairKey&) const = default;
    };

private:
    // One touching contact point, oriented for the pair's lower-id collider A.
    struct TouchPoint {
        PairKey Key;
        uint32_t Order; // as read, so points of one pair keep their order
        ColliderProxy* A;
        ColliderProxy* B;
        ContactPoint Contact;
        Vec3 ImpulseOnA;
    };

    void AddEventSlot();

    std::vector<PairKey> _touching; // sorted
    // Scratch kept between steps, so a step with no new pair allocates nothing.
    std::vector<TouchPoint> _points;
    std::vector<PairKey> _now;
    std::vector<Event> _events; // slots, reused; Update's first ones are this step's
};

} // namespace engine::physics
