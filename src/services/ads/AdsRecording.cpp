/*
 * Finds the recorder through the provider's scene and engine, and returns silently when either the
 * engine or the recorder is absent.
 */
#include "services/ads/AdsRecording.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "services/ads/IAdEventRecorder.h"

namespace Modules::BaseAds {

void RecordAdEvent(const engine::Behaviour& provider, std::string_view event)
{
    const engine::Scene& scene = provider.GetSceneObject().GetScene();
    if (!scene.HasEngine())
        return;
    const engine::Engine& eng = scene.GetEngine();
    if (auto* recorder = eng.TryService<IAdEventRecorder>()) {
        // Shifts the count to start at 0: frameCount 1 gives 0, and 0 also gives 0 instead of -1.
        const int frame = eng.GetTime().frameCount > 0 ? int(eng.GetTime().frameCount - 1) : 0; // as scripts count
        recorder->AdEvent(frame, std::string(provider.TypeName()), std::string(event));
    }
}

} // namespace Modules::BaseAds
