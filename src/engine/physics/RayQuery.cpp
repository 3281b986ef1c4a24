/*
 * Casts a ray through both trees of a Bullet dynamic broadphase and collects collider hits. Start
 * must come before Run, since it loads the filter and the per-axis inverses that the box test
 * reads. Leaves pass a group check in process, then each of their shapes goes through Test, which
 * applies ColliderPick and the exact shape test. In nearest-hit mode the list holds at most one
 * hit, whose distance shortens Reach and so prunes boxes still waiting on the stack.
 */
#include "engine/physics/RayQuery.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SimulationRecords.h"

#include <algorithm>

namespace engine::physics {

bool ColliderPick::Accept(const ColliderProxy* c) const
{
    // A negative layer would make the shift below undefined; -1 is the proxy's default.
    if (!c || c->Layer < 0)
        return false;
    const Collider& owner = *c->Owner;
    if (!owner.IsAlive() || owner.IsDestroying() || owner.GetSceneObject().IsDestroying())
        return false;
    if (!(Mask & (1u << c->Layer)))
        return false;
    return Triggers == QueryTriggers::Collide || !c->Trigger;
}

void RayQuery::Start(const btVector3& from, const btVector3& direction, btScalar length, ColliderPick pick, bool all)
{
    _from = from;
    _direction = direction;
    _length = length;
    _pick = pick;
    _all = all;
    _hits.clear();
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge finite inverse rather than infinity: an origin exactly on a
        // box face then yields 0 in Enter, not NaN.
        m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = length;
}

void RayQuery::Run(const btDbvtBroadphase& broadphase)
{
    _stack.reserve(64);
    Traverse(broadphase.m_sets[0].m_root);
    Traverse(broadphase.m_sets[1].m_root);
    std::sort(_hits.begin(), _hits.end(), [](const Hit& x, const Hit& y) {
        return x.Shape.Distance != y.Shape.Distance ? x.Shape.Distance < y.Shape.Distance : x.Collider->Id < y.Collider->Id;
    });
}

std::vector<RayQuery::Hit>& RayQuery::Hits() { return _hits; }

btScalar RayQuery::Reach() const { return !_all && !_hits.empty() ? _hits[0].Shape.Distance : _length; }

// Entry distance of the ray into a box, or a negative value when it misses within reach.
btScalar RayQuery::Enter(const btDbvtVolume& box) const
{
    // Starting at 0 makes a box around the origin enter at 0. Looking along +x from 0, a box
    // spanning 4 to 6 gives 4; along -x it gives the interval -6 to -4, which ends before 0, so it
    // misses.
    btScalar t0 = 0, t1 = Reach();
    for (int i = 0; i < 3; ++i) {
        btScalar a = (box.Mins()[i] - _from[i]) * m_rayDirectionInverse[i];
        btScalar b = (box.Maxs()[i] - _from[i]) * m_rayDirectionInverse[i];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return -1;
    }
    return t0;
}

void RayQuery::Traverse(const btDbvtNode* root)
{
    if (!root || Enter(root->volume) < 0)
        return;
    _stack.clear();
    _stack.push_back({root, 0});
    while (!_stack.empty()) {
        Entry e = _stack.back();
        _stack.pop_back();
        // A nearer hit may have been found since this entry was pushed. Equal distances still
        // pass, so that a tie can be settled by Id.
        if (e.T > Reach())
            continue;
        if (e.Node->isleaf()) {
            process(static_cast<const btBroadphaseProxy*>(e.Node->data));
            continue;
        }
        // The nearer child goes on top of the stack.
        const btDbvtNode* a = e.Node->childs[0];
        const btDbvtNode* b = e.Node->childs[1];
        btScalar ta = Enter(a->volume), tb = Enter(b->volume);
        // With entries 2 and 5 the swap pushes 5 first, so 2 is popped next.
        if (ta >= 0 && tb >= 0 && ta < tb) {
            std::swap(a, b);
            std::swap(ta, tb);
        }
        if (ta >= 0)
            _stack.push_back({a, ta});
        if (tb >= 0)
            _stack.push_back({b, tb});
    }
}

bool RayQuery::process(const btBroadphaseProxy* proxy)
{
    if (!(uint32_t(proxy->m_collisionFilterGroup) & _pick.Mask))
        return true;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            Test(ColliderOf(o, i), *compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i));
    } else {
        // Without a child index, ColliderOf falls back to the body's first solid if there is no
        // compound.
        Test(ColliderOf(o, -1), *shape, o->getWorldTransform());
    }
    return true;
}

void RayQuery::Test(ColliderProxy* c, const btCollisionShape& shape, const btTransform& pose)
{
    if (!_pick.Accept(c))
        return;
    // Once a hit is kept, its distance becomes the limit for later shapes.
    bool keepOne = !_all && !_hits.empty();
    ShapeHit hit;
    if (!RaycastShape(shape, pose, _from, _direction, keepOne ? _hits[0].Shape.Distance : _length, hit))
        return;
    if (!keepOne)
        _hits.push_back({c, hit});
    else if (hit.Distance < _hits[0].Shape.Distance || (hit.Distance == _hits[0].Shape.Distance && c->Id < _hits[0].Collider->Id))
        _hits[0] = {c, hit};
}

} // namespace engine::physics
