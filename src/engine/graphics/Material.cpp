/*
 * Looks up and stores a material's named float parameters, telling an unset name from one set to
 * zero.
 */
#include "engine/graphics/Material.h"

namespace engine {

float Material::GetFloat(std::string_view name, float fallback) const
{
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value)
{
    auto it = _floats.find(name);
    // Only a new name needs a string key built.
    if (it == _floats.end())
        _floats.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Material::HasFloat(std::string_view name) const
{
    return _floats.find(name) != _floats.end();
}

} // namespace engine
