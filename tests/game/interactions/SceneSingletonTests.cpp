// The game's scene singletons answer the latest live instance: destroying a newer one
// falls back to the one still alive, never to none.

#include "engine/graphics/Camera.h"
#include "game/characters/MirrorFlipCamera.h"
#include "game/interactions/LavaFxManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/VibrationController.h"
#include "support/EngineFixture.h"

namespace {

template <class T>
class SceneSingleton : public testsupport::EngineTest {
protected:
    T& Make(std::string name)
    {
        engine::SceneObject& object = Create(std::move(name));
        object.AddBehaviour<engine::Camera>(); // the mirror flip works on a camera
        return object.AddBehaviour<T>();
    }
};

using SingletonTypes = ::testing::Types<AnalyticsManager, VibrationController, Modules::CameraUtils::MirrorFlipCamera,
                                        Modules::Velmora::LavaFxManager>;
TYPED_TEST_SUITE(SceneSingleton, SingletonTypes);

TYPED_TEST(SceneSingleton, DestroyingTheNewerFallsBackToTheOlder)
{
    TypeParam& older = this->Make("Older");
    TypeParam& newer = this->Make("Newer");
    this->Step();
    EXPECT_EQ(TypeParam::Instance(), &newer);
    newer.GetSceneObject().Destroy();
    this->Step();
    EXPECT_EQ(TypeParam::Instance(), &older);
    older.GetSceneObject().Destroy();
    this->Step();
    EXPECT_EQ(TypeParam::Instance(), nullptr);
}

} // namespace
