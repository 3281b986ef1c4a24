#pragma once

#include "engine/content/Schema.h"
#include "engine/core/Behaviour.h"

namespace engine {

// The world drawn behind a level. A level's blueprint puts one on its root; a scene
// without one shows the meadow.
enum class BackdropTheme { Meadow = 0, Castle = 1, Volcano = 2 };

EnumNames<BackdropTheme> DescribeEnum(BackdropTheme);

class Backdrop : public Behaviour {
public:
    BackdropTheme Theme = BackdropTheme::Meadow;

    static void Describe(SchemaBuilder<Backdrop>& s);
};

} // namespace engine
