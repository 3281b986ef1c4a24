#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace engine {
class SoundBoard;
}

namespace Modules::Velmora::UI {

enum class SoundChannel { Sound, Music };
engine::EnumNames<SoundChannel> DescribeEnum(SoundChannel);

// One row of the settings panel for the sound effects or the music: its switch is on while
// that channel is muted (as the panel's other switches show "OFF" when on), its slider
// (0-100) sets the volume, its label reads "ON" or "OFF".
// All three are optional; the choices are kept in the preferences by the sound board.
class SoundSettingsRow : public engine::Behaviour {
public:
    SoundChannel Channel = SoundChannel::Sound;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> _stateLabel;

    void OnCreated() override;

    static void Describe(engine::SchemaBuilder<SoundSettingsRow>& s);

private:
    engine::SoundBoard* Board() const;
    void ShowState();
};

} // namespace Modules::Velmora::UI
