#pragma once

#include "gamecore/MonoContainer.h"

namespace GameCore {

// The container of the bootstrap scene that lives for the whole run. Its parent is always the
// custom top container (none by default: it is the root of the chain).
class ProjectContainer : public MonoContainer {
public:
    ~ProjectContainer() override;

    // The project container that installed last; none once that container is destroyed.
    static ProjectContainer* Instance() { return _instance; }

    // Publishes this container as Instance and keeps it across scene loads, then installs.
    void Install() override;

protected:
    std::unique_ptr<IContainer> CreateContainer() override;
    // Marks the scene object so it survives scene loads; the engine layer overrides it.
    virtual void KeepAcrossSceneLoads() {}

private:
    static inline ProjectContainer* _instance = nullptr;
};

} // namespace GameCore
