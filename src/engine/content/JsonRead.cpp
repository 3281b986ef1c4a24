/*
 * Turns JSON values into typed C++ values for the field codecs, and renders current values back
 * into text. A reader checks the kind of the JSON value first and then its range, and on a
 * mismatch it adds a problem to the ParseContext that quotes the value as cut short by Shown. On
 * the way into a list or object, a guard from ctx.At moves the context's pointer onto the element,
 * so a problem names its exact place. Failure is signalled by the return value. Records are first
 * parsed into a list of field values and only later applied to a real object through RecordValue.
 */
#include "engine/content/JsonRead.h"

#include "engine/content/Blueprint.h"
#include "engine/content/ConfigAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/content/Schema.h"
#include "engine/content/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>

namespace engine::codec {
namespace {

// Writes at most about `limit` characters; recursion stops with the output, so a deeply
// nested value cannot exhaust the stack.
void Shorten(const Json& json, std::string& out, size_t limit)
{
    if (out.size() > limit)
        return;
    if (json.is_array() || json.is_object()) {
        out += json.is_array() ? '[' : '{';
        bool first = true;
        // The loop still runs at exactly `limit` characters, so an unfinished value always ends up
        // longer than the limit, which is how Shown can tell that it has to be cut.
        for (auto it = json.begin(); it != json.end() && out.size() <= limit; ++it) {
            if (!first)
                out += ',';
            first = false;
            // Going through dump quotes and escapes the key. The replace handler puts a
            // replacement character in place of invalid UTF-8, where the default handler would
            // throw.
            if (json.is_object())
                out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
            Shorten(*it, out, limit);
        }
        out += json.is_array() ? ']' : '}';
        return;
    }
    // A scalar is added whole, so a long string can carry the text far past the limit until Shown
    // cuts it.
    out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Expected(ParseContext& ctx, std::string_view what, const Json& json)
{
    ctx.Error(fmt::format("expected {}, got {}", what, Shown(json)));
}

// Members of a record, applied onto an existing record so that an override only touches
// the members it names.
class RecordValue final : public FieldValue {
public:
    // The schema is held by pointer and must outlive this value; each pair holds an index into its
    // field list.
    RecordValue(const Schema& schema, std::vector<std::pair<size_t, FieldValuePtr>> values)
        : _schema(&schema), _values(std::move(values))
    {
    }
    void Apply(void* field, const BuildScope* scope) const override
    {
        // `field` points at the record itself, which is the owner that its fields' Assign
        // functions expect.
        for (const auto& [index, value] : _values)
            _schema->Fields()[index].Assign(field, *value, scope);
    }

private:
    const Schema* _schema;
    std::vector<std::pair<size_t, FieldValuePtr>> _values;
};

// Tested before narrowing, because converting a double beyond the range of float is undefined.
// 1e39 is refused, as are NaN and the infinities.
bool FitsFloat(double value) { return std::isfinite(value) && std::abs(value) <= double(FLT_MAX); }

// Returns -1 for anything but a hex digit; ParseHexColor tests for that before it combines the two
// halves.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Leaves `out` untouched unless the whole text is valid.
bool ParseHexColor(std::string_view text, Color& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    // Alpha starts at 1, so the six-digit form gives an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give i = 0 to 2 and nine give i = 0 to 3, so the digit pairs end exactly
    // with the text. "#ff8000" yields 255, 128 and 0, which become 1, about 0.502 and 0.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return false;
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

bool IsNull(const Json& json) { return json.is_null(); }

std::string Shown(const Json& json)
{
    constexpr size_t limit = 48;
    std::string text;
    Shorten(json, text, limit);
    // Longer text keeps 45 characters and gets three dots, so the result is never longer than 48;
    // a text of exactly 48 stays whole.
    if (text.size() > limit) {
        text.resize(limit - 3);
        text += "...";
    }
    return text;
}

bool ReadBool(const Json& json, ParseContext& ctx, bool& out)
{
    if (!json.is_boolean()) {
        Expected(ctx, "true or false", json);
        return false;
    }
    out = json.get<bool>();
    return true;
}

bool ReadInteger(const Json& json, ParseContext& ctx, int64_t min, int64_t max, int64_t& out)
{
    // Unsigned values are handled on their own, because one above the int64_t range would turn
    // negative in the cast. Comparing as unsigned first catches it.
    if (json.is_number_unsigned()) {
        uint64_t u = json.get<uint64_t>();
        if (u > uint64_t(max)) {
            ctx.Error(fmt::format("expected an integer from {} to {}, got {}", min, max, Shown(json)));
            return false;
        }
        out = int64_t(u);
        return true;
    }
    // A value that is not stored as a float gets 0.5 here. If it is no integer either, such as a
    // string, 0.5 fails the whole-number test below and leads to the same error as a real fraction
    // like 2.5.
    const double value = json.is_number_float() ? json.get<double>() : 0.5;
    // In the float branch the 9e18 bound lies below 2^63 (about 9.22e18), so the cast to int64_t
    // is defined. NaN and the infinities fail that test too.
    if (json.is_number_integer()) {
        out = json.get<int64_t>();
    } else if (std::floor(value) == value && std::abs(value) < 9e18) {
        out = int64_t(value); // 3.0 is written by some tools for 3
    } else {
        Expected(ctx, "an integer", json);
        return false;
    }
    if (out < min || out > max) {
        ctx.Error(fmt::format("expected an integer from {} to {}, got {}", min, max, Shown(json)));
        return false;
    }
    return true;
}

// Writes `out` before the range check, so after a false return it can hold the refused number.
bool ReadNumber(const Json& json, ParseContext& ctx, double& out, double magnitude)
{
    if (!json.is_number()) {
        Expected(ctx, "a number", json);
        return false;
    }
    out = json.get<double>();
    if (!std::isfinite(out) || std::abs(out) > magnitude) {
        ctx.Error(fmt::format("{} is out of range (at most {:g} either way)", Shown(json), magnitude));
        return false;
    }
    return true;
}

bool ReadString(const Json& json, ParseContext& ctx, std::string& out)
{
    if (!json.is_string()) {
        Expected(ctx, "a string", json);
        return false;
    }
    out = json.get<std::string>();
    return true;
}

bool ReadFloats(const Json& json, ParseContext& ctx, float* out, size_t n, std::string_view shape)
{
    // The shape is checked in full before the first write, so a wrong length or a non-number
    // leaves `out` untouched. A component out of range stops the later loop with the earlier
    // components already stored.
    bool ok = json.is_array() && json.size() == n;
    for (size_t i = 0; ok && i < n; ++i)
        ok = json[i].is_number();
    if (!ok) {
        Expected(ctx, shape, json);
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        double value = json[i].get<double>();
        if (!FitsFloat(value)) {
            // Puts the index on the pointer for this one message, so a bad third component is
            // reported under a path ending in /2.
            auto at = ctx.At(i);
            ctx.Error(fmt::format("{} is out of range (at most {:g} either way)", Shown(json[i]), double(FLT_MAX)));
            return false;
        }
        out[i] = float(value);
    }
    return true;
}

bool ReadEulerDegrees(const Json& json, ParseContext& ctx, float* out)
{
    return ReadFloats(json, ctx, out, 3, "Euler angles in degrees [x, y, z]");
}

bool ReadColor(const Json& json, ParseContext& ctx, Color& out)
{
    constexpr std::string_view shape = "a colour [r, g, b] or [r, g, b, a] (0-1) or \"#rrggbb\" / \"#rrggbbaa\"";
    if (json.is_string()) {
        if (ParseHexColor(json.get_ref<const std::string&>(), out))
            return true;
        Expected(ctx, shape, json);
        return false;
    }
    bool ok = json.is_array() && (json.size() == 3 || json.size() == 4);
    for (size_t i = 0; ok && i < json.size(); ++i)
        ok = json[i].is_number();
    if (!ok) {
        Expected(ctx, shape, json);
        return false;
    }
    // Every component is checked before `out` is written, so a refused colour leaves it as it was.
    for (size_t i = 0; i < json.size(); ++i) {
        double value = json[i].get<double>();
        // The negated form also refuses NaN, for which both comparisons are false.
        if (!(value >= 0 && value <= 1)) {
            auto at = ctx.At(i);
            ctx.Error(fmt::format("colour components are from 0 to 1, got {}", Shown(json[i])));
            return false;
        }
    }
    out = Color{json[0].get<float>(), json[1].get<float>(), json[2].get<float>(),
                json.size() == 4 ? json[3].get<float>() : 1.0f};
    return true;
}

// A string must match one name exactly, so a combination of flags can only be given as a number.
// Numbers pass through ReadInteger first and are then held against the table.
bool ReadEnum(const Json& json, ParseContext& ctx, const EnumTable& names, std::string_view typeName,
              int64_t min, int64_t max, bool flags, int64_t& out)
{
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& [value, name] : names)
            if (name == text) {
                out = value;
                return true;
            }
        std::vector<std::string> known;
        for (const auto& entry : names)
            known.emplace_back(entry.second);
        if (known.empty())
            ctx.Error(fmt::format("{} has no value names; expected a number, got {}", typeName, Shown(json)));
        else
            ctx.Error(fmt::format("unknown {} \"{}\" (one of: {})", typeName, text, fmt::join(known, ", ")));
        return false;
    }
    if (json.is_number()) {
        if (!ReadInteger(json, ctx, min, max, out))
            return false;
        // Without names there is nothing to compare with, so the min to max check is the only
        // limit.
        if (names.empty())
            return true;
        // Collects the named values whose bits all lie in `out`. With flags named 1, 2 and 4, the
        // number 5 collects 1 and 4 and is accepted, while 9 collects only 1 and is refused. Zero
        // equals the empty collection, so flags accept it even when it has no name.
        int64_t covered = 0;
        for (const auto& entry : names) {
            if (entry.first == out)
                return true;
            if ((entry.first & ~out) == 0)
                covered |= entry.first;
        }
        if (flags && covered == out)
            return true;
        std::vector<std::string> known;
        for (const auto& [value, name] : names)
            known.push_back(fmt::format("{} ({})", value, name));
        ctx.Error(fmt::format("{} is not a {} ({}: {})", out, typeName, flags ? "a combination of" : "one of",
                              fmt::join(known, ", ")));
        return false;
    }
    Expected(ctx, fmt::format("a {} name or number", typeName), json);
    return false;
}

// The result only says whether the value was a list. Problems reported inside `visit` neither stop
// the walk nor change the result, so a caller that cares must keep track itself.
bool ForEachElement(const Json& json, ParseContext& ctx, const std::function<void(const Json&)>& visit)
{
    if (!json.is_array()) {
        Expected(ctx, "a list", json);
        return false;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        // The guard ends with each round, which takes this index off the pointer before the next
        // one is added.
        auto at = ctx.At(i);
        visit(json[i]);
    }
    return true;
}

bool ForEachMember(const Json& json, ParseContext& ctx,
                   const std::function<void(const std::string&, const Json&)>& visit)
{
    if (!json.is_object()) {
        Expected(ctx, "an object", json);
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        auto at = ctx.At(key);
        visit(key, value);
    }
    return true;
}

// Carries on after an unknown member or a bad value, so one pass can report several problems. The
// result then holds just the members that could be read, so non-null does not mean free of
// problems.
FieldValuePtr ParseRecord(const Json& json, ParseContext& ctx, const Schema& schema, std::string_view typeName)
{
    std::vector<std::pair<size_t, FieldValuePtr>> values;
    bool isObject = ForEachMember(json, ctx, [&](const std::string& key, const Json& member) {
        int index = schema.Find(key);
        if (index < 0) {
            ctx.Error(fmt::format("unknown field \"{}\" of {}", key, typeName));
            return;
        }
        // A member that could not be read is left out, and applying the record later keeps the
        // value already there.
        if (auto value = schema.Fields()[index].Read(member, ctx))
            values.emplace_back(size_t(index), std::move(value));
    });
    if (!isObject)
        return nullptr;
    return std::make_shared<RecordValue>(schema, std::move(values));
}

std::string RenderRecord(const Schema& schema, const void* record)
{
    std::vector<std::string> parts;
    for (const SchemaField& field : schema.Fields())
        parts.push_back(field.Name + ": " + field.Render(record));
    // Doubled braces are fmt's escape for literal ones, so two fields give text like {X: 1, Y: 2}.
    return fmt::format("{{{}}}", fmt::join(parts, ", "));
}

std::shared_ptr<ConfigAsset> ReadConfigRef(const Json& json, ParseContext& ctx)
{
    if (!json.is_string()) {
        Expected(ctx, "an asset key such as \"config/name.json\"", json);
        return nullptr;
    }
    return ctx.LoadConfig(json.get_ref<const std::string&>());
}

std::shared_ptr<const Blueprint> ReadBlueprintRef(const Json& json, ParseContext& ctx, bool& ok)
{
    // Set first so that the early return below reports failure; it turns true only when a
    // blueprint was loaded.
    ok = false;
    if (!json.is_string()) {
        Expected(ctx, "a blueprint key such as \"prefabs/name.json\"", json);
        return nullptr;
    }
    auto blueprint = ctx.LoadBlueprint(json.get_ref<const std::string&>());
    ok = blueprint != nullptr;
    return blueprint;
}

void ReportWrongAssetType(ParseContext& ctx, const ConfigAsset& asset, std::string_view expected)
{
    std::string_view actual = ctx.Types().NameOf(asset);
    // An empty name from the registry is replaced by "another type", so the message still reads as
    // a sentence.
    ctx.Error(fmt::format("\"{}\" holds {}, expected {}", asset.Key(), actual.empty() ? "another type" : actual,
                          expected));
}

bool ReadMixedRef(const Json& json, ParseContext& ctx, std::shared_ptr<ConfigAsset>& asset,
                  std::shared_ptr<PathTarget>& path)
{
    // The size test rules out giving both keys or adding another one. Past this point exactly one
    // of the two is present, which the lookups below rely on, since operator[] on a const value
    // must not be asked for a missing key.
    if (!json.is_object() || json.size() != 1 || (!json.contains("asset") && !json.contains("path"))) {
        Expected(ctx, "{\"asset\": \"config/name.json\"} or {\"path\": \"Object:Type\"}", json);
        return false;
    }
    if (json.contains("asset")) {
        auto at = ctx.At("asset");
        asset = ReadConfigRef(json["asset"], ctx);
        return asset != nullptr;
    }
    auto at = ctx.At("path");
    std::string text;
    if (!ReadString(json["path"], ctx, text))
        return false;
    // Whether an object or a behaviour is meant follows from the text. The target is filled in
    // later, so success here means that the path is well formed, not that the object exists.
    path = ctx.RequestPath(text, PathWant::ObjectOrBehaviour, nullptr, "Ref<Object>");
    return path != nullptr;
}

void SetObjectRef(Ref<SceneObject>& ref, SceneObject* object) { ref = Ref<SceneObject>(object); }
Transform* TransformOf(SceneObject* object) { return object ? &object->GetTransform() : nullptr; }
Object* ObjectOf(SceneObject* object) { return object; }

std::string RenderNumber(double value) { return fmt::format("{}", value); }

// Each value is formatted as a float, so 0.1f prints as 0.1; widened to double first it would
// print as 0.10000000149011612.
std::string RenderFloats(const float* values, size_t n)
{
    std::vector<std::string> parts;
    for (size_t i = 0; i < n; ++i)
        parts.push_back(fmt::format("{}", values[i]));
    return fmt::format("({})", fmt::join(parts, ", "));
}

// Behaviours and transforms are shown through the object they belong to, so both casts come before
// the fallback to the object's own name.
std::string RenderObjectName(const Object* object)
{
    if (!object)
        return "None";
    if (auto* behaviour = dynamic_cast<const Behaviour*>(object))
        return fmt::format("{}:{}", behaviour->GetSceneObject().Name(), behaviour->TypeName());
    if (auto* transform = dynamic_cast<const Transform*>(object))
        return transform->GetSceneObject().Name();
    return object->Name();
}

std::string RenderObjectName(const SceneObject* object) { return object ? object->Name() : "None"; }

std::string RenderBlueprint(const Blueprint* blueprint) { return blueprint ? blueprint->Key() : "None"; }

std::string RenderAsset(const Object* asset)
{
    if (!asset)
        return "None";
    // A configuration asset without a key falls through to its name like other objects, and a
    // nameless one shows as "(asset)".
    if (auto* config = dynamic_cast<const ConfigAsset*>(asset); config && !config->Key().empty())
        return config->Key();
    return asset->Name().empty() ? "(asset)" : asset->Name();
}

std::string JoinList(const std::vector<std::string>& items)
{
    constexpr size_t shown = 8;
    // Taking the smaller count keeps the end iterator in range for short lists. Ten items give the
    // first eight and then "... (10 items)", while exactly eight are listed in full.
    std::vector<std::string> head(items.begin(), items.begin() + std::min(items.size(), shown));
    if (items.size() > shown)
        return fmt::format("[{}, ... ({} items)]", fmt::join(head, ", "), items.size());
    return fmt::format("[{}]", fmt::join(head, ", "));
}

} // namespace engine::codec
