#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/graphics/Material.h"

#include <memory>
#include <vector>

namespace engine {

template <class T>
class SchemaBuilder;

// Base of everything that draws: holds the materials and the world bounds the
// visibility pass tests against every camera. Enabled = Behaviour::Enabled().
class Renderer : public Behaviour {
public:
    // The first material (renderers draw with one; the rest are kept for sub-meshes).
    Material* GetMaterial() const { return _materials.empty() ? nullptr : _materials.front().get(); }
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { _materials = std::move(materials); }

    virtual Bounds WorldBounds() const = 0;

    // Seen by at least one enabled camera in the last visibility pass.
    bool IsVisible() const { return _visible; }

    static void Describe(SchemaBuilder<Renderer>& s);

private:
    friend class VisibilityModule;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _visible = false;
};

} // namespace engine
