#include "ecs/TypeName.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ecs {

namespace {
std::vector<std::string_view>& Names()
{
    static std::vector<std::string_view> names;
    return names;
}
} // namespace

TypeId detail::RegisterType(std::string_view name)
{
    auto& names = Names();
    // Ids are stored as 16-bit links inside the pools; NoType marks the end of a list.
    if (names.size() >= NoType) {
        std::fprintf(stderr, "ecs: too many component and service types (limit %u)\n", unsigned(NoType));
        std::abort();
    }
    names.push_back(name);
    return TypeId(names.size() - 1);
}

std::string_view TypeNameOf(TypeId id)
{
    auto& names = Names();
    return id < names.size() ? names[id] : std::string_view{};
}

} // namespace ecs
