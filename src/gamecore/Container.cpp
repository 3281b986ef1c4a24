/*
 * Stores bindings in a vector with a type-to-index map beside it, and resolves a type locally
 * first, then through the parent. Init drives the life cycle: installers fill the container, bound
 * objects then have their fields set from it, and the initializables run last. Injecting only
 * after the installers have finished lets an object depend on one bound after it.
 */
#include "gamecore/Container.h"

#include "gamecore/Reflector.h"
#include "gamecore/ReentryGuard.h"
#include "gamecore/SetupError.h"

#include <string>

namespace GameCore {

Container::Container(std::vector<std::shared_ptr<IInstaller>> installers) : _installers(std::move(installers)) {}

Container::Container(IContainer* parent) : _topContainer(parent) {}

void Container::Install()
{
    if (!_installed) {
        ReentryGuard guard(_running, "Container.Install");
        for (std::size_t i = 0; i < _installers.size(); ++i) {
            if (!_installers[i])
                throw SetupError("Container installers[" + std::to_string(i) + "] is an empty slot");
            _installers[i]->Install(*this);
        }
    }
    // Reached only when no installer threw; after a failure the flag stays false and the next call
    // starts again from the first installer.
    _installed = true;
}

void Container::Init()
{
    // Runs before this method takes its own guard, because Install guards itself with the same
    // _running flag.
    if (!_installed)
        Install();
    if (_initialized)
        return;
    ReentryGuard guard(_running, "Container.Init");
    // By index: an initializable may bind or register more while this runs.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Binding bound = _components[i]; // keeps the object alive if a later bind replaces it
        if (IInjectable* injectable = bound.Injectable())
            Inject(*injectable);
    }
    for (std::size_t i = 0; i < _initializables.size(); ++i) {
        // The copied pointer stays valid if Init() registers another initializable and the vector
        // reallocates.
        std::shared_ptr<IInitializable> initializable = _initializables[i];
        initializable->Init();
    }
    _initialized = true;
}

// The result points into _components, so a Bind that grows the vector can invalidate it; the
// callers here copy the binding at once.
const Binding* Container::FindLocal(TypeId type) const
{
    auto found = _componentIndex.find(type);
    return found == _componentIndex.end() ? nullptr : &_components[found->second];
}

Binding Container::Component(TypeId type)
{
    // A binding that holds none still counts as found, so it hides a parent's binding of the same
    // type.
    if (const Binding* local = FindLocal(type))
        return *local;
    if (IContainer* parent = _topContainer.Get())
        return parent->Component(type);
    throw InjectorException::NotAtContainer(type);
}

bool Container::TryGetComponent(TypeId type, Binding& out)
{
    if (const Binding* local = FindLocal(type)) {
        out = *local;
        return true;
    }
    if (IContainer* parent = _topContainer.Get())
        return parent->TryGetComponent(type, out);
    out = Binding();
    return false;
}

void Container::Bind(Binding component)
{
    if (!component.Type())
        throw SetupError("Container.Bind needs a binding made with Binding::Of<T>");
    // The index offered is the size before the push: with two bindings stored, a third type maps
    // to 2, and binding that type again overwrites slot 2.
    auto [found, added] = _componentIndex.try_emplace(component.Type(), _components.size());
    if (added)
        _components.push_back(std::move(component));
    else
        _components[found->second] = std::move(component);
}

void Container::Inject(IInjectable& obj)
{
    Inject(obj.GetInjectTarget());
}

void Container::Inject(InjectTarget target)
{
    // Each field is looked up by its exact type; if Component() throws for a missing one, the
    // fields before it have already been set.
    for (const FieldInfo& field : Reflector::Reflect(target.Type, target.Collect))
        field.Set(target.Object, Component(field.Type));
}

void Container::RegisterInitializable(std::shared_ptr<IInitializable> initializable)
{
    if (!initializable)
        throw SetupError("Container.RegisterInitializable was given none");
    _initializables.push_back(std::move(initializable));
}

void Container::SetTopContainer(IContainer* container)
{
    _topContainer = ContainerHandle(container);
}

} // namespace GameCore
