#pragma once

// Gives the world view a describer for the view components (an entity's scene object).
void RegisterViewDescribers();
