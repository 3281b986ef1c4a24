#include "bridges/SharedMaterial.h"

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

namespace Modules::Velmora {

void PutMaterial(engine::Renderer& renderer, const MaterialRef& material)
{
    const engine::Material* wanted = material.Get();
    if (!wanted || renderer.GetMaterial() == wanted)
        return;
    auto* eng = engine::Engine::Current();
    auto* content = eng ? eng->TryService<engine::Content>() : nullptr;
    if (content && !wanted->Key().empty())
        if (auto shared = content->Load<engine::Material>(wanted->Key()))
            renderer.SetMaterial(std::move(shared));
}

} // namespace Modules::Velmora
