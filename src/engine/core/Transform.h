#pragma once

#include "engine/math/Math.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object within the hierarchy. Owned by its
// scene object and dies with it.
class Transform : public Object {
public:
    using ChildList = std::vector<Transform*, BlockAllocator<Transform*>>;

    explicit Transform(SceneObject& owner);

    SceneObject& GetSceneObject() const { return *_owner; }

    Transform* Parent() const { return _parent; }
    // keepWorld: keep the world position/rotation/scale (recomputing the local ones).
    void SetParent(Transform* parent, bool keepWorld = true);
    const ChildList& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Transform* Child(size_t index) const { return _children.at(index); }
    int SiblingIndex() const;
    // Moves this transform within its parent's children (clamped); roots keep their place.
    void SetSiblingIndex(int index);
    // Path of child names separated by '/', relative to this transform; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& r);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& r);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& r);

    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const;
    // Turns the transform so that its forward points along `direction`.
    void SetForward(const Vec3& direction);
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));
    void Translate(const Vec3& worldOffset);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;

    // Where a drawing shows this transform. The physics steps at a fixed rate and frames
    // fall between its steps, so a body it moved is drawn `blend` (Time::physicsBlend) of
    // the way from its pose before the last step to its pose after it; whatever hangs under
    // such a body goes along. Anything else is drawn where it is (LocalToWorld). Only
    // drawings read these: rays, triggers and the game see the simulation's pose.
    Mat4 DrawMatrix(float blend) const;
    Vec3 DrawPosition(float blend) const { return Vec3(DrawMatrix(blend)[3]); }
    // Set by the physics after a step that moved the body: its pose before the step. It
    // holds only while the transform stays as the step left it, so a body placed or
    // created since is drawn where it is, never smeared from where it was.
    void SetStepStart(const Vec3& position, const Quat& rotation);
    void ClearStepStart() { _stepVersion = 0; }
    bool HasStepStart() const { return _stepVersion != 0 && _stepVersion == Version(); }

    // Increases on every change of this transform or of an ancestor; lets physics and
    // renderers notice moves without callbacks.
    uint64_t Version() const;

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void Detach();
    Quat ParentRotation() const;

    SceneObject* _owner;
    Transform* _parent = nullptr;
    ChildList _children;
    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    // Stamps come from one increasing counter; a transform's version is the newest stamp
    // on its chain of ancestors, so a change costs O(1) and readers see it in O(depth).
    uint64_t _stamp = 0;
    mutable uint64_t _cachedVersion = 0;
    mutable Mat4 _localToWorld{1};
    mutable uint64_t _inverseVersion = 0;
    mutable Mat4 _worldToLocal{1};
    // The world rotation, kept like the matrix: bodies, colliders and the UI read it (and the
    // lossy scale made from it) far more often than it changes.
    mutable uint64_t _rotationVersion = 0;
    mutable Quat _rotation{1, 0, 0, 0};
    Vec3 _stepStartPosition{0};
    Quat _stepStartRotation{1, 0, 0, 0};
    uint64_t _stepVersion = 0; // the version the step left; 0: none
};

} // namespace engine
