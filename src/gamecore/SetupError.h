#pragma once

#include <stdexcept>

namespace GameCore {

// A wiring mistake found at the call: an empty list slot, a listed object of the wrong kind, a
// command without its callback, a reference without its variable, a container used before it
// is installed. Thrown instead of dereferencing what is not there.
class SetupError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace GameCore
