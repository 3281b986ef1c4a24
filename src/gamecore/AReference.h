#pragma once

#include "gamecore/AVariable.h"
#include "gamecore/SetupError.h"
#include "gamecore/TypeId.h"

#include <string>
#include <type_traits>
#include <utility>

namespace GameCore::Variables {

// Untyped part of every reference: whether it reads the shared variable or its own constant.
class AReferenceBase {
public:
    virtual ~AReferenceBase() = default;

    bool UseReference = false;

protected:
    AReferenceBase() = default;
};

// A value that is either a constant of its own or a shared variable asset (V, over T), chosen
// in the editor. Using the variable when none is set raises SetupError at the call.
template <class V, class T>
class AReference : public AReferenceBase {
    static_assert(std::is_base_of_v<AVariable<T>, V>, "V must be a variable over T");

public:
    T Constant{};
    V* Variable = nullptr; // editor-set asset; assets outlive the objects that refer to them

    const T& Value() const { return UseReference ? RequireVariable().Value() : Constant; }

    void SetValue(T value)
    {
        if (UseReference)
            RequireVariable().SetValue(std::move(value));
        else
            Constant = std::move(value);
    }

    operator T() const { return Value(); }

protected:
    AReference() = default;

private:
    V& RequireVariable() const
    {
        if (!Variable)
            throw SetupError("reference to a " + std::string(TypeOf<V>().FullName()) +
                             " has UseReference set but no variable");
        return *Variable;
    }
};

} // namespace GameCore::Variables
