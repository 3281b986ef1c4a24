/*
 * Builds an inner Container from editor-set lists and passes container operations on to it. Init
 * installs first if needed, then initialises the inner container. Install picks the parent, fills
 * the bindings and marks success last, so a failed attempt can be repeated from the start.
 * Operations other than Install and Init need the inner container to exist already.
 */
#include "gamecore/MonoContainer.h"

#include "gamecore/ComponentLists.h"
#include "gamecore/Container.h"
#include "gamecore/ReentryGuard.h"
#include "gamecore/ProjectContainer.h"
#include "gamecore/SceneContainer.h"
#include "gamecore/SetupError.h"

#include <fmt/format.h>

namespace GameCore {

namespace {
template <class Installer>
void RunInstallers(const std::vector<engine::Ref<Installer>>& installers, IContainer& container, const char* list)
{
    for (std::size_t i = 0; i < installers.size(); ++i) {
        Installer* installer = installers[i].Get();
        // With slot 1 of 3 empty, installer 0 has already run when the error names "[1]", and
        // installer 2 never runs.
        if (!installer)
            throw SetupError(fmt::format("{}[{}] is an empty slot", list, i));
        installer->Install(container);
    }
}
} // namespace

std::unique_ptr<IContainer> MonoContainer::CreateContainer()
{
    // The flag alone decides: when it is set but no container is assigned, the parent is null, not
    // the scene or project container.
    if (_useCustomTopContainer)
        return std::make_unique<Container>(CustomTopContainer());
    // Once the scene that held a scene container is gone, the chain goes on at the project
    // container, as it did through the gone container.
    IContainer* parent = SceneContainer::Instance();
    if (!parent)
        parent = ProjectContainer::Instance();
    return std::make_unique<Container>(parent);
}

void MonoContainer::BindOwnSceneObject(IContainer& container)
{
    container.Bind<engine::SceneObject>(GetSceneObject());
}

void MonoContainer::Install()
{
    if (_installed)
        return;
    // _installed is still false while installers run, so _installing is what reveals a nested
    // call.
    ReentryGuard guard(_installing, "MonoContainer.Install");
    // Must come before the installers, whose calls on this container go to the inner one. A
    // repeated attempt starts with a fresh container, dropping bindings left by the failed one.
    _container = CreateContainer();
    BindOwnSceneObject(*_container);
    RunInstallers(_monoInstallers, *this, "MonoContainer._monoInstallers");
    RunInstallers(_soInstallers, *this, "MonoContainer._soInstallers");
    RegisterComponents(_monoComponents, *this, "MonoContainer._monoComponents");
    RegisterComponents(_soComponents, *this, "MonoContainer._soComponents");
    _container->Install();
    _installed = true;
}

void MonoContainer::Init()
{
    if (!_installed)
        Install();
    _container->Init();
}

IContainer& MonoContainer::Inner()
{
    // Tests the pointer, not _installed, so installers can already bind and look up while Install
    // is running.
    if (!_container)
        throw SetupError("MonoContainer is used before it installed");
    return *_container;
}

Binding MonoContainer::Component(TypeId type) { return Inner().Component(type); }
void MonoContainer::Bind(Binding component) { Inner().Bind(std::move(component)); }
void MonoContainer::Inject(IInjectable& obj) { Inner().Inject(obj); }
void MonoContainer::Inject(InjectTarget target) { Inner().Inject(target); }
void MonoContainer::RegisterInitializable(std::shared_ptr<IInitializable> initializable)
{
    Inner().RegisterInitializable(std::move(initializable));
}
void MonoContainer::SetTopContainer(IContainer* container) { Inner().SetTopContainer(container); }
bool MonoContainer::TryGetComponent(TypeId type, Binding& out) { return Inner().TryGetComponent(type, out); }

} // namespace GameCore
