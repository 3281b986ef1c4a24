#pragma once

namespace engine {
class Engine;
class ScriptedInput;
} // namespace engine

namespace app {

// Lets the script's "aim" events be planned by the game: the game world of the engine's
// ECS host and the aiming and shooting tuning of its game module.
void InstallAimPlanner(engine::ScriptedInput& script, engine::Engine& engine);

} // namespace app
