#pragma once

// Non-template JSON readers behind the field codecs of Schema.inl. Each reads one value
// at the context's current pointer; on a mismatch it reports one problem and returns false.

#include "engine/math/Color.h"
#include "engine/content/FieldValue.h"
#include "engine/content/ParseContext.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Blueprint;
class ConfigAsset;
class Object;
class Schema;
class SceneObject;
class Transform;

namespace codec {

bool IsNull(const Json& json);
// A JSON value as shown in problem lines, cut to one short line.
std::string Shown(const Json& json);
bool ReadBool(const Json& json, ParseContext& ctx, bool& out);
bool ReadInteger(const Json& json, ParseContext& ctx, int64_t min, int64_t max, int64_t& out);
// A finite number of at most `magnitude` either way (FLT_MAX for float fields).
bool ReadNumber(const Json& json, ParseContext& ctx, double& out, double magnitude = 1.7976931348623157e308);
bool ReadString(const Json& json, ParseContext& ctx, std::string& out);
// n float numbers in a list; `shape` names the expected form ("[x, y, z]").
bool ReadFloats(const Json& json, ParseContext& ctx, float* out, size_t n, std::string_view shape);
bool ReadEulerDegrees(const Json& json, ParseContext& ctx, float* out);
bool ReadColor(const Json& json, ParseContext& ctx, Color& out);

using EnumTable = std::vector<std::pair<int64_t, std::string_view>>;
// A number must be one of the named values (any OR of them when `flags`); an enum without
// names takes any number of its underlying type.
bool ReadEnum(const Json& json, ParseContext& ctx, const EnumTable& names, std::string_view typeName,
              int64_t min, int64_t max, bool flags, int64_t& out);

// Visits each element / member with the pointer moved onto it; false (reported) when
// the value is not a list / object.
bool ForEachElement(const Json& json, ParseContext& ctx, const std::function<void(const Json&)>& visit);
bool ForEachMember(const Json& json, ParseContext& ctx,
                   const std::function<void(const std::string&, const Json&)>& visit);

// A record: members set the schema's fields, others are reported. Null when not an object.
FieldValuePtr ParseRecord(const Json& json, ParseContext& ctx, const Schema& schema, std::string_view typeName);
std::string RenderRecord(const Schema& schema, const void* record);

// Asset references.
std::shared_ptr<ConfigAsset> ReadConfigRef(const Json& json, ParseContext& ctx);
std::shared_ptr<const Blueprint> ReadBlueprintRef(const Json& json, ParseContext& ctx, bool& ok);
void ReportWrongAssetType(ParseContext& ctx, const ConfigAsset& asset, std::string_view expected);
// {"asset": key} or {"path": "Obj:Type"}: exactly one of the results is set on success.
bool ReadMixedRef(const Json& json, ParseContext& ctx, std::shared_ptr<ConfigAsset>& asset,
                  std::shared_ptr<PathTarget>& path);

// Scene-object handles without needing SceneObject's full definition here.
void SetObjectRef(Ref<SceneObject>& ref, SceneObject* object);
Transform* TransformOf(SceneObject* object);
Object* ObjectOf(SceneObject* object);

// Text for the inspector.
std::string RenderNumber(double value);
std::string RenderFloats(const float* values, size_t n);
std::string RenderObjectName(const Object* object);
std::string RenderObjectName(const SceneObject* object);
std::string RenderBlueprint(const Blueprint* blueprint);
std::string RenderAsset(const Object* asset);
std::string JoinList(const std::vector<std::string>& items);

} // namespace codec
} // namespace engine
