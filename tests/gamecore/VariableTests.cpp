#include "gamecore/BoolVariable.h"
#include "gamecore/ColorVariable.h"
#include "gamecore/FloatReference.h"
#include "gamecore/IntReference.h"
#include "gamecore/IntVariable.h"
#include "gamecore/SetupError.h"
#include "gamecore/StringVariable.h"
#include "gamecore/TransformReferencer.h"
#include "gamecore/TransformVariable.h"

#include <gtest/gtest.h>

#include <string>

using namespace GameCore::Variables;

namespace {

// Stands in for the behaviour's transform; only its address is used.
int transformStandIn;
TransformHandle const OwnTransformHandle = reinterpret_cast<TransformHandle>(&transformStandIn);

class FixedTransformReferencer : public GameCore::Stuff::TransformReferencer {
protected:
    TransformHandle OwnTransform() const override { return OwnTransformHandle; }
};

} // namespace

TEST(Variables, LoadingTheAssetAgainRestoresTheAuthoredValue)
{
    IntVariable variable(5);
    variable.SetValue(9);
    EXPECT_EQ(variable.Value(), 9);
    EXPECT_EQ(variable.AuthoredValue(), 5);

    variable.OnLoaded();
    int value = variable;
    EXPECT_EQ(value, 5);
}

TEST(Variables, ToStringGivesTheStandardTextOfTheValue)
{
    EXPECT_EQ(BoolVariable(true).ToString(), "true");
    EXPECT_EQ(IntVariable(-3).ToString(), "-3");
    EXPECT_EQ(FloatVariable(0.1f).ToString(), "0.1");
    EXPECT_EQ(StringVariable("Princess").ToString(), "Princess");
    EXPECT_EQ(ColorVariable(Color{1, 0.5f, 0, 1}).ToString(), "(1, 0.5, 0, 1)");
    EXPECT_EQ(TransformVariable().ToString(), "none");
}

TEST(References, ReadAndWriteTheConstantOrTheSharedVariable)
{
    FloatVariable shared(2);
    FloatReference reference;
    reference.Constant = 1;
    reference.Variable = &shared;

    reference.SetValue(7);
    EXPECT_FLOAT_EQ(reference.Constant, 7);
    EXPECT_FLOAT_EQ(shared.Value(), 2);
    float read = reference;
    EXPECT_FLOAT_EQ(read, 7);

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
    EXPECT_THROW((void)reference.Value(), GameCore::SetupError);
    EXPECT_THROW(reference.SetValue(1), GameCore::SetupError);
}

TEST(TransformReferencer, PublishesItsTransformThroughTheFollowPoint)
{
    TransformVariable followed;
    FixedTransformReferencer shared;
    shared.FollowPoint().UseReference = true;
    shared.FollowPoint().Variable = &followed;
    shared.OnCreated();
    EXPECT_EQ(followed.Value(), OwnTransformHandle);

    FixedTransformReferencer local;
    local.OnCreated();
    EXPECT_EQ(local.FollowPoint().Constant, OwnTransformHandle);
}
