#pragma once

#include "engine/math/Color.h"

#include <string>

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::LevelSpawner {

// A chapter of the levels collection as the level map shows it: its name, the colour of its
// card and how many levels of the list (in order, after the chapters before it) it holds.
struct LevelChapter {
    std::string Name;
    engine::Color Colour{0.16f, 0.21f, 0.34f, 0.92f};
    int Levels = 12;

    static void Describe(engine::SchemaBuilder<LevelChapter>& s);
};

} // namespace Modules::LevelSpawner
