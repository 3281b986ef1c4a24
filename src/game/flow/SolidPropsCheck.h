#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class PhysicsWorld;
class SceneObject;
} // namespace engine

namespace Modules::LevelSpawner {

// Everything in a level that looks solid stops arrows: the middle of every mesh, in the plane
// of play, lies inside a collider on a layer that arrows hit (`arrowLayers`, the shooting
// config's mask). Objects tagged "Decoration" (and what is under them) are let off, and the
// characters, whose hit areas are their own. The level must be in the scene and its bodies
// in the simulation (one physics step after it was placed). `velmora validate` and the test
// suite both ask this.
class SolidPropsCheck {
public:
    // The path (below the level's root) of every mesh that looks solid but lets arrows through.
    static std::vector<std::string> Find(engine::SceneObject& level, engine::PhysicsWorld& physics, uint32_t arrowLayers);
    // An object's path below the level's root, as Find names it.
    static std::string PathOf(const engine::SceneObject& object);
    // The problem line for one of them.
    static std::string Problem(const std::string& label, const std::string& path);
};

} // namespace Modules::LevelSpawner
