/*
 * Init turns the two configured lists into two maps keyed by ID, and Allocate, View and Group are
 * then lookups in those maps. Views that come from a group share one map with the plain ones, so
 * callers need not know where a view was listed. AddUnique and Find turn a repeated or unknown ID
 * into an exception.
 */
#include "views/ViewHub.h"

#include "engine/content/Blueprint.h"
#include "views/ViewBlueprint.h"
#include "views/ViewHubError.h"

#include <fmt/format.h>

namespace Modules::ViewHub {
namespace {

template <class Map, class Value>
void AddUnique(Map& map, const std::string& key, Value value, std::string_view what)
{
    // When the key is taken, emplace leaves the earlier entry in place, so the first registration
    // survives the throw.
    if (!map.emplace(key, std::move(value)).second)
        throw DuplicateViewError(fmt::format("duplicate {} ID \"{}\"", what, key));
}

template <class Map>
auto& Find(const Map& map, std::string_view key, std::string_view what)
{
    auto it = map.find(key);
    if (it == map.end())
        throw ViewLookupError(fmt::format("no {} with ID \"{}\"", what, key));
    // A const map still yields mutable pointees, which lets the const lookups return non-const
    // references.
    return *it->second;
}

} // namespace

void ViewHub::Describe(engine::SchemaBuilder<ViewHub>& s)
{
    s.Field("_viewElements", &ViewHub::_viewElements).Field("_viewGroups", &ViewHub::_viewGroups);
}

void ViewHub::Init()
{
    _views.clear();
    _viewElementGroups.clear();
    for (size_t i = 0; i < _viewElements.size(); ++i) {
        if (!_viewElements[i])
            throw ViewTypeError(fmt::format("_viewElements[{}] is empty", i));
        auto view = std::make_shared<ViewBlueprint>(_viewElements[i]);
        AddUnique(_views, view->ID(), view, "view");
    }
    for (size_t i = 0; i < _viewGroups.size(); ++i) {
        const auto& group = _viewGroups[i];
        if (!group)
            throw ViewTypeError(fmt::format("_viewGroups[{}] is empty", i));
        AddUnique(_viewElementGroups, group->id, group, "group");
        // Has to precede the loop below, which reads the Items it builds.
        group->Init();
        for (const auto& item : group->Items)
            AddUnique(_views, item->ID(), item, "view");
    }
}

void ViewHub::Allocate(std::string_view key, engine::Scene& scene, ecs::Entity entity, ecs::World& world)
{
    View(key).Allocate(scene, entity, world);
}

IUViewElement& ViewHub::View(std::string_view key) const { return Find(_views, key, "view"); }

ViewElementGroup& ViewHub::Group(std::string_view key) const { return Find(_viewElementGroups, key, "view group"); }

} // namespace Modules::ViewHub
