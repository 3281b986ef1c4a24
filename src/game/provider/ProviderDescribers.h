#pragma once

// Gives the world view a describer for the game providers' own components.
void RegisterProviderDescribers();
