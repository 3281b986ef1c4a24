#pragma once

#include "ecs/EntityHandle.h"

#include <array>
#include <string_view>
#include <vector>

namespace ecs {
class World;
}

namespace render {

// The overlay's world view: the live world's entities, filtered by component name, each
// opening onto its components and their field values (through the describers registered
// with ecs::SetComponentDescriber). Only does work while the overlay draws it.
class WorldInspectorPanel {
public:
    // Draws into the current ImGui window; a null world reads as "no world".
    void Draw(ecs::World* world);

    // Filter text (case-insensitive part of a component name); with expandMatches every
    // entity shown starts open, so a screenshot shows field values.
    void SetFilter(std::string_view text, bool expandMatches = false);
    std::string_view Filter() const { return _filter.data(); }

    // Entities listed at most; a narrower filter shows the rest.
    static constexpr size_t MaxRows = 400;

private:
    bool Matches(ecs::World& world, ecs::Entity e);
    void DrawEntity(ecs::World& world, ecs::Entity e);

    std::array<char, 64> _filter{};
    bool _expandMatches = false;
    std::vector<ecs::Entity> _shown;
};

} // namespace render
