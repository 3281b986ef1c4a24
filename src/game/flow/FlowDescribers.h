#pragma once

// Gives the world view a describer for the level spawner's components.
void RegisterFlowDescribers();
