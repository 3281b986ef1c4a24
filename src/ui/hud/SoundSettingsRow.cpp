/*
 * Connects a toggle and a slider to the sound or music channel of the sound board. OnCreated first
 * copies the board's settings into the widgets and then listens for changes, which are written
 * back to the board. The toggle stands for muting, so it is on when the label reads OFF. The board
 * is looked up at each use instead of being stored, and later changes are ignored while there is
 * none.
 */
#include "ui/hud/SoundSettingsRow.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/audio/SoundBoard.h"

#include <cmath>

namespace Modules::Velmora::UI {

// The parameter is unnamed because only its type matters, to select this overload.
engine::EnumNames<SoundChannel> DescribeEnum(SoundChannel)
{
    return {{SoundChannel::Sound, "Sound"}, {SoundChannel::Music, "Music"}};
}

void SoundSettingsRow::Describe(engine::SchemaBuilder<SoundSettingsRow>& s)
{
    s.Field("Channel", &SoundSettingsRow::Channel)
        .Field("toggle", &SoundSettingsRow::toggle)
        .Field("slider", &SoundSettingsRow::slider)
        .Field("_stateLabel", &SoundSettingsRow::_stateLabel);
}

engine::SoundBoard* SoundSettingsRow::Board() const { return GetEngine().TryService<engine::SoundBoard>(); }

void SoundSettingsRow::OnCreated()
{
    engine::SoundBoard* board = Board();
    if (!board) {
        engine::Log::Errorf("SoundSettingsRow on \"{}\": no sound board", GetSceneObject().Name());
        return;
    }
    // The listeners capture this value, so they stay with the channel chosen at creation.
    const bool music = Channel == SoundChannel::Music;
    if (auto* box = toggle.Get()) {
        box->SetIsOnWithoutNotify(music ? board->MusicMuted() : board->SoundMuted());
        box->OnValueChanged.AddListener([this, music, token = Token()](bool muted) {
            // The widget can outlive this row, so the captured token is checked before anything
            // reached through "this".
            if (!token->Alive)
                return;
            if (engine::SoundBoard* b = Board())
                music ? b->SetMusicMuted(muted) : b->SetSoundMuted(muted);
            ShowState();
        });
    }
    if (auto* bar = slider.Get()) {
        bar->SetRange(0, 100);
        bar->SetWholeNumbers(true);
        // Set after the range, so the volume is placed on the 0 to 100 scale, and without
        // notifying listeners already on the slider.
        bar->SetValueWithoutNotify(float(music ? board->MusicVolume() : board->SoundVolume()));
        bar->OnValueChanged.AddListener([this, music, token = Token()](float value) {
            if (!token->Alive)
                return;
            // Rounds to the nearest whole number where a plain cast would cut off: 49.6 becomes
            // 50, not 49.
            if (engine::SoundBoard* b = Board())
                music ? b->SetMusicVolume(int(std::lround(value))) : b->SetSoundVolume(int(std::lround(value)));
        });
    }
    ShowState();
}

void SoundSettingsRow::ShowState()
{
    engine::SoundBoard* board = Board();
    if (!board)
        return;
    if (auto* label = _stateLabel.Get()) {
        const bool muted = Channel == SoundChannel::Music ? board->MusicMuted() : board->SoundMuted();
        label->SetText(muted ? "<b>OFF</b>" : "<b>ON</b>");
    }
}

} // namespace Modules::Velmora::UI
