#include "engine/content/AssetLoader.h"

#include "engine/content/AssetPath.h"
#include "engine/content/Content.h"
#include "engine/platform/Log.h"
#include "engine/content/TypeRegistry.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace fs = std::filesystem;

namespace detail {

struct AssetLoad {
    std::string Key;
    // Weak, so a handle that outlives the content does not keep it alive; Release then has nothing
    // to give back.
    std::weak_ptr<Content> Cache;
    std::function<void(const AssetHandle&)> OnDone;

    // Worker side, published by WorkerDone (release / acquire).
    std::atomic<float> WorkerProgress{0};
    // The main thread must see this as true before it reads WorkerResult.
    std::atomic<bool> WorkerDone{false};
    std::atomic<bool> Cancelled{false};
    AssetResult WorkerResult;

    // Main thread side: what handles report.
    bool Done = false;
    bool Released = false;
    float Progress = 0;
    AssetResult Result;
};

} // namespace detail

namespace {
// Results and keys are returned by reference, so the empty answers need storage that outlives the
// call.
const AssetResult EmptyResult;
const std::string EmptyKey;
} // namespace

// ---------------------------------------------------------------- handle

bool AssetHandle::IsValid() const { return _load && !_load->Released; }
bool AssetHandle::IsDone() const { return _load && _load->Done; }
float AssetHandle::Progress() const { return _load ? _load->Progress : 0.0f; }
const AssetResult& AssetHandle::Result() const { return _load && _load->Done ? _load->Result : EmptyResult; }
const std::string& AssetHandle::Key() const { return _load ? _load->Key : EmptyKey; }

void AssetHandle::Release()
{
    if (!_load || _load->Released)
        return;
    _load->Released = true;
    _load->Cancelled.store(true, std::memory_order_relaxed);
    // Read before Result is cleared. A load still in progress has no result yet, and Poll releases
    // its key once the worker is done.
    bool loaded = _load->Result.Ok();
    _load->Result = {};
    _load->OnDone = nullptr;
    if (auto cache = _load->Cache.lock(); cache && loaded)
        cache->Release(_load->Key);
}

// ---------------------------------------------------------------- loader

AssetLoader::AssetLoader(Options options)
    : _options(std::move(options)),
      _content(_options.Content ? _options.Content
                                : std::make_shared<Content>(_options.AssetsRoot, TypeRegistry::Global()))
{
#ifndef __EMSCRIPTEN__
    _worker = std::thread([this] { WorkerMain(); });
#endif
}

AssetLoader::~AssetLoader()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_worker.joinable())
        _worker.join();
}

std::string AssetLoader::Normalise(std::string_view key)
{
    std::string k(key);
    // "props/tree" becomes "props/tree.json"; a key with an extension or an empty one is left
    // alone.
    if (!k.empty() && !fs::path(k).has_extension())
        k += ".json";
    return k;
}

std::optional<std::string> AssetLoader::CheckKey(std::string_view key)
{
    std::string problem = AssetPath::Problem(key);
    if (!problem.empty())
        return problem;
    return std::nullopt;
}

AssetHandle AssetLoader::Load(std::string_view key, std::function<void(const AssetHandle&)> onDone)
{
    auto load = std::make_shared<detail::AssetLoad>();
    load->Key = Normalise(key);
    load->Cache = _content;
    load->OnDone = std::move(onDone);
    if (auto problem = CheckKey(key)) {
        // Refused at once (nothing outside the assets folder is ever opened); the
        // callback still waits for the next BeginFrame, like every other completion.
        load->Key = std::string(key);
        load->Result.Error = *problem + "; not loaded";
        load->Progress = 1;
        load->Done = true;
        load->WorkerDone = true;
        Log::Error(load->Result.Error);
        _pending.push_back(load);
        return AssetHandle(load);
    }
    _pending.push_back(load);
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(load);
    }
    _wake.notify_one();
    return AssetHandle(load);
}

void AssetLoader::Poll()
{
    if (_pending.empty())
        return;
#ifdef __EMSCRIPTEN__
    // The page has one thread: the browser's event loop runs the frames, and the loads
    // queued since the last frame are read here, in the order asked.
    while (!_queue.empty()) {
        auto load = std::move(_queue.front());
        _queue.pop_front();
        LoadQueued(*load);
    }
#endif
    if (_options.WaitForWorker) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(_options.MaxWaitMs);
        std::unique_lock lock(_mutex);
        for (auto& load : _pending) {
            if (load->Released)
                continue;
            if (!_finished.wait_until(lock, deadline, [&] { return load->WorkerDone.load(std::memory_order_acquire); }))
                break; // over budget: the rest is seen in a later frame
        }
    }
    std::vector<std::shared_ptr<detail::AssetLoad>> finished;
    for (size_t i = 0; i < _pending.size();) {
        auto& load = _pending[i];
        bool done = load->WorkerDone.load(std::memory_order_acquire);
        if (load->Released) {
            if (done) {
                if (load->WorkerResult.Ok()) // released while it loaded
                    _content->Release(load->Key);
                _pending.erase(_pending.begin() + std::ptrdiff_t(i));
                continue;
            }
        } else if (done && load->Done) {
            finished.push_back(load); // refused key: only the callback is left
            _pending.erase(_pending.begin() + std::ptrdiff_t(i));
            continue;
        } else if (done) {
            load->Result = std::move(load->WorkerResult);
            load->Progress = 1;
            load->Done = true;
            finished.push_back(load);
            _pending.erase(_pending.begin() + std::ptrdiff_t(i));
            continue;
        } else {
            load->Progress = load->WorkerProgress.load(std::memory_order_relaxed);
        }
        ++i;
    }
    // Problem lines the worker found are written now, on this thread, before anyone
    // hears of the result.
    if (!finished.empty())
        _content->FlushLog();
    // Callbacks last: they may start new loads.
    for (auto& load : finished) {
        if (load->Released || !load->OnDone)
            continue;
        auto callback = std::move(load->OnDone);
        callback(AssetHandle(load));
    }
}

void AssetLoader::WorkerMain()
{
    for (;;) {
        std::shared_ptr<detail::AssetLoad> load;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
            if (_stop)
                return;
            load = std::move(_queue.front());
            _queue.pop_front();
        }
        LoadQueued(*load);
    }
}

void AssetLoader::LoadQueued(detail::AssetLoad& load)
{
    AssetResult result;
    if (!load.Cancelled.load(std::memory_order_relaxed)) {
        load.WorkerProgress.store(0.1f, std::memory_order_relaxed);
        // Content reports the file's problems itself, one line each (queued for the
        // main thread, which writes them in Poll).
        result.Blueprint = _content->LoadBlueprint(load.Key);
        if (!result.Blueprint)
            result.Error = _content->Label(load.Key) + ": the blueprint could not be loaded";
        load.WorkerProgress.store(0.9f, std::memory_order_relaxed);
    }
    {
        std::lock_guard lock(_mutex);
        load.WorkerResult = std::move(result);
        load.WorkerDone.store(true, std::memory_order_release);
    }
    _finished.notify_all();
}

} // namespace engine
