// The content loader on any text: as a blueprint, a scene and a configuration asset, with
// the shipped assets to refer to. Problems are fine; crashes, hangs and leaks are not.

#include "FuzzSupport.h"

#include "engine/content/Content.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Setup();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Content content(fuzzing::AssetsDir());
    content.SetLogProblems(false);
    content.Provide("prefabs/fuzz.json", text);
    content.Provide("scenes/fuzz.json", text);
    content.Provide("config/fuzz.json", text);
    content.LoadBlueprint("prefabs/fuzz.json");
    content.LoadScene("fuzz");
    content.LoadConfig("config/fuzz.json");
    for (const std::string& line : content.Problems())
        if (line.find('\n') != std::string::npos)
            __builtin_trap(); // every problem is one line
    return 0;
}
