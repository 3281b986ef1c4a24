#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

namespace Modules::BaseAds {

// Banner switches for authored callbacks (a button's click, a screen's show).
class BannerModeSetter : public engine::ConfigAsset {
public:
    void ShowBanner();
    void HideBanner();

    static void Describe(engine::SchemaBuilder<BannerModeSetter>& s)
    {
        s.Method("ShowBanner", &BannerModeSetter::ShowBanner).Method("HideBanner", &BannerModeSetter::HideBanner);
    }
};

} // namespace Modules::BaseAds
