#include "services/ads/AdsRecording.h"

#include "engine/core/Engine.h"
#include "root/RunRecorder.h"

#include <algorithm>

namespace Modules::BaseAds {

void RecordAdEvent(std::string_view provider, std::string_view event)
{
    auto* eng = engine::Engine::Current();
    if (auto* recorder = eng ? eng->TryService<RunRecorder>() : nullptr)
        recorder->AdEvent(std::max(0, int(eng->GetTime().frameCount) - 1), std::string(provider), std::string(event));
}

} // namespace Modules::BaseAds
