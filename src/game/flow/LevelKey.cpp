/*
 * Parses a level key from JSON in two stages. A key refused by CheckKey yields null, while a key
 * whose file is missing reports an error and is still returned.
 */
#include "game/flow/LevelKey.h"

#include "engine/content/AssetLoader.h"
#include "engine/content/Content.h"
#include "engine/content/JsonRead.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace engine {

FieldValuePtr FieldCodec<Modules::LevelSpawner::LevelKey>::Parse(const Json& json, ParseContext& ctx)
{
    std::string key;
    if (!codec::ReadString(json, ctx, key))
        return nullptr;
    if (auto why = AssetLoader::CheckKey(key)) {
        ctx.Error(fmt::format("level key \"{}\": {}", key, *why));
        return nullptr;
    }
    std::error_code ec;
    const std::string file = AssetLoader::Normalise(key);
    // The error_code overload does not throw, so a path that cannot be queried is reported like a
    // missing file.
    if (!std::filesystem::is_regular_file(ctx.GetContent().AssetsDir() / file, ec))
        ctx.Error(fmt::format("level key \"{}\": no level file {}", key, ctx.GetContent().Label(file)));
    return codec::Box(Modules::LevelSpawner::LevelKey{std::move(key)});
}

} // namespace engine
