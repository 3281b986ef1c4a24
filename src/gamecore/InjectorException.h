#pragma once

#include "gamecore/TypeId.h"

#include <stdexcept>
#include <string>

namespace GameCore {

// Raised by a container when a type is bound nowhere on its chain. The message is the type's
// dotted full name followed by " is not at container", nothing else.
class InjectorException : public std::runtime_error {
public:
    explicit InjectorException(const std::string& message) : std::runtime_error(message) {}

    static InjectorException NotAtContainer(TypeId type)
    {
        return InjectorException(std::string(type.FullName()) + " is not at container");
    }
};

} // namespace GameCore
