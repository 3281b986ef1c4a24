#pragma once

#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "ui/core/AUIEntity.h"

#include <vector>

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

class CoinsUIInfoElement;

// The pool of floating coin texts.
class CoinsUIInfo : public UICoreECS::AUIEntity {
public:
    void Init(ecs::World& world, ecs::Entity screen) override;
    // Shows the amount on the first free element; nothing when every element is in use.
    void ShowCoinsFloatingAmmountInfo(int pointsAmmount, engine::Vec3 position);

    static void Describe(engine::SchemaBuilder<CoinsUIInfo>& s);

private:
    std::vector<engine::Ref<CoinsUIInfoElement>> _coinsAmmountElements;
};

} // namespace Modules::Velmora::UI
