#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/core/AUIEntity.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// The count of gems collected (the saved total plus those of the round), written by
// CollectableSystem; the level map shows one.
class CollectableInfoPanel : public UICoreECS::AUIEntity {
public:
    int num = 0; // the value shown

    void Init(ecs::World& world, ecs::Entity screen) override;
    // Rewrites the label only when the number changes.
    void UpdateNumText(int collected);

    static void Describe(engine::SchemaBuilder<CollectableInfoPanel>& s);

private:
    engine::Ref<engine::ui::Text> _text;
};

} // namespace Modules::Velmora::UI
