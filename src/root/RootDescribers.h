#pragma once

// Gives the world view a describer for every shared component record of root/components.
void RegisterRootDescribers();
