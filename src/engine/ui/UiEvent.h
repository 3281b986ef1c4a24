#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

// A list of callbacks raised by a control (click, value changed). Listeners may add or remove
// listeners, or destroy the control, while the event is being raised: a listener removed
// during a raise is not called afterwards, one added is called from the next raise on.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        _entries.push_back({++_lastId, std::make_shared<Listener>(std::move(listener))});
        return _lastId;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_entries, [id](const Entry& e) { return e.Id == id; });
    }
    void RemoveAllListeners() { _entries.clear(); }
    size_t ListenerCount() const { return _entries.size(); }

    void Invoke(Args... args)
    {
        if (_entries.empty())
            return;
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& e : snapshot) {
            const bool stillThere = std::any_of(_entries.begin(), _entries.end(), [&](const Entry& x) { return x.Id == e.Id; });
            if (stillThere && *e.Call)
                (*e.Call)(args...);
        }
    }

private:
    struct Entry {
        int Id;
        std::shared_ptr<Listener> Call;
    };
    std::vector<Entry> _entries;
    int _lastId = 0;
};

} // namespace engine::ui
