/*
 * Declares the ad-mediation settings asset and the name tables that let its two banner enums be
 * written as words. Describe ties the fields to their data names, and GetBannerSize turns the size
 * setting into the format that the SDK takes.
 */
#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "services/ads/IMediationSdk.h"

#include <string>

namespace Modules::BaseAds::MediationAdsProvider {

enum class MediationBannerSize { Banner = 0, Large = 1, Rectangle = 2, Smart = 3 };

// The unnamed parameter only selects the overload by enum type; its value is not read. A new size
// needs a row here and a case in GetBannerSize.
inline engine::EnumNames<MediationBannerSize> DescribeEnum(MediationBannerSize)
{
    return {{MediationBannerSize::Banner, "Banner"},
            {MediationBannerSize::Large, "Large"},
            {MediationBannerSize::Rectangle, "Rectangle"},
            {MediationBannerSize::Smart, "Smart"}};
}

inline engine::EnumNames<MediationBannerPosition> DescribeEnum(MediationBannerPosition)
{
    return {{MediationBannerPosition::Top, "Top"}, {MediationBannerPosition::Bottom, "Bottom"}};
}

// The mediation adapter's settings. The application keys are settings of the product, never
// part of the program.
class MediationAdsConfig : public engine::ConfigAsset {
public:
    std::string IOSAppKey;
    std::string AndroidAppKey;
    MediationBannerSize BannerSize = MediationBannerSize::Banner;
    MediationBannerPosition BannerPosition = MediationBannerPosition::Bottom;
    // Read once, right after the SDK's Init, while DebugLogging is read again for each message.
    bool ValidateIntegration = false;
    bool DebugLogging = false;

    MediationBannerFormat GetBannerSize() const;

    static void Describe(engine::SchemaBuilder<MediationAdsConfig>& s);
};

} // namespace Modules::BaseAds::MediationAdsProvider
