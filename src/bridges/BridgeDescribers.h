#pragma once

// Gives the world view a describer for the bridges' components: pointer signals, physics
// and visibility events, positions and timers.
void RegisterBridgeDescribers();
