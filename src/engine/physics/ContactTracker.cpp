/*
 * Turns Bullet's contact manifolds into begin events, one for each collider pair that was not
 * touching at the previous update. Update collects the touch points, sorts them by pair, compares
 * each pair with the remembered list and fills event slots; Deliver then calls the behaviours on
 * both sides. The returned span points into slots that the next Update reuses, so deliver it
 * before updating again.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/BehaviourBroadcast.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimulationRecords.h"

#include <algorithm>

namespace engine::physics {

namespace {

// Static colliders and kinematic bodies both give false.
bool IsDynamic(const ColliderProxy& c) { return c.Body && !c.Body->Applied.Kinematic; }

Vec3 VelocityOf(const ColliderProxy& c)
{
    if (!c.Body || !c.Body->InWorld)
        return Vec3(0);
    // By the time contacts are read the solver has changed a dynamic body's velocity, so the value
    // saved before the step is used.
    return c.Body->Applied.Kinematic ? ToVec3(c.Body->Body->getLinearVelocity()) : c.Body->VelocityBeforeStep;
}

void Targets(const ColliderProxy& c, Ref<SceneObject> (&out)[2])
{
    SceneObject* own = &c.Owner->GetSceneObject();
    // The body's object comes first, then the collider's own object when that is a different one.
    // If they are the same, the second entry stays null so the object is not notified twice.
    SceneObject* body = c.Body ? &c.Body->Owner->GetSceneObject() : nullptr;
    out[0] = body ? body : own;
    out[1] = body && body != own ? own : nullptr;
}

// Fills `record` in place: its contact list keeps its room from event to event.
void Record(const ColliderProxy& self, const ColliderProxy& other, Collision& record)
{
    // The list is moved out first because assigning a fresh Collision would replace its storage.
    // The reset also zeroes Impulse, which Update adds to.
    std::vector<ContactPoint> contacts = std::move(record.Contacts);
    contacts.clear();
    record = Collision{};
    record.Contacts = std::move(contacts);
    record.Collider = other.Owner;
    record.ThisCollider = self.Owner;
    if (other.Body) {
        record.Rigidbody = other.Body->Owner;
        record.Transform = &other.Body->Owner->GetTransform();
    } else {
        record.Transform = &other.Owner->GetTransform();
    }
    // With self moving at +2 along x and other at -3, this gives -5.
    record.RelativeVelocity = VelocityOf(other) - VelocityOf(self);
}

} // namespace

ContactTracker::ContactTracker()
{
    // Room for what a busy level sees, so touches that come and go (a resting body's contact
    // flickering about the touch distance) do not grow the lists mid-game.
    _points.reserve(256);
    _touching.reserve(128);
    _now.reserve(128);
    _events.reserve(32);
    while (_events.size() < 32)
        AddEventSlot();
}

void ContactTracker::AddEventSlot()
{
    // A slot's contact lists have room for a full manifold from the start, so the first pair
    // that lands in it (a body falling onto a floor mid-round) does not allocate either.
    Event& e = _events.emplace_back();
    e.RecordA.Contacts.reserve(MANIFOLD_CACHE_SIZE);
    e.RecordB.Contacts.reserve(MANIFOLD_CACHE_SIZE);
}

std::span<const ContactTracker::Event> ContactTracker::Update(btCollisionDispatcher& dispatcher, float touchDistance)
{
    std::vector<TouchPoint>& points = _points;
    points.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0)
            continue;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps contact points while the surfaces are still slightly apart, so a point
            // in a manifold does not by itself mean a touch.
            if (pt.getDistance() > touchDistance)
                continue;
            ColliderProxy* c0 = ColliderOf(m->getBody0(), pt.m_index0);
            ColliderProxy* c1 = ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            // A pair with a trigger counts even if neither side is dynamic; other pairs need at
            // least one dynamic body.
            if (!(c0->Trigger || c1->Trigger || IsDynamic(*c0) || IsDynamic(*c1)))
                continue;
            // The lower Id becomes A, so a pair has one key whichever order Bullet reports. With
            // Ids 9 and 4, A is 4 and the normal is flipped, so it still points from B towards A.
            bool swap = c1->Id < c0->Id;
            // Bullet's normal points from body 1 towards body 0.
            Vec3 normal = ToVec3(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            TouchPoint tp;
            tp.A = swap ? c1 : c0;
            tp.B = swap ? c0 : c1;
            // The trigger flag is part of the key, so a pair whose flag changes while touching
            // counts as a new pair.
            tp.Key = {tp.A->Id, tp.B->Id, c0->Trigger || c1->Trigger};
            tp.Order = uint32_t(points.size());
            tp.Contact.Point = ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            tp.Contact.Normal = normal;
            tp.Contact.Separation = pt.getDistance();
            tp.ImpulseOnA = normal * float(pt.getAppliedImpulse());
            points.push_back(tp);
        }
    }
    // Sorted in place (a stable sort would allocate a buffer every step).
    std::sort(points.begin(), points.end(), [](const TouchPoint& x, const TouchPoint& y) {
        // Order breaks ties, so points of one pair keep the sequence in which they were collected.
        return x.Key != y.Key ? x.Key < y.Key : x.Order < y.Order;
    });

    std::vector<PairKey>& now = _now;
    now.clear();
    size_t count = 0;
    for (size_t i = 0; i < points.size();) {
        size_t end = i;
        // Sorting has put equal keys side by side: keys P, P, Q, Q, Q give the groups 0 to 2 and 2
        // to 5, end excluded.
        while (end < points.size() && points[end].Key == points[i].Key)
            ++end;
        const TouchPoint& first = points[i];
        // Recorded for old and new pairs alike, or a lasting touch would begin again. Keys arrive
        // in sorted order, as the binary search on the next call requires.
        now.push_back(first.Key);
        if (!std::binary_search(_touching.begin(), _touching.end(), first.Key)) {
            // Slots are reused: a step's new pairs allocate only past the most ever seen.
            if (count == _events.size())
                AddEventSlot();
            // The reference is taken after any growth, since adding a slot can move the others.
            Event& e = _events[count++];
            e.Trigger = first.Key.Trigger;
            e.A = first.A->Owner;
            e.B = first.B->Owner;
            Targets(*first.A, e.TargetsA);
            Targets(*first.B, e.TargetsB);
            Record(*first.A, *first.B, e.RecordA);
            Record(*first.B, *first.A, e.RecordB);
            // Trigger events leave contacts and impulse empty, because Deliver passes only the
            // other collider for them.
            if (!e.Trigger) {
                for (size_t k = i; k < end; ++k) {
                    ContactPoint flipped = points[k].Contact;
                    flipped.Normal = -flipped.Normal;
                    e.RecordA.Contacts.push_back(points[k].Contact);
                    e.RecordB.Contacts.push_back(flipped);
                    // Both sides get equal and opposite sums: impulses of 3 and 2 along one normal
                    // give A 5 and B -5.
                    e.RecordA.Impulse += points[k].ImpulseOnA;
                    e.RecordB.Impulse -= points[k].ImpulseOnA;
                }
            }
        }
        i = end;
    }
    // Swapping keeps both buffers allocated; the older list is cleared on the next call.
    std::swap(_touching, _now);
    return {_events.data(), count};
}

void ContactTracker::Deliver(std::span<const Event> events)
{
    for (const Event& e : events) {
        auto send = [&](const Ref<SceneObject> (&targets)[2], const Ref<Collider>& other, const Collision& record) {
            for (const auto& target : targets) {
                // Resolved again for each target, because an earlier handler may have destroyed
                // the object.
                SceneObject* object = target.Get();
                if (!object || object->IsDestroying())
                    continue;
                if (e.Trigger) {
                    if (Collider* c = other.Get())
                        ForEachBehaviourOf(*object, [&](Behaviour& b) { b.OnTriggerEnter(*c); });
                } else {
                    ForEachBehaviourOf(*object, [&](Behaviour& b) { b.OnCollisionBegin(record); });
                }
            }
        };
        send(e.TargetsA, e.B, e.RecordA);
        send(e.TargetsB, e.A, e.RecordB);
    }
}

} // namespace engine::physics
