/*
 * Checks that variable assets keep the authored value apart from the run-time one, turn their
 * values into text, and can be shared through references. Asset tests load small JSON strings by
 * way of the fixture, while the reference tests work on plain objects. A reference reads and
 * writes either its own Constant or the Variable it points to, depending on UseReference. The last
 * test joins the two parts: a scene behaviour publishes its transform through such a reference.
 */
#include "GameCoreFixture.h"

#include "gamecore/BoolVariable.h"
#include "gamecore/ColorVariable.h"
#include "gamecore/FloatReference.h"
#include "gamecore/FloatVariable.h"
#include "gamecore/IntReference.h"
#include "gamecore/IntVariable.h"
#include "gamecore/SetupError.h"
#include "gamecore/StringVariable.h"
#include "gamecore/TransformReferencer.h"
#include "gamecore/TransformVariable.h"

#include <gtest/gtest.h>

#include <string>

using namespace GameCore::Variables;
using gamecoretest::GameCoreTest;

namespace {

// Adds nothing to the base; it only gives these tests a suite name of their own.
class VariablesTest : public GameCoreTest {};


TEST_F(VariablesTest, LoadingTheAssetAgainRestoresTheAuthoredValue)
{
    const char* const lives = R"({"type": "IntVariable", "_value": 5})";
    Assets.Provide("config/lives.json", lives);
    auto variable = Assets.Load<IntVariable>("config/lives.json");
    ASSERT_TRUE(variable);
    EXPECT_EQ(variable->Value(), 5);
    // Setting a value changes the run-time copy only: Value() becomes 9 while AuthoredValue()
    // stays 5.
    variable->SetValue(9);
    EXPECT_EQ(variable->Value(), 9);
    EXPECT_EQ(variable->AuthoredValue(), 5);

    // A second Content has nothing loaded yet, so it reads the JSON anew and gives 5, untouched by
    // the 9 set on the first asset.
    engine::Content reloaded("/nonexistent-velmora-assets");
    reloaded.Provide("config/lives.json", lives);
    EXPECT_EQ(reloaded.Load<IntVariable>("config/lives.json")->Value(), 5);
    // Resets the existing object in place, from 9 back to the authored 5; the next line reads it
    // through the implicit conversion.
    variable->OnLoaded();
    int value = *variable;
    EXPECT_EQ(value, 5);
}

TEST_F(VariablesTest, AuthoredValuesOfEveryKind)
{
    struct Case {
        const char* File;
        const char* Text;
    };
    // The colour is authored with three numbers, and its text shows a fourth, 1, filled in for
    // alpha.
    const Case cases[] = {
        {R"({"type": "BoolVariable", "_value": true})", "true"},
        {R"({"type": "IntVariable", "_value": -3})", "-3"},
        {R"({"type": "FloatVariable", "_value": 0.25})", "0.25"},
        {R"({"type": "StringVariable", "_value": "Princess"})", "Princess"},
        {R"({"type": "ColorVariable", "_value": [1, 0.5, 0]})", "(1, 0.5, 0, 1)"},
        {R"({"type": "TransformVariable"})", "none"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // A new key for each case, from variable0 to variable5, so no case can receive an asset
        // loaded by an earlier one.
        std::string key = "config/variable" + std::to_string(n++) + ".json";
        Assets.Provide(key, c.File);
        auto asset = Assets.LoadConfig(key);
        ASSERT_TRUE(asset);
        std::string text;
        // LoadConfig returns the common base type, so the concrete kind is found by casting. A
        // kind added to the table also needs a branch here, or its text is never filled in.
        if (auto* b = dynamic_cast<BoolVariable*>(asset.get()))
            text = b->ToString();
        else if (auto* i = dynamic_cast<IntVariable*>(asset.get()))
            text = i->ToString();
        else if (auto* f = dynamic_cast<FloatVariable*>(asset.get()))
            text = f->ToString();
        else if (auto* s = dynamic_cast<StringVariable*>(asset.get()))
            text = s->ToString();
        else if (auto* col = dynamic_cast<ColorVariable*>(asset.get()))
            text = col->ToString();
        else if (auto* t = dynamic_cast<TransformVariable*>(asset.get()))
            text = t->ToString();
        EXPECT_EQ(text, c.Text);
    }
    EXPECT_TRUE(Assets.Problems().empty());
}

TEST_F(VariablesTest, ToStringGivesTheStandardTextOfTheValue)
{
    EXPECT_EQ(BoolVariable(true).ToString(), "true");
    EXPECT_EQ(IntVariable(-3).ToString(), "-3");
    // 0.1f has no exact binary form; the text is the short "0.1" and not the longer digits of the
    // stored value.
    EXPECT_EQ(FloatVariable(0.1f).ToString(), "0.1");
    EXPECT_EQ(StringVariable("Princess").ToString(), "Princess");
    EXPECT_EQ(ColorVariable(engine::Color{1, 0.5f, 0, 1}).ToString(), "(1, 0.5, 0, 1)");
    EXPECT_EQ(TransformVariable().ToString(), "none");
}

TEST(References, ReadAndWriteTheConstantOrTheSharedVariable)
{
    FloatVariable shared(2);
    FloatReference reference;
    reference.Constant = 1;
    reference.Variable = &shared;

    // UseReference is off by default, so the write goes to Constant, which turns from 1 to 7, and
    // the shared variable keeps its 2.
    reference.SetValue(7);
    EXPECT_FLOAT_EQ(reference.Constant, 7);
    EXPECT_FLOAT_EQ(shared.Value(), 2);
    float read = reference;
    EXPECT_FLOAT_EQ(read, 7);

    // With the flag on, the same calls go to the shared variable. Constant keeps its 7, so
    // switching back would bring that value up again.
    reference.UseReference = true;
    reference.SetValue(4);
    EXPECT_FLOAT_EQ(shared.Value(), 4);
    EXPECT_FLOAT_EQ(reference.Constant, 7);
    EXPECT_FLOAT_EQ(reference.Value(), 4);
}

TEST(References, UsingAMissingVariableIsAnError)
{
    IntReference reference;
    reference.UseReference = true;
    // Reading and writing both raise the error; there is no silent fall back to Constant when the
    // variable is missing.
    EXPECT_THROW((void)reference.Value(), GameCore::SetupError);
    EXPECT_THROW(reference.SetValue(1), GameCore::SetupError);
}

TEST_F(VariablesTest, TransformReferencerPublishesItsTransformThroughTheFollowPoint)
{
    Assets.Provide("config/followed.json", R"({"type": "TransformVariable"})");
    BuildScene(R"([
      {"name": "Shared", "behaviours": [{"type": "TransformReferencer",
        "_followPoint": {"UseReference": true, "Variable": "config/followed.json"}}]},
      {"name": "Local", "behaviours": [{"type": "TransformReferencer"}]}
    ])");
    auto followed = Assets.Load<TransformVariable>("config/followed.json");
    auto* local = Find<GameCore::Stuff::TransformReferencer>("Local");
    ASSERT_TRUE(followed && local);
    // Loading the key again gives the asset that the scene's behaviour has already written to, so
    // the transform published there can be read here.
    EXPECT_EQ(followed->Value().Get(), &Scene().Find("Shared")->GetTransform());
    // Local has no _followPoint in the file, so its transform lands in the reference's own
    // Constant.
    EXPECT_EQ(local->FollowPoint().Constant.Get(), &local->GetTransform());

    Scene().Find("Shared")->Destroy();
    Step();
    EXPECT_FALSE(followed->Value()); // the handle outlives its object and reads none
    EXPECT_TRUE(Assets.Problems().empty());
}

} // namespace
