#pragma once

#include <stdexcept>
#include <string>

namespace Modules::ViewHub {

// What the view hub throws; callers (the provider, the allocator system) catch it and log
// one line.
class ViewHubError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No view or group under that ID.
class ViewLookupError : public ViewHubError {
public:
    using ViewHubError::ViewHubError;
};

// An ID registered twice.
class DuplicateViewError : public ViewHubError {
public:
    using ViewHubError::ViewHubError;
};

// An entry that is empty or not a view element.
class ViewTypeError : public ViewHubError {
public:
    using ViewHubError::ViewHubError;
};

} // namespace Modules::ViewHub
