// Preference saves: what the frame pays to ask for one (the writer thread does the disk
// work), and how long until the file is on disk, in the data folder under the system's
// temporary folder. The game's own store holds a dozen keys.

#include "engine/platform/Prefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            Path = pattern;
    }
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    fs::path Path;
};

void Fill(engine::Prefs& prefs)
{
    for (int k = 0; k < 12; ++k)
        prefs.SetInt("key_" + std::to_string(k), k);
}

// The frame's side: a snapshot handed over; bursts coalesce in the writer.
void BM_PrefsSaveRequest(benchmark::State& state)
{
    Folder folder;
    engine::Prefs prefs(folder.Path / "prefs.json");
    Fill(prefs);
    int level = 0;
    for (auto _ : state) {
        prefs.SetInt("ls_current_level", ++level);
        benchmark::DoNotOptimize(prefs.Save());
    }
    prefs.Flush();
}
BENCHMARK(BM_PrefsSaveRequest)->Unit(benchmark::kMicrosecond);

// One save from the request until it is on disk (temporary file, fsync, rename, fsync).
void BM_PrefsSaveToDisk(benchmark::State& state)
{
    Folder folder;
    engine::Prefs prefs(folder.Path / "prefs.json");
    Fill(prefs);
    int level = 0;
    for (auto _ : state) {
        prefs.SetInt("ls_current_level", ++level);
        prefs.Save();
        benchmark::DoNotOptimize(prefs.Flush());
    }
}
BENCHMARK(BM_PrefsSaveToDisk)->Unit(benchmark::kMillisecond);

} // namespace
