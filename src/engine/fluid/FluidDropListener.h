#pragma once

namespace engine {

class Transform;

// Told about the drops of every spawner whose ParticlesTag it listens to, when the spawner
// sets them up: first their number, then each drop's transform with its index.
class FluidDropListener {
public:
    virtual ~FluidDropListener() = default;
    virtual void OnDropCount(int count) = 0;
    virtual void OnDrop(int index, Transform& drop) = 0;
};

} // namespace engine
