#pragma once

#include "gamecore/TypeId.h"

#include <vector>

namespace GameCore {

struct FieldInfo;

namespace Detail {
using CollectFields = void (*)(std::vector<FieldInfo>& out);
}

// An object seen as the type whose injectable fields it receives: that type's identity, the
// object's address as that type, and how to discover the type's fields the first time.
struct InjectTarget {
    TypeId Type;
    void* Object = nullptr;
    Detail::CollectFields Collect = nullptr;
};

// Implemented by every class that declares injectable fields (GAMECORE_INJECTABLE writes the
// override), so a container can inject an object by its run-time type through a base pointer.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual InjectTarget GetInjectTarget() = 0;
};

} // namespace GameCore
