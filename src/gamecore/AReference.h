#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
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
// in the editor: {"UseReference": true, "Variable": "config/lives.json"} or {"Constant": 3}.
// Using the variable when none is set (or it is gone) raises SetupError at the call.
template <class V, class T>
class AReference : public AReferenceBase {
    static_assert(std::is_base_of_v<AVariable<T>, V>, "V must be a variable over T");

public:
    T Constant{};
    engine::Ref<V> Variable;

    const T& Value() const { return UseReference ? RequireVariable().Value() : Constant; }

    void SetValue(T value)
    {
        if (UseReference)
            RequireVariable().SetValue(std::move(value));
        else
            Constant = std::move(value);
    }

    operator T() const { return Value(); }

    // A template, so each concrete reference class gets the fields under its own schema.
    template <class Self>
    static void Describe(engine::SchemaBuilder<Self>& s)
    {
        s.Field("UseReference", &AReferenceBase::UseReference)
            .Field("Constant", &AReference::Constant)
            .Field("Variable", &AReference::Variable);
    }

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
