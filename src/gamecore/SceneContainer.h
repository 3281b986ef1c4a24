#pragma once

#include "gamecore/MonoContainer.h"

namespace GameCore {

// The container of one loaded scene; its default parent is the project container.
class SceneContainer : public MonoContainer {
public:
    ~SceneContainer() override;

    // The scene container that installed last; none once that container is destroyed.
    static SceneContainer* Instance() { return _instance; }

    // Publishes this container as Instance, then installs.
    void Install() override;

protected:
    std::unique_ptr<IContainer> CreateContainer() override;

private:
    static inline SceneContainer* _instance = nullptr;
};

} // namespace GameCore
