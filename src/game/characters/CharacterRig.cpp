/*
 * Animates characters by calculation: bone angles come from sine waves, countdown timers and
 * animator parameters. OnCreated records the rest pose and OnEnabled installs the rig as the
 * animator's poser. After that each Pose call advances the clocks, lets one style method fill a
 * Target, eases the stored joints towards it and writes the bones. Style methods describe where
 * the body should go and leave moving the bones to Pose, so a new pose needs no blending code of
 * its own. Angles are degrees relative to the rest pose.
 */
#include "game/characters/CharacterRig.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Modules::Velmora::Animations {

namespace {

constexpr float ShootTime = 0.35f;
constexpr float AttackTime = 0.6f;
// A gunner's shot: 0.3 s of taking aim, then the kick of the release.
constexpr float GunnerShotTime = 0.6f;
// The shot timer counts down from 0.6, so aiming is the part from 0.6 to 0.3 and the kick is what
// remains below 0.3.
constexpr float GunnerAimTime = 0.3f;
constexpr float Pi = 3.14159265f;

// Frequency is in radians per second: 1.8 gives a cycle of about 3.5 s, 8 one of about 0.8 s.
float Wave(float t, float frequency, float phase = 0) { return std::sin(t * frequency + phase); }

} // namespace

void CharacterRig::Describe(engine::SchemaBuilder<CharacterRig>& s)
{
    s.Field("Style", &CharacterRig::Style)
        .Field("Animator", &CharacterRig::Animator)
        .Field("Body", &CharacterRig::Body)
        .Field("Spine", &CharacterRig::Spine)
        .Field("Head", &CharacterRig::Head)
        .Field("ArmL", &CharacterRig::ArmL)
        .Field("ArmR", &CharacterRig::ArmR)
        .Field("ForearmL", &CharacterRig::ForearmL)
        .Field("ForearmR", &CharacterRig::ForearmR)
        .Field("LegL", &CharacterRig::LegL)
        .Field("LegR", &CharacterRig::LegR)
        .Field("BowString", &CharacterRig::BowString)
        .Field("BowTop", &CharacterRig::BowTop)
        .Field("BowBottom", &CharacterRig::BowBottom)
        .Field("DrawHand", &CharacterRig::DrawHand)
        .Field("NockedArrow", &CharacterRig::NockedArrow)
        .Field("AimPivot", &CharacterRig::AimPivot);
}

// Maps a bone index to its authored reference, so loops can treat the bones alike. The default
// covers LegR, and an index outside the range would land there too.
const TransformRef& CharacterRig::BoneRef(int bone) const
{
    switch (bone) {
    case BodyBone: return Body;
    case SpineBone: return Spine;
    case HeadBone: return Head;
    case ArmLBone: return ArmL;
    case ArmRBone: return ArmR;
    case ForearmLBone: return ForearmL;
    case ForearmRBone: return ForearmR;
    case LegLBone: return LegL;
    default: return LegR;
    }
}

void CharacterRig::OnCreated()
{
    // The pose the bones have at this moment becomes the zero for all later angles, so this must
    // run before anything else turns them. Bones left unset are skipped here and in Pose.
    for (int bone = 0; bone < BoneCount; ++bone)
        if (const engine::Transform* t = BoneRef(bone).Get()) {
            _joints[size_t(bone)].Rest = t->LocalRotation();
            _joints[size_t(bone)].RestPosition = t->LocalPosition();
        }
    if (NockedArrow)
        NockedArrow->SetActive(false);
    DrawString(false);
    // Seeds the speed measurement; otherwise the first Pose would take the distance from the
    // initial value as movement.
    _lastPosition = GetTransform().Position();
}

void CharacterRig::OnEnabled()
{
    // An authored animator wins; the one on the same object is looked up only when none was set.
    if (!Animator)
        Animator = GetSceneObject().GetBehaviour<engine::Animator>();
    if (engine::Animator* animator = Animator.Get())
        animator->SetPoser(*this, *this);
}

void CharacterRig::Pose(engine::Animator& animator, float dt)
{
    // Animation runs on scaled time, while ground speed below uses the plain dt. At Speed 0 the
    // clocks and the easing stand still.
    const float step = dt * animator.Speed;
    _time += step;
    _shootTimer = std::max(0.0f, _shootTimer - step);
    _attackTimer = std::max(0.0f, _attackTimer - step);
    const engine::Vec3 position = GetTransform().Position();
    // A zero dt would divide by zero, so the speed keeps its last value.
    if (dt > 0) {
        const engine::Vec3 moved = position - _lastPosition;
        // Height is left out, so falling or jumping does not count as walking.
        const float speed = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
        // The cap limits jumps: 5 units in 0.02 s measures 250 but counts as 10, and smoothing
        // lets about 15% of the difference through in that frame.
        _groundSpeed += (std::min(speed, 10.0f) - _groundSpeed) * (1.0f - std::exp(-8.0f * dt));
    }
    _lastPosition = position;

    Target target;
    if (Style == RigStyle::Archer)
        PoseArcher(animator, target);
    else if (Style == RigStyle::Princess)
        PosePrincess(animator, target);
    else
        PoseDummy(animator, target, Style == RigStyle::Hostage || animator.GetBool("isHostage"));

    // Ease towards the pose: quick enough to read as a reaction, smooth enough to hide the
    // switch between poses.
    const float k = 1.0f - std::exp(-12.0f * step);
    // Not eased: the aiming sets the pivot afresh every frame.
    engine::Vec3 headCounter{0};
    if (const engine::Transform* pivot = AimPivot.Get()) {
        // For a turn about z, twice atan2(z, w) is the angle in radians. The head takes back half
        // of it: a pivot at 40 degrees gives -20. The formula relies on the pivot turning about z
        // alone.
        const engine::Quat q = pivot->LocalRotation();
        headCounter.z = -0.5f * 2 * std::atan2(q.z, q.w) * 57.29578f;
    }
    for (int bone = 0; bone < BoneCount; ++bone) {
        Joint& joint = _joints[size_t(bone)];
        // At 60 frames a second and Speed 1, k is about 0.18, so a joint covers 18% of the
        // remaining gap per frame. The exponential makes two half steps equal one whole step,
        // which keeps the motion the same at other frame rates. Plain numbers are eased, so going
        // from 150 to -150 passes through 0.
        joint.Angles += (target.Angles[size_t(bone)] - joint.Angles) * k;
        engine::Transform* t = BoneRef(bone).Get();
        if (!t)
            continue;
        // Added on the way out and not stored in the joint, so the counter-turn is neither delayed
        // by easing nor fed back into it.
        const engine::Vec3 angles = bone == HeadBone ? joint.Angles + headCounter : joint.Angles;
        // Rebuilt from the rest rotation on every call, so errors do not pile up from frame to
        // frame.
        t->SetLocalRotation(joint.Rest * engine::FromEuler(angles));
    }
    _lift += (target.Lift - _lift) * k;
    if (engine::Transform* body = Body.Get())
        body->SetLocalPosition(_joints[BodyBone].RestPosition + _lift);

    // Comes after the bones are written, so the string meets the hand where this frame puts it.
    // During a shot it is already straight.
    DrawString(Style == RigStyle::Archer && animator.GetBool("aim") && _shootTimer <= 0);
}

// Archer frame: front -x, up +y, right +z. Rotating an arm by -90 about z holds it level
// in front; +z raises it behind. The bow arm is the left one, the string hand the right.
void CharacterRig::PoseArcher(engine::Animator& animator, Target& target)
{
    auto& a = target.Angles;
    const float t = _time;
    // The trigger is taken before any pose is chosen, so a shot fired while dancing or sad still
    // starts its timer.
    if (animator.ConsumeTrigger("shoot"))
        _shootTimer = ShootTime;
    const bool aim = animator.GetBool("aim");
    const bool dance = animator.GetBool("dance");
    const bool sad = animator.GetBool("sad");

    // Head and legs get standing values first; the branches below overwrite what they need. Their
    // order is the priority: dance, sad, shot, aim, idle.
    a[HeadBone] = {0, 0, 2 * Wave(t, 1.8f)};
    a[LegLBone] = {0, 0, -10};
    a[LegRBone] = {0, 0, 8};
    if (dance) {
        const float beat = Wave(t, 8.0f);
        // The absolute value gives two hops per beat cycle, while the two max calls below kick one
        // leg on each half.
        target.Lift = {0, std::abs(beat) * 0.12f, 0};
        a[ArmLBone] = {150 + 20 * beat, 0, 0};
        a[ArmRBone] = {-150 + 20 * beat, 0, 0};
        a[ForearmRBone] = {0, 0, -20 * std::abs(beat)};
        a[HeadBone] = {10 * beat, 0, -8};
        a[LegLBone] = {0, 0, -25 * std::max(0.0f, beat)};
        a[LegRBone] = {0, 0, 25 * std::max(0.0f, -beat)};
    } else if (sad) {
        target.Lift = {0, -0.04f, 0};
        a[HeadBone] = {0, 0, 32};
        a[ArmLBone] = {4, 0, -4};
        a[ArmRBone] = {-4, 0, 4};
        a[ForearmRBone] = {0, 0, -5};
    } else if (_shootTimer > 0) {
        // The string hand flies back and opens as the arrow leaves.
        const float f = _shootTimer / ShootTime;
        // f falls from 1 to 0 over the shot. Halfway, at 0.5, the right arm is at 97.5 and the
        // forearm at -95, on the way from 75 and -160 to 120 and -30.
        a[ArmLBone] = {0, 0, -90};
        a[ArmRBone] = {-10, 0, 75 + 45 * (1 - f)};
        a[ForearmRBone] = {0, 0, -160 * f - 30 * (1 - f)};
        a[HeadBone] = {0, 0, -4};
    } else if (aim) {
        a[ArmLBone] = {0, 0, -90};
        a[ArmRBone] = {-12, 0, 78 + 2 * Wave(t, 20.0f)}; // the strain of a full draw
        a[ForearmRBone] = {0, 0, -162};
        a[HeadBone] = {0, 0, -4};
    } else {
        a[ArmLBone] = {0, 0, -28 + 3 * Wave(t, 1.8f)};
        a[ArmRBone] = {-6, 0, 10 + 2 * Wave(t, 1.8f, 1)};
        a[ForearmRBone] = {0, 0, -35};
    }

    const bool showArrow = aim && !dance && !sad && _shootTimer <= 0;
    // The arrow object is switched only on a change, not on every frame.
    if (showArrow != _arrowShown) {
        _arrowShown = showArrow;
        if (NockedArrow)
            NockedArrow->SetActive(showArrow);
    }
}

// Dummy frame: front +z, right +x. The right arm rises outwards by +z, the left by -z; an
// arm swings forwards by -x; the head nods by +x.
void CharacterRig::PoseDummy(engine::Animator& animator, Target& target, bool hostage)
{
    auto& a = target.Angles;
    // A RandomSpeed of zero or less falls back to normal speed, so an unset parameter does not
    // freeze the dummy.
    const float speed = animator.GetFloat("RandomSpeed") > 0 ? animator.GetFloat("RandomSpeed") : 1.0f;
    // RandomFloat shifts the clock by a share of a full turn, so dummies with different values do
    // not sway in step; 0.5 shifts it by pi.
    const float t = _time * speed + animator.GetFloat("RandomFloat") * 2 * Pi;
    // Mirrors the idle poses: with Even set, the wave uses the left arm and leans flip sign.
    const float side = animator.GetBool("Even") ? -1.0f : 1.0f;
    if (animator.ConsumeTrigger("Attack"))
        _attackTimer = AttackTime;
    if (animator.ConsumeTrigger("DoShot"))
        _shootTimer = GunnerShotTime;
    const bool gunner = animator.GetFloat("Gunner") > 0.5f;

    // Breathing under every pose.
    a[SpineBone] = {2 * Wave(t, 1.6f), 0, 0};
    a[ArmLBone] = {0, 0, -6 - 2 * Wave(t, 1.6f)};
    a[ArmRBone] = {0, 0, 6 + 2 * Wave(t, 1.6f)};

    // Walking at about 1.2 units a second is a stride of speed 1.
    const float walkSpeed = std::max(animator.GetFloat("WalkSpeed"), _groundSpeed > 0.15f ? _groundSpeed / 1.2f : 0.0f);
    // An attack outranks every other pose. Branches replace just the bones they name, so the
    // others keep the breathing set above.
    if (_attackTimer > 0) {
        // Rises from 0 to 1 and back: with 0.3 of 0.6 s left, it is sin(pi / 2) = 1 and both arms
        // are at -160.
        const float swing = std::sin((1 - _attackTimer / AttackTime) * Pi);
        a[ArmLBone] = {-160 * swing, 0, 10 * swing};
        a[ArmRBone] = {-160 * swing, 0, -10 * swing};
        a[SpineBone] = {18 * swing, 0, 0};
        a[HeadBone] = {-10 * swing, 0, 0};
    } else if (animator.GetBool("Sad")) {
        a[SpineBone] = {14 + 2 * Wave(t, 0.8f), 0, 0};
        a[HeadBone] = {34, 0, 4 * Wave(t, 0.6f)};
        a[ArmLBone] = {-6, 0, -2};
        a[ArmRBone] = {-6, 0, 2};
        target.Lift = {0, -0.03f, 0};
    } else if (hostage) {
        // Hands tied behind the back, trembling, glancing round for help.
        a[ArmLBone] = {38, 0, 14};
        a[ArmRBone] = {38, 0, -14};
        a[SpineBone] = {8, 0, 1.5f * Wave(t, 26.0f)};
        a[HeadBone] = {14, 28 * Wave(t, 1.1f), 0};
        target.Lift = {0, 0.006f * Wave(t, 31.0f), 0};
    } else if (gunner) {
        // Walk must come first: it also sets the arms, which the crossbow hold then overwrites,
        // leaving its legs and lift in place.
        if (walkSpeed > 0.01f)
            Walk(target, walkSpeed, 0);
        // Both hands on the crossbow, held level at the hip; a sharp look along it while
        // taking aim, then the kick.
        const float kick = _shootTimer > 0 && _shootTimer < GunnerShotTime - GunnerAimTime
                               ? std::sin(_shootTimer / (GunnerShotTime - GunnerAimTime) * Pi) : 0.0f;
        // With no shot running the timer is 0, so neither aim nor kick applies. With 0.15 s left
        // the kick peaks at 1 and the arms reach -78.
        const bool aiming = _shootTimer >= GunnerShotTime - GunnerAimTime;
        a[ArmLBone] = {-64 - 14 * kick, 0, -14};
        a[ArmRBone] = {-64 - 14 * kick, 0, 14};
        a[SpineBone] = {(aiming ? 6.0f : 1.5f * Wave(t, 1.6f)) - 6 * kick, 0, 0};
        a[HeadBone] = {aiming ? 8.0f : 2 * Wave(t, 0.9f), 0, 0};
    } else if (walkSpeed > 0.01f) {
        // walkSpeed is the larger of the parameter and the measured pace: 2.4 units a second gives
        // 2. Ground speeds up to 0.15 are ignored, so slight drifting does not start a walk.
        Walk(target, walkSpeed, 20);
    } else {
        // The remainder of a negative number is negative in C++, so 6 is added before the second
        // remainder: -1 becomes 5. The result lies between 0 and 5, with 0 going to the default.
        switch (((animator.GetInteger("RandomInt") % 6) + 6) % 6) {
        case 1: // scarecrow: arms out, drooping in the wind
            a[ArmLBone] = {0, 0, -82 + 6 * Wave(t, 1.3f)};
            a[ArmRBone] = {0, 0, 82 + 6 * Wave(t, 1.3f, 1)};
            a[HeadBone] = {0, 0, 10 * Wave(t, 0.7f)};
            break;
        case 2: // a slow wave
            a[side > 0 ? ArmRBone : ArmLBone] = {0, 0, side * (145 + 22 * Wave(t, 5.0f))};
            a[HeadBone] = {0, 0, side * 8};
            break;
        case 3: // hands on hips
            a[ArmLBone] = {22, 0, -38};
            a[ArmRBone] = {22, 0, 38};
            a[SpineBone] = {-4 + 2 * Wave(t, 1.6f), 0, side * 3};
            break;
        case 4: // looking round
            a[HeadBone] = {0, 42 * Wave(t, 0.8f), 0};
            break;
        case 5: // bouncing on the spot
            target.Lift = {0, 0.07f * std::abs(Wave(t, 3.0f)), 0};
            a[ArmLBone] = {-18 * Wave(t, 3.0f), 0, -14};
            a[ArmRBone] = {18 * Wave(t, 3.0f), 0, 14};
            break;
        default: // standing easy
            a[HeadBone] = {3 * Wave(t, 0.9f), 0, side * 5};
            break;
        }
    }
}

void CharacterRig::Walk(Target& target, float speed, float armSwing)
{
    auto& a = target.Angles;
    // The clamp holds the rhythm between 2.7 and 18 radians per second, so very slow or fast
    // movement still looks like steps.
    const float stride = Wave(_time, 9.0f * std::clamp(speed, 0.3f, 2.0f));
    a[LegLBone] = {-28 * stride, 0, 0};
    a[LegRBone] = {28 * stride, 0, 0};
    // Each arm swings against the leg on its own side, and an armSwing of 0 holds both still.
    a[ArmLBone] = {armSwing * stride, 0, -8};
    a[ArmRBone] = {-armSwing * stride, 0, 8};
    target.Lift = {0, 0.04f * std::abs(stride), 0};
}

void CharacterRig::PosePrincess(engine::Animator& animator, Target& target)
{
    auto& a = target.Angles;
    const float t = _time;
    a[SpineBone] = {2 * Wave(t, 1.6f), 0, 0};
    // Door wins over the other flags; without it, Untied and then Landed lead from hanging through
    // falling to walking. Each branch assumes the earlier ones have been ruled out.
    if (animator.GetBool("Door")) {
        const float hop = Wave(t, 6.0f);
        target.Lift = {0, 0.12f * std::abs(hop), 0};
        a[ArmLBone] = {0, 0, -150 - 15 * hop};
        a[ArmRBone] = {0, 0, 150 + 15 * hop};
        a[HeadBone] = {-12, 0, 6 * hop};
    } else if (!animator.GetBool("Untied")) {
        // Hanging by her tied wrists: arms up, legs kicking, looking round for help.
        a[ArmLBone] = {0, 0, -168};
        a[ArmRBone] = {0, 0, 168};
        a[LegLBone] = {22 * Wave(t, 4.0f), 0, -4};
        a[LegRBone] = {-22 * Wave(t, 4.0f), 0, 4};
        a[HeadBone] = {-8, 24 * Wave(t, 1.4f), 0};
        a[SpineBone] = {0, 0, 4 * Wave(t, 1.2f)};
    } else if (!animator.GetBool("Landed")) {
        // Falling: arms flailing.
        a[ArmLBone] = {0, 0, -120 + 18 * Wave(t, 14.0f)};
        a[ArmRBone] = {0, 0, 120 + 18 * Wave(t, 14.0f, 1.5f)};
        a[LegLBone] = {0, 0, -16};
        a[LegRBone] = {0, 0, 16};
        a[HeadBone] = {-15, 0, 0};
    } else {
        // The pace is fixed at 1 whatever the ground speed. Walk leaves spine and head alone, so
        // the breathing stays and the head sways at 4.5, half the stride's 9.
        Walk(target, 1.0f, 24);
        a[HeadBone] = {-4, 0, 3 * Wave(t, 4.5f)};
    }
}

void CharacterRig::DrawString(bool drawn)
{
    engine::LineRenderer* string = BowString.Get();
    const engine::Transform* top = BowTop.Get();
    const engine::Transform* bottom = BowBottom.Get();
    // Needs the line and both bow tips; rigs without a bow can leave them unset, and the call does
    // nothing.
    if (!string || !top || !bottom)
        return;
    const engine::Vec3 a = top->Position(), b = bottom->Position();
    const engine::Transform* hand = DrawHand.Get();
    // Without a draw hand, or when not drawn, the middle point sits halfway between the tips and
    // the string is straight.
    const engine::Vec3 middle = drawn && hand ? hand->Position() : (a + b) * 0.5f;
    // The points are world positions, so the line must not apply its own transform to them.
    string->UseWorldSpace = true;
    if (string->PositionCount() != 3)
        string->SetPositionCount(3);
    string->SetPosition(0, a);
    string->SetPosition(1, middle);
    string->SetPosition(2, b);
}

} // namespace Modules::Velmora::Animations
