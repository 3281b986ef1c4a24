#pragma once

#include "engine/core/Ref.h"
#include "ui/core/TimedScreenSwitcher.h"

#include <string>

namespace engine {
class Animator;
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// Plays the show or hide state of an animator, waits for it, leaves it on its last pose and
// hands over. With _hideAnim off, hiding hands over at once.
class AnimatorScreenSwitch : public TimedScreenSwitcher {
public:
    void Hide(int current) override;
    void StopChain() override;

    static void Describe(engine::SchemaBuilder<AnimatorScreenSwitch>& s);

protected:
    engine::Routine Step(bool showing) override;

private:
    engine::Ref<engine::Animator> _anim;
    std::string _showAnimKeyword;
    std::string _hideAnimKeyword;
    float _animTime = 0;
    float _hideTime = 0;
    bool _hideAnim = false;
};

} // namespace UICoreECS
