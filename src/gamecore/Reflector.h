#pragma once

#include "gamecore/FieldInfo.h"
#include "gamecore/IInjectable.h"
#include "gamecore/Inject.h"
#include "gamecore/TypeId.h"

#include <span>

namespace GameCore {

// Injectable fields per type (see Inject.h for how a class declares them). Each type is
// discovered once and its array cached for the whole run, shared by all containers; the
// discovery collects into one reusable scratch list so that only the cached array allocates.
// Main thread only.
class Reflector {
public:
    // Fields of T as GAMECORE_INJECTABLE declared them; empty for a type that declares none.
    template <class T>
    static std::span<const FieldInfo> Reflect()
    {
        static_assert(Detail::Access::Declares<T>() || !Detail::Access::Injectable<T>,
                      "T inherits injectable fields: declare GAMECORE_INJECTABLE(T, Base) in it");
        return Reflect(TypeOf<T>(), Detail::Access::CollectorOf<T>());
    }

    // Fields of `type`, discovered with `collect` the first time (null: the type has none).
    static std::span<const FieldInfo> Reflect(TypeId type, Detail::CollectFields collect);

    static constexpr std::size_t ScratchCapacity = 1024;
};

} // namespace GameCore
