#pragma once

namespace UICoreECS {

// Gives the world view a describer for the screen framework's components.
void RegisterUiCoreDescribers();

} // namespace UICoreECS
