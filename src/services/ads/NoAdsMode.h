#pragma once

#include "engine/content/Schema.h"

namespace Modules::BaseAds {

// `disabled`: this kind of advertisement is switched off while the no-ads flag is set.
enum class NoAdsBehaviour { enabled = 0, disabled = 1 };

inline engine::EnumNames<NoAdsBehaviour> DescribeEnum(NoAdsBehaviour)
{
    return {{NoAdsBehaviour::enabled, "enabled"}, {NoAdsBehaviour::disabled, "disabled"}};
}

// What the no-ads flag switches off, per kind of advertisement.
struct NoAdsMode {
    NoAdsBehaviour Interstitial = NoAdsBehaviour::enabled;
    NoAdsBehaviour Rewarded = NoAdsBehaviour::enabled;
    NoAdsBehaviour Banner = NoAdsBehaviour::enabled;

    NoAdsMode() = default;
    NoAdsMode(NoAdsBehaviour interstitial, NoAdsBehaviour rewarded, NoAdsBehaviour banner)
        : Interstitial(interstitial), Rewarded(rewarded), Banner(banner)
    {
    }

    static void Describe(engine::SchemaBuilder<NoAdsMode>& s)
    {
        s.Field("Interstitial", &NoAdsMode::Interstitial)
            .Field("Rewarded", &NoAdsMode::Rewarded)
            .Field("Banner", &NoAdsMode::Banner);
    }
};

} // namespace Modules::BaseAds
