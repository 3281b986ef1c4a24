#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/core/AUIEntity.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora {
enum class LossReason;
}

namespace Modules::Velmora::UI {

// The line under the fail screen's title that says why the round was lost.
class LossReasonPanel : public UICoreECS::AUIEntity {
public:
    engine::Ref<engine::ui::Text> Text;

    void Init(ecs::World& world, ecs::Entity screen) override;
    void ShowReason(LossReason reason);

    static void Describe(engine::SchemaBuilder<LossReasonPanel>& s);
};

} // namespace Modules::Velmora::UI
