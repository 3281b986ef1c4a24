/*
 * Reads and replaces the first entry of the material list; an empty list reads as a shared null
 * pointer, and later entries stay untouched.
 */
#include "engine/graphics/Renderer.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::SharedMaterial() const
{
    static const std::shared_ptr<Material> none;
    return _materials.empty() ? none : _materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material)
{
    if (_materials.empty())
        _materials.push_back(std::move(material));
    else
        _materials.front() = std::move(material);
}

} // namespace engine
