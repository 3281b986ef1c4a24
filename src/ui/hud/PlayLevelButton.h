#pragma once

#include "ui/core/WordEventButton.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// The level map's "Play": on at the saved level number.
class PlayLevelButton : public UICoreECS::WordEventButton {
public:
    void Do() override;

    static void Describe(engine::SchemaBuilder<PlayLevelButton>& s);
};

} // namespace Modules::Velmora::UI
