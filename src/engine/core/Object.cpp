#include "engine/core/Object.h"

namespace engine {

Object::Object() : _token(std::make_shared<LifeToken>()) {}

// Handles may outlive the object; they read it as gone from here on.
Object::~Object() { _token->Alive = false; }

} // namespace engine
