/*
 * Caches field lists by type: the first request runs the collector into a scratch list and stores
 * a copy, later ones return the stored array.
 */
#include "gamecore/Reflector.h"

#include <unordered_map>
#include <vector>

namespace GameCore {

namespace {
struct Cache {
    // Node-based map: a cached array never moves, so the spans handed out stay valid.
    std::unordered_map<TypeId, std::vector<FieldInfo>> cachedFieldInfos;
    std::vector<FieldInfo> _reusableList;

    Cache() { _reusableList.reserve(Reflector::ScratchCapacity); }
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}
} // namespace

std::span<const FieldInfo> Reflector::Reflect(TypeId type, Detail::CollectFields collect)
{
    Cache& cache = TheCache();
    if (auto found = cache.cachedFieldInfos.find(type); found != cache.cachedFieldInfos.end())
        return found->second;

    // A collector must not reflect an uncached type itself, as that would clear the list it is
    // filling.
    cache._reusableList.clear();
    if (collect)
        collect(cache._reusableList);
    std::vector<FieldInfo> fields(cache._reusableList.begin(), cache._reusableList.end());
    cache._reusableList.clear();
    // A type without fields is stored too, as an empty array.
    return cache.cachedFieldInfos.emplace(type, std::move(fields)).first->second;
}

} // namespace GameCore
