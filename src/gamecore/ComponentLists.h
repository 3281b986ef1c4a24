#pragma once

#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace engine {
class Behaviour;
class ConfigAsset;
} // namespace engine

namespace GameCore {

class IContainer;

// Registers the editor-set list of a container or installer: each element in order, taken as
// an IComponent, gets Register(container). Whether an element is one is asked only here, so
// a wrongly authored list fails with a clear error at install time rather than being skipped:
// the first empty (or gone) slot or non-component raises SetupError naming `list` and the
// index, and the elements after it are not registered.
void RegisterComponents(const std::vector<engine::Ref<engine::Behaviour>>& behaviours, IContainer& container,
                        std::string_view list);
void RegisterComponents(const std::vector<engine::Ref<engine::ConfigAsset>>& assets, IContainer& container,
                        std::string_view list);

} // namespace GameCore
