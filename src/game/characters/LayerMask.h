#pragma once

// A set of physics layers as content writes it: a list of layer names from
// config/physics.json (["Level", "Dummy"]) or one integer of layer bits.

#include "engine/content/Schema.h"

#include <cstdint>
#include <string>

namespace Modules::Velmora::Shooting {

struct LayerMask {
    uint32_t Bits = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (Bits >> layer) & 1u; }
};

} // namespace Modules::Velmora::Shooting

namespace engine {

template <>
struct FieldCodec<Modules::Velmora::Shooting::LayerMask> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return "layer mask"; }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx);
    static std::string Render(const Modules::Velmora::Shooting::LayerMask& mask);
};

} // namespace engine
