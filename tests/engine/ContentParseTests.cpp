// Content parsing without a scene: problem lines (file + JSON pointer), asset keys,
// configuration assets, the shared-instance cache.

#include "engine/content/AssetPath.h"
#include "engine/content/Content.h"
#include "engine/platform/Log.h"

#include "ContentTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace engine;
using namespace contenttest;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Builds a Content that serves only the given key and text pairs. Problems are collected and read
// back through Problems(), so a test can compare whole lines without a LogCapture.
std::unique_ptr<Content> MakeContent(const Files& files)
{
    // This runs again for each table row and test while the registry is one per process, so
    // RegisterContentTestTypes has to tolerate repeated calls. It comes before any load because
    // the "type" names in the files are looked up among registered types.
    RegisterContentTestTypes(TypeRegistry::Global());
    // The folder is one that should not exist, so a key that was not provided ends in a "no such
    // file" problem instead of picking up a real asset.
    auto content = std::make_unique<Content>("/nonexistent-velmora-assets");
    content->SetLogProblems(false);
    for (const auto& [key, text] : files)
        content->Provide(key, text);
    return content;
}

// A layer's position in the list is its index, so the empty string keeps index 3 unnamed and
// "Water" at 4. UnknownLayerName needs this file so that "Lava" is checked against a known list.
const char* Physics = R"({"layers": ["Default", "TransparentFX", "IgnoreRaycast", "", "Water", "UI", "Player"]})";

// One row of the table: the files to provide, the one to load, and the complete list of problem
// lines that load must leave behind.
struct BadCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* Name;
    Files Input;
    std::string Load; // blueprint unless under config/
    // Compared with Problems() as a whole, so a surplus line, a missing one or another order fails
    // the row. ConfigThatFailsToLoad lists config/a.json before config/b.json for that reason.
    std::vector<std::string> Lines;
};

// Holds no state. Each row builds its own Content in the test body, so cached assets and problems
// do not carry over from one row to the next.
class ContentProblems : public ::testing::TestWithParam<BadCase> {};

TEST_P(ContentProblems, OneLineWithFileAndPointer)
{
    const BadCase& c = GetParam();
    auto content = MakeContent(c.Input);
    // rfind with position 0 can match only at the very start, which makes this a prefix test. The
    // loaded pointer is dropped, since some rows yield null and others a usable blueprint; only
    // the problem lines count here.
    if (c.Load.rfind("config/", 0) == 0)
        content->LoadConfig(c.Load);
    else
        content->LoadBlueprint(c.Load);
    EXPECT_EQ(content->Problems(), c.Lines);
}

// The fields are pasted after a comma, so they must not be empty or the JSON becomes malformed.
// The text before them is 33 characters long, which the expected columns depend on: with "Radius":
// 1e400 the number starts at 33 + 10 + 1 = column 44.
std::string Bomb(const std::string& fields) { return R"({"behaviours": [{"type": "Bomb", )" + fields + "}]}"; }
// Puts a Linker on the root object and the given JSON array beneath it, so the paths in its
// reference fields, such as "Body/Hed", start from the root's children.
std::string Linker(const std::string& fields, const std::string& children)
{
    return R"({"behaviours": [{"type": "Linker", )" + fields + R"(}], "children": )" + children + "}";
}
// Body carries exactly one TestBox and one Bomb. The #n suffix counts from 0, so "Body:TestBox#1"
// asks for a second box and fails, while "Body:Bomb" finds a behaviour of the wrong type for a
// Ref<TestBox>.
const std::string Body = R"([{"name": "Body", "behaviours": [{"type": "TestBox"}, {"type": "Bomb"}]}])";
// The blueprint that Placing refers to; rows that use Placing must provide this text as
// prefabs/inner.json. Head sits below Body so that an override key can contain a slash.
const std::string Inner = R"({"children": [{"name": "Body", "behaviours": [{"type": "TestBox"}],
                                            "children": [{"name": "Head"}]}]})";
// Overrides are pasted in as members of a JSON object, keyed by object path, an optional :Type#n
// and a field after the dot. In the reported pointer a slash inside such a key is escaped as ~1,
// so "Body/Head.active" appears as Body~1Head.active.
std::string Placing(const std::string& overrides)
{
    return R"({"children": [{"prefab": "prefabs/inner.json", "overrides": {)" + overrides + "}}]}";
}

// prefabs/p0.json places p1 `copies` times, p1 places p2, ... up to p<n-1>.
Files PrefabChain(int n, int copies)
{
    Files files;
    // For n = 3 and copies = 2 this gives p0 with two p1, p1 with two p2, and p2 with an empty
    // children list.
    for (int i = 0; i < n; ++i) {
        std::string children;
        // The test i + 1 < n keeps the last file from placing anything. Without it p<n-1> would
        // refer to a file that is never provided and add a missing-asset problem to the one under
        // test.
        for (int c = 0; i + 1 < n && c < copies; ++c)
            children += std::string(c ? ", " : "") + R"({"prefab": "prefabs/p)" + std::to_string(i + 1) + R"(.json"})";
        files.emplace_back("prefabs/p" + std::to_string(i) + ".json", R"({"children": [)" + children + "]}");
    }
    return files;
}

// `inner` inside n objects, each the only child of the one around it.
std::string Nested(int n, const std::string& inner)
{
    // Each pass wraps the text so far, so n counts the wrappers and not the inner object:
    // Nested(2, "{}") is three objects deep, and n = 0 returns inner unchanged.
    std::string text = inner;
    for (int i = 0; i < n; ++i)
        text = R"({"children": [)" + text + "]}";
    return text;
}
// The JSON pointer that matches Nested: Pointer(2) is "/children/0/children/0". Zero gives an
// empty string, whereas problem lines write the root as "/", so it does not suit a problem at the
// root.
std::string Pointer(int children)
{
    std::string pointer;
    for (int i = 0; i < children; ++i)
        pointer += "/children/0";
    return pointer;
}

// The lines expected from PrefabChain(31, 2), one per file from p0 to p<last>. A file holds 1 + 2
// times the objects of the next, so p30 has 1, p17 has 2^14 - 1 = 16383 and p16 would have 32767.
// p16 is thus the first to pass 20000, at its second child, and each file above it passes the
// limit there too.
std::vector<std::string> FanOutLines(int last)
{
    std::vector<std::string> lines;
    for (int i = 0; i <= last; ++i)
        lines.push_back("assets/prefabs/p" + std::to_string(i) +
                        ".json: /children/1: more than 20000 objects in one blueprint (nested instances included)");
    // Problems() is expected in text order, not number order: p10 to p16 fall between p1 and p2.
    // Building the list by index alone would fail the comparison.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Each row runs as its own test, named by the lambda at the end. Texts with embedded zero bytes
// are built with an explicit length, because a std::string made from a plain literal stops at the
// first zero: "{}\0{{{" needs its 6. In NestingCountsAcrossFiles the pointer starts afresh in the
// placed file, yet the levels of a.json count too, so the limit is met only 55 steps down b.json.
// PrefabChainTooDeep ends at p31 because p0 to p31 are already 32 files, and p32 would be one
// more.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentProblems,
    ::testing::Values(
        BadCase{"MalformedJson", {{"prefabs/t.json", "{\"name\": \"Bomb\",\n  \"tag\": }"}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /: malformed JSON at line 2, column 10: syntax error while parsing value - "
                 "unexpected '}'; expected '[', '{', or a literal"}},
        BadCase{"NotAnObject", {{"prefabs/t.json", "[1, 2]"}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /: expected an object, got [1,2]"}},
        BadCase{"UnknownBehaviourType", {{"prefabs/t.json", R"({"behaviours": [{"type": "Bomb"}, {"type": "Bom"}]})"}},
                "prefabs/t.json", {"assets/prefabs/t.json: /behaviours/1/type: unknown behaviour type \"Bom\""}},
        BadCase{"UnknownField", {{"prefabs/t.json", Bomb(R"("Radus": 2)")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Radus: unknown field \"Radus\" of Bomb"}},
        BadCase{"WrongFieldType", {{"prefabs/bomb.json", Bomb(R"("Radius": "big")")}}, "prefabs/bomb.json",
                {"assets/prefabs/bomb.json: /behaviours/0/Radius: expected a number, got \"big\""}},
        BadCase{"WrongTypeInRecordList", {{"prefabs/t.json", Bomb(R"("Stages": [{"Speed": 1}, {"Count": 1.5}])")}},
                "prefabs/t.json", {"assets/prefabs/t.json: /behaviours/0/Stages/1/Count: expected an integer, got 1.5"}},
        BadCase{"UnknownEnumName", {{"prefabs/t.json", Bomb(R"("State": "Fly")")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/State: unknown Mode \"Fly\" (one of: Idle, Run, Jump)"}},
        BadCase{"BadColour", {{"prefabs/t.json", Bomb(R"("Tint": "#12345")")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Tint: expected a colour [r, g, b] or [r, g, b, a] (0-1) or "
                 "\"#rrggbb\" / \"#rrggbbaa\", got \"#12345\""}},
        BadCase{"UnknownObjectKey", {{"prefabs/t.json", R"({"behaviors": []})"}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviors: unknown key \"behaviors\" (an object has name, tag, layer, "
                 "active, position, rotation, scale, behaviours, children; a nested instance has prefab)"}},
        BadCase{"UnknownLayerName", {{"config/physics.json", Physics}, {"prefabs/t.json", R"({"layer": "Lava"})"}},
                "prefabs/t.json",
                {"assets/prefabs/t.json: /layer: unknown layer \"Lava\" (not among the layers of config/physics.json)"}},
        BadCase{"LayerOutOfRange", {{"prefabs/t.json", R"({"children": [{"layer": 40}]})"}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /children/0/layer: expected an integer from 0 to 31, got 40"}},
        BadCase{"MissingObject", {{"prefabs/t.json", Linker(R"("Target": "Body/Hed")", Body)}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Target: no object \"Body/Hed\" in this file"}},
        BadCase{"MissingSecondBehaviour", {{"prefabs/t.json", Linker(R"("Box": "Body:TestBox#1")", Body)}},
                "prefabs/t.json", {"assets/prefabs/t.json: /behaviours/0/Box: object \"Body\" has no TestBox #1"}},
        BadCase{"BehaviourOfWrongType", {{"prefabs/t.json", Linker(R"("Box": "Body:Bomb")", Body)}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Box: Bomb on \"Body\" does not fit a Ref<TestBox>"}},
        BadCase{"TypeInObjectPath", {{"prefabs/t.json", Linker(R"("Target": "Body:TestBox")", Body)}},
                "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Target: Ref<Transform> takes an object path, got "
                 "\"Body:TestBox\""}},
        BadCase{"BadMixedReference",
                {{"prefabs/t.json", Linker(R"("Providers": [{"path": "Body"}, {"thing": 1}])", Body)}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Providers/1: expected {\"asset\": \"config/name.json\"} or "
                 "{\"path\": \"Object:Type\"}, got {\"thing\":1}"}},
        BadCase{"MissingAsset", {{"prefabs/t.json", Bomb(R"("Aiming": "config/none.json")")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Aiming: no asset \"config/none.json\" (no such file in the "
                 "assets folder)"}},
        BadCase{"AssetOfWrongType",
                {{"config/other.json", R"({"type": "OtherConfig"})"}, {"prefabs/t.json", Bomb(R"("Aiming": "config/other.json")")}},
                "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Aiming: \"config/other.json\" holds OtherConfig, expected TestAiming"}},
        BadCase{"AssetKeyWithDotDot", {{"prefabs/t.json", Bomb(R"("Aiming": "../secret.json")")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Aiming: asset key \"../secret.json\" contains \"..\" (keys stay "
                 "inside the assets folder)"}},
        BadCase{"AbsoluteAssetKey", {{"prefabs/t.json", Bomb(R"("Spawn": "/etc/passwd")")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Spawn: asset key \"/etc/passwd\" is absolute (keys are relative "
                 "to the assets folder)"}},
        BadCase{"BackslashedPrefabKey", {{"prefabs/t.json", R"({"children": [{"prefab": "prefabs\\inner.json"}]})"}},
                "prefabs/t.json",
                {"assets/prefabs/t.json: /children/0/prefab: asset key \"prefabs\\inner.json\" contains a backslash "
                 "(use '/')"}},
        BadCase{"MissingPrefab", {{"prefabs/t.json", R"({"children": [{"name": "A"}, {"prefab": "prefabs/none.json"}]})"}},
                "prefabs/t.json",
                {"assets/prefabs/t.json: /children/1/prefab: no asset \"prefabs/none.json\" (no such file in the "
                 "assets folder)"}},
        BadCase{"NestedCycle",
                {{"prefabs/a.json", R"({"children": [{"prefab": "prefabs/b.json"}]})"},
                 {"prefabs/b.json", R"({"children": [{"name": "x"}, {"prefab": "prefabs/a.json"}]})"}},
                "prefabs/a.json",
                {"assets/prefabs/b.json: /children/1/prefab: nested blueprint cycle: prefabs/a.json -> "
                 "prefabs/b.json -> prefabs/a.json"}},
        BadCase{"SelfNesting", {{"prefabs/a.json", R"({"prefab": "prefabs/a.json"})"}}, "prefabs/a.json",
                {"assets/prefabs/a.json: /prefab: nested blueprint cycle: prefabs/a.json -> prefabs/a.json"}},
        BadCase{"OverrideOfMissingObject",
                {{"prefabs/inner.json", Inner}, {"prefabs/t.json", Placing(R"("Nope:TestBox.Size": [1, 1, 1])")}},
                "prefabs/t.json",
                {"assets/prefabs/t.json: /children/0/overrides/Nope:TestBox.Size: no object \"Nope\" in the placed "
                 "blueprint"}},
        BadCase{"OverrideOfMissingBehaviour",
                {{"prefabs/inner.json", Inner}, {"prefabs/t.json", Placing(R"("Body:TestBox#1.Size": [1, 1, 1])")}},
                "prefabs/t.json",
                {"assets/prefabs/t.json: /children/0/overrides/Body:TestBox#1.Size: object \"Body\" has no "
                 "TestBox #1"}},
        BadCase{"OverrideOfWrongType",
                {{"prefabs/inner.json", Inner}, {"prefabs/t.json", Placing(R"("Body/Head.active": "no")")}},
                "prefabs/t.json",
                {"assets/prefabs/t.json: /children/0/overrides/Body~1Head.active: expected true or false, got \"no\""}},
        BadCase{"SceneReferenceToMissingObject",
                {{"scenes/s.json", R"({"objects": [{"name": "A", "behaviours": [{"type": "Linker", "Object": "B"}]}]})"}},
                "scenes/s.json", {"assets/scenes/s.json: /objects/0/behaviours/0/Object: no object \"B\" in this file"}},
        BadCase{"ConfigWithoutType", {{"config/x.json", R"({"MaxForce": 3})"}}, "config/x.json",
                {"assets/config/x.json: /: configuration asset has no \"type\""}},
        BadCase{"UnknownConfigType", {{"config/x.json", R"({"type": "Nope"})"}}, "config/x.json",
                {"assets/config/x.json: /type: unknown configuration asset type \"Nope\""}},
        BadCase{"UnknownConfigField", {{"config/x.json", R"({"type": "TestAiming", "MaxForse": 3})"}}, "config/x.json",
                {"assets/config/x.json: /MaxForse: unknown field \"MaxForse\" of TestAiming"}},
        BadCase{"PathReferenceInConfig", {{"config/x.json", R"({"type": "PathConfig", "Target": "Body:Bomb"})"}},
                "config/x.json",
                {"assets/config/x.json: /Target: \"Body:Bomb\": references by path only work inside a blueprint or "
                 "scene"}},
        BadCase{"ConfigThatFailsToLoad",
                {{"config/a.json", "{"}, {"config/b.json", R"({"type": "OtherConfig", "Aiming": "config/a.json"})"}},
                "config/b.json",
                {"assets/config/a.json: /: malformed JSON at line 1, column 2: syntax error while parsing object key - "
                 "unexpected end of input; expected string literal",
                 "assets/config/b.json: /Aiming: configuration asset \"config/a.json\" failed to load"}},
        // Hostile files: each limit and range is a problem line, never a crash.
        BadCase{"NumberOutsideDoubleRange", {{"prefabs/t.json", Bomb(R"("Radius": 1e400)")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /: the number 1e400 is too large at line 1, column 44"}},
        BadCase{"NumberOutsideFloatRange", {{"prefabs/t.json", Bomb(R"("Force": -1e39)")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Force: -1e+39 is out of range (at most 3.40282e+38 either way)"}},
        BadCase{"EnumGivenAnUnnamedNumber", {{"prefabs/t.json", Bomb(R"("State": 2)")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/State: 2 is not a Mode (one of: 0 (Idle), 1 (Run), 5 (Jump))"}},
        BadCase{"NonPositiveSize", {{"prefabs/t.json", R"({"behaviours": [{"type": "TestBox", "Size": [1, 0, 1]}]})"}},
                "prefabs/t.json", {"assets/prefabs/t.json: /behaviours/0/Size/1: expected a number > 0, got 0"}},
        BadCase{"NegativeRadius", {{"prefabs/t.json", Bomb(R"("Radius": -2)")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Radius: expected a number > 0, got -2"}},
        BadCase{"CountPastItsRange", {{"prefabs/t.json", Bomb(R"("Stages": [{"Count": 2147483647}])")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Stages/0/Count: expected a number from 0 to 100, got 2147483647"}},
        BadCase{"HugeColour", {{"prefabs/t.json", Bomb(R"("Tint": [1, 1e30, 0])")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Tint/1: colour components are from 0 to 1, got 1e+30"}},
        BadCase{"ZeroScale", {{"prefabs/t.json", R"({"children": [{"scale": [1, -1, 1]}]})"}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /children/0/scale: expected a scale > 0 and <= 1000 on every axis, got [1,-1,1]"}},
        // Finite nonsense: every number of a field of numbers stays within 1,000,000, whatever
        // its own range; positions and scales have bounds of their own.
        BadCase{"HugeForce", {{"prefabs/t.json", Bomb(R"("Force": 1e30)")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Force: expected a number from -1000000 to 1000000, got 1e+30"}},
        BadCase{"HugePositiveRadius", {{"prefabs/t.json", Bomb(R"("Radius": 3e38)")}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /behaviours/0/Radius: expected a number > 0 and <= 1000000, got 3e+38"}},
        BadCase{"FarPosition", {{"prefabs/t.json", R"({"children": [{"position": [3e9, 0, 0]}]})"}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /children/0/position: expected a position within 10000 of the origin on "
                 "every axis, got [3000000000.0,0,0]"}},
        BadCase{"HugeScale", {{"prefabs/t.json", R"({"scale": [1e30, 1, 1]})"}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /scale: expected a scale > 0 and <= 1000 on every axis, got [1e+30,1,1]"}},
        // What a text editor may leave in a file: each one is refused, with where.
        BadCase{"DuplicateKey", {{"prefabs/t.json", R"({"behaviours": [{"type": "Bomb", "Force": 1e30, "Force": 3}]})"}},
                "prefabs/t.json", {"assets/prefabs/t.json: /: the key \"Force\" is given twice in one object (again at line 1, column 49)"}},
        BadCase{"DuplicateTopKey", {{"prefabs/t.json", R"({"children": [], "name": "a", "children": []})"}},
                "prefabs/t.json", {"assets/prefabs/t.json: /: the key \"children\" is given twice in one object (again at line 1, column 31)"}},
        BadCase{"BytesAfterANul", {{"prefabs/t.json", std::string("{}\0{{{", 6)}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /: a zero byte at line 1, column 3 (JSON text holds none)"}},
        BadCase{"Utf16", {{"prefabs/t.json", std::string("\xff\xfe{\0}\0", 6)}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /: UTF-16 is not supported; save the file as UTF-8"}},
        BadCase{"Utf16WithoutMark", {{"prefabs/t.json", std::string("{\0}\0", 4)}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /: UTF-16 is not supported; save the file as UTF-8"}},
        BadCase{"KeyWithNewlineAndNul", {{"prefabs/t.json", R"({"bad\nkey\u0000": 1})"}}, "prefabs/t.json",
                {"assets/prefabs/t.json: /bad\\nkey\\x00: unknown key \"bad\\nkey\\x00\" (an object has name, tag, layer, "
                 "active, position, rotation, scale, behaviours, children; a nested instance has prefab)"}},
        BadCase{"NestingCountsAcrossFiles",
                {{"prefabs/a.json", Nested(200, R"({"prefab": "prefabs/b.json"})")}, {"prefabs/b.json", Nested(100, "{}")}},
                "prefabs/a.json",
                {"assets/prefabs/b.json: " + Pointer(55) + ": objects nested deeper than 256 levels (placed blueprints "
                 "included)"}},
        BadCase{"PrefabChainTooDeep", PrefabChain(40, 1), "prefabs/p0.json",
                {"assets/prefabs/p31.json: /children/0/prefab: blueprints placed inside one another more than 32 deep"}},
        // 2^30 objects asked for: every file from the one that passes the limit up stops there.
        BadCase{"PrefabFanOut", PrefabChain(31, 2), "prefabs/p0.json", FanOutLines(16)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Checks the key rules on their own, without a Content. The table above covers how three of the
// refusals read once they reach a problem line.
TEST(ContentAssetPath, KeysStayInsideTheAssetsFolder)
{
    // "x..y/z.json" is the edge case: two dots inside a longer name are fine, and only a segment
    // that is exactly ".." is refused.
    for (const char* good : {"prefabs/arrow.json", "config/aiming.json", "a", "levels/sub/level_01.json", "x..y/z.json"})
        EXPECT_TRUE(AssetPath::IsValid(good)) << good;
    // Covers the empty key, absolute and drive paths, "..", a backslash, an empty segment in the
    // middle or at the end, ".", a leading "~" and a control character. "prefabs/../../x.json"
    // shows that ".." is looked for past the first segment.
    for (const char* bad : {"", "/etc/passwd", "../x.json", "prefabs/../../x.json", "prefabs\\arrow.json",
                            "C:/x.json", "prefabs//arrow.json", "./prefabs/arrow.json", "prefabs/", "~/x.json",
                            "prefabs/\narrow.json"})
        EXPECT_FALSE(AssetPath::IsValid(bad)) << bad;
    // The stem drops both folder and extension; a loaded configuration asset reports the same form
    // as its Name().
    EXPECT_EQ(AssetPath::Stem("config/aiming.json"), "aiming");
}

// Follows one file through typed, untyped and by-reference loads, each of which must end at the
// same cached object.
TEST(ContentConfig, FieldsDefaultsAndOneSharedInstancePerFile)
{
    // aiming.json leaves out MaxForce so that its default shows, and other.json names aiming.json
    // by key so that a reference inside an asset goes through the cache as well.
    auto content = MakeContent({{"config/aiming.json", R"({"type": "TestAiming", "Steps": [1, 2.5]})"},
                                {"config/other.json", R"({"type": "OtherConfig", "Value": 7, "Aiming": "config/aiming.json"})"}});
    auto aiming = content->Load<TestAiming>("config/aiming.json");
    ASSERT_TRUE(aiming);
    EXPECT_EQ(aiming->MaxForce, 10); // in-class default
    EXPECT_EQ(aiming->Steps, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(aiming->Loaded, 1);
    EXPECT_EQ(aiming->Key(), "config/aiming.json");
    EXPECT_EQ(aiming->Name(), "aiming");
    EXPECT_EQ(aiming->TypeName(), "TestAiming");
    auto other = content->Load<OtherConfig>("config/other.json");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Value, 7);
    // The reference was resolved while other.json loaded, after aiming.json was already cached.
    // Comparing addresses tells sharing apart from an equal copy.
    EXPECT_EQ(other->Aiming.get(), aiming.get());
    EXPECT_EQ(content->LoadConfig("config/aiming.json").get(), aiming.get());
    // Checked before the mistyped load below, so it speaks only for the two valid files.
    EXPECT_TRUE(content->Problems().empty());
    // A typed load of the wrong type is null and logged, the asset stays cached.
    LogCapture log;
    // MakeContent switched logging off, so it has to be on again before the load whose message is
    // looked for. The capture is already in place by then.
    content->SetLogProblems(true);
    EXPECT_FALSE(content->Load<OtherConfig>("config/aiming.json"));
    EXPECT_TRUE(log.Contains("assets/config/aiming.json: /: holds TestAiming"));
}

// Eight threads ask for a key that nobody has loaded yet, so the first load itself is contended
// and not just the cache lookup.
TEST(ContentConfig, ThreadsRacingForOneFileShareOneInstance)
{
    auto content = MakeContent({{"config/aiming.json", R"({"type": "TestAiming", "MaxForce": 3})"}});
    // Sized before any thread starts: each thread writes only its own element and the vector never
    // reallocates, so the results need no lock.
    std::vector<std::shared_ptr<ConfigAsset>> seen(8);
    std::vector<std::thread> threads;
    // i is captured by value because the loop changes it while threads run; by reference, several
    // threads could write to the same slot.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = content->LoadConfig("config/aiming.json"); });
    // Joining comes before any read of seen: it makes the threads' writes visible here and keeps
    // the captured references alive until they finish.
    for (auto& t : threads)
        t.join();
    for (auto& asset : seen)
        EXPECT_EQ(asset.get(), seen[0].get());
    // Equal pointers alone would not show one shared instance that counted more than one load. The
    // cast is valid because the file's type is TestAiming.
    EXPECT_EQ(static_cast<TestAiming&>(*seen[0]).Loaded, 1);
}

// Covers caching and logging together: a blueprint with a bad field, a malformed file and a
// refused key are loaded in turn under one capture, so the error counts add up through the test.
TEST(ContentBlueprint, ParsedOnceAndProblemsLoggedOnce)
{
    RegisterContentTestTypes(TypeRegistry::Global());
    // Built directly and not through MakeContent, which turns off the logging that this test
    // counts.
    Content content("/nonexistent-velmora-assets");
    content.Provide("prefabs/t.json", Bomb(R"("Radius": "big", "Force": 3)"));
    LogCapture log;
    auto first = content.LoadBlueprint("prefabs/t.json");
    auto second = content.LoadBlueprint("prefabs/t.json");
    ASSERT_TRUE(first);
    // The second load returns the cached blueprint without parsing again, which is also why the
    // next check finds one error and not two.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("assets/prefabs/t.json: /behaviours/0/Radius: expected a number"));
    // The bad field is skipped; the good one stays.
    ASSERT_EQ(first->Nodes().size(), 1u);
    // The size checks are ASSERTs because the lines after them index element 0; an EXPECT would
    // carry on and read past an empty vector.
    ASSERT_EQ(first->Nodes()[0].Behaviours.size(), 1u);
    // Two fields were given: Radius is dropped for its string value and Force remains. "type"
    // selects the behaviour and is not counted as a field.
    EXPECT_EQ(first->Nodes()[0].Behaviours[0].Fields.size(), 1u);
    // Malformed files load as null, every time, with one line only.
    content.Provide("prefabs/bad.json", "{");
    EXPECT_FALSE(content.LoadBlueprint("prefabs/bad.json"));
    EXPECT_FALSE(content.LoadBlueprint("prefabs/bad.json"));
    // A running total: one line for Radius and one for bad.json, even though bad.json was asked
    // for twice. The failure is remembered as well as a success would be.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // A missing file or a bad key is one line too, naming the key.
    EXPECT_FALSE(content.LoadBlueprint("../outside.json"));
    // The refused key is still printed after "assets/", exactly as given, and the problem is
    // placed at the root because no document was opened.
    EXPECT_TRUE(log.Contains("assets/../outside.json: /: asset key \"../outside.json\" contains \"..\""));
}

// Problems met off the main thread are held back until FlushLog, so the test loads on a worker and
// looks at the log before and after flushing.
TEST(ContentBlueprint, ProblemsFoundOnAWorkerAreLoggedOnTheMainThread)
{
    RegisterContentTestTypes(TypeRegistry::Global());
    Content content("/nonexistent-velmora-assets");
    content.Provide("prefabs/t.json", Bomb(R"("Radius": "big")"));
    LogCapture log;
    // Joined in the same statement, so the load has finished before the count is read. Zero errors
    // then means the line is waiting, not that the worker is still running. The blueprint itself
    // loads despite its bad field.
    std::thread([&] { EXPECT_TRUE(content.LoadBlueprint("prefabs/t.json")); }).join();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Called from the test's own thread, which is where the waiting line must come out.
    content.FlushLog();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("assets/prefabs/t.json: /behaviours/0/Radius"));
}

// Three kinds of depth with different outcomes: a deep value in one field costs that field,
// objects nested too deep still leave a blueprint, and a document past the parser's limit loads as
// null.
TEST(ContentBlueprint, DeepNestingIsAProblemNotACrash)
{
    // Within the document limit, but deeper than objects may nest.
    std::string value = std::string(1000, '[') + std::string(1000, ']');
    std::string objects;
    // Each round opens an object and an array, so 300 rounds make 600 JSON levels, within the
    // limit of 1024, but 300 nested objects, over the limit of 256.
    for (int i = 0; i < 300; ++i)
        objects += R"({"children": [)";
    for (int i = 0; i < 300; ++i)
        objects += "]}";
    // Past the document limit: refused before anything walks it.
    std::string huge = std::string(300000, '[') + std::string(300000, ']');
    // Bomb adds three levels around the value (root object, behaviours array, behaviour object),
    // so value.json is 1003 levels deep and still parses.
    auto content = MakeContent({{"prefabs/value.json", Bomb(R"("Radius": )" + value)},
                                {"prefabs/deep.json", objects},
                                {"prefabs/huge.json", Bomb(R"("Radius": )" + huge)}});
    EXPECT_TRUE(content->LoadBlueprint("prefabs/value.json"));
    EXPECT_TRUE(content->LoadBlueprint("prefabs/deep.json"));
    EXPECT_FALSE(content->LoadBlueprint("prefabs/huge.json"));
    auto problems = content->Problems();
    // An ASSERT, since the checks below index three entries. They come sorted by file, deep, huge,
    // value, and not in the order the files were provided or loaded.
    ASSERT_EQ(problems.size(), 3u);
    // Only the start is compared, as the full pointer repeats /children/0 for a couple of hundred
    // levels. The message after it is looked for separately.
    EXPECT_EQ(problems[0].rfind("assets/prefabs/deep.json: /children/0/children/0/", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(": objects nested deeper than 256 levels"), std::string::npos);
    // The column can be worked out: 43 characters come before the first bracket, which is level 4.
    // Level 1025 is therefore the 1022nd bracket, at column 43 + 1022 = 1065. Changing the text
    // that Bomb produces moves this number.
    EXPECT_EQ(problems[1], "assets/prefabs/huge.json: /: nested deeper than 1024 levels at line 1, column 1065");
    // Checks just the beginning of the quoted value, so the test does not depend on how much of
    // the thousand brackets the message prints.
    EXPECT_EQ(problems[2].rfind("assets/prefabs/value.json: /behaviours/0/Radius: expected a number, got [[[[", 0), 0u);
}

} // namespace
