/*
 * Turns one JSON document into a flat list of nodes in which a parent comes before its children,
 * and wraps it in an immutable Blueprint. Plain objects append one node; placed blueprints are
 * copied in whole, shifted to their new indices, and then changed by overrides. Fields are read
 * through their schemas as the walk goes on, while reference paths wait in the shared parse
 * context until the list is complete. Only then are paths resolved and content budgets checked.
 * Most problems are reported through the context and skip just the faulty part; a bad root or a
 * broken budget yields no blueprint.
 */
#include "engine/content/BlueprintParser.h"

#include "engine/content/AssetPath.h"
#include "engine/content/JsonRead.h"
#include "engine/platform/Limits.h"
#include "engine/content/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// Used in error messages only; the keys really accepted are the branches of ParseObjectKey, so a
// key added there belongs here too.
constexpr std::string_view ObjectKeys = "name, tag, layer, active, position, rotation, scale";
constexpr std::string_view DefaultChildName = "Object";

std::string Display(std::string_view path) { return path.empty() ? "the root" : fmt::format("\"{}\"", path); }

// "Type" or "Type#n" (n >= 0); false when the index is malformed.
bool SplitTypeIndex(std::string_view text, std::string_view& type, int& index)
{
    // "BoxCollider#1" gives type "BoxCollider" and index 1; without a '#', substr takes the whole
    // text and the index stays 0.
    size_t hash = text.find('#');
    type = text.substr(0, hash);
    index = 0;
    if (hash == std::string_view::npos)
        return true;
    std::string_view digits = text.substr(hash + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Each test rejects a different form: "#" has no digits, "#x" and numbers too large for an int
    // set ec, "#1x" stops before the end, and "#-1" parses but is negative.
    return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && index >= 0;
}

// Index in `behaviours` of the index-th one that is a `type`, or -1.
int FindSlot(const std::vector<Blueprint::BehaviourDesc>& behaviours, const BehaviourType& type, int index)
{
    // Counts matches only, because && skips the increment for other types. With behaviours [Mesh,
    // BoxCollider, BoxCollider], type BoxCollider and index 1, the result is 2: a position in the
    // whole list, not among the matches. A derived type counts as a match too.
    int seen = 0;
    for (size_t i = 0; i < behaviours.size(); ++i)
        if (behaviours[i].Type->IsA(type) && seen++ == index)
            return int(i);
    return -1;
}

std::string Nth(const BehaviourType& type, int index)
{
    return index == 0 ? type.Name : fmt::format("{} #{}", type.Name, index);
}

} // namespace

// The nodes are moved into the result, so a parser serves for one document. Errors inside
// children, behaviours or fields still give a blueprint without the faulty parts.
std::shared_ptr<const Blueprint> BlueprintParser::Parse(const Json& document, const std::string& key)
{
    if (!document.is_object()) {
        _ctx.Error(fmt::format("expected an object, got {}", codec::Shown(document)));
        return nullptr;
    }
    if (document.contains("objects")) {
        // A scene: node 0 stands for the scene itself, its children are the roots.
        _scene = true;
        // Node 0 has to exist before ParseChildren runs, since the top-level objects name it as
        // their parent.
        _nodes.emplace_back();
        _nodes[0].Name = AssetPath::Stem(key);
        for (const auto& [member, value] : document.items()) {
            auto at = _ctx.At(member);
            if (member == "objects")
                ParseChildren(value, 0);
            else
                _ctx.Error(fmt::format("unknown key \"{}\" (a scene file holds \"objects\")", member));
        }
    } else if (ParseObject(document, -1, AssetPath::Stem(key)) < 0) {
        return nullptr;
    }
    // Runs after the whole tree is read because a path may name an object that comes later in the
    // file, and before the nodes are moved away.
    ResolvePaths();
    CheckBudgets();
    if (_overBudget)
        return nullptr;
    return std::make_shared<Blueprint>(key, _scene, std::move(_nodes));
}

// Appends the object and everything below it, and returns its index in _nodes, or -1 when nothing
// was added. A parent of -1 marks the root. ParseChildren ignores the result, so a refused child
// leaves its siblings untouched.
int32_t BlueprintParser::ParseObject(const Json& json, int32_t parent, std::string_view defaultName)
{
    if (!json.is_object()) {
        _ctx.Error(fmt::format("expected an object, got {}", codec::Shown(json)));
        return -1;
    }
    const int depth = _ctx.ObjectDepth();
    if (depth >= Limits::ObjectNesting) {
        _ctx.Error(fmt::format("objects nested deeper than {} levels (placed blueprints included)",
                               Limits::ObjectNesting));
        return -1;
    }
    _ctx.SetObjectDepth(depth + 1);
    // Restores the depth on every way out, including the early returns and the return through
    // ParseInstance. Without it, siblings would add to the depth as if they were nested in each
    // other.
    struct Leave {
        ParseContext& Ctx;
        int Depth;
        ~Leave() { Ctx.SetObjectDepth(Depth); }
    } leave{_ctx, depth};
    if (json.contains("prefab"))
        return ParseInstance(json, parent);
    if (!Room(1))
        return -1;
    // An index rather than a reference, since parsing children appends to _nodes and may move its
    // storage.
    auto index = int32_t(_nodes.size());
    _nodes.emplace_back();
    _nodes[index].Name = std::string(defaultName);
    _nodes[index].Parent = parent;
    const Json* behaviours = nullptr;
    const Json* children = nullptr;
    for (const auto& [key, value] : json.items()) {
        if (key == "behaviours") {
            // Only remembered here; the two lists are parsed after the loop, once the object's own
            // keys are set.
            behaviours = &value;
        } else if (key == "children") {
            children = &value;
        } else {
            auto at = _ctx.At(key);
            if (!ParseObjectKey(key, value, index))
                _ctx.Error(fmt::format("unknown key \"{}\" (an object has {}, behaviours, children; "
                                       "a nested instance has prefab)", key, ObjectKeys));
        }
    }
    // Behaviours before children, whatever the member order: children's indices follow.
    if (behaviours) {
        auto at = _ctx.At("behaviours");
        ParseBehaviours(*behaviours, index);
    }
    if (children) {
        auto at = _ctx.At("children");
        ParseChildren(*children, index);
    }
    return index;
}

// Adds up, for each budget, the weights of the behaviours it covers across all nodes, copies from
// placed blueprints and disabled behaviours included. A total equal to Max passes. The loop goes
// on after a failure, so one run reports every budget that is exceeded.
void BlueprintParser::CheckBudgets()
{
    for (const ContentBudget& budget : _ctx.Types().Budgets()) {
        std::vector<const BehaviourType*> types;
        // Names that the registry does not know are left out and so add nothing to the total.
        for (const std::string& name : budget.Types)
            if (const BehaviourType* type = _ctx.Types().FindBehaviour(name))
                types.push_back(type);
        // Whether a behaviour type counts, decided once per type met ("is a" is not cheap).
        std::vector<std::pair<const BehaviourType*, bool>> decided;
        const auto counts = [&](const BehaviourType* type) {
            for (const auto& [known, answer] : decided)
                if (known == type)
                    return answer;
            const bool answer = type && std::any_of(types.begin(), types.end(), [&](const BehaviourType* t) { return type == t || type->IsA(*t); });
            decided.emplace_back(type, answer);
            return answer;
        };
        long total = 0;
        for (const Blueprint::Node& node : _nodes)
            for (const Blueprint::BehaviourDesc& behaviour : node.Behaviours) {
                if (!counts(behaviour.Type))
                    continue;
                // Without a Field the budget simply counts behaviours. With one, Default stands in
                // for a behaviour that does not set the field.
                long weight = budget.Field.empty() ? 1 : budget.Default;
                // There is no break because sets are applied in order and the last one holds: a
                // placed blueprint's 5 followed by an override of 8 weighs 8, not 13. A value that
                // is not a boxed int leaves the weight as it was.
                for (const Blueprint::FieldSet& set : behaviour.Fields)
                    if (!budget.Field.empty() && set.Field && set.Field->Name == budget.Field)
                        if (auto* number = dynamic_cast<const BoxedValue<int>*>(set.Value.get()))
                            weight = number->Value;
                // A negative weight counts as 0, so it cannot make room for other behaviours.
                total += std::max(0L, weight);
            }
        if (total > budget.Max) {
            _ctx.Error(fmt::format("{} {}, more than the {} one level may hold", total, budget.What, budget.Max));
            _overBudget = true;
        }
    }
}

// Asks whether `more` nodes still fit and must be called before they are appended. A refusal does
// not close the list: with two places left, a placed blueprint of five nodes is turned away while
// a later single object still fits. _tooMany only keeps the error to one line per parse.
bool BlueprintParser::Room(size_t more)
{
    if (_nodes.size() + more <= size_t(Limits::ObjectsPerBlueprint))
        return true;
    if (!_tooMany)
        _ctx.Error(fmt::format("more than {} objects in one blueprint (nested instances included)",
                               Limits::ObjectsPerBlueprint));
    _tooMany = true;
    return false;
}

// Expects a "prefab" member, which ParseObject has checked; the const lookup below may not be used
// on a missing key. Returns the index of the placed root, or -1 with nothing appended.
int32_t BlueprintParser::ParseInstance(const Json& json, int32_t parent)
{
    std::shared_ptr<const Blueprint> placed;
    {
        auto at = _ctx.At("prefab");
        const Json& prefab = json["prefab"];
        if (!prefab.is_string()) {
            _ctx.Error(fmt::format("expected a blueprint key such as \"prefabs/name.json\", got {}", codec::Shown(prefab)));
            return -1;
        }
        placed = _ctx.LoadBlueprint(prefab.get_ref<const std::string&>());
        if (!placed)
            return -1;
        if (placed->IsScene()) {
            _ctx.Error(fmt::format("\"{}\" is a scene file, not a blueprint", placed->Key()));
            return -1;
        }
    }
    // Checked for the whole hierarchy at once, so that it is copied completely or not at all.
    if (!Room(placed->Nodes().size()))
        return -1;
    // Copy the placed hierarchy; its values keep pointing at its own objects via Base.
    auto base = int32_t(_nodes.size());
    // With base 4, placed nodes whose parents are -1, 0 and 1 land at 4, 5 and 6 with parents
    // `parent`, 4 and 5. Base is added to rather than assigned, because a value from a deeper
    // placement already has an offset: 2 becomes 6. The nodes are copies, so the changes below do
    // not reach the placed blueprint.
    for (size_t i = 0; i < placed->Nodes().size(); ++i) {
        Blueprint::Node node = placed->Nodes()[i];
        node.Parent = i == 0 ? parent : node.Parent + base;
        for (auto& behaviour : node.Behaviours)
            for (auto& field : behaviour.Fields)
                field.Base += uint32_t(base);
        _nodes.push_back(std::move(node));
    }
    // Taken before any children are added, so overrides can reach only the nodes that came from
    // the placed blueprint.
    auto end = int32_t(_nodes.size());
    const Json* overrides = nullptr;
    const Json* behaviours = nullptr;
    const Json* children = nullptr;
    for (const auto& [key, value] : json.items()) {
        if (key == "prefab")
            continue;
        if (key == "overrides") {
            overrides = &value;
        } else if (key == "behaviours") {
            behaviours = &value;
        } else if (key == "children") {
            children = &value;
        } else {
            // These keys are applied during the loop and overrides after it, so for the placed
            // root an override such as ".active" wins over the instance's own "active".
            auto at = _ctx.At(key);
            if (!ParseObjectKey(key, value, base))
                _ctx.Error(fmt::format("unknown key \"{}\" (a nested instance has prefab, {}, overrides, "
                                       "behaviours, children)", key, ObjectKeys));
        }
    }
    // Overrides come before the added behaviours, so their #n counts the placed blueprint's
    // behaviours alone and does not shift when the instance adds more.
    if (overrides) {
        auto at = _ctx.At("overrides");
        ParseOverrides(*overrides, base, end);
    }
    if (behaviours) {
        auto at = _ctx.At("behaviours");
        ParseBehaviours(*behaviours, base);
    }
    if (children) {
        auto at = _ctx.At("children");
        ParseChildren(*children, base);
    }
    return base;
}

// Sets one property of a node, for plain objects, instances and overrides alike. False means the
// key is unknown, and the caller reports it in its own words. A known key with a bad value returns
// true after the error and leaves the node's earlier value, which for an instance is the placed
// one.
bool BlueprintParser::ParseObjectKey(std::string_view key, const Json& value, int32_t index)
{
    Blueprint::Node& node = _nodes[size_t(index)];
    if (key == "name") {
        codec::ReadString(value, _ctx, node.Name);
    } else if (key == "tag") {
        codec::ReadString(value, _ctx, node.Tag);
    } else if (key == "active") {
        codec::ReadBool(value, _ctx, node.Active);
    } else if (key == "position") {
        // Read into a local first, so a vector that is out of range never reaches the node; scale
        // and rotation do the same.
        Vec3 position(0);
        if (codec::ReadFloats(value, _ctx, &position[0], 3, "[x, y, z]")) {
            if (glm::all(glm::lessThanEqual(glm::abs(position), Vec3(Limits::WorldExtent))))
                node.Position = position;
            else
                _ctx.Error(fmt::format("expected a position within {:g} of the origin on every axis, got {}",
                                       Limits::WorldExtent, codec::Shown(value)));
        }
    } else if (key == "scale") {
        Vec3 scale(1);
        if (codec::ReadFloats(value, _ctx, &scale[0], 3, "[x, y, z]")) {
            // Zero and negative scales are refused on each axis, so mirroring by a negative scale
            // is not available to content.
            if (scale.x > 0 && scale.y > 0 && scale.z > 0 && glm::all(glm::lessThanEqual(scale, Vec3(Limits::ObjectScale))))
                node.Scale = scale;
            else
                _ctx.Error(fmt::format("expected a scale > 0 and <= {:g} on every axis, got {}", Limits::ObjectScale,
                                       codec::Shown(value)));
        }
    } else if (key == "rotation") {
        Vec3 euler(0);
        if (codec::ReadEulerDegrees(value, _ctx, &euler[0])) {
            if (glm::all(glm::lessThanEqual(glm::abs(euler), Vec3(float(Limits::ContentNumber)))))
                node.Rotation = FromEuler(euler);
            else
                _ctx.Error(fmt::format("expected angles within {:g} degrees, got {}", Limits::ContentNumber,
                                       codec::Shown(value)));
        }
    } else if (key == "layer") {
        if (value.is_string()) {
            const auto& name = value.get_ref<const std::string&>();
            if (auto layer = _ctx.LayerIndex(name))
                node.Layer = *layer;
            else
                _ctx.Error(fmt::format("unknown layer \"{}\" (not among the layers of config/physics.json)", name));
        } else {
            int64_t layer = 0;
            if (!value.is_number())
                _ctx.Error(fmt::format("expected a layer number (0-31) or name, got {}", codec::Shown(value)));
            else if (codec::ReadInteger(value, _ctx, 0, 31, layer))
                node.Layer = int(layer);
        }
    } else {
        return false;
    }
    return true;
}

// Appends the behaviours in file order. One without a known type is dropped whole, and #n then
// counts only those that remain; a bad field costs just that field.
void BlueprintParser::ParseBehaviours(const Json& list, int32_t node)
{
    codec::ForEachElement(list, _ctx, [&](const Json& json) {
        if (!json.is_object()) {
            _ctx.Error(fmt::format("expected a behaviour {{\"type\": ...}}, got {}", codec::Shown(json)));
            return;
        }
        auto typeMember = json.find("type");
        if (typeMember == json.end()) {
            _ctx.Error("behaviour has no \"type\"");
            return;
        }
        const BehaviourType* type = nullptr;
        {
            auto at = _ctx.At("type");
            std::string name;
            if (!codec::ReadString(*typeMember, _ctx, name))
                return;
            type = _ctx.Types().FindBehaviour(name);
            if (!type) {
                _ctx.Error(fmt::format("unknown behaviour type \"{}\"", name));
                return;
            }
        }
        Blueprint::BehaviourDesc desc;
        desc.Type = type;
        for (const auto& [key, value] : json.items()) {
            if (key == "type")
                continue;
            auto at = _ctx.At(key);
            if (key == "enabled") {
                codec::ReadBool(value, _ctx, desc.Enabled);
                continue;
            }
            int field = type->Fields->Find(key);
            if (field < 0) {
                _ctx.Error(fmt::format("unknown field \"{}\" of {}", key, type->Name));
                continue;
            }
            const SchemaField& schemaField = type->Fields->Fields()[size_t(field)];
            // Base 0 because the value is authored in this file, whose root is node 0;
            // ParseInstance shifts it when the result is placed elsewhere. The set points into the
            // registered type's schema, which therefore has to outlive the blueprint.
            if (auto parsed = schemaField.Read(value, _ctx))
                desc.Fields.push_back({&schemaField, std::move(parsed), 0});
        }
        _nodes[size_t(node)].Behaviours.push_back(std::move(desc));
    });
}

void BlueprintParser::ParseChildren(const Json& list, int32_t parent)
{
    codec::ForEachElement(list, _ctx, [&](const Json& json) { ParseObject(json, parent, DefaultChildName); });
}

// Changes nodes from `root` up to but not including `end` in place. "Body/Head:BoxCollider#1.Size"
// splits at the colon (9) and the dot (23) into the path "Body/Head", the type part
// "BoxCollider#1" and the property "Size". Each key stands alone: a bad one is reported and the
// others still apply.
void BlueprintParser::ParseOverrides(const Json& overrides, int32_t root, int32_t end)
{
    codec::ForEachMember(overrides, _ctx, [&](const std::string& key, const Json& value) {
        // <object path>[:<Type>[#n]].<field>
        std::string_view text = key;
        std::string_view objectPath, typePart, property;
        size_t colon = text.find(':');
        bool onBehaviour = colon != std::string_view::npos;
        // A behaviour key splits at the first dot after the colon, an object key at its last dot,
        // so object names may contain dots: "v1.2/Body.active" means the object "v1.2/Body".
        size_t dot = onBehaviour ? text.find('.', colon) : text.rfind('.');
        if (dot == std::string_view::npos || dot + 1 == text.size() || (onBehaviour && dot == colon + 1)) {
            _ctx.Error("bad override key (expected \"Path/To/Object:Type#n.Field\" or \"Path/To/Object.active\")");
            return;
        }
        objectPath = text.substr(0, onBehaviour ? colon : dot);
        if (onBehaviour)
            typePart = text.substr(colon + 1, dot - colon - 1);
        property = text.substr(dot + 1);
        // FindNode knows only the empty path as the root.
        if (objectPath == ".")
            objectPath = {};
        int32_t node = FindNode(root, end, objectPath);
        if (node < 0) {
            _ctx.Error(fmt::format("no object {} in the placed blueprint", Display(objectPath)));
            return;
        }
        if (!onBehaviour) {
            if (!ParseObjectKey(property, value, node))
                _ctx.Error(fmt::format("unknown object property \"{}\" (one of {})", property, ObjectKeys));
            return;
        }
        std::string_view typeName;
        int index = 0;
        if (!SplitTypeIndex(typePart, typeName, index)) {
            _ctx.Error(fmt::format("bad behaviour index in \"{}\" (expected #0, #1, ...)", typePart));
            return;
        }
        const BehaviourType* type = _ctx.Types().FindBehaviour(typeName);
        if (!type) {
            _ctx.Error(fmt::format("unknown behaviour type \"{}\"", typeName));
            return;
        }
        auto& behaviours = _nodes[size_t(node)].Behaviours;
        int slot = FindSlot(behaviours, *type, index);
        if (slot < 0) {
            _ctx.Error(fmt::format("object {} has no {}", Display(objectPath), Nth(*type, index)));
            return;
        }
        Blueprint::BehaviourDesc& desc = behaviours[size_t(slot)];
        if (property == "enabled") {
            codec::ReadBool(value, _ctx, desc.Enabled);
            return;
        }
        // The field may belong to the behaviour's own type, derived from the one named.
        int field = desc.Type->Fields->Find(property);
        if (field < 0) {
            _ctx.Error(fmt::format("unknown field \"{}\" of {}", property, desc.Type->Name));
            return;
        }
        const SchemaField& schemaField = desc.Type->Fields->Fields()[size_t(field)];
        // Appended rather than swapped for the earlier set: later sets win, and a record override
        // that names some members needs the earlier value beneath it. Base 0 makes paths in the
        // override start at this file's root, although the behaviour came from the placed one.
        if (auto parsed = schemaField.Read(value, _ctx))
            desc.Fields.push_back({&schemaField, std::move(parsed), 0});
    });
}

// Walks the path one name at a time, from child to child. For "Body/Head" the first pass takes
// "Body" and moves start to 5, the second takes "Head" and stops. An empty path returns root
// itself, a missing name -1, and among siblings with the same name the first wins.
int32_t BlueprintParser::FindNode(int32_t root, int32_t end, std::string_view path) const
{
    int32_t current = root;
    size_t start = 0;
    // The path is never shortened, so this condition only skips the loop for an empty path;
    // otherwise the last segment or a missing name ends it.
    while (!path.empty()) {
        size_t slash = path.find('/', start);
        std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        int32_t found = -1;
        // Children follow their parent depth first, so they all lie before `end`.
        for (int32_t i = current + 1; i < end; ++i)
            if (_nodes[size_t(i)].Parent == current && _nodes[size_t(i)].Name == name) {
                found = i;
                break;
            }
        if (found < 0)
            return -1;
        current = found;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return current;
}

// Fills in the targets of the paths gathered while fields were read. Names are compared as they
// stand after instance keys and overrides, so a placed object is found under its new name. A
// request that fails is reported at its own JSON pointer, and its target is left unset here.
void BlueprintParser::ResolvePaths()
{
    auto end = int32_t(_nodes.size());
    for (PathRequest& request : _ctx.PathRequests()) {
        int32_t node = FindNode(0, end, request.ObjectPath);
        if (node < 0) {
            _ctx.ErrorAt(request.Pointer, fmt::format("no object {} in this file", Display(request.ObjectPath)));
            continue;
        }
        // Only an empty path ends at node 0, which in a scene is not an object that gets built.
        if (_scene && node == 0) {
            _ctx.ErrorAt(request.Pointer, "a path in a scene starts with a top-level object's name");
            continue;
        }
        if (request.Want == PathWant::Object) {
            request.Target->Node = node;
            continue;
        }
        const auto& behaviours = _nodes[size_t(node)].Behaviours;
        int slot = -1;
        if (request.Type) {
            slot = FindSlot(behaviours, *request.Type, request.Index);
            if (slot < 0) {
                _ctx.ErrorAt(request.Pointer, fmt::format("object {} has no {}", Display(request.ObjectPath),
                                                          Nth(*request.Type, request.Index)));
                continue;
            }
            // The path may name a type the field cannot hold, so the chosen behaviour must also
            // pass Accepts. There is no fallback to another behaviour, since the author picked
            // this one.
            if (request.Accepts && !request.Accepts(behaviours[size_t(slot)].Type->ThrowPointer)) {
                _ctx.ErrorAt(request.Pointer, fmt::format("{} on {} does not fit a {}", behaviours[size_t(slot)].Type->Name,
                                                          Display(request.ObjectPath), request.FieldType));
                continue;
            }
        } else {
            // With no type in the path, the first behaviour that fits the field is taken, or
            // simply the first one when there is no Accepts.
            for (size_t i = 0; i < behaviours.size() && slot < 0; ++i)
                if (!request.Accepts || request.Accepts(behaviours[i].Type->ThrowPointer))
                    slot = int(i);
            if (slot < 0) {
                _ctx.ErrorAt(request.Pointer, fmt::format("object {} has no behaviour that fits a {}",
                                                          Display(request.ObjectPath), request.FieldType));
                continue;
            }
        }
        // Both numbers count within this file: the node index from its own root, and the slot in
        // the node's full behaviour list, whatever #n the path used.
        request.Target->Node = node;
        request.Target->Slot = slot;
    }
}

} // namespace engine
