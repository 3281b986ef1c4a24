#pragma once

#include "engine/core/BehaviourTypeList.h"

#include <cstddef>
#include <vector>

namespace engine {

// What Scene::FindBehaviours returns: a view of the behaviours of type T, in creation order,
// without those on inactive objects unless asked for. It lists what existed when it was made;
// a behaviour removed meanwhile is skipped. Iterating allocates nothing.
template <class T>
class BehavioursOf {
public:
    BehavioursOf(const std::vector<Behaviour*>& all, const BehaviourTypeList& list, bool includeInactive)
        : _all(&all), _list(&list), _end(list.Entries.size()), _includeInactive(includeInactive)
    {
    }

    class Iterator {
    public:
        Iterator(const BehavioursOf* range, size_t at) : _range(range), _at(at) { Skip(); }
        T* operator*() const { return static_cast<T*>(_range->_list->Entries[_at].Cast); }
        Iterator& operator++()
        {
            ++_at;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        void Skip()
        {
            while (_at < _range->_end && !_range->Listed(_at))
                ++_at;
        }
        const BehavioursOf* _range;
        size_t _at;
    };

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _end); }

    bool Empty() const { return begin() == end(); }
    size_t Count() const
    {
        size_t n = 0;
        for (auto it = begin(); it != end(); ++it)
            ++n;
        return n;
    }
    // A copy, for code that keeps or sorts the list.
    std::vector<T*> ToVector() const
    {
        std::vector<T*> out;
        for (T* t : *this)
            out.push_back(t);
        return out;
    }

private:
    bool Listed(size_t at) const;

    const std::vector<Behaviour*>* _all;
    const BehaviourTypeList* _list;
    size_t _end;
    bool _includeInactive;
};

} // namespace engine
