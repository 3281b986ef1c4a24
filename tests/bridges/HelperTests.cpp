// Angle and range arithmetic, the ID shuffle and the upgrade tables.

#include "views/ViewTestHost.h"

#include "bridges/AngleHelper.h"
#include "bridges/MappingRange.h"
#include "bridges/NumberFormat.h"
#include "bridges/RandomIDShuffle.h"
#include "bridges/UpgradableValue.h"
#include "bridges/UpgradableVector.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Modules::Utils;
using engine::Vec3;
using viewtest::HostTest;

// Pins down the small numeric helpers by exact values, including their edges and failures. The
// plain tests call static functions or local objects directly. The Upgrades tests go through
// HostTest's Config, which builds an asset from JSON text, so they also cover what loading does to
// a table and what it logs. Bad input is part of the contract: tables and ranges throw
// std::out_of_range, number text throws NumberFormatError, and an empty shuffle returns -1.
TEST(AngleHelper, RangesAreStrictAndWrapPastZero)
{
    struct Case {
        float Angle, Min, Max;
        bool In;
    };
    // A Min above Max means the range runs through zero: (300, 20) holds 350, and -30 because it
    // is 330. Equal bounds mean the whole circle except the bound itself, so 0 is inside (90, 90),
    // while 90 and 450 are not.
    const Case cases[] = {
        {350, 300, 20, true}, {20, 300, 20, false}, {-30, 300, 20, true}, {300, 300, 20, false},
        {100, 300, 20, false}, {45, 10, 90, true}, {10, 10, 90, false}, {720 + 45, 10, 90, true},
        {0, 90, 90, true}, {89.9f, 90, 90, true}, {90, 90, 90, false}, {450, 90, 90, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngleHelper::IsAngleInRange(c.Angle, c.Min, c.Max), c.In) << c.Angle << " in (" << c.Min << ", " << c.Max << ")";

    EXPECT_FLOAT_EQ(AngleHelper::Normalize(-30), 330);
    EXPECT_FLOAT_EQ(AngleHelper::Normalize(725), 5);
    // In float, -1e-9 + 360 rounds to exactly 360, so adding a turn is not enough to keep the
    // result below 360.
    EXPECT_LT(AngleHelper::Normalize(-1e-9f), 360.0f);
    // The range from 340 through zero to 20 is 40 wide and 10 lies 30 into it: 30 / 40 = 0.75. An
    // angle outside the range gives 0, as 100 does below.
    EXPECT_FLOAT_EQ(AngleHelper::GetAnglePosition(10, 340, 20), 0.75f);
    EXPECT_FLOAT_EQ(AngleHelper::GetAnglePosition(50, 10, 90), 0.5f);
    EXPECT_FLOAT_EQ(AngleHelper::GetAnglePosition(100, 10, 90), 0);
    EXPECT_FLOAT_EQ(AngleHelper::GetAnglePosition(270, 90, 90), 0.5f); // the whole circle
}

TEST(RandomIDShuffle, HandsOutEveryIdOncePerCycleAfterAShortFirstOne)
{
    engine::Random random(7);
    // With a single ID there is nothing else to hand out, so it has to repeat.
    RandomIDShuffle one(1, random);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(one.Next(), 0);

    RandomIDShuffle shuffle(std::vector<int>{10, 11, 12, 13, 14}, random);
    // Copied before the first Next, so the starting order is kept for the comparison whatever
    // later calls do to IDS.
    const std::vector<int> first = shuffle.IDS;
    std::vector<int> handed;
    for (int i = 0; i < 4; ++i)
        handed.push_back(shuffle.Next());
    EXPECT_EQ(handed, std::vector<int>(first.begin() + 1, first.end())); // starts at the second
    // The four calls above used up the short first cycle, so each group of five lines up with a
    // full one. Sorting drops the order and leaves the rule under test: a repeated ID would also
    // push another one out.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::vector<int> ids;
        for (int i = 0; i < 5; ++i)
            ids.push_back(shuffle.Next());
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{10, 11, 12, 13, 14})) << "cycle " << cycle;
    }

    engine::Random a(42), b(42);
    EXPECT_EQ(RandomIDShuffle(20, a).IDS, RandomIDShuffle(20, b).IDS); // same seed, same order
    RandomIDShuffle none(0, random);
    EXPECT_EQ(none.Next(), -1);
}

TEST(MappingRange, AValueGoesThroughTheLastEntryBelowItClamped)
{
    MappingRange range;
    EXPECT_THROW(range.GetRange(1), std::out_of_range);
    // After the Id come the input bounds, then the output bounds: "high" takes 10..20 to 1..3. It
    // is added first so that the order check below means something.
    range.AddEntry({"high", 10, 20, 1, 3});
    range.AddEntry({"low", 0, 10, 0, 1});
    ASSERT_EQ(range.GetEntries().front().Id, "low"); // kept in order of Min
    struct Case {
        float Value, Mapped;
    };
    // 15 is halfway through "high": 1 + 0.5 * 2 = 2. 25 is past its end and clamps to 3; -5 is
    // below every entry, so it falls to the first and clamps to 0.
    for (Case c : {Case{10, 1}, Case{15, 2}, Case{25, 3}, Case{-5, 0}, Case{5, 0.5f}})
        EXPECT_FLOAT_EQ(range.GetRangedValue(c.Value), c.Mapped) << c.Value;

    range.AddEntry({"flat", 30, 30, 7, 9}); // no width: no slope either
    EXPECT_FLOAT_EQ(range.GetRangedValue(40), 7);
    // The index counts in sorted order, so 0 removes "low", and "high" becomes the first entry
    // that catches -5.
    range.DeleteEntry(0);
    EXPECT_EQ(range.GetRange(-5).Id, "high");
    EXPECT_THROW(range.DeleteEntry(5), std::out_of_range);
}

TEST(NumberFormat, CommaIsTheDecimalSeparatorAndDotGroupsThousands)
{
    struct Good {
        const char* Text;
        float Value;
    };
    // Dots are dropped and the comma marks the fraction, so "1.000,25" is 1000.25. Digits may be
    // missing on one side of the comma.
    for (Good g : {Good{"1,5", 1.5f}, Good{"2", 2}, Good{"1.000,25", 1000.25f}, Good{"-0,5", -0.5f}, Good{"+3", 3},
                   Good{",5", 0.5f}, Good{"1.000.000", 1e6f}, Good{"1,5e2", 150}, Good{"7,", 7}})
        EXPECT_FLOAT_EQ(NumberFormat::ParseFloat(g.Text), g.Value) << g.Text;
    // The whole text must be a number. Forms that strtof would take, such as "nan" and "0x10", are
    // refused, and so is "1e99", which does not fit a float.
    for (const char* bad : {"", "-", "abc", "1,5x", ".5", "1,2,3", "1e", "e5", "1 2", "0x10", "nan", "1e99"})
        EXPECT_THROW(NumberFormat::ParseFloat(bad), NumberFormatError) << '"' << bad << '"';
    EXPECT_EQ(NumberFormat::SplitAtWhiteSpace("a  b\tc").size(), 4u); // two spaces: an empty token
}

namespace {

class Upgrades : public HostTest {};


TEST_F(Upgrades, ValuesGrowPastTheTableByTheRate)
{
    auto value = Config<UpgradableValue>("config/damage.json",
                                         R"({"type": "UpgradableValue", "_values": [1, 2], "_valueIncreaseRate": 1.5})");
    // Levels past the table multiply the last value by the rate once per step: level 2 is 2 * 1.5
    // = 3 and level 3 is 3 * 1.5 = 4.5.
    for (auto [level, expected] : {std::pair{0, 1.0f}, {1, 2.0f}, {2, 3.0f}, {3, 4.5f}})
        EXPECT_FLOAT_EQ(value->Value(level), expected) << level;
    EXPECT_THROW(value->Value(-1), std::out_of_range);

    auto vector = Config<UpgradableVector>("config/force.json", R"({"type": "UpgradableVector",
        "_values": [[0, 1, 4]], "_valueIncreaseRate": [1, 2, 0.5]})");
    EXPECT_EQ(vector->Value(0), Vec3(0, 1, 4));
    // Each axis has its own rate. Level 2 is two steps past the single row: y = 1 * 2 * 2 = 4, z =
    // 4 * 0.5 * 0.5 = 1.
    EXPECT_EQ(vector->Value(2), Vec3(0, 4, 1));
    // An empty table has no last value to grow from, so even level 0 throws.
    EXPECT_THROW(Config<UpgradableValue>("config/empty.json", R"({"type": "UpgradableValue"})")->Value(0),
                 std::out_of_range);
}

TEST_F(Upgrades, TablesTypedAsTextFillTheValuesAndStopAtTheFirstBadToken)
{
    auto value = Config<UpgradableValue>("config/speed.json", R"({"type": "UpgradableValue",
        "_valuesRange": "1,5 2 1.000,25"})");
    EXPECT_EQ(value->Values(), (std::vector<float>{1.5f, 2, 1000.25f})); // filled on load

    auto bad = Config<UpgradableValue>("config/typo.json", R"({"type": "UpgradableValue", "_valuesRange": "1 2,5 x 4"})");
    EXPECT_TRUE(Log.Contains("config/typo.json: /_valuesRange: token 3: \"x\" is not a number"));
    // The table has a slot for each of the four tokens, and those from the bad one on stay 0, so
    // the readable 4 is lost too. Loading only logs the error; the direct call below throws it.
    EXPECT_EQ(bad->Values(), (std::vector<float>{1, 2.5f, 0, 0}));
    bad->AddValue(9);
    EXPECT_THROW(bad->ValuesFromString(), NumberFormatError);
    EXPECT_EQ(bad->Values().size(), 4u); // replaced again, up to the bad token

    auto twoSpaces = Config<UpgradableValue>("config/spaces.json", R"({"type": "UpgradableValue", "_values": [8],
        "_valuesRange": "1  2"})");
    EXPECT_EQ(twoSpaces->Values(), std::vector<float>{8}); // authored values are not replaced on load
    EXPECT_THROW(twoSpaces->ValuesFromString(), NumberFormatError);
    // The double space makes an empty token between 1 and 2, which is not a number, so filling
    // stops after the first slot.
    EXPECT_EQ(twoSpaces->Values(), (std::vector<float>{1, 0, 0}));

    auto vector = Config<UpgradableVector>("config/aim.json", R"({"type": "UpgradableVector",
        "_YValuesRange": "1 2 3", "_ZValuesRange": "0,5"})");
    // The longest column sets the row count. Z's single 0,5 serves all three rows, and the absent
    // X column gives 0.
    EXPECT_EQ(vector->Values(), (std::vector<Vec3>{{0, 1, 0.5f}, {0, 2, 0.5f}, {0, 3, 0.5f}}));
    auto badVector = Config<UpgradableVector>("config/aim_bad.json", R"({"type": "UpgradableVector",
        "_values": [[1, 1, 1]], "_YValuesRange": "1 2", "_ZValuesRange": "3 ?"})");
    EXPECT_THROW(badVector->ValuesFromString(), NumberFormatError);
    // Unlike the scalar table, which keeps the values before the bad token, a vector table stays
    // as it was when any column here fails.
    EXPECT_EQ(badVector->Values(), std::vector<Vec3>{Vec3(1)}); // nothing replaced
}

} // namespace
