#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

namespace engine {
class FluidSpawner;
}

namespace Modules::Velmora {

// Makes a fluid pulse: its fill colour's alpha sweeps 0 -> 1 -> 0 in steps of 0.01 a frame.
class AlphaChannelPicker : public engine::Behaviour {
public:
    engine::Ref<engine::FluidSpawner> WSpawner;
    engine::Color color;
    int wise = 1;

    static void Describe(engine::SchemaBuilder<AlphaChannelPicker>& s);

    void OnFrame() override;
};

} // namespace Modules::Velmora
