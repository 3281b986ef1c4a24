#pragma once

#include "engine/core/Ref.h"
#include "gamecore/MonoContainer.h"

namespace GameCore {

// The container of the bootstrap scene that lives for the whole run. Its parent is always the
// custom top container (none by default: it is the root of the chain).
class ProjectContainer : public MonoContainer {
public:
    // The project container that installed last; none once that container is gone.
    static ProjectContainer* Instance() { return _instance.Get(); }

    // The service bound under T in the current project container. None when the run has no
    // project container (a scene started on its own, a test). A project container without T
    // is a wiring mistake (engine/platform/WiringFault.h): debug builds stop, release logs it
    // once and answers none.
    template <class T>
    static std::shared_ptr<T> Lookup()
    {
        Binding found = LookupBinding(TypeOf<T>());
        return found.IsNone() ? nullptr : found.template As<T>();
    }

    // Publishes this container as Instance and keeps it across scene loads, then installs.
    void Install() override;

protected:
    std::unique_ptr<IContainer> CreateContainer() override;

private:
    static Binding LookupBinding(TypeId type);
    // Marks its scene object (so its whole hierarchy) to survive scene loads.
    void KeepAcrossSceneLoads();

    static inline engine::Ref<ProjectContainer> _instance;
};

} // namespace GameCore
