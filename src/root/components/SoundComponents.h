#pragma once

#include <string>

namespace Modules::Velmora {

// A request for a sound, on an entity of its own: any system raises one with
//     world.Get<SoundRequest>(world.NewEntity()) = {"explosion"};
// and the sound system plays it and removes the entity in the same frame. Names are
// those of engine::SoundBank ("explosion", "lava_hiss", "click", ...).
struct SoundRequest {
    std::string Name;
    float Volume = 1;
};

} // namespace Modules::Velmora
