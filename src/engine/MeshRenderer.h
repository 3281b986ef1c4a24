#pragma once

#include "engine/Mesh.h"
#include "engine/Renderer.h"

#include <memory>

namespace engine {

// Draws a mesh with its material: a shared primitive (box, sphere, ...) or a dynamic
// mesh the game edits at run time.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType primitive) { SetPrimitive(primitive); }

    void SetPrimitive(PrimitiveType primitive);
    // A mesh of the game's own (dynamic); shared between renderers when passed to several.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
    const Mesh* GetMesh() const { return _mesh.get(); }
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }

    Bounds WorldBounds() const override;

private:
    std::shared_ptr<const Mesh> _mesh = Mesh::Primitive(PrimitiveType::Box);
};

} // namespace engine
