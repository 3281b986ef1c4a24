#include "ecs/ComponentDescriber.h"

#include <mutex>
#include <vector>

namespace ecs {

namespace {
// Type ids are process-wide, so is this table; worker threads may be assigning ids while
// the main thread reads it.
std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}
std::vector<ComponentDescriber>& Table()
{
    static std::vector<ComponentDescriber> table;
    return table;
}
} // namespace

void SetComponentDescriber(TypeId type, ComponentDescriber describer)
{
    std::lock_guard guard(TableLock());
    auto& table = Table();
    if (type >= table.size())
        table.resize(size_t(type) + 1, nullptr);
    table[type] = describer;
}

ComponentDescriber DescriberOf(TypeId type)
{
    std::lock_guard guard(TableLock());
    const auto& table = Table();
    return type < table.size() ? table[type] : nullptr;
}

} // namespace ecs
