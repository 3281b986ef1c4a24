#pragma once

#include "ecs/EntityHandle.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "views/IUViewElement.h"
#include "views/ViewElementGroup.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ecs {
class World;
}
namespace engine {
class Blueprint;
class Scene;
} // namespace engine

namespace Modules::ViewHub {

// The registry of view blueprints by ID, and of groups of them. Init must run before the
// first Allocate, View or Group (ViewHubProvider runs it when it builds its group).
class ViewHub : public engine::ConfigAsset {
public:
    // Builds both maps from scratch: the plain list first, then each group (registered under
    // its id, initialised, its items added). IDs are unique across all of them. Throws a
    // ViewHubError at the first bad entry (empty, not a view element, duplicate ID); the
    // entries before it stay registered.
    void Init();

    // Spawns a fresh copy of the view `key` in `scene` onto the entity. Throws
    // ViewLookupError for an unknown key (nothing is spawned).
    void Allocate(std::string_view key, engine::Scene& scene, ecs::Entity entity, ecs::World& world);
    IUViewElement& View(std::string_view key) const;
    ViewElementGroup& Group(std::string_view key) const;

    static void Describe(engine::SchemaBuilder<ViewHub>& s);

private:
    std::vector<std::shared_ptr<const engine::Blueprint>> _viewElements;
    std::vector<std::shared_ptr<ViewElementGroup>> _viewGroups;
    std::map<std::string, std::shared_ptr<IUViewElement>, std::less<>> _views;
    std::map<std::string, std::shared_ptr<ViewElementGroup>, std::less<>> _viewElementGroups;
};

} // namespace Modules::ViewHub
