#pragma once

#include "gamecore/AMonoInstaller.h"
#include "gamecore/ASOInstaller.h"
#include "gamecore/ComponentSlot.h"
#include "gamecore/ContainerHandle.h"
#include "gamecore/IContainer.h"

#include <memory>
#include <vector>

namespace GameCore {

// The container that sits on a scene object: it runs its editor-set installers and registers
// its editor-set components into an inner Container, and forwards every operation to it.
//
// The engine layer attaches it by making this class a scene behaviour: its created callback
// calls OnCreated(), BindOwnSceneObject binds the behaviour's scene object, and the authored
// lists below become behaviour fields. Until then it is a plain class with no engine
// dependency; listed objects are non-owning references kept alive by the scene or the assets.
class MonoContainer : public IContainer {
public:
    MonoContainer() = default;
    ~MonoContainer() override = default;

    using IContainer::Bind;
    using IContainer::Component;
    using IContainer::Inject;
    using IContainer::RegisterInitializable;
    using IContainer::TryGetComponent;

    // "When its scene object is created": installs (unless already installed) and initialises.
    virtual void OnCreated() { Init(); }

    // Once: creates the inner container, binds the own scene object, runs the scene-behaviour
    // installers, then the asset installers, registers the listed scene behaviours, then the
    // listed assets, installs the inner container and sets the installed flag. An error leaves
    // the flag clear; elements after the failing one are not used.
    void Install() override;
    void Init() final;

    Binding Component(TypeId type) final;
    void Bind(Binding component) final;
    void Inject(IInjectable& obj) final;
    void Inject(InjectTarget target) final;
    void RegisterInitializable(std::shared_ptr<IInitializable> initializable) final;
    void SetTopContainer(IContainer* container) final;
    bool TryGetComponent(TypeId type, Binding& out) final;

    bool IsInstalled() const { return _installed; }

    // Editor-set fields.
    const std::vector<AMonoInstaller*>& MonoInstallers() const { return _monoInstallers; }
    void SetMonoInstallers(std::vector<AMonoInstaller*> installers) { _monoInstallers = std::move(installers); }
    const std::vector<ComponentSlot>& MonoComponents() const { return _monoComponents; }
    void SetMonoComponents(std::vector<ComponentSlot> components) { _monoComponents = std::move(components); }
    void SetSoInstallers(std::vector<ASOInstaller*> installers) { _soInstallers = std::move(installers); }
    void SetSoComponents(std::vector<ComponentSlot> components) { _soComponents = std::move(components); }
    bool UseCustomTopContainer() const { return _useCustomTopContainer; }
    void SetUseCustomTopContainer(bool use) { _useCustomTopContainer = use; }
    // The custom parent, used when UseCustomTopContainer is set (always, for a project container).
    void SetCustomTopContainer(MonoContainer* container) { _topContainer = ContainerHandle(container); }

protected:
    // Makes the inner container with its parent; called once per installation.
    virtual std::unique_ptr<IContainer> CreateContainer();
    // Binds this container's own scene object into the inner container; the engine layer
    // overrides it. Installers that run next may replace that binding.
    virtual void BindOwnSceneObject(IContainer& container) {}

    IContainer* CustomTopContainer() const { return _topContainer.Get(); }

private:
    IContainer& Inner();

    std::vector<AMonoInstaller*> _monoInstallers;
    std::vector<ComponentSlot> _monoComponents;
    std::vector<ASOInstaller*> _soInstallers;
    std::vector<ComponentSlot> _soComponents;
    bool _useCustomTopContainer = false;
    ContainerHandle _topContainer;
    std::unique_ptr<IContainer> _container;
    bool _installed = false;
    bool _installing = false;
};

} // namespace GameCore
