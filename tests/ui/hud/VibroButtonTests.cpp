// The vibration setting across two launches over one preference file: the player's choice
// from the settings panel holds once a VibroButton has had its first frame.

#include "engine/platform/Prefs.h"
#include "engine/ui/Toggle.h"
#include "services/analytics/LocalHaptics.h"
#include "services/analytics/VibrationController.h"
#include "support/EngineFixture.h"
#include "ui/hud/VibroButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Modules::CoreGame::UI::VibroButton;

// One launch of the game: prefs from `file`, a vibration controller and the panel's switch.
struct Launch : testsupport::HeadlessEngine {
    explicit Launch(const std::filesystem::path& file)
    {
        Prefs = std::make_shared<engine::Prefs>(file);
        Engine.SetService(Prefs);
        Haptics = std::make_shared<LocalHaptics>(Time());
        Engine.SetService<IHaptics>(Haptics);
        Vibration = &CreateWith<VibrationController>("Haptics");
        Switch = &CreateWith<engine::ui::Toggle>("Switch");
        auto button = std::make_unique<VibroButton>();
        button->toggle = Switch;
        Create("Settings").AddBehaviour(std::move(button));
    }
    std::vector<std::string> Patterns() const
    {
        std::vector<std::string> out;
        for (auto& v : Haptics->Played())
            out.push_back(v.Pattern);
        return out;
    }

    std::shared_ptr<engine::Prefs> Prefs;
    std::shared_ptr<LocalHaptics> Haptics;
    VibrationController* Vibration;
    engine::ui::Toggle* Switch;
};

TEST(VibroButton, VibrationOffStaysOffAcrossLaunches)
{
    char folder[] = "/tmp/velmora-vibro-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::filesystem::path file = std::filesystem::path(folder) / "prefs.json";
    {
        Launch first(file);
        first.Step();
        EXPECT_FALSE(first.Switch->IsOn()); // on by default: the switch shows "not off"
        EXPECT_TRUE(first.Vibration->IsVibroActive());
        first.Switch->SetIsOn(true); // the player switches vibration off
        EXPECT_EQ(first.Prefs->GetInt("VibroOn", 1), 0);
        first.Vibration->WinVibrate();
        first.Vibration->SmallVibrate();
        EXPECT_EQ(first.Patterns(), (std::vector<std::string>{"SmallVibrate"}));
    }
    {
        Launch second(file);
        EXPECT_TRUE(second.Switch->IsOn());
        EXPECT_TRUE(second.Vibration->IsVibroActive()); // applied on the button's first frame
        second.Step();
        EXPECT_FALSE(second.Vibration->IsVibroActive());
        second.Vibration->WinVibrate();
        second.Vibration->FailVibrate();
        second.Vibration->BigVibrate();
        EXPECT_EQ(second.Patterns(), (std::vector<std::string>{"BigVibrate"}));

        // Back on: one soft tap and one change event; the same value again changes nothing.
        int changes = 0;
        second.Vibration->OnValueChanged().AddListener([&changes] { ++changes; });
        second.Switch->SetIsOn(false);
        second.Vibration->SetIsVibroActive(true);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(second.Patterns(), (std::vector<std::string>{"BigVibrate", "SoftImpact"}));
        EXPECT_EQ(second.Prefs->GetInt("VibroOn", 0), 1);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
