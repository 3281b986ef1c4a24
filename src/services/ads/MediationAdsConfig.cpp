/*
 * Turns mediation settings and SDK values into the forms other code needs: log text for formats,
 * errors and placements, named schema fields for the config asset, and a banner format chosen from
 * the configured size. Nothing here keeps state; the provider reads the asset and hands the chosen
 * format to the SDK's banner load.
 */
#include "services/ads/MediationAdsConfig.h"

#include <fmt/format.h>

namespace Modules::BaseAds::MediationAdsProvider {

std::string MediationBannerFormat::ToString() const
{
    // Width is left out for full-width formats: a Height of 50 prints as "(full width x 50)".
    return FullWidth ? fmt::format("{} (full width x {})", Description, Height)
                     : fmt::format("{} ({}x{})", Description, Width, Height);
}

std::string MediationError::ToString() const { return fmt::format("code: {}, description: {}", Code, Description); }

std::string MediationPlacement::ToString() const
{
    return fmt::format("placement: {}, reward: {} x{}", Name, RewardName, RewardAmount);
}

void MediationAdsConfig::Describe(engine::SchemaBuilder<MediationAdsConfig>& s)
{
    s.Field("IOSAppKey", &MediationAdsConfig::IOSAppKey)
        .Field("AndroidAppKey", &MediationAdsConfig::AndroidAppKey)
        .Field("BannerSize", &MediationAdsConfig::BannerSize)
        .Field("BannerPosition", &MediationAdsConfig::BannerPosition)
        .Field("ValidateIntegration", &MediationAdsConfig::ValidateIntegration)
        .Field("DebugLogging", &MediationAdsConfig::DebugLogging);
}

MediationBannerFormat MediationAdsConfig::GetBannerSize() const
{
    // Banner has no case of its own and takes the default, so a value outside the enum also gives
    // the standard format.
    switch (BannerSize) {
    case MediationBannerSize::Large: return MediationBannerFormat::Large();
    case MediationBannerSize::Rectangle: return MediationBannerFormat::MediumRectangle();
    case MediationBannerSize::Smart: return MediationBannerFormat::Adaptive();
    default: return MediationBannerFormat::Standard();
    }
}

} // namespace Modules::BaseAds::MediationAdsProvider
