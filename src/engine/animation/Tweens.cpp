/*
 * Animates transforms, material colours and caller-supplied values from a pool of reusable slots.
 * A creation call claims a slot, stores the target and the end value, and returns a handle made of
 * slot index and generation; the start value is read only when the tween starts. Advance walks the
 * slots, moves tweens that stay inside their current loop directly and passes the rest to Step,
 * which starts, loops, finishes or frees them. Waypoint and step callbacks may end or create
 * tweens, so the slot's generation is compared again after each of them, and Busy guards hold back
 * the recycling of freed slots until the outermost guard ends.
 */
#include "engine/animation/Tweens.h"

#include "engine/graphics/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rotation and LocalRotation blend quaternions, while Euler and LocalEuler blend angles and can
// turn past 360 degrees. For MoveBy and Punch the end value is an amount added to the start, not a
// destination.
enum class Tweens::Kind : uint8_t {
    Position, LocalPosition, MoveBy,
    Rotation, LocalRotation, Euler, LocalEuler,
    Scale, Punch, Path, LocalPath, Custom, Colour,
};

// What an update of a plain transform tween reads, in two cache lines; the rest of a
// tween (callbacks, paths, generic setters) lives in Cold, made once per slot and kept
// when the slot is reused.
struct Tweens::Cold {
    std::shared_ptr<LifeToken> TransformAlive; // keeps the tokens that Slot points at
    std::shared_ptr<LifeToken> TargetAlive;
    Vec4 End{0};
    Quat FromQ{1, 0, 0, 0}, ToQ{1, 0, 0, 0};
    PathType Curve = PathType::Linear;
    bool OrientToPath = false;
    // -1 until the first loop has been reported to the waypoint callback.
    int LastLoop = -1;
    // Index of the point reported last. A value one outside the range, -1 going forward or the
    // point count going back, means that none has been reported in this loop.
    int LastWaypoint = -1;
    // Where the path last put the object; the step from here to the new position gives the facing
    // direction.
    Vec3 LastPosition{0};
    size_t Cursor = 1;     // paths: the sample segment found last
    Vec2 AxisTurn[3] = {}; // Euler tweens: (cos, sin) of the half angles that do not change

    std::function<void()> StepCompleted;
    std::function<void(int)> WaypointChanged;
    std::function<void(const Vec4&)> Set;
    std::function<Vec4()> Get;
    std::function<void()> Completed;

    // Paths: the points (start first), a polyline of samples along the curve with its
    // cumulative lengths, and the distance of each point along it.
    std::vector<Vec3> Points;
    // Samples and Lengths run in parallel: Lengths[k] is the distance from the start to
    // Samples[k], so Lengths[0] is 0.
    std::vector<Vec3> Samples;
    std::vector<float> Lengths;
    std::vector<float> PointDistance;
};

struct Tweens::Slot {
    bool Used = false;
    bool Playing = true;
    // Set once the start value has been read; until then From and Change may hold values from the
    // slot's previous use.
    bool Started = false;
    Kind What = Kind::Custom;
    Ease Easing = Ease::OutQuad;
    LoopType Loop = LoopType::Restart;
    TimeMode Clock = TimeMode::Scaled;
    uint8_t TurningAxes = 7; // Euler tweens: bit i set when angle i changes
    // Serial of the Advance during which the tween was created, or 0 when it was created outside
    // one.
    uint32_t CreatedSerial = 0;
    // Raised by each Free, so handles to an earlier tween in this slot no longer resolve.
    uint32_t Generation = 1;
    int Loops = 1; // -1 forever
    // Doubles as the index of the running loop: under yoyo, odd values travel backwards.
    int CompletedLoops = 0;
    float Delay = 0;
    float Duration = 0;
    float InverseDuration = 0;
    int Vibrato = 10;
    float Elasticity = 1;
    double Elapsed = 0;  // since creation, delay included
    double LoopTime = 0; // into the current loop

    // The transform moved (transform kinds) and the key for by-target calls, with the
    // liveness tokens that Cold holds.
    Transform* Tr = nullptr;
    const SceneObject* TrOwner = nullptr; // Tr's object, read each update for IsDestroying
    Material* Mat = nullptr;              // colour tweens: the material (guarded by TargetToken)
    const LifeToken* TransformToken = nullptr;
    const LifeToken* TargetToken = nullptr;
    const void* TargetId = nullptr;
    // The value at eased progress e is From + Change * e, plus one whole Change for each finished
    // loop of an incremental tween.
    Vec4 From{0}, Change{0};

    std::unique_ptr<Cold> X;
};

// The high bits of the index pick the chunk and the low bits the place in it, which needs
// ChunkSize to be 1 << ChunkBits. If ChunkBits were 6, index 130 would be slot 2 of chunk 2.
// Chunks are separate allocations, so a slot keeps its address when a callback adds tweens and
// _chunks grows.
inline Tweens::Slot& Tweens::SlotAt(uint32_t i) const { return _chunks[i >> ChunkBits][i & (ChunkSize - 1)]; }

namespace {

// (cos, sin) of half the angle.
Vec2 HalfTurn(float degrees)
{
    // Quaternions are built from half angles: 90 degrees gives cos and sin of 45 degrees, about
    // (0.707, 0.707).
    float h = glm::radians(degrees) * 0.5f;
    return {std::cos(h), std::sin(h)};
}

// FromEuler (z, then x, then y: Ry * Rx * Rz) written out, computing only the half-angle
// sines that change.
Quat EulerRotation(const Vec3& degrees, uint8_t turning, const Vec2* fixed)
{
    // An axis whose bit is clear takes the pair stored by Start, so a spin about y alone computes
    // one sine and cosine instead of three.
    Vec2 x = (turning & 1) ? HalfTurn(degrees.x) : fixed[0];
    Vec2 y = (turning & 2) ? HalfTurn(degrees.y) : fixed[1];
    Vec2 z = (turning & 4) ? HalfTurn(degrees.z) : fixed[2];
    float cx = x[0], sx = x[1], cy = y[0], sy = y[1], cz = z[0], sz = z[1];
    // The constructor takes w first. With only y at 90 degrees, cx and cz are 1 and sx and sz are
    // 0, which leaves w = cy and y = sy, both about 0.707.
    return Quat(cy * cx * cz + sy * sx * sz,  // w
                cz * cy * sx + cx * sy * sz,  // x
                cz * cx * sy - cy * sx * sz,  // y
                cy * cx * sz - cz * sy * sx); // z
}

// A smooth path through 4 points has 3 segments and so 3 * 16 + 1 = 49 samples, the last being the
// end point.
constexpr int SmoothSamplesPerSegment = 16;
// A whisker of slack so that 60 steps of 1/60 end a one-second tween on time.
constexpr double LoopSlack = 1e-6;
// Limits the callbacks after one very large time step. Waypoints and loops beyond the limit still
// count as passed but are not reported.
constexpr int MaxCallbacksPerUpdate = 100;

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the direction at those
// ends.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t)
{
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2
                      + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Euler getters give [0, 360); an angle a hair below 360 is really 0, and taking it as
// 359.99 would make a whole-turn tween do nothing.
Vec3 CleanEuler(Vec3 e)
{
    // A start of 359.9995 becomes about -0.0005, so a tween to 360 turns all the way round.
    for (int i = 0; i < 3; ++i)
        if (e[i] > 360.0f - 1e-3f)
            e[i] -= 360.0f;
    return e;
}

} // namespace

// Only a reference is kept, so the Time object has to outlive this one.
Tweens::Tweens(const Time& time) : _time(time) {}

// HandleOf gives this shared token to the handles it makes; clearing the flag marks the owner
// pointer they carry as no longer usable.
Tweens::~Tweens() { _alive->Alive = false; }

Tweens::Busy::~Busy()
{
    // Guards nest, and only the last to end recycles. Recycling earlier could destroy a
    // std::function that is still executing further up the stack.
    if (--Owner._busy == 0) {
        for (uint32_t i : Owner._pendingFree)
            Owner.Recycle(i);
        Owner._pendingFree.clear();
    }
}

// ---------------------------------------------------------------- creation

uint32_t Tweens::Allocate(Kind kind, float duration)
{
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        // _slotCount counts the slots ever handed out and does not shrink, so a new chunk is
        // needed only when the free list is empty and the existing chunks are full.
        if (_slotCount == _chunks.size() * ChunkSize)
            _chunks.push_back(std::make_unique<Slot[]>(ChunkSize));
        index = _slotCount++;
    }
    Slot& s = SlotAt(index);
    if (!s.X)
        s.X = std::make_unique<Cold>();
    // Slots are reused, so old state must be overwritten. What is not reset here is filled by the
    // code that needs it: Path refills Points, PunchScale sets Vibrato and Elasticity, and Start
    // sets the start values and the path tables. Generation must carry on from its old value, or
    // stale handles would match again.
    s.Used = true;
    s.Playing = true;
    s.Started = false;
    s.X->OrientToPath = false;
    s.What = kind;
    // A linear path moves at an even speed along its length, and a punch already gets its shape
    // from its own decaying sine.
    s.Easing = (kind == Kind::Path || kind == Kind::LocalPath || kind == Kind::Punch) ? Ease::Linear : Ease::OutQuad;
    s.Loop = LoopType::Restart;
    s.Clock = TimeMode::Scaled;
    s.X->Curve = PathType::Linear;
    s.Loops = 1;
    s.CompletedLoops = 0;
    // Without this mark, a tween created by a callback in a slot further along the walk would be
    // advanced by the full delta of the update that created it.
    s.CreatedSerial = _inAdvance ? _serial : 0;
    s.Delay = 0;
    s.Duration = std::max(0.0f, duration);
    // A zero duration keeps 0 here instead of dividing by zero; Step finishes such a tween on the
    // first update past its delay, before the factor is used.
    s.InverseDuration = s.Duration > 0 ? 1.0f / s.Duration : 0.0f;
    s.Elapsed = 0;
    s.LoopTime = 0;
    s.Tr = nullptr;
    s.TrOwner = nullptr;
    s.Mat = nullptr;
    s.X->TransformAlive.reset();
    s.X->TargetAlive.reset();
    s.TransformToken = nullptr;
    s.TargetToken = nullptr;
    s.TargetId = nullptr;
    s.X->LastLoop = -1;
    s.X->LastWaypoint = -1;
    ++_active;
    return index;
}

TweenHandle Tweens::HandleOf(uint32_t index) const
{
    return TweenHandle(const_cast<Tweens*>(this), _alive, index, SlotAt(index).Generation);
}

TweenHandle Tweens::ForTransform(Kind kind, Transform& target, Vec4 end, float duration)
{
    uint32_t i = Allocate(kind, duration);
    Slot& s = SlotAt(i);
    s.Tr = &target;
    s.TrOwner = &target.GetSceneObject();
    // The shared pointers in Cold keep the tokens in memory, so the raw pointers in the slot can
    // be read even after the transform has gone. Equal token pointers let TargetAlive skip the
    // second test.
    s.X->TransformAlive = target.Token();
    s.X->TargetAlive = target.Token();
    s.TransformToken = s.X->TransformAlive.get();
    s.TargetToken = s.TransformToken;
    s.TargetId = &target;
    s.X->End = end;
    return HandleOf(i);
}

TweenHandle Tweens::Move(Transform& t, Vec3 p, float d) { return ForTransform(Kind::Position, t, Vec4(p, 0), d); }
TweenHandle Tweens::LocalMove(Transform& t, Vec3 p, float d) { return ForTransform(Kind::LocalPosition, t, Vec4(p, 0), d); }
// The offset counts from where the object stands when the tween starts, not from where it is at
// this call.
TweenHandle Tweens::MoveBy(Transform& t, Vec3 o, float d) { return ForTransform(Kind::MoveBy, t, Vec4(o, 0), d); }

TweenHandle Tweens::Rotate(Transform& t, Vec3 e, float d, RotateMode mode)
{
    // The quaternion blend takes the short way round, while the Euler kinds follow the angles:
    // from 0 to 350 degrees, Fast turns 10 degrees backwards and the other turns 350 forwards.
    return ForTransform(mode == RotateMode::Fast ? Kind::Rotation : Kind::Euler, t, Vec4(e, 0), d);
}

TweenHandle Tweens::LocalRotate(Transform& t, Vec3 e, float d, RotateMode mode)
{
    return ForTransform(mode == RotateMode::Fast ? Kind::LocalRotation : Kind::LocalEuler, t, Vec4(e, 0), d);
}

TweenHandle Tweens::Scale(Transform& t, Vec3 s, float d) { return ForTransform(Kind::Scale, t, Vec4(s, 0), d); }
TweenHandle Tweens::Scale(Transform& t, float s, float d) { return Scale(t, Vec3(s), d); }

TweenHandle Tweens::PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity)
{
    TweenHandle h = ForTransform(Kind::Punch, t, Vec4(punch, 0), d);
    Slot& s = SlotAt(h._index);
    // Vibrato is the number of half swings, so at least one is needed for any movement. Elasticity
    // scales the swings below the start scale: 0 removes them and 1 leaves them whole.
    s.Vibrato = std::max(1, vibrato);
    s.Elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return h;
}

TweenHandle Tweens::Path(Transform& t, std::vector<Vec3> waypoints, float d, PathType type, bool local)
{
    TweenHandle h = ForTransform(local ? Kind::LocalPath : Kind::Path, t, Vec4(0), d);
    Slot& s = SlotAt(h._index);
    s.X->Curve = type;
    // The vector may still hold the points of the slot's previous path. As index 0 belongs to the
    // start, the first waypoint given by the caller is reported to callbacks as 1.
    s.X->Points.clear();
    s.X->Points.push_back(Vec3(0)); // the start, taken when the tween starts
    s.X->Points.insert(s.X->Points.end(), waypoints.begin(), waypoints.end());
    return h;
}

// Both functions must be callable: they are first invoked when the tween starts and is applied,
// and an empty one throws std::bad_function_call there rather than here.
TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float d)
{
    // No target is attached, so what the two functions capture must stay valid while the tween
    // runs, unless SetTarget ties it to an object whose end stops the tween.
    uint32_t i = Allocate(Kind::Custom, d);
    Slot& s = SlotAt(i);
    s.X->Get = [g = std::move(getter)] { return Vec4(g(), 0, 0, 0); };
    s.X->Set = [f = std::move(setter)](const Vec4& v) { f(v.x); };
    s.X->End = Vec4(end, 0, 0, 0);
    return HandleOf(i);
}

TweenHandle Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float d)
{
    uint32_t i = Allocate(Kind::Custom, d);
    Slot& s = SlotAt(i);
    s.X->Get = [g = std::move(getter)] { return Vec4(g(), 0); };
    s.X->Set = [f = std::move(setter)](const Vec4& v) { f(Vec3(v)); };
    s.X->End = Vec4(end, 0);
    return HandleOf(i);
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float d)
{
    uint32_t i = Allocate(Kind::Custom, d);
    Slot& s = SlotAt(i);
    // Alpha is blended along with the other three components.
    s.X->Get = [g = std::move(getter)] {
        Color c = g();
        return Vec4(c.r, c.g, c.b, c.a);
    };
    s.X->Set = [f = std::move(setter)](const Vec4& v) { f(Color{v.x, v.y, v.z, v.w}); };
    s.X->End = Vec4(end.r, end.g, end.b, end.a);
    return HandleOf(i);
}

TweenHandle Tweens::Colour(Material& material, Color end, float d)
{
    // Written directly rather than through a getter and setter: the material pointer is
    // only used while the target is alive (checked first).
    uint32_t i = Allocate(Kind::Colour, d);
    Slot& s = SlotAt(i);
    s.Mat = &material;
    s.X->End = Vec4(end.r, end.g, end.b, end.a);
    // SetTarget supplies the token that guards the material pointer and makes the tween findable
    // by its material.
    return HandleOf(i).SetTarget(material);
}

// ---------------------------------------------------------------- running

bool Tweens::TargetAlive(const Slot& s) const
{
    // The order matters: the owner pointer may dangle once the transform is gone, so the token has
    // to be tested before IsDestroying is called.
    if (s.TransformToken && (!s.TransformToken->Alive || s.TrOwner->IsDestroying()))
        return false; // an object being destroyed stops moving at once
    // A tween without a target token counts as alive.
    return !s.TargetToken || s.TargetToken == s.TransformToken || s.TargetToken->Alive;
}

Tweens::Slot* Tweens::Resolve(uint32_t index, uint32_t generation)
{
    // SlotAt does not check its index, so this has to come first.
    if (index >= _slotCount)
        return nullptr;
    Slot& s = SlotAt(index);
    // A handle holding generation 3 gets null once the slot has moved on to 4. A dead target gives
    // null as well, even while the slot waits for the next Step to free it.
    return s.Used && s.Generation == generation && TargetAlive(s) ? &s : nullptr;
}

const Tweens::Slot* Tweens::Resolve(uint32_t index, uint32_t generation) const
{
    return const_cast<Tweens*>(this)->Resolve(index, generation);
}

// Reading the start here, after the delay, lets a tween queued behind another begin where that one
// left the object. Finish calls this too for a tween completed before it ever ran.
void Tweens::Start(Slot& s)
{
    s.Started = true;
    Transform* t = s.Tr;
    switch (s.What) {
    case Kind::Position: s.From = Vec4(t->Position(), 0); s.Change = s.X->End - s.From; break;
    case Kind::LocalPosition: s.From = Vec4(t->LocalPosition(), 0); s.Change = s.X->End - s.From; break;
    case Kind::MoveBy: s.From = Vec4(t->Position(), 0); s.Change = s.X->End; break;
    // The rotation kinds keep both ends as quaternions and do not use From and Change.
    case Kind::Rotation: s.X->FromQ = t->Rotation(); s.X->ToQ = FromEuler(Vec3(s.X->End)); break;
    case Kind::LocalRotation: s.X->FromQ = t->LocalRotation(); s.X->ToQ = FromEuler(Vec3(s.X->End)); break;
    case Kind::Euler:
    case Kind::LocalEuler:
        s.From = Vec4(CleanEuler(s.What == Kind::Euler ? t->EulerAngles() : t->LocalEulerAngles()), 0);
        // The difference is deliberately not wrapped, so the sign and size of the turn follow the
        // given angles: from 10 to 370 is one full turn, and from 350 to 0 goes back through 350
        // degrees.
        s.Change = s.X->End - s.From;
        s.TurningAxes = 0;
        for (int i = 0; i < 3; ++i) {
            // Start angles read back from a rotation carry float noise; an axis that
            // moves by less than this stays put (and costs no sine).
            if (std::abs(s.Change[i]) > 1e-3f)
                s.TurningAxes |= uint8_t(1 << i);
            s.X->AxisTurn[i] = HalfTurn(s.From[i]);
        }
        break;
    case Kind::Scale: s.From = Vec4(t->LocalScale(), 0); s.Change = s.X->End - s.From; break;
    // From is the resting scale the punch returns to, and Change is the height of the swing.
    case Kind::Punch: s.From = Vec4(t->LocalScale(), 0); s.Change = s.X->End; break;
    // The getter is called once per tween, here; later changes to the value it reads do not affect
    // the course.
    case Kind::Custom: s.From = s.X->Get(); s.Change = s.X->End - s.From; break;
    case Kind::Colour: {
        Color c = s.Mat->Colour;
        s.From = Vec4(c.r, c.g, c.b, c.a);
        s.Change = s.X->End - s.From;
        break;
    }
    case Kind::Path:
    case Kind::LocalPath: {
        s.X->Points[0] = s.What == Kind::Path ? t->Position() : t->LocalPosition();
        s.X->LastPosition = s.X->Points[0];
        s.X->Cursor = 1;
        s.X->Samples.clear();
        s.X->PointDistance.clear();
        size_t n = s.X->Points.size();
        // Two points have nothing to curve through, so the points themselves serve as samples.
        // With no waypoints at all the start is the only sample and the object stays there.
        if (s.X->Curve == PathType::Linear || n < 3) {
            s.X->Samples = s.X->Points;
            for (size_t k = 0; k < n; ++k)
                s.X->PointDistance.push_back(float(k)); // replaced by lengths below
        } else {
            for (size_t k = 0; k + 1 < n; ++k) {
                // The first and last points stand in for the neighbours they lack. With 4 points,
                // segment 0 uses points 0, 0, 1, 2 and segment 2 uses points 1, 2, 3, 3.
                const Vec3& p0 = s.X->Points[k == 0 ? 0 : k - 1];
                const Vec3& p3 = s.X->Points[k + 2 < n ? k + 2 : n - 1];
                // Stops at 15/16 because a segment's end is the first sample of the next one; the
                // final point is added after the loop.
                for (int j = 0; j < SmoothSamplesPerSegment; ++j)
                    s.X->Samples.push_back(CatmullRom(p0, s.X->Points[k], s.X->Points[k + 1], p3, float(j) / SmoothSamplesPerSegment));
            }
            s.X->Samples.push_back(s.X->Points.back());
        }
        s.X->Lengths.assign(s.X->Samples.size(), 0.0f);
        // Points at 0, 3 and 7 on one axis give lengths 0, 3 and 7.
        for (size_t k = 1; k < s.X->Samples.size(); ++k)
            s.X->Lengths[k] = s.X->Lengths[k - 1] + glm::length(s.X->Samples[k] - s.X->Samples[k - 1]);
        // Point k is sample k * step: on a smooth path, point 2 is sample 32.
        int step = (s.X->Curve == PathType::Linear || n < 3) ? 1 : SmoothSamplesPerSegment;
        s.X->PointDistance.resize(n);
        for (size_t k = 0; k < n; ++k)
            s.X->PointDistance[k] = s.X->Lengths[std::min(k * size_t(step), s.X->Lengths.size() - 1)];
        break;
    }
    }
}

namespace {

// The point `distance` along the sample polyline; `cursor` remembers the segment, since
// a path mostly moves on a little each frame.
Vec3 PathAt(const std::vector<Vec3>& samples, const std::vector<float>& lengths, float distance, size_t& cursor)
{
    size_t n = samples.size();
    // Also covers a path whose points all coincide, and an eased value below 0, which holds the
    // object at the start; values above 1 hold it at the end.
    if (n == 1 || lengths.back() <= 0 || distance <= 0)
        return samples.front();
    if (distance >= lengths.back())
        return samples.back();
    size_t k = std::clamp<size_t>(cursor, 1, n - 1);
    // Tries the remembered segment, then the next one, and only then searches. The distance lies
    // strictly between 0 and the total here, so the search yields an index from 1 to n - 1. With
    // lengths 0, 3, 7 and distance 5, k is 2 and u is (5 - 3) / 4 = 0.5.
    if (!(lengths[k - 1] <= distance && distance < lengths[k])) {
        if (k + 1 < n && lengths[k] <= distance && distance < lengths[k + 1])
            ++k;
        else
            k = size_t(std::upper_bound(lengths.begin(), lengths.end(), distance) - lengths.begin());
    }
    cursor = k;
    float span = lengths[k] - lengths[k - 1];
    float u = span > 0 ? (distance - lengths[k - 1]) / span : 0;
    return glm::mix(samples[k - 1], samples[k], u);
}

float Punch(float e, int vibrato, float elasticity)
{
    // With vibrato 10, e = 0.05 is the first peak, 1 * 0.95. At e = 0.15 the swing is -1, and
    // elasticity 0.5 makes it -0.5 * 0.85 = -0.425. The factor 1 - e brings the swing to rest at
    // the end.
    float swing = std::sin(3.14159265f * float(vibrato) * e);
    if (swing < 0)
        swing *= elasticity;
    return swing * (1 - e);
}

} // namespace

// e: eased progress within the loop (yoyo already turned round); inc: completed loops
// to add for incremental loops (0 otherwise).
void Tweens::Apply(Slot& s, float e, int inc)
{
    Transform* t = s.Tr;
    // From 2 with change 3, at e = 0.5 after two incremental loops, gives 2 + 3 * 2.5 = 9.5.
    // Rotations, punches and paths work out their own values below.
    Vec3 v = Vec3(s.From + s.Change * (e + float(inc)));
    switch (s.What) {
    case Kind::Position:
    case Kind::MoveBy: t->SetPosition(v); break;
    case Kind::LocalPosition: t->SetLocalPosition(v); break;
    case Kind::Euler:
    case Kind::LocalEuler: {
        // Whole turns dropped in double: an endless spin keeps its precision, and the
        // sines stay on their fast path.
        double f = double(e) + double(inc);
        Vec3 angle(0);
        for (int i = 0; i < 3; ++i) {
            if (!(s.TurningAxes & (1 << i)))
                continue; // EulerRotation takes the fixed half turn
            double a = double(s.From[i]) + double(s.Change[i]) * f;
            // The floor also brings negative angles into range: 725 becomes 5 and -90 becomes 270.
            angle[i] = float(a - 360.0 * std::floor(a * (1.0 / 360.0)));
        }
        Quat q = EulerRotation(angle, s.TurningAxes, s.X->AxisTurn);
        if (s.What == Kind::Euler)
            t->SetRotation(q);
        else
            t->SetLocalRotation(q);
        break;
    }
    case Kind::Scale: t->SetLocalScale(v); break;
    // inc is not used: every loop of a punch swings around the same start scale.
    case Kind::Punch: t->SetLocalScale(Vec3(s.From) + Vec3(s.Change) * Punch(e, s.Vibrato, s.Elasticity)); break;
    case Kind::Rotation:
    case Kind::LocalRotation: {
        Quat q = glm::slerp(s.X->FromQ, s.X->ToQ, e);
        // Turns the result by the whole rotation once per finished loop. For 0 to 90 degrees about
        // y, halfway through the loop after two finished ones, this is 180 + 45 = 225 degrees.
        if (inc > 0) {
            Quat delta = s.X->ToQ * glm::inverse(s.X->FromQ);
            q = glm::angleAxis(glm::angle(delta) * float(inc), glm::axis(delta)) * q;
        }
        // Takes out the rounding error that slerp and the product leave in the quaternion's
        // length.
        q = glm::normalize(q);
        if (s.What == Kind::Rotation)
            t->SetRotation(q);
        else
            t->SetLocalRotation(q);
        break;
    }
    // Runs under the Busy guard of Advance or Finish, so a setter that kills its own tween does
    // not destroy the function being executed.
    case Kind::Custom: s.X->Set(s.From + s.Change * (e + float(inc))); break;
    case Kind::Colour: {
        Vec4 c = s.From + s.Change * (e + float(inc));
        s.Mat->Colour = Color{c.x, c.y, c.z, c.w};
        break;
    }
    case Kind::Path:
    case Kind::LocalPath: {
        // Eased progress is turned into distance, so speed along the path does not depend on how
        // far apart the points lie.
        Vec3 p = PathAt(s.X->Samples, s.X->Lengths, e * s.X->Lengths.back(), s.X->Cursor);
        // Each finished incremental loop shifts the path by the offset from its first point to its
        // last.
        if (inc > 0)
            p += (s.X->Points.back() - s.X->Points.front()) * float(inc);
        bool world = s.What == Kind::Path;
        if (world)
            t->SetPosition(p);
        else
            t->SetLocalPosition(p);
        // The facing follows the movement actually made, so it turns round on the way back of a
        // yoyo. A step that is nearly zero keeps the old facing, since normalising it would have
        // no usable direction.
        Vec3 dir = p - s.X->LastPosition;
        if (s.X->OrientToPath && glm::dot(dir, dir) > 1e-10f) {
            Quat look = LookRotation(glm::normalize(dir), engine::Up);
            if (world)
                t->SetRotation(look);
            else
                t->SetLocalRotation(look);
        }
        s.X->LastPosition = p;
        break;
    }
    }
}

void Tweens::FireWaypoints(uint32_t index, int loop, float e)
{
    Slot* s = &SlotAt(index);
    Cold& c = *s->X;
    if (!c.WaypointChanged)
        return;
    int last = int(c.Points.size()) - 1;
    // Absorbs rounding, so a point counts as reached when the distance falls a hair short of it.
    constexpr float Slack = 1e-4f;
    float distance = e * c.Lengths.back();
    // Most updates reach no new point: say so without the general walk below.
    if (c.LastLoop == loop) {
        bool fwd = !(s->Loop == LoopType::Yoyo && (loop & 1));
        int next = c.LastWaypoint + (fwd ? 1 : -1);
        if (next < 0 || next > last)
            return;
        // If the nearest unreported point in the travel direction has not been reached, none
        // beyond it has either.
        if (fwd ? c.PointDistance[size_t(next)] > distance + Slack : c.PointDistance[size_t(next)] < distance - Slack)
            return;
    }
    uint32_t gen = s->Generation;
    auto forward = [&](int l) { return !(s->Loop == LoopType::Yoyo && (l & 1)); };
    int calls = 0;
    // Fires every point from the last one reported towards `to` in the travel direction.
    auto fireTo = [&](int to) -> bool {
        bool fwd = forward(s->X->LastLoop);
        while (s->X->LastWaypoint != to) {
            s->X->LastWaypoint += fwd ? 1 : -1;
            int reached = s->X->LastWaypoint;
            // Over the limit the index still moves on without a call, so the bookkeeping stays
            // right for the next update.
            if (++calls > MaxCallbacksPerUpdate)
                continue;
            s->X->WaypointChanged(reached);
            s = &SlotAt(index); // the callback may have added tweens
            // The callback ended this tween, so nothing more may be reported for it.
            if (!s->Used || s->Generation != gen)
                return false;
        }
        return true;
    };
    // Closes the loops that ended since the last report. If loop 0 of a restarting path stood at
    // point 2 of 3 and loop 1 is now running, point 3 is fired first, then the index returns to -1
    // so that loop 1 begins with point 0.
    while (s->X->LastLoop < loop) {
        if (s->X->LastLoop >= 0 && !fireTo(forward(s->X->LastLoop) ? last : 0))
            return;
        // Going from loop 0 to loop 50 continues at max(1, 48) = 48, so loops 48 and 49 are
        // reported in full before the current one.
        s->X->LastLoop = std::max(s->X->LastLoop + 1, loop - 2); // huge steps skip whole loops
        bool fwd = forward(s->X->LastLoop);
        if (s->Loop == LoopType::Yoyo && s->X->LastLoop > 0)
            s->X->LastWaypoint = fwd ? 0 : last; // the turning point was reported already
        else
            s->X->LastWaypoint = fwd ? -1 : last + 1;
    }
    int reached;
    if (forward(loop)) {
        reached = std::max(-1, s->X->LastWaypoint);
        // With points at distances 0, 3 and 7 and the object at 5, this stops at point 1; starting
        // from -1, points 0 and 1 are then fired.
        while (reached < last && s->X->PointDistance[size_t(reached + 1)] <= distance + Slack)
            ++reached;
        if (reached > s->X->LastWaypoint)
            fireTo(reached);
    } else {
        // The mirror image for the way back: the index falls while the next lower point lies at or
        // beyond the object.
        reached = std::min(last + 1, s->X->LastWaypoint);
        while (reached > 0 && s->X->PointDistance[size_t(reached - 1)] >= distance - Slack)
            --reached;
        if (reached < s->X->LastWaypoint)
            fireTo(reached);
    }
}

// The path points reached on `waypointLoop` up to `eased`, then one StepCompleted for each
// loop finished since the last report, up to `completed`. False when a callback ended the tween.
bool Tweens::FireLoopCallbacks(uint32_t index, int waypointLoop, float eased, int completed)
{
    Slot* s = &SlotAt(index);
    const uint32_t gen = s->Generation;
    if (s->What == Kind::Path || s->What == Kind::LocalPath) {
        // Waypoints go first, so the last point of a loop is reported before that loop's step
        // callback.
        FireWaypoints(index, waypointLoop, eased);
        s = &SlotAt(index);
        if (!s->Used || s->Generation != gen)
            return false;
    }
    const int previous = s->CompletedLoops;
    // Stored before the callbacks run, so one that asks its handle for CompletedLoops sees the new
    // count.
    s->CompletedLoops = completed;
    for (int c = previous; c < completed && c - previous < MaxCallbacksPerUpdate; ++c) {
        if (!s->X->StepCompleted)
            break;
        s->X->StepCompleted();
        s = &SlotAt(index);
        if (!s->Used || s->Generation != gen)
            return false;
    }
    return true;
}

namespace {

float Eased(Ease ease, LoopType loop, int loopIndex, float t)
{
    // Odd yoyo loops replay the forward motion in reverse: a quarter into loop 1 has the value of
    // three quarters into loop 0.
    if (loop == LoopType::Yoyo && (loopIndex & 1))
        return Evaluate(ease, 1 - t);
    return Evaluate(ease, t);
}

} // namespace

void Tweens::Step(uint32_t index, float delta)
{
    Slot* s = &SlotAt(index);
    if (!s->Used || !s->Playing || s->CreatedSerial == _serial)
        return;
    // A tween whose target has gone is dropped without an end value and without callbacks.
    if (!TargetAlive(*s)) {
        Free(index);
        return;
    }
    s->Elapsed += double(delta);
    if (s->Elapsed < double(s->Delay))
        return;
    if (!s->Started) {
        Start(*s);
        // With a delay of 0.5 and an elapsed time of 0.52, the first loop starts 0.02 in, so no
        // time is lost.
        s->LoopTime = s->Elapsed - double(s->Delay); // what this update ran past the delay
    } else {
        s->LoopTime += double(delta);
    }

    double d = double(s->Duration);
    int completed = s->CompletedLoops;
    bool done = d <= 0;
    float t = 1;
    if (!done) {
        // One update may finish several loops: with a duration of 1 and a loop time of 2.3, two
        // loops are added and 0.3 remains.
        if (s->LoopTime + LoopSlack >= d) {
            double whole = std::floor((s->LoopTime + LoopSlack) / d);
            // The slack can end a loop slightly early, which would leave a tiny negative
            // remainder.
            s->LoopTime = std::max(0.0, s->LoopTime - whole * d);
            // The limit is applied in double because converting a value too large for int would be
            // undefined.
            completed = int(std::min(double(completed) + whole, 1e9));
            // Endless tweens have Loops at -1 and do not end here; only a zero duration ends them.
            done = s->Loops > 0 && completed >= s->Loops;
        }
        t = std::min(1.0f, float(s->LoopTime) * s->InverseDuration);
    }
    if (done) {
        // Finish places the value exactly at the end, whatever time ran past it.
        Finish(index, true);
        return;
    }
    int inc = s->Loop == LoopType::Incremental ? completed : 0;
    float e = Eased(s->Easing, s->Loop, completed, t);
    Apply(*s, e, inc);
    FireLoopCallbacks(index, completed, e, completed);
}

void Tweens::Finish(uint32_t index, bool runCallbacks)
{
    // Keeps the slot and its functions intact while setters and callbacks run, also when the call
    // comes from a handle outside an update.
    Busy busy(*this);
    Slot* s = &SlotAt(index);
    if (!TargetAlive(*s)) {
        Free(index);
        return;
    }
    if (!s->Started)
        Start(*s);
    // The last loop's end; for endless loops the end of the current one.
    int lastLoop = s->Loops > 0 ? s->Loops - 1 : s->CompletedLoops;
    int inc = s->Loop == LoopType::Incremental ? lastLoop : 0;
    // A yoyo of two loops ends on loop 1, which evaluates the ease at 0 and so finishes back at
    // the start.
    float e = Eased(s->Easing, s->Loop, lastLoop, 1);
    Apply(*s, e, inc);
    if (runCallbacks) {
        // A step or waypoint callback already freed the slot, so the completion callback must not
        // run.
        if (!FireLoopCallbacks(index, lastLoop, e, lastLoop + 1))
            return;
        s = &SlotAt(index);
    }
    // Taken out before Free, so the callback runs when the tween is already inactive. Without
    // callbacks, Completed is simply dropped with the slot.
    std::function<void()> done = runCallbacks ? std::move(s->X->Completed) : nullptr;
    Free(index);
    if (done)
        done();
}

void Tweens::Free(uint32_t index)
{
    Slot& s = SlotAt(index);
    // Makes a second call harmless, which KillAll relies on when it runs over unused slots.
    if (!s.Used)
        return;
    s.Used = false;
    // Old handles stop resolving from this moment, even if recycling has to wait.
    ++s.Generation;
    --_active;
    // A callback of this very slot may be executing: recycle once it has returned.
    if (_busy > 0)
        _pendingFree.push_back(index);
    else
        Recycle(index);
}

void Tweens::Recycle(uint32_t index)
{
    Slot& s = SlotAt(index);
    // Clearing the functions releases whatever they captured. The path vectors are left alone, so
    // their memory is ready for the next path in this slot.
    s.X->Get = nullptr;
    s.X->Set = nullptr;
    s.X->Completed = nullptr;
    s.X->StepCompleted = nullptr;
    s.X->WaypointChanged = nullptr;
    s.X->TransformAlive.reset();
    s.X->TargetAlive.reset();
    s.Tr = nullptr;
    s.TrOwner = nullptr;
    s.Mat = nullptr;
    s.TransformToken = nullptr;
    s.TargetToken = nullptr;
    s.TargetId = nullptr;
    _free.push_back(index);
}

// The tweens' targets are scattered over the heap and each update touches a few lines
// of every one (liveness token, destroying flag, the transform itself): asking for them
// some slots ahead hides most of the waiting. Only hints: a prefetch of a freed address
// is harmless and never read.
void Tweens::Prefetch(const Slot& s)
{
    if (!s.Used)
        return;
    __builtin_prefetch(s.TransformToken ? s.TransformToken : s.TargetToken);
    if (s.Tr) {
        // The destroying flag sits among the object's last fields.
        __builtin_prefetch(reinterpret_cast<const char*>(s.TrOwner) + sizeof(SceneObject) - 1);
        // A setter reads the parent and writes position, rotation, scale and stamp.
        const char* fields = reinterpret_cast<const char*>(s.Tr) + sizeof(Object);
        __builtin_prefetch(fields, 1);
        __builtin_prefetch(fields + 96, 1);
    }
    if (s.Mat)
        __builtin_prefetch(&s.Mat->Colour, 1);
    // The kinds listed here do not touch Cold in a normal update; the others read quaternions,
    // fixed half turns, samples or the setter from it.
    if (s.What != Kind::Position && s.What != Kind::LocalPosition && s.What != Kind::MoveBy && s.What != Kind::Scale
        && s.What != Kind::Punch && s.What != Kind::Colour)
        __builtin_prefetch(s.X.get());
}

void Tweens::Update(float deltaTime) { Advance(deltaTime, _time.unscaledDeltaTime); }

void Tweens::Advance(float scaledDelta, float unscaledDelta)
{
    if (_inAdvance)
        return; // a callback asked for an update inside the update
    Busy busy(*this);
    // Raised before the walk, so tweens created during it carry the same serial and wait for the
    // next update.
    ++_serial;
    _inAdvance = true;
    const uint32_t serial = _serial;
    // The count is read again on each pass because callbacks can add slots. Slots freed during the
    // walk stay off the free list until the guard ends, so an index does not change tweens midway.
    for (uint32_t i = 0; i < _slotCount; ++i) {
        if (i + PrefetchAhead < _slotCount)
            Prefetch(SlotAt(i + PrefetchAhead));
        Slot& s = SlotAt(i);
        if (!s.Used || !s.Playing || s.CreatedSerial == serial)
            continue;
        float delta = s.Clock == TimeMode::Scaled ? scaledDelta : unscaledDelta;
        // Most updates of most tweens stay inside the current loop and call nobody:
        // do those here; Step handles starts, loop ends, paths and dead targets.
        if (s.Started && s.LoopTime + double(delta) + LoopSlack < double(s.Duration) && s.What != Kind::Path
            && s.What != Kind::LocalPath && TargetAlive(s)) {
            s.Elapsed += double(delta);
            s.LoopTime += double(delta);
            int inc = s.Loop == LoopType::Incremental ? s.CompletedLoops : 0;
            // No clamp is needed as in Step: the test above has already kept the loop time below
            // the duration.
            Apply(s, Eased(s.Easing, s.Loop, s.CompletedLoops, float(s.LoopTime) * s.InverseDuration), inc);
            continue;
        }
        Step(i, delta);
    }
    _inAdvance = false;
}

// ---------------------------------------------------------------- by target

template <class F>
int Tweens::ForTarget(const Object& target, F&& f)
{
    int n = 0;
    for (uint32_t i = 0; i < _slotCount; ++i) {
        // Matching is by address: a tween made for a Transform is found through that Transform,
        // unless SetTarget named another object.
        if (SlotAt(i).Used && SlotAt(i).TargetId == &target) {
            ++n;
            f(i);
        }
    }
    return n;
}

int Tweens::Kill(const Object& target, bool complete)
{
    // Holds freed slots back until the whole walk is over.
    Busy busy(*this);
    return ForTarget(target, [&](uint32_t i) {
        // Completing puts the target at its end value but calls neither step, waypoint nor
        // completion callbacks.
        if (complete)
            Finish(i, false);
        else
            Free(i);
    });
}

int Tweens::Complete(const Object& target, bool withCallbacks)
{
    return ForTarget(target, [&](uint32_t i) { Finish(i, withCallbacks); });
}

bool Tweens::IsTweening(const Object& target, bool playingOnly) const
{
    // The liveness test is needed because a dead target's slot stays in use until Step frees it.
    for (uint32_t i = 0; i < _slotCount; ++i)
        if (const Slot& s = SlotAt(i); s.Used && s.TargetId == &target && TargetAlive(s) && (!playingOnly || s.Playing))
            return true;
    return false;
}

int Tweens::Pause(const Object& target)
{
    // A paused tween's delay stands still as well, since its elapsed time is not advanced.
    return ForTarget(target, [&](uint32_t i) { SlotAt(i).Playing = false; });
}

int Tweens::Play(const Object& target)
{
    return ForTarget(target, [&](uint32_t i) { SlotAt(i).Playing = true; });
}

void Tweens::KillAll()
{
    // The tweens stop where they are, with no end values applied and no callbacks called.
    Busy busy(*this);
    for (uint32_t i = 0; i < _slotCount; ++i)
        Free(i);
}

// ---------------------------------------------------------------- handles

#define VELMORA_TWEEN_SLOT(...)                                                                    \
    Tweens* owner = Owner();                                                                       \
    Tweens::Slot* s = owner ? owner->Resolve(_index, _generation) : nullptr;                       \
    if (!s)                                                                                        \
        return __VA_ARGS__;

bool TweenHandle::IsActive() const
{
    Tweens* owner = Owner();
    // False after the tween has finished or been killed, and also as soon as its target is gone.
    return owner && owner->Resolve(_index, _generation);
}

bool TweenHandle::IsPlaying() const
{
    VELMORA_TWEEN_SLOT(false)
    return s->Playing;
}

void TweenHandle::Pause()
{
    // The macro declares owner and s, and leaves the method with the given value, or with nothing
    // as here, when the handle no longer resolves.
    VELMORA_TWEEN_SLOT()
    s->Playing = false;
}

void TweenHandle::Play()
{
    VELMORA_TWEEN_SLOT()
    s->Playing = true;
}

void TweenHandle::Kill(bool complete)
{
    VELMORA_TWEEN_SLOT()
    Tweens::Busy busy(*owner);
    if (complete)
        owner->Finish(_index, false);
    else
        owner->Free(_index);
}

void TweenHandle::Complete(bool withCallbacks)
{
    VELMORA_TWEEN_SLOT()
    owner->Finish(_index, withCallbacks);
}

float TweenHandle::Duration() const
{
    VELMORA_TWEEN_SLOT(0.0f)
    return s->Duration;
}

float TweenHandle::Elapsed() const
{
    // Covers all loops so far and stays at 0 while the delay is running.
    VELMORA_TWEEN_SLOT(0.0f)
    return float(std::max(0.0, s->Elapsed - double(s->Delay)));
}

int TweenHandle::CompletedLoops() const
{
    VELMORA_TWEEN_SLOT(0)
    return s->CompletedLoops;
}

TweenHandle& TweenHandle::SetEase(Ease ease)
{
    // A stale handle changes nothing and still returns itself, so a chain of setters can go on.
    VELMORA_TWEEN_SLOT(*this)
    s->Easing = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds)
{
    VELMORA_TWEEN_SLOT(*this)
    s->Delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type)
{
    // Any negative count becomes -1 for endless, and 0 is raised to 1.
    VELMORA_TWEEN_SLOT(*this)
    s->Loops = count < 0 ? -1 : std::max(1, count);
    s->Loop = type;
    return *this;
}

TweenHandle& TweenHandle::SetTimeMode(TimeMode mode)
{
    VELMORA_TWEEN_SLOT(*this)
    s->Clock = mode;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target)
{
    // Only the target key and its token change. A transform tween still moves the same transform
    // and now needs both objects alive to keep running.
    VELMORA_TWEEN_SLOT(*this)
    s->TargetId = &target;
    s->X->TargetAlive = target.Token();
    s->TargetToken = s->X->TargetAlive.get();
    return *this;
}

TweenHandle& TweenHandle::SetOrientToPath(bool orient)
{
    VELMORA_TWEEN_SLOT(*this)
    s->X->OrientToPath = orient;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback)
{
    // Replaces any earlier callback instead of adding to it.
    VELMORA_TWEEN_SLOT(*this)
    s->X->Completed = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback)
{
    VELMORA_TWEEN_SLOT(*this)
    s->X->StepCompleted = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnWaypointChange(std::function<void(int)> callback)
{
    VELMORA_TWEEN_SLOT(*this)
    s->X->WaypointChanged = std::move(callback);
    return *this;
}

#undef VELMORA_TWEEN_SLOT

} // namespace engine
