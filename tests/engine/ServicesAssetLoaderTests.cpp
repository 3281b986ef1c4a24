// Asynchronous blueprint loads: parsed off the main thread, seen done in BeginFrame,
// instantiated by the caller; keys that could leave the assets folder are refused.

#include "support/EngineFixture.h"

#include "engine/content/AssetLoader.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder of its own, with an assets folder inside and one file beside
// it that no key may reach.
class ServicesAssetLoader : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the trailing X characters, so it needs a mutable
        // string, which then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "velmora-assets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _assets = _root / "assets";
        fs::create_directories(_assets / "prefabs");
        Write(_assets / "prefabs/box.json", R"({"name": "Box", "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
        // Cut off in the middle of the array, so the file can be read but not parsed.
        Write(_assets / "prefabs/broken.json", R"({"name": "Broken", "children": [)");
        Write(_root / "secret.json", R"({"name": "Secret"})"); // just outside the folder
    }
    void TearDown() override { fs::remove_all(_root); }

    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before a load can look for it.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    // With wait set, a load is finished by the next Step, which makes results exact; without it a
    // test has to poll. Adding the loader as a module lets Step drive it.
    std::shared_ptr<AssetLoader> MakeLoader(bool wait)
    {
        AssetLoader::Options options;
        options.AssetsRoot = _assets;
        options.Content = std::make_shared<Content>(_assets);
        options.WaitForWorker = wait;
        auto loader = std::make_shared<AssetLoader>(options);
        Engine.AddModule(loader);
        return loader;
    }

    fs::path _root, _assets;
};


TEST_F(ServicesAssetLoader, LoadCompletesOnTheNextFrameAndInstantiates)
{
    auto loader = MakeLoader(true);
    std::thread::id callbackThread;
    int callbacks = 0;
    // The callback captures locals by reference, so it has to run before they go out of scope; the
    // Step below sees to that.
    AssetHandle handle = loader->Load("prefabs/box", [&](const AssetHandle& h) {
        ++callbacks;
        callbackThread = std::this_thread::get_id();
        EXPECT_TRUE(h.IsDone());
    });
    // The missing extension is added to the key.
    EXPECT_EQ(handle.Key(), "prefabs/box.json");
    EXPECT_FALSE(handle.IsDone()); // never within the call that started it
    EXPECT_LT(handle.Progress(), 1.0f);
    Step();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Progress(), 1.0f);
    EXPECT_EQ(callbacks, 1);
    // Step runs on the test's thread, so a callback from the worker would show up as a different
    // id.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    ASSERT_TRUE(handle.Result().Ok()) << handle.Result().Error;
    EXPECT_EQ(handle.Result().Blueprint->ObjectCount(), 2u);

    SceneObject& box = Scene().Instantiate(*handle.Result().Blueprint, Vec3(3, 0, 0));
    EXPECT_EQ(box.Name(), "Box");
    ASSERT_NE(box.GetTransform().Find("Lid"), nullptr);
    // The lid's local offset (0, 1, 0) is added to the place given to Instantiate, (3, 0, 0).
    EXPECT_EQ(box.GetTransform().Find("Lid")->Position(), Vec3(3, 1, 0));

    AssetHandle copy = handle;
    // Copies share one load, so releasing this one also invalidates the original handle and takes
    // its result away.
    copy.Release();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(handle.Result().Ok());
    Step(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loader->PendingCount(), 0u);
}

TEST_F(ServicesAssetLoader, WithoutWaitingTheWorkerStillFinishes)
{
    auto loader = MakeLoader(false);
    AssetHandle handle = loader->Load("prefabs/box.json");
    AssetHandle dropped = loader->Load("prefabs/box.json", [](const AssetHandle&) { FAIL() << "released"; });
    // Released before any Step, so its callback must stay silent even if the worker finishes the
    // file.
    dropped.Release();
    // Polls for at least a second in total before giving up, as the worker's timing is not fixed
    // here.
    for (int i = 0; i < 500 && !handle.IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    ASSERT_TRUE(handle.IsDone());
    EXPECT_TRUE(handle.Result().Ok());
    EXPECT_FALSE(dropped.IsDone());
}

TEST_F(ServicesAssetLoader, BadKeysAndBadFilesGiveAnErrorResultAndOneLine)
{
    auto loader = MakeLoader(true);
    // Empty, absolute, climbing out directly, climbing out behind a valid folder, and a backslash
    // as separator. The file secret.json does exist, so a refusal cannot be mistaken for a missing
    // file.
    for (const char* key : {"", "/etc/passwd", "../secret.json", "prefabs/../../secret.json", "prefabs\\box.json"}) {
        SCOPED_TRACE(key);
        Log.Clear();
        int callbacks = 0;
        AssetHandle h = loader->Load(key, [&](const AssetHandle&) { ++callbacks; });
        ASSERT_TRUE(h.IsDone()); // refused at once
        EXPECT_FALSE(h.Result().Ok());
        EXPECT_NE(h.Result().Error.find("not loaded"), std::string::npos);
        EXPECT_EQ(Log.Lines().size(), 1u);
        // An empty key has nothing to quote, so its line is recognised by the word "empty"
        // instead.
        EXPECT_TRUE(Log.Contains(*key ? std::string("\"") + key + "\"" : "empty"));
        // The handle is done already, yet the callback still waits for the next frame, so callers
        // never get it inside Load.
        EXPECT_EQ(callbacks, 0);
        Step();
        EXPECT_EQ(callbacks, 1); // on the main thread, in BeginFrame like any other
    }
    // These keys are well formed, so the failure comes from loading the file and is seen after a
    // Step, not at once.
    for (const char* key : {"prefabs/broken.json", "prefabs/missing.json"}) {
        SCOPED_TRACE(key);
        Log.Clear();
        AssetHandle h = loader->Load(key);
        Step();
        ASSERT_TRUE(h.IsDone());
        EXPECT_FALSE(h.Result().Ok());
        EXPECT_EQ(Log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(Log.Contains(key));
    }
}

} // namespace
