#pragma once

#include "engine/core/BlockPool.h"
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
    // Small and made by the hundred with a level: from the block pool.
    using MaterialList = std::vector<std::shared_ptr<Material>, BlockAllocator<std::shared_ptr<Material>>>;

    // The first material (renderers draw with one; the rest are kept for sub-meshes).
    Material* GetMaterial() const { return _materials.empty() ? nullptr : _materials.front().get(); }
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    const MaterialList& Materials() const { return _materials; }
    void SetMaterials(const std::vector<std::shared_ptr<Material>>& materials)
    {
        _materials.assign(materials.begin(), materials.end());
    }

    virtual Bounds WorldBounds() const = 0;

    // Seen by at least one enabled camera in the last visibility pass.
    bool IsVisible() const { return _visible; }

    static void Describe(SchemaBuilder<Renderer>& s);

private:
    friend class VisibilityModule;
    MaterialList _materials;
    bool _visible = false;
};

} // namespace engine
