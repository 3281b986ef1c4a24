#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "gamecore/AMonoInstaller.h"
#include "gamecore/ASOInstaller.h"
#include "gamecore/IContainer.h"

#include <memory>
#include <vector>

namespace GameCore {

// The container that sits on a scene object: it runs its editor-set installers and registers
// its editor-set components into an inner Container, and forwards every operation to it.
// Authored in a scene or blueprint:
//
//   {"type": "MonoContainer",
//    "_monoInstallers": ["Installers:MonoInstaller"],   behaviours that are AMonoInstallers
//    "_monoComponents": ["Services:AnalyticsManager"],  behaviours that are IComponents
//    "_soInstallers": ["config/ads_installer.json"],    assets that are ASOInstallers
//    "_soComponents": ["config/shop.json"],             assets that are IComponents
//    "_useCustomTopContainer": true, "_topContainer": "Level"}
//
// Whether a listed component is an IComponent is checked when the container installs.
class MonoContainer : public engine::Behaviour, public IContainer {
public:
    using IContainer::Bind;
    using IContainer::Component;
    using IContainer::Inject;
    using IContainer::RegisterInitializable;
    using IContainer::TryGetComponent;

    // "When its scene object is created": installs (unless already installed) and initialises.
    // An error is written to the log as one line naming the object; the game goes on.
    void OnCreated() override { Init(); }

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
    const std::vector<engine::Ref<AMonoInstaller>>& MonoInstallers() const { return _monoInstallers; }
    void SetMonoInstallers(std::vector<engine::Ref<AMonoInstaller>> installers) { _monoInstallers = std::move(installers); }
    const std::vector<engine::Ref<engine::Behaviour>>& MonoComponents() const { return _monoComponents; }
    void SetMonoComponents(std::vector<engine::Ref<engine::Behaviour>> components) { _monoComponents = std::move(components); }
    void SetSoInstallers(std::vector<engine::Ref<ASOInstaller>> installers) { _soInstallers = std::move(installers); }
    void SetSoComponents(std::vector<engine::Ref<engine::ConfigAsset>> components) { _soComponents = std::move(components); }
    bool UseCustomTopContainer() const { return _useCustomTopContainer; }
    void SetUseCustomTopContainer(bool use) { _useCustomTopContainer = use; }
    // The custom parent, used when UseCustomTopContainer is set (always, for a project container).
    void SetCustomTopContainer(MonoContainer* container) { _topContainer = container; }

    // A template, so the project and scene containers get these fields under their own schema.
    template <class Self>
    static void Describe(engine::SchemaBuilder<Self>& s)
    {
        s.Field("_monoInstallers", &MonoContainer::_monoInstallers)
            .Field("_monoComponents", &MonoContainer::_monoComponents)
            .Field("_soInstallers", &MonoContainer::_soInstallers)
            .Field("_soComponents", &MonoContainer::_soComponents)
            .Field("_useCustomTopContainer", &MonoContainer::_useCustomTopContainer)
            .Field("_topContainer", &MonoContainer::_topContainer);
    }

protected:
    // Makes the inner container with its parent; called once per installation.
    virtual std::unique_ptr<IContainer> CreateContainer();

    IContainer* CustomTopContainer() const { return _topContainer.Get(); }

private:
    IContainer& Inner();
    // Binds this container's scene object under engine::SceneObject; installers that run
    // next may replace that binding.
    void BindOwnSceneObject(IContainer& container);

    std::vector<engine::Ref<AMonoInstaller>> _monoInstallers;
    std::vector<engine::Ref<engine::Behaviour>> _monoComponents;
    std::vector<engine::Ref<ASOInstaller>> _soInstallers;
    std::vector<engine::Ref<engine::ConfigAsset>> _soComponents;
    bool _useCustomTopContainer = false;
    engine::Ref<MonoContainer> _topContainer;
    std::unique_ptr<IContainer> _container;
    bool _installed = false;
    bool _installing = false;
};

} // namespace GameCore
