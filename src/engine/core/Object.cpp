#include "engine/core/Object.h"

#include "engine/core/BlockPool.h"

namespace engine {

Object::Object() : _token(std::allocate_shared<LifeToken>(BlockAllocator<LifeToken>())) {}

void* Object::operator new(std::size_t size) { return BlockPool::Allocate(size); }
void Object::operator delete(void* object, std::size_t size) noexcept { BlockPool::Free(object, size); }

// Handles may outlive the object; they read it as gone from here on.
Object::~Object() { _token->Alive = false; }

} // namespace engine
