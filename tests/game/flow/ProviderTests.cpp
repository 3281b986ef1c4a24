// The game's own providers contribute their end-frame removals even without systems.

#include "game/flow/FlowFixture.h"

#include "game/provider/CurrencyProvider.h"

using flowtest::FlowTest;

namespace {
class GameProviders : public FlowTest {};

TEST_F(GameProviders, TheCurrencyModuleHasNoSystemsButRemovesItsSignalEachFrame)
{
    auto currency = std::make_shared<Modules::Velmora::CurrencyProvider>();
    StartGameModule({currency.get()});
    ecs::Entity signal = World().NewEntity();
    World().Get<Modules::Velmora::CurrencyChangedSignal>(signal);
    Step();
    EXPECT_FALSE(signal.IsAlive());
}

} // namespace
