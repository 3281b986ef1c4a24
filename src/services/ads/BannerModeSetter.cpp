/*
 * Passes banner switches on to whichever ads service the project container holds.
 */
#include "services/ads/BannerModeSetter.h"

#include "gamecore/ProjectContainer.h"
#include "services/ads/IAdsService.h"

namespace Modules::BaseAds {

void BannerModeSetter::ShowBanner()
{
    // The service is looked up on each call, so this asset holds no reference to it, and a call
    // without a bound service does nothing.
    if (auto service = GameCore::ProjectContainer::Lookup<IAdsService>())
        service->SetBanner(true);
}

void BannerModeSetter::HideBanner()
{
    if (auto service = GameCore::ProjectContainer::Lookup<IAdsService>())
        service->SetBanner(false);
}

} // namespace Modules::BaseAds
