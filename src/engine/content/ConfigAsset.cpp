/*
 * Asks the global registry for an asset's type name, whichever loaded it.
 */
#include "engine/content/ConfigAsset.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

std::string_view ConfigAsset::TypeName() const { return TypeRegistry::Global().NameOf(*this); }

} // namespace engine
