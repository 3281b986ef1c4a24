/*
 * Looks up the asset's type name in the global type registry.
 */
#include "engine/ConfigAsset.h"

#include "engine/TypeRegistry.h"

namespace engine {

std::string_view ConfigAsset::TypeName() const { return TypeRegistry::Global().NameOf(*this); }

} // namespace engine
