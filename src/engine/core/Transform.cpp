/*
 * Keeps each node's local pose and derives its world pose on demand. Setters store local values
 * and take a new stamp; readers compare the newest stamp along the parent chain with the version
 * their cached matrix, inverse or rotation was built from, and rebuild only on a difference.
 * World-space setters first convert into the parent's space, so the local values remain the sole
 * source. Reparenting updates the child lists and parent pointer together, then tells the scene.
 */
#include "engine/core/Transform.h"

#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// One thread drives every scene, so a plain counter serves all transforms.
uint64_t g_stampCounter = 0;

// Divides per axis, but returns the numerator where the divisor is almost zero: 6 by 2 gives 3, 6
// by 0 gives 6. A flattened parent therefore puts no infinity into a child's local scale.
Vec3 SafeDivide(const Vec3& a, const Vec3& b)
{
    auto d = [](float x, float y) { return std::abs(y) > 1e-8f ? x / y : x; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

} // namespace

// The first stamp is 1, so no version is ever 0: caches that start at version 0 read as stale, and
// 0 can mean that no step start is set.
Transform::Transform(SceneObject& owner) : _owner(&owner), _stamp(++g_stampCounter) {}

void Transform::MarkDirty() { _stamp = ++g_stampCounter; }

uint64_t Transform::Version() const
{
    uint64_t v = _stamp;
    for (const Transform* p = _parent; p; p = p->_parent)
        v = std::max(v, p->_stamp);
    return v;
}

// Leaves the transform a root with its local values untouched. The scene is not told here;
// SetParent does that once the new parent is in place.
void Transform::Detach()
{
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
        // Losing the ancestors' stamps could lower the version, say from 9 to 4; a new stamp keeps
        // it rising.
        MarkDirty();
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    if (parent == _parent)
        return;
    // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would
    // make every walk up the parents endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Errorf("'{}' cannot become a child of its own descendant '{}'", _owner->Name(), parent->_owner->Name());
        return;
    }
    if (parent && &parent->_owner->GetScene() != &_owner->GetScene()) {
        Log::Errorf("'{}' cannot be parented to '{}' of another scene", _owner->Name(), parent->_owner->Name());
        return;
    }
    // Read before Detach, while the old parent chain still defines the world pose.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    Detach();
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    if (keepWorld) {
        Quat parentRot = ParentRotation();
        _localRotation = glm::normalize(glm::inverse(parentRot) * worldRot);
        _localScale = parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale;
        _localPosition = parent ? Vec3(parent->WorldToLocal() * Vec4(worldPos, 1)) : worldPos;
    }
    // Needed even when the local values stay the same: a root stamped 5 moved under a parent
    // stamped 3 would still have version 5, and its old matrix would pass as current.
    MarkDirty();
    _owner->GetScene().OnParentChanged(*_owner);
}

int Transform::SiblingIndex() const
{
    if (_parent) {
        auto& s = _parent->_children;
        return int(std::find(s.begin(), s.end(), this) - s.begin());
    }
    return _owner->GetScene().RootIndex(*_owner);
}

void Transform::SetSiblingIndex(int index)
{
    if (!_parent)
        return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The size is taken after the removal, so the upper limit means last place: with four
    // children, index 9 becomes 3 and appends.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    // Order does not affect the pose, so no stamp is taken; only caches of the hierarchy's shape
    // need to notice.
    ++_owner->GetScene()._hierarchyVersion;
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" reads like "a/b", and an empty path returns this
        // transform.
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        // Only the first child with a matching name is followed; there is no return to a later
        // namesake if the rest of the path fails.
        for (Transform* child : current->_children)
            if (child->_owner->Name() == part) {
                next = child;
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::SetLocalPosition(const Vec3& p)
{
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& r)
{
    _localRotation = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s)
{
    _localScale = s;
    MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

const Mat4& Transform::LocalToWorld() const
{
    uint64_t v = Version();
    if (v != _cachedVersion) {
        // Scale applies first, then rotation, then translation. With local position (1,0,0) under
        // an unrotated parent at (5,0,0) scaled by 2, the world position is (7,0,0).
        Mat4 local = glm::translate(Mat4(1), _localPosition) * glm::mat4_cast(_localRotation) * glm::scale(Mat4(1), _localScale);
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _cachedVersion = v;
    }
    return _localToWorld;
}

Mat4 Transform::WorldToLocal() const
{
    // Kept with the matrix it inverts: placing children and reading points back is frequent.
    const Mat4& toWorld = LocalToWorld();
    if (_inverseVersion != _cachedVersion) {
        _worldToLocal = glm::inverse(toWorld);
        _inverseVersion = _cachedVersion;
    }
    return _worldToLocal;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& p)
{
    _localPosition = _parent ? Vec3(_parent->WorldToLocal() * Vec4(p, 1)) : p;
    MarkDirty();
}

Quat Transform::ParentRotation() const { return _parent ? _parent->Rotation() : Quat(1, 0, 0, 0); }

Quat Transform::Rotation() const
{
    const uint64_t v = Version();
    if (v != _rotationVersion) {
        Quat r = _localRotation;
        // Each ancestor multiplies from the left, up to the root. Using the stored rotations
        // instead of the matrix keeps scale out of the result.
        for (const Transform* p = _parent; p; p = p->_parent)
            r = p->_localRotation * r;
        _rotation = r;
        _rotationVersion = v;
    }
    return _rotation;
}

void Transform::SetRotation(const Quat& r)
{
    // World rotation is parent times local, so the parent's inverse goes on the left: 90 degrees
    // under a parent at 30 about the same axis stores 60.
    _localRotation = glm::normalize(glm::inverse(ParentRotation()) * r);
    MarkDirty();
}

Vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }

Vec3 Transform::LossyScale() const
{
    // Exact without skew; an approximation under rotated non-uniform parents.
    const Mat4& m = LocalToWorld();
    Quat inv = glm::inverse(Rotation());
    // Removing the rotation from the matrix leaves the scale on the diagonal; any skew lands off
    // the diagonal and is dropped.
    glm::mat3 unrotated = glm::mat3_cast(inv) * glm::mat3(m);
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r)
{
    SetRotation(r);
    SetPosition(p);
}

Vec3 Transform::Forward() const { return Rotation() * engine::Forward; }
Vec3 Transform::Up() const { return Rotation() * engine::Up; }
Vec3 Transform::Right() const { return Rotation() * engine::Right; }

void Transform::SetForward(const Vec3& direction) { SetRotation(LookRotation(direction, engine::Up)); }

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up)
{
    Vec3 d = worldPoint - Position();
    // A point at the transform's own position gives no direction, so the rotation stays as it is.
    if (glm::length(d) > 1e-6f)
        SetRotation(LookRotation(d, up));
}

void Transform::Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace)
{
    Quat q = FromEuler(eulerDegrees);
    // Multiplying from the left turns about the world axes, from the right about the transform's
    // own axes.
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(_localRotation * q);
}

void Transform::SetStepStart(const Vec3& position, const Quat& rotation)
{
    _stepStartPosition = position;
    _stepStartRotation = rotation;
    // Records the version as it is now, so the pose after the step must be stored before this
    // call; a later setter would void the record.
    _stepVersion = Version();
}

Mat4 Transform::DrawMatrix(float blend) const
{
    const Transform* moved = this;
    while (moved && !moved->HasStepStart())
        moved = moved->_parent;
    if (!moved)
        return LocalToWorld();
    // The nearest moved body carries this transform along: undo its pose now, apply the
    // blended one (scale and the rest of the chain stay as they are).
    const Vec3 position = moved->Position();
    const Quat rotation = moved->Rotation();
    const float t = std::clamp(blend, 0.0f, 1.0f);
    const Vec3 drawnPosition = glm::mix(moved->_stepStartPosition, position, t);
    const Quat drawnRotation = glm::slerp(moved->_stepStartRotation, rotation, t);
    // The conjugate serves as the inverse because stored rotations are unit length. Example
    // without rotation: a body stepped from x 8 to 10 is drawn at 8.5 for blend 0.25, and its
    // child at 11 goes to 1 by the undo, then to 9.5.
    const Mat4 undo = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Mat4(1), -position);
    const Mat4 drawn = glm::translate(Mat4(1), drawnPosition) * glm::mat4_cast(drawnRotation);
    return drawn * undo * LocalToWorld();
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1)); }
// Directions are only rotated: unlike points, they ignore position and scale and keep their
// length.
Vec3 Transform::TransformDirection(const Vec3& d) const { return Rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

} // namespace engine
