#pragma once

namespace GameCore {

// Called once by the container it registered with, after that container injected its bindings.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
};

} // namespace GameCore
