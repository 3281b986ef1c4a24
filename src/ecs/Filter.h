#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/PoolBase.h"

#include <cstdint>
#include <vector>

namespace ecs {

// Cached set of the entities that have every included component and none of the excluded ones,
// kept up to date as components come and go. Entities are kept in the order they began to
// match; one that stops matching gives its place to the last entity.
//
// A loop over the filter visits exactly the entities that matched when the outermost loop over
// it began: membership changes made meanwhile are queued and applied when that loop ends
// (Count, IsEmpty and First keep showing the state at the start of the loop until then).
class Filter {
    struct Member {
        uint32_t Index;
        uint32_t Gen;
    };

public:
    class Sentinel {};

    class Iterator {
    public:
        explicit Iterator(Filter* filter)
            : _filter(filter), _world(filter->_world), _worldId(filter->_worldId), _data(filter->_dense.data()),
              _count(uint32_t(filter->_dense.size()))
        {
            ++_filter->_lock;
        }
        Iterator(const Iterator& other)
            : _filter(other._filter), _world(other._world), _worldId(other._worldId), _data(other._data), _i(other._i),
              _count(other._count)
        {
            ++_filter->_lock;
        }
        Iterator& operator=(const Iterator&) = delete;
        ~Iterator() { _filter->Unlock(); }

        Entity operator*() const { return Entity{_data[_i].Index, _data[_i].Gen, _worldId}; }
        Iterator& operator++()
        {
            ++_i;
            return *this;
        }
        bool operator==(Sentinel) const { return _i >= _count; }
        bool operator!=(Sentinel) const { return _i < _count; }

    private:
        Filter* _filter;
        World* _world;
        uint32_t _worldId;
        const Member* _data;
        uint32_t _i = 0;
        uint32_t _count;
    };

    Filter(World& world, std::vector<detail::PoolBase*> include, std::vector<detail::PoolBase*> exclude);
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    Iterator begin() { return Iterator(this); }
    Sentinel end() const { return {}; }

    size_t Count() const { return _dense.size(); }
    bool IsEmpty() const { return _dense.empty(); }
    Entity First() const { return _dense.empty() ? Entity::Null() : At(0); }
    Entity Last() const { return _dense.empty() ? Entity::Null() : At(uint32_t(_dense.size() - 1)); }
    bool IsLocked() const { return _lock != 0; }

    World& GetWorld() const { return *_world; }
    const std::vector<TypeId>& IncludedTypes() const { return _includeIds; }
    const std::vector<TypeId>& ExcludedTypes() const { return _excludeIds; }

    // --- maintained by World -----------------------------------------------------------------

    // Whether an entity whose component mask is `mask` has every included and no excluded
    // component. Only the mask words this filter cares about are read.
    bool Matches(const uint64_t* mask) const
    {
        for (const MaskWord& word : _words) {
            const uint64_t bits = mask[word.Index];
            if ((bits & word.Include) != word.Include || (bits & word.Exclude))
                return false;
        }
        return true;
    }

    void Enter(uint32_t index, uint32_t gen)
    {
        if (_lock) [[unlikely]]
            _pending.push_back({index, gen, true});
        else
            Append(index, gen);
    }

    void Leave(uint32_t index)
    {
        if (_lock) [[unlikely]]
            _pending.push_back({index, 0, false});
        else
            RemoveNow(index);
    }

    // Adds a slot that matches now (no-op when already a member).
    void Append(uint32_t index, uint32_t gen)
    {
        if (index >= _pos.size())
            GrowPositions(index);
        if (_pos[index])
            return;
        _dense.push_back({index, gen});
        _pos[index] = uint32_t(_dense.size());
    }

private:
    friend class World;

    struct Change {
        uint32_t Index;
        uint32_t Gen;
        bool Enter;
    };

    Entity At(uint32_t i) const { return Entity{_dense[i].Index, _dense[i].Gen, _worldId}; }

    void RemoveNow(uint32_t index)
    {
        if (index >= _pos.size())
            return;
        const uint32_t pos = _pos[index];
        if (!pos)
            return;
        const Member last = _dense.back();
        _dense[pos - 1] = last;
        _pos[last.Index] = pos;
        _pos[index] = 0;
        _dense.pop_back();
    }

    void Unlock()
    {
        if (--_lock == 0 && !_pending.empty()) [[unlikely]]
            ApplyPending();
    }
    void ApplyPending();
    void GrowPositions(uint32_t index);

    World* _world;
    uint32_t _worldId;
    std::vector<detail::PoolBase*> _include;
    std::vector<detail::PoolBase*> _exclude;
    std::vector<TypeId> _includeIds;
    std::vector<TypeId> _excludeIds;
    struct MaskWord {
        uint32_t Index;
        uint64_t Include;
        uint64_t Exclude;
    };
    std::vector<MaskWord> _words; // the non-zero words of the include and exclude masks
    std::vector<Member> _dense;
    std::vector<uint32_t> _pos; // per entity slot: position in _dense + 1, 0 when absent
    std::vector<Change> _pending;
    uint32_t _lock = 0;
};

} // namespace ecs
