// The scripted-input reader on any text, and a few frames of what it accepted.

#include "FuzzSupport.h"

#include "engine/platform/Input.h"
#include "engine/platform/ScriptedInput.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Setup();
    auto input = std::make_shared<engine::Input>();
    auto script = engine::ScriptedInput::FromText(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "fuzz.json", input);
    if (script)
        (void)script->LastFrame();
    return 0;
}
