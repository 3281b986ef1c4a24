#pragma once

namespace engine {
class TypeRegistry;
}

namespace Modules::BaseAds {

// The advertising behaviours and configuration assets, by the names scenes use.
void RegisterAdsTypes(engine::TypeRegistry& registry);

} // namespace Modules::BaseAds
