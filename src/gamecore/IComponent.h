#pragma once

namespace GameCore {

class IContainer;

// An object listed on a container or installer that binds itself (or what it provides).
class IComponent {
public:
    virtual ~IComponent() = default;
    virtual void Register(IContainer& container) = 0;
};

} // namespace GameCore
