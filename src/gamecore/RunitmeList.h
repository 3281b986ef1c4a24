#pragma once

#include "engine/content/ConfigAsset.h"
#include "gamecore/ContainerHandle.h"

#include <vector>

namespace GameCore {
class IContainer;
}

namespace GameCore::CommonStructures {

// A configuration asset holding containers gathered at run time. Entries are handles: one
// whose container was destroyed reads as none. Creatable from the editor's asset menu
// (Stuff::MenuConsts::GameCoreMenuPath).
class RunitmeList : public engine::ConfigAsset {
public:
    std::vector<ContainerHandle> Containers;

    void Inject(IContainer& container) { Containers.emplace_back(container); }
    // Removes the first entry for `container`.
    void Remove(const IContainer& container);
};

} // namespace GameCore::CommonStructures
