#pragma once

// Ray and shape queries over the simulation (physics internals only).

#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeRaycast.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <vector>

namespace engine::physics {

struct ColliderProxy;

// Which colliders a query sees: layer mask, triggers or not, and only live ones.
struct ColliderPick {
    uint32_t Mask;
    QueryTriggers Triggers;
    bool Accept(const ColliderProxy* c) const;
};

// Walks the broadphase trees nearest box first and tests each candidate's shapes exactly;
// a closest-hit query stops once nothing nearer can follow.
class RayQuery : public btBroadphaseRayCallback {
public:
    struct Hit {
        ColliderProxy* Collider;
        ShapeHit Shape;
    };

    // `direction` is a unit vector; `all`: keep every hit, else only the nearest. A query is
    // reused from ray to ray, so its lists keep their room and a steady frame's rays allocate
    // nothing.
    void Start(const btVector3& from, const btVector3& direction, btScalar length, ColliderPick pick, bool all);

    void Run(const btDbvtBroadphase& broadphase);
    // Hits nearest first (ties by collider creation order).
    std::vector<Hit>& Hits();

    bool process(const btBroadphaseProxy* proxy) override;

private:
    struct Entry {
        const btDbvtNode* Node;
        btScalar T;
    };

    btScalar Reach() const;
    btScalar Enter(const btDbvtVolume& box) const;
    void Traverse(const btDbvtNode* root);
    void Test(ColliderProxy* c, const btCollisionShape& shape, const btTransform& pose);

    btVector3 _from{0, 0, 0}, _direction{0, 0, 1};
    btScalar _length = 0;
    ColliderPick _pick{0, QueryTriggers::Ignore};
    bool _all = false;
    std::vector<Hit> _hits;
    std::vector<Entry> _stack;
};

} // namespace engine::physics
