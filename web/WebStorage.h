#pragma once

namespace web {

// The page's saved data: a folder of the page's in-memory file system kept in the
// browser's storage (IndexedDB). The game writes its files there as natively, at once and
// without waiting (memory); the browser's storage takes them in behind the frames, every
// couple of seconds and at once when the page is hidden or closed.
class WebStorage {
public:
    // Mounts `folder`, fills it from the browser's storage, then calls `ready` (also when
    // the browser keeps no storage: the game then runs with what it has in memory, and a
    // warning says that nothing will be kept).
    static void Open(const char* folder, void (*ready)());
    // Starts taking the folder's changes into the browser's storage (one transfer at a
    // time; a request during one runs after it).
    static void Persist();
};

} // namespace web
