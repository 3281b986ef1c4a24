/*
 * Describes a chapter's fields to the content schema; Min(1) applies to Levels, so a chapter can't
 * be empty.
 */
#include "game/flow/LevelChapter.h"

#include "engine/content/Schema.h"

namespace Modules::LevelSpawner {

void LevelChapter::Describe(engine::SchemaBuilder<LevelChapter>& s)
{
    s.Field("Name", &LevelChapter::Name).Field("Colour", &LevelChapter::Colour).Field("Levels", &LevelChapter::Levels).Min(1);
}

} // namespace Modules::LevelSpawner
