#pragma once

#include "gamecore/ContainerHandle.h"
#include "gamecore/IContainer.h"
#include "gamecore/IInstaller.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace GameCore {

// The plain container. Bindings are kept in first-bind order (a replaced binding keeps its
// place), which is the order Init injects them in. The parent is held as a handle: once it is
// destroyed this container behaves as a root.
class Container : public IContainer {
public:
    Container() = default;
    explicit Container(std::vector<std::shared_ptr<IInstaller>> installers);
    explicit Container(IContainer* parent);

    using IContainer::Bind;
    using IContainer::Component;
    using IContainer::Inject;
    using IContainer::RegisterInitializable;
    using IContainer::TryGetComponent;

    // Runs every installer once, in list order; sets the installed flag (also when it was set).
    void Install() override;
    // Installs first if needed; then, once: injects every binding by its run-time type (an object
    // bound under two keys is injected twice), then runs the initializables in registration order.
    void Init() override;
    Binding Component(TypeId type) override;
    void Bind(Binding component) override;
    void Inject(IInjectable& obj) override;
    void Inject(InjectTarget target) override;
    void RegisterInitializable(std::shared_ptr<IInitializable> initializable) override;
    void SetTopContainer(IContainer* container) override;
    bool TryGetComponent(TypeId type, Binding& out) override;

    bool IsInstalled() const { return _installed; }
    bool IsInitialized() const { return _initialized; }
    IContainer* TopContainer() const { return _topContainer.Get(); }

private:
    const Binding* FindLocal(TypeId type) const;

    std::vector<Binding> _components;
    std::unordered_map<TypeId, std::size_t> _componentIndex;
    std::vector<std::shared_ptr<IInstaller>> _installers;
    std::vector<std::shared_ptr<IInitializable>> _initializables;
    bool _installed = false;
    bool _initialized = false;
    bool _running = false; // inside Install or Init
    ContainerHandle _topContainer;
};

} // namespace GameCore
