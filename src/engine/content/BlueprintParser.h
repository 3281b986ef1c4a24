#pragma once

#include "engine/content/Blueprint.h"
#include "engine/content/ParseContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Turns the JSON document of a blueprint or scene file into a Blueprint: nested
// blueprints expanded in place (with their overrides), in-file references resolved to
// object and behaviour indices. Problems go to the context; bad parts are skipped.
class BlueprintParser {
public:
    explicit BlueprintParser(ParseContext& ctx) : _ctx(ctx) {}
    // Null when the document is not an object or its root could not be made.
    std::shared_ptr<const Blueprint> Parse(const Json& document, const std::string& key);

private:
    int32_t ParseObject(const Json& json, int32_t parent, std::string_view defaultName);
    int32_t ParseInstance(const Json& json, int32_t parent);
    // name, tag, layer, active, position, rotation, scale; false for any other key.
    bool ParseObjectKey(std::string_view key, const Json& value, int32_t node);
    void ParseBehaviours(const Json& list, int32_t node);
    void ParseChildren(const Json& list, int32_t parent);
    void ParseOverrides(const Json& overrides, int32_t root, int32_t end);
    void ResolvePaths();
    // Reports each budget of the type registry that the blueprint's objects pass.
    void CheckBudgets();
    // False (reported once) when `more` objects would pass Limits::ObjectsPerBlueprint.
    bool Room(size_t more);
    // Object at `path` below `root`, looking at nodes before `end`; -1 when absent.
    int32_t FindNode(int32_t root, int32_t end, std::string_view path) const;

    ParseContext& _ctx;
    std::vector<Blueprint::Node> _nodes;
    bool _scene = false;
    bool _tooMany = false;
    bool _overBudget = false;
};

} // namespace engine
