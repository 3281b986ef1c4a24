#pragma once

#include "gamecore/Binding.h"
#include "gamecore/ContainerHandle.h"
#include "gamecore/IInitializable.h"
#include "gamecore/IInjectable.h"
#include "gamecore/Inject.h"
#include "gamecore/InjectorException.h"
#include "gamecore/TypeId.h"

#include <memory>
#include <type_traits>

namespace GameCore {

// A container of shared services, one object per exact type key, with a parent it falls back
// to. The virtual operations work on type-erased bindings; the templates are the typed forms.
// Implementations bring the templates into scope with `using IContainer::Component;` and so on.
class IContainer {
public:
    IContainer() : _alive(std::make_shared<char>()) {}
    IContainer(const IContainer&) = delete;
    IContainer& operator=(const IContainer&) = delete;
    virtual ~IContainer() = default;

    virtual void Install() = 0;
    virtual void Init() = 0;
    // The object under exactly `type` here or on the parent chain (possibly none); raises
    // InjectorException when no container on the chain holds the type.
    virtual Binding Component(TypeId type) = 0;
    // Replaces the object under component.Type() or adds it.
    virtual void Bind(Binding component) = 0;
    // Fills the injectable fields of obj's run-time type.
    virtual void Inject(IInjectable& obj) = 0;
    // Fills the injectable fields of target.Type on target.Object.
    virtual void Inject(InjectTarget target) = 0;
    virtual void RegisterInitializable(std::shared_ptr<IInitializable> initializable) = 0;
    virtual void SetTopContainer(IContainer* container) = 0;
    // Like Component, but answers false (and none) instead of raising for a missing type.
    virtual bool TryGetComponent(TypeId type, Binding& out) = 0;

    // The object bound under exactly T, as T; none when none was bound.
    template <class T>
    std::shared_ptr<T> Component()
    {
        return Component(TypeOf<T>()).template As<T>();
    }

    template <class T>
    bool TryGetComponent(std::shared_ptr<T>& out)
    {
        Binding found;
        bool ok = TryGetComponent(TypeOf<T>(), found);
        out = ok ? found.template As<T>() : nullptr;
        return ok;
    }

    // The key is T as written at the call, never the object's run-time type: Bind<IAds>(ads)
    // is found as IAds only. Shared form: the container keeps the object alive too.
    template <class T>
    void Bind(std::shared_ptr<std::type_identity_t<T>> component)
    {
        Bind(Binding::Of<T>(std::move(component)));
    }

    // Borrowed form: the caller keeps the object alive for as long as it is bound.
    template <class T>
    void Bind(std::type_identity_t<T>& component)
    {
        Bind(Binding::OfBorrowed<T>(component));
    }

    // Fills only the injectable fields that T declares or sees, whatever obj's real class.
    template <class T>
    void Inject(std::type_identity_t<T>& obj)
    {
        Inject(Detail::TargetOf<T>(obj));
    }

    void RegisterInitializable(IInitializable& initializable) { RegisterInitializable(Borrow(initializable)); }

    ContainerHandle Handle() { return ContainerHandle(this); }

private:
    friend class ContainerHandle;
    std::shared_ptr<const void> _alive;
};

inline ContainerHandle::ContainerHandle(IContainer* container)
    : _container(container), _alive(container ? container->_alive : nullptr)
{
}

} // namespace GameCore
