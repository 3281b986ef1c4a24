#include "engine/content/Blueprint.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Scene::Instantiate lives with the blueprint builder: the scene itself knows nothing of
// blueprints. The root is placed before FinishBuild, so created/enabled callbacks already
// see where the new hierarchy stands.
SceneObject& Scene::Instantiate(const Blueprint& blueprint, std::optional<Vec3> position, std::optional<Quat> rotation,
                                Transform* parent)
{
    SceneObject& root = BuildFromBlueprint(*this, blueprint, parent);
    if (position)
        root.GetTransform().SetPosition(*position);
    if (rotation)
        root.GetTransform().SetRotation(*rotation);
    FinishBuild(root);
    return root;
}

} // namespace engine
