#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// One floating "+N <coin>" text of the coin pool: appears where a coin was shot, drifts up
// and sways for three seconds, fading in and out, then hides until it is needed again.
class CoinsUIInfoElement : public engine::Behaviour {
public:
    bool IsVisible = false;

    // `position` is in the world; the element is placed at its point on the screen.
    void Show(int ammount, engine::Vec3 position);
    void FadeOut();
    void Hide();

    static void Describe(engine::SchemaBuilder<CoinsUIInfoElement>& s);

private:
    // A tween of an offset that adds its change to the element's position, so that several
    // run together.
    void MoveAdditive(engine::Vec3 offset, float duration, int loops, bool last);

    engine::Ref<engine::ui::Text> _text;
};

} // namespace Modules::Velmora::UI
