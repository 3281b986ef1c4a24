/*
 * Removes a container's entry by comparing addresses, not contents; a container that is not listed
 * leaves the list as it was.
 */
#include "gamecore/RunitmeList.h"

#include "gamecore/IContainer.h"

#include <algorithm>

namespace GameCore::CommonStructures {

void RunitmeList::Remove(const IContainer& container)
{
    auto found = std::find_if(Containers.begin(), Containers.end(),
                              [&](const ContainerHandle& entry) { return entry.Identity() == &container; });
    if (found != Containers.end())
        Containers.erase(found);
}

} // namespace GameCore::CommonStructures
