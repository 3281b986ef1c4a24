#pragma once

#include "gamecore/IInjectable.h"
#include "gamecore/SetupError.h"
#include "gamecore/TypeId.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace GameCore {

// A non-owning shared_ptr to an object someone else keeps alive (a scene behaviour, a
// stack object in a test). Use it to bind, register or list an object without sharing it.
template <class T>
std::shared_ptr<T> Borrow(T& object)
{
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// What a container holds under one key: the object as a shared_ptr<void>, tagged with the
// type it was bound as. Owned binds share ownership with the caller; borrowed binds (see
// Borrow) hold no ownership and rely on the object outliving the binding. A binding may be
// none (a null pointer) and still be a binding of its type.
class Binding {
public:
    Binding() = default;

    template <class T>
    static Binding Of(std::shared_ptr<T> object)
    {
        static_assert(sizeof(T) > 0, "bind complete types");
        Binding binding;
        binding._type = TypeOf<T>();
        binding._object = std::const_pointer_cast<std::remove_cv_t<T>>(std::move(object));
        binding._injectable = &InjectableOf<std::remove_cv_t<T>>;
        return binding;
    }

    template <class T>
    static Binding OfBorrowed(T& object)
    {
        return Of<T>(Borrow(object));
    }

    TypeId Type() const { return _type; }
    bool IsNone() const { return _object == nullptr; }
    const std::shared_ptr<void>& Pointer() const { return _object; }

    // The object as the type it was bound as. Keys are exact types, so asking for any other
    // type is a wiring mistake rather than a conversion.
    template <class T>
    std::shared_ptr<T> As() const
    {
        if (_type && _type != TypeOf<T>())
            throw SetupError(std::string(_type.FullName()) + " is bound as itself, not as " +
                             std::string(TypeOf<T>().FullName()));
        return std::static_pointer_cast<T>(_object);
    }

    // The object's run-time injection interface, or null when it has none (or is none).
    IInjectable* Injectable() const { return _injectable ? _injectable(_object.get()) : nullptr; }

private:
    template <class T>
    static IInjectable* InjectableOf(void* object)
    {
        T* typed = static_cast<T*>(object);
        if constexpr (std::is_base_of_v<IInjectable, T>)
            return typed;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<IInjectable*>(typed);
        else
            return nullptr;
    }

    std::shared_ptr<void> _object;
    TypeId _type;
    IInjectable* (*_injectable)(void*) = nullptr;
};

} // namespace GameCore
