/*
 * Replaces a renderer's material with the shared instance that the content service loads for the
 * wanted material's key.
 */
#include "bridges/SharedMaterial.h"

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

namespace Modules::Velmora {

void PutMaterial(engine::Renderer& renderer, const MaterialRef& material)
{
    const engine::Material* wanted = material.Get();
    // The pointer comparison saves a load when the material is already in place.
    if (!wanted || renderer.GetMaterial() == wanted)
        return;
    engine::Scene& scene = renderer.GetSceneObject().GetScene();
    // Without an engine or a content service the renderer keeps its material.
    auto* content = scene.HasEngine() ? scene.GetEngine().TryService<engine::Content>() : nullptr;
    if (content && !wanted->Key().empty())
        if (auto shared = content->Load<engine::Material>(wanted->Key()))
            renderer.SetMaterial(std::move(shared));
}

} // namespace Modules::Velmora
