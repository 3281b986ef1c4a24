#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/core/AUIEntity.h"

#include <string>

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// The kill message ("HEADSHOT!", "DOUBLE KILL!"): pops in (from PopFrom times its size,
// settling with an overshoot) at full opacity and fades out over its lifetime in real time;
// the next message replaces it.
class KillInfoPanel : public UICoreECS::AUIEntity {
public:
    engine::Ref<engine::ui::Text> Text;
    float currentTextLifetime = 0;
    static constexpr float PopFrom = 1.4f;
    static constexpr float PopSeconds = 0.3f;

    void Init(ecs::World& world, ecs::Entity screen) override;
    void NewText(std::string str, float lifetime);
    void OnFrame() override;

    static void Describe(engine::SchemaBuilder<KillInfoPanel>& s);

private:
    float _popClock = PopSeconds;
};

} // namespace Modules::Velmora::UI
