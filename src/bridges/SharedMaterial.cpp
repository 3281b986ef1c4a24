#include "bridges/SharedMaterial.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Renderer.h"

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
