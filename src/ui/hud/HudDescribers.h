#pragma once

namespace Modules::Velmora::UI {

// Gives the world view a describer for the components by which the HUD drawers find their
// panels.
void RegisterHudDescribers();

} // namespace Modules::Velmora::UI
