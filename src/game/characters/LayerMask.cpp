/*
 * Turns a layer mask from content into bits and renders the bits back as text. An integer is taken
 * as the raw bits, while a list is looked up name by name and ORed together, so order and repeats
 * do not matter.
 */
#include "game/characters/LayerMask.h"

#include "engine/content/JsonRead.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace engine {

using Modules::Velmora::Shooting::LayerMask;

FieldValuePtr FieldCodec<LayerMask>::Parse(const Json& json, ParseContext& ctx)
{
    LayerMask mask;
    if (json.is_number_integer()) {
        int64_t bits = 0;
        if (!codec::ReadInteger(json, ctx, 0, 0xFFFFFFFFll, bits))
            return nullptr;
        mask.Bits = uint32_t(bits);
        return codec::Box(mask);
    }
    if (!json.is_array()) {
        ctx.Error(fmt::format("expected a list of layer names, got {}", codec::Shown(json)));
        return nullptr;
    }
    // A bad entry is skipped and the rest are still read. Layers 3 and 5 give 0x28; an empty list
    // gives 0.
    for (size_t i = 0; i < json.size(); ++i) {
        auto at = ctx.At(i);
        std::string name;
        if (!codec::ReadString(json[i], ctx, name))
            continue;
        if (auto layer = ctx.LayerIndex(name))
            mask.Bits |= 1u << *layer;
        else
            ctx.Error(fmt::format("unknown layer \"{}\" (config/physics.json names the layers)", name));
    }
    return codec::Box(mask);
}

std::string FieldCodec<LayerMask>::Render(const LayerMask& mask) { return fmt::format("0x{:08x}", mask.Bits); }

} // namespace engine
