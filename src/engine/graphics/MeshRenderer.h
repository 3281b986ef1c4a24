#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

#include <memory>

namespace engine {

template <class T>
class SchemaBuilder;

// Draws a mesh with its material: a shared primitive (box, sphere, ...) or a dynamic
// mesh the game edits at run time.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType primitive) { SetPrimitive(primitive); }

    void SetPrimitive(PrimitiveType primitive);
    // The primitive last set (what blueprints author as "Mesh"), even when a dynamic mesh
    // replaced it since.
    PrimitiveType Primitive() const { return _primitive; }
    // A mesh of the game's own (dynamic); shared between renderers when passed to several.
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
    const Mesh* GetMesh() const { return _mesh.get(); }
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }

    Bounds WorldBounds() const override;

    static void Describe(SchemaBuilder<MeshRenderer>& s);

private:
    PrimitiveType _primitive = PrimitiveType::Box;
    std::shared_ptr<const Mesh> _mesh = Mesh::Primitive(PrimitiveType::Box);
};

} // namespace engine
