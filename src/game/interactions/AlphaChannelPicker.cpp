/*
 * Moves the spawner's alpha by wise hundredths per frame and flips the sign at either end: 0.99
 * becomes 1.00, then 0.99 again. The speed follows the frame rate, not elapsed time.
 */
#include "game/interactions/AlphaChannelPicker.h"

#include "engine/fluid/FluidSpawner.h"

namespace Modules::Velmora {

void AlphaChannelPicker::Describe(engine::SchemaBuilder<AlphaChannelPicker>& s)
{
    s.Field("WSpawner", &AlphaChannelPicker::WSpawner).Field("wise", &AlphaChannelPicker::wise);
}

void AlphaChannelPicker::OnFrame()
{
    engine::FluidSpawner* spawner = WSpawner.Get();
    if (!spawner)
        return;
    color = spawner->FillColor;
    color.a += float(wise) * 0.01f;
    if (color.a >= 1 || color.a <= 0)
        wise = -wise;
    spawner->FillColor = color;
}

} // namespace Modules::Velmora
