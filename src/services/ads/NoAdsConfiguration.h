#pragma once

#include "engine/content/ConfigAsset.h"
#include "services/ads/NoAdsMode.h"

namespace Modules::BaseAds {

// {"type": "NoAdsConfiguration", "NoAdsMode": {"Interstitial": "disabled", "Banner": "disabled"}}
class NoAdsConfiguration : public engine::ConfigAsset {
public:
    Modules::BaseAds::NoAdsMode NoAdsMode;

    static void Describe(engine::SchemaBuilder<NoAdsConfiguration>& s)
    {
        s.Field("NoAdsMode", &NoAdsConfiguration::NoAdsMode);
    }
};

} // namespace Modules::BaseAds
