/*
 * Forwards an advertising event to the run's recorder, stamped with the current frame and the
 * provider's type name.
 */
#include "services/ads/AdsRecording.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "root/RunRecorder.h"

namespace Modules::BaseAds {

void RecordAdEvent(const engine::Behaviour& provider, std::string_view event)
{
    const engine::Scene& scene = provider.GetSceneObject().GetScene();
    // The engine is requested after this check, so a provider in a scene without one is skipped
    // quietly.
    if (!scene.HasEngine())
        return;
    const engine::Engine& eng = scene.GetEngine();
    if (auto* recorder = RunRecorder::Active(eng))
        recorder->AdEvent(RunRecorder::Frame(eng), std::string(provider.TypeName()), std::string(event));
}

} // namespace Modules::BaseAds
