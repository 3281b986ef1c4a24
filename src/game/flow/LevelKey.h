#pragma once

#include "engine/content/Schema.h"

#include <string>

namespace Modules::LevelSpawner {

// A level's loader key as authored in a levels collection. Its own field type so that loading
// the collection (and `velmora validate`) reports a key with no level file behind it.
struct LevelKey {
    std::string Key;
};

} // namespace Modules::LevelSpawner

namespace engine {

// A string; a key the loader would refuse is an error (the list is dropped), a key without a
// file is reported but kept, so the spawner can still say which level failed.
template <>
struct FieldCodec<Modules::LevelSpawner::LevelKey> {
    static constexpr bool Plain = true;
    static std::string TypeName() { return "level key"; }
    static FieldValuePtr Parse(const Json& json, ParseContext& ctx);
    static std::string Render(const Modules::LevelSpawner::LevelKey& value) { return value.Key; }
};

} // namespace engine
