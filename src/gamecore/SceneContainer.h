#pragma once

#include "engine/core/Ref.h"
#include "gamecore/MonoContainer.h"

namespace GameCore {

// The container of one loaded scene; its default parent is the project container.
class SceneContainer : public MonoContainer {
public:
    // The scene container that installed last; none once that container is gone.
    static SceneContainer* Instance() { return _instance.Get(); }

    // Publishes this container as Instance, then installs.
    void Install() override;

protected:
    std::unique_ptr<IContainer> CreateContainer() override;

private:
    static inline engine::Ref<SceneContainer> _instance;
};

} // namespace GameCore
