#pragma once

#include <memory>

namespace GameCore {

class IContainer;

// Non-owning link to a container that reads as none once the container is destroyed, so a
// parent link or a stored container never dangles.
class ContainerHandle {
public:
    ContainerHandle() = default;
    ContainerHandle(std::nullptr_t) {}
    ContainerHandle(IContainer* container);
    ContainerHandle(IContainer& container) : ContainerHandle(&container) {}

    IContainer* Get() const { return _alive.expired() ? nullptr : _container; }
    explicit operator bool() const { return Get() != nullptr; }
    // Identity even after the container died; for finding an entry in a list.
    const IContainer* Identity() const { return _container; }

private:
    IContainer* _container = nullptr;
    std::weak_ptr<const void> _alive;
};

} // namespace GameCore
