#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The live objects of a scene-singleton type, in the order they came up. Instance() is
// the latest one still alive, so destroying a newer one falls back to the older one
// rather than to none. Each object adds itself when created and removes itself when
// destroyed (and in its destructor), so the list never holds a dead object.
template <class T>
class LiveInstances {
public:
    void Add(T* object)
    {
        Remove(object);
        _live.push_back(object);
    }
    void Remove(T* object) { _live.erase(std::remove(_live.begin(), _live.end(), object), _live.end()); }
    T* Latest() const { return _live.empty() ? nullptr : _live.back(); }

private:
    std::vector<T*> _live;
};

} // namespace engine
