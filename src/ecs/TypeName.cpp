#include "ecs/TypeName.h"

#include <mutex>
#include <vector>

namespace ecs {

namespace {
// Ids are handed out once per type, possibly from several threads.
std::mutex& NamesLock()
{
    static std::mutex lock;
    return lock;
}
std::vector<std::string_view>& Names()
{
    static std::vector<std::string_view> names;
    return names;
}
} // namespace

TypeId detail::RegisterType(std::string_view name)
{
    std::lock_guard guard(NamesLock());
    auto& names = Names();
    names.push_back(name);
    return TypeId(names.size() - 1);
}

std::string_view TypeNameOf(TypeId id)
{
    std::lock_guard guard(NamesLock());
    auto& names = Names();
    return id < names.size() ? names[id] : std::string_view{};
}

} // namespace ecs
