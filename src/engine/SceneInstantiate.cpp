#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

// Stands in until the blueprint builder exists: makes an empty, named object.
SceneObject& Scene::Instantiate(const Blueprint&, std::optional<Vec3> position, std::optional<Quat> rotation,
                                Transform* parent)
{
    Log::Error("Instantiate: blueprints are not available in this build yet");
    SceneObject& root = CreateObject("Blueprint", parent);
    if (position)
        root.GetTransform().SetPosition(*position);
    if (rotation)
        root.GetTransform().SetRotation(*rotation);
    return root;
}

} // namespace engine
