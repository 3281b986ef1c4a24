#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>

namespace engine {

// Shared liveness flag: handles keep it, the object clears it when it dies.
struct LifeToken {
    bool Alive = true;
};

// Base of everything a handle can point at: scene objects, behaviours, configuration
// assets, materials, blueprints. Not copyable; the owner decides when it dies.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects made with new (scene objects, behaviours) come from the block pool: a level
    // builds hundreds of them at once.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* object, std::align_val_t align) noexcept { ::operator delete(object, align); }

    const std::shared_ptr<LifeToken>& Token() const { return _token; }
    bool IsAlive() const { return _token->Alive; }

    // Name as authored (scene objects, assets); empty when unnamed.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

protected:
    // Called by owners at the moment the object stops existing for handles.
    void MarkDead() { _token->Alive = false; }

private:
    std::shared_ptr<LifeToken> _token;
    std::string _name;
};

} // namespace engine
