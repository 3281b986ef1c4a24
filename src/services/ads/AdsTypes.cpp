/*
 * Makes the advertising classes known to the type registry by name, behaviours and configurations
 * separately.
 */
#include "services/ads/AdsTypes.h"

#include "engine/content/TypeRegistry.h"
#include "services/ads/BannerModeSetter.h"
#include "services/ads/BaseAdsInstaller.h"
#include "services/ads/FakeAdsProvider.h"
#include "services/ads/HouseAdView.h"
#include "services/ads/MediationAdsConfig.h"
#include "services/ads/MediationAdsProvider.h"
#include "services/ads/NoAdsConfiguration.h"

namespace Modules::BaseAds {

void RegisterAdsTypes(engine::TypeRegistry& registry)
{
    namespace Mediation = Modules::BaseAds::MediationAdsProvider;
    // The strings are written out apart from the class names, so renaming a class leaves its
    // registered name as it was. The alias above keeps the list readable, as MediationAdsProvider
    // names both a namespace and a class inside it.
    registry.Behaviour<BaseAdsInstaller>("BaseAdsInstaller")
        .Behaviour<FakeAdsProvider>("FakeAdsProvider")
        .Behaviour<Mediation::MediationAdsProvider>("MediationAdsProvider")
        .Behaviour<Mediation::HouseAdView>("HouseAdView")
        .Config<NoAdsConfiguration>("NoAdsConfiguration")
        .Config<Mediation::MediationAdsConfig>("MediationAdsConfig")
        .Config<BannerModeSetter>("BannerModeSetter");
}

} // namespace Modules::BaseAds
