#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class SchemaBuilder;
class FluidSpawner;

// The behaviour on each drop's object. A drop takes part in the fluid while this behaviour
// is enabled and its object active; Deactivate() takes it out for good (lava that met water).
class FluidParticle : public Behaviour {
public:
    FluidSpawner* Spawner() const { return _spawner.Get(); }
    int Index() const { return _index; }
    bool IsLive() const { return IsActiveAndEnabled() && !IsDestroying(); }
    void Deactivate();

    static void Describe(SchemaBuilder<FluidParticle>& s);

private:
    friend class FluidSpawner;
    Ref<FluidSpawner> _spawner;
    int _index = -1;
};

} // namespace engine
