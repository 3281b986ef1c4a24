/*
 * Mirrors one in-memory folder into IndexedDB through emscripten's IDBFS. Open mounts the folder
 * and loads it asynchronously, then calls back into C to start the program; after that a
 * two-second timer and the page's hide events request saves. Module.velmoraStorage holds the state
 * shared by both JavaScript functions, so Persist does nothing until Open has run.
 */
#include "WebStorage.h"

#include <emscripten.h>

namespace web {
namespace {

void (*readyCallback)() = nullptr;

EM_JS(void, velmora_storage_open, (const char* folder), {
    var path = UTF8ToString(folder);
    FS.mkdirTree(path);
    var storage = {path: path, busy: false, again: false, kept: typeof indexedDB !== 'undefined'};
    Module.velmoraStorage = storage;
    var done = function() { _velmora_storage_ready(); };
    if (!storage.kept) {
        console.warn('this browser keeps no storage for the page: progress lasts until it is closed');
        // Runs `ready` before Open returns, unlike the IndexedDB path, where it comes later.
        done();
        return;
    }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) {
            // Makes later syncs return early, so a folder that failed to load never overwrites
            // what the browser still holds.
            storage.kept = false;
            console.warn('the saved game could not be read from the browser storage (' + error + '); starting afresh');
        }
        done();
    });
    // Behind the frames, and at once when the page goes out of sight or away.
    setInterval(function() { _velmora_storage_persist(); }, 2000);
    var hidden = function() { _velmora_page_hidden(); };
    document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') hidden(); });
    window.addEventListener('pagehide', hidden);
});

EM_JS(void, velmora_storage_sync, (), {
    var storage = Module.velmoraStorage;
    if (!storage || !storage.kept)
        return;
    if (storage.busy) {
        // Requests collapse into one flag: three during a transfer cause one follow-up, which
        // picks up the folder as it is then.
        storage.again = true;
        return;
    }
    storage.busy = true;
    FS.syncfs(false, function(error) {
        // Cleared before the follow-up below, which would otherwise only set `again`.
        storage.busy = false;
        if (error)
            console.warn('the game could not be saved in the browser storage (' + error + ')');
        else
            storage.savedAt = performance.now();
        if (storage.again) {
            storage.again = false;
            _velmora_storage_persist();
        }
    });
});

} // namespace

void WebStorage::Open(const char* folder, void (*ready)())
{
    readyCallback = ready;
    velmora_storage_open(folder);
}

void WebStorage::Persist() { velmora_storage_sync(); }

} // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void velmora_storage_ready()
{
    if (auto ready = web::readyCallback) {
        // Cleared first, so `ready` runs once per Open.
        web::readyCallback = nullptr;
        ready();
    }
}

EMSCRIPTEN_KEEPALIVE void velmora_storage_persist() { web::WebStorage::Persist(); }

} // extern "C"
