/*
 * Points the renderer at a shared primitive mesh, and carries the current mesh's local bounds into
 * world space for visibility tests.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void MeshRenderer::SetPrimitive(PrimitiveType primitive)
{
    _primitive = primitive;
    _mesh = Mesh::Primitive(primitive);
}

Bounds MeshRenderer::WorldBounds() const
{
    Bounds local = _mesh ? _mesh->LocalBounds() : Bounds{};
    return local.Transformed(GetTransform().LocalToWorld());
}

} // namespace engine
