#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"

#include <array>

namespace Modules::Velmora::Animations {

// Which set of poses a rig plays. Hostage is also chosen by the animator bool "isHostage".
enum class RigStyle { Archer, Dummy, Hostage, Princess };

inline engine::EnumNames<RigStyle> DescribeEnum(RigStyle)
{
    return {{RigStyle::Archer, "Archer"}, {RigStyle::Dummy, "Dummy"}, {RigStyle::Hostage, "Hostage"},
            {RigStyle::Princess, "Princess"}};
}

// Poses a figure built of primitive parts from its animator's parameters, so characters look
// alive without authored clips: the archer's aim, shot, dance and sulk; a dummy's idle
// variations ("RandomInt", "RandomFloat", "RandomSpeed", "Even"), walk ("WalkSpeed", or
// whenever something carries it along the ground, such as a path animation), sulk
// ("Sad") and attack ("Attack"); a hostage's tied, nervous stance; the princess hanging
// tied, falling ("Untied" without "Landed"), walking ("Landed") and cheering at the door
// ("Door"). Each bone's pose is its authored rest rotation turned by an offset that eases
// towards the pose of the moment. The rig registers itself as its animator's poser, so it
// stops with the animator when the ragdoll takes over.
//
// Bone frames. Dummy, hostage and princess: the figure faces +z, its right is +x, limbs hang
// along -y (ArmL/LegL on the figure's left, -x). Archer: the bones sit below a body turned so
// that the aiming spine bends about z; the figure faces -x and its right is +z there. The
// archer's spine belongs to the aiming systems and is never written here.
class CharacterRig : public engine::Behaviour, public engine::IAnimatorPoser {
public:
    RigStyle Style = RigStyle::Dummy;
    AnimatorRef Animator; // empty: the animator on this object
    TransformRef Body;    // whole-figure pivot: bobs and hops
    TransformRef Spine;
    TransformRef Head;
    TransformRef ArmL, ArmR;
    TransformRef ForearmL, ForearmR;
    TransformRef LegL, LegR;
    // Archer: the string is drawn from BowTop through DrawHand (while drawn) to BowBottom,
    // and the nocked arrow shows while aiming.
    LineRendererRef BowString;
    TransformRef BowTop, BowBottom, DrawHand;
    SceneObjectRef NockedArrow;
    // Archer: the aiming spine, read only; the head takes back half of its turn so the
    // archer looks along the arrow without craning.
    TransformRef AimPivot;

    static void Describe(engine::SchemaBuilder<CharacterRig>& s);

    void OnCreated() override;
    void OnEnabled() override;
    void Pose(engine::Animator& animator, float dt) override;

    // Seconds of pose time so far (advances with the animator's speed).
    float PoseTime() const { return _time; }

private:
    enum Bone { BodyBone, SpineBone, HeadBone, ArmLBone, ArmRBone, ForearmLBone, ForearmRBone, LegLBone, LegRBone, BoneCount };
    struct Joint {
        engine::Quat Rest{1, 0, 0, 0};
        engine::Vec3 RestPosition{0};
        engine::Vec3 Angles{0}; // current offset, Euler degrees in the bone's frame
    };
    struct Target {
        std::array<engine::Vec3, BoneCount> Angles{};
        engine::Vec3 Lift{0}; // offset of the body pivot, in its parent's frame
    };

    const TransformRef& BoneRef(int bone) const;
    void PoseArcher(engine::Animator& animator, Target& target);
    void PoseDummy(engine::Animator& animator, Target& target, bool hostage);
    void PosePrincess(engine::Animator& animator, Target& target);
    void Walk(Target& target, float speed, float armSwing);
    void DrawString(bool drawn);

    std::array<Joint, BoneCount> _joints{};
    engine::Vec3 _lift{0};
    engine::Vec3 _lastPosition{0};
    float _groundSpeed = 0; // how fast the figure is carried along the ground, eased
    float _time = 0;
    float _shootTimer = 0;
    float _attackTimer = 0;
    bool _arrowShown = false;
};

} // namespace Modules::Velmora::Animations
