/*
 * Tracks the place, the problems and the pending references of one file while it is parsed. Scope
 * guards grow and shrink a shared JSON pointer, and Error puts that pointer into each message, so
 * readers need not pass their position along. Asset loads go to Content together with the current
 * chain and object depth. Paths within a blueprint are only checked for form and type name here,
 * then queued as requests that share a target with the caller.
 */
#include "engine/content/ParseContext.h"

#include "engine/content/Content.h"
#include "engine/platform/Log.h"
#include "engine/content/TypeRegistry.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {

// A single pass keeps the two escapes apart: "a~/b" becomes "a~0~1b", and the "~" of a new "~1" is
// not escaped again.
std::string EscapePointerToken(std::string_view token)
{
    std::string out;
    out.reserve(token.size());
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

ParseContext::ParseContext(Content& content, std::string file, std::vector<std::string> chain, bool pathsAllowed)
    : _content(&content), _file(std::move(file)), _chain(std::move(chain)), _pathsAllowed(pathsAllowed)
{
}

const TypeRegistry& ParseContext::Types() const { return _content->Types(); }

// The length is taken before the token is added and the destructor cuts back to it, so guards must
// end in reverse order of creation. Keep the guard in a named variable, as a temporary would drop
// its token at once.
ParseContext::Scope::Scope(ParseContext& ctx, std::string_view token) : _ctx(ctx), _length(ctx._pointer.size())
{
    ctx._pointer += '/';
    ctx._pointer += EscapePointerToken(token);
}

ParseContext::Scope::Scope(ParseContext& ctx, size_t index) : _ctx(ctx), _length(ctx._pointer.size())
{
    ctx._pointer += '/';
    ctx._pointer += std::to_string(index);
}

ParseContext::Scope::~Scope() { _ctx._pointer.resize(_length); }

void ParseContext::Error(std::string_view message) { ErrorAt(_pointer, message); }

void ParseContext::ErrorAt(std::string_view pointer, std::string_view message)
{
    // An empty pointer means the document root and is shown as "/".
    _problems.push_back(Log::OneLine(fmt::format("{}: {}: {}", _file, pointer.empty() ? "/" : pointer, message)));
}

std::shared_ptr<ConfigAsset> ParseContext::LoadConfig(std::string_view key)
{
    // If the load fails, its own explanation becomes a problem at the place of the reference.
    auto result = _content->LoadConfigFrom(key, _chain, _objectDepth);
    if (!result.Asset)
        Error(result.Detail);
    return result.Asset;
}

std::shared_ptr<const Blueprint> ParseContext::LoadBlueprint(std::string_view key)
{
    auto result = _content->LoadBlueprintFrom(key, _chain, nullptr, _objectDepth);
    if (!result.Asset)
        Error(result.Detail);
    return result.Asset;
}

std::optional<int> ParseContext::LayerIndex(std::string_view name) { return _content->LayerIndex(name); }

std::shared_ptr<PathTarget> ParseContext::RequestPath(std::string_view text, PathWant want,
                                                      bool (*accepts)(void (*)()), std::string fieldType)
{
    if (!_pathsAllowed) {
        Error(fmt::format("\"{}\": references by path only work inside a blueprint or scene", text));
        return nullptr;
    }
    PathRequest request;
    std::string_view objectPath = text;
    size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        if (want == PathWant::Object) {
            Error(fmt::format("{} takes an object path, got \"{}\"", fieldType, text));
            return nullptr;
        }
        // "Body/Head:BoxCollider#1" splits into the object path "Body/Head", the type
        // "BoxCollider" and the index 1. Without a "#" the index keeps its default of 0.
        objectPath = text.substr(0, colon);
        std::string_view typePart = text.substr(colon + 1);
        size_t hash = typePart.find('#');
        std::string_view typeName = typePart.substr(0, hash);
        if (hash != std::string_view::npos) {
            std::string_view digits = typePart.substr(hash + 1);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), request.Index);
            // from_chars stops at the first character that does not fit, so the end test refuses
            // "1x"; "-1" does parse and is refused by the sign test.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || request.Index < 0) {
                Error(fmt::format("bad behaviour index in \"{}\" (expected #0, #1, ...)", text));
                return nullptr;
            }
        }
        request.Type = Types().FindBehaviour(typeName);
        if (!request.Type) {
            Error(fmt::format("unknown behaviour type \"{}\" in \"{}\"", typeName, text));
            return nullptr;
        }
        want = PathWant::Behaviour;
    } else if (want == PathWant::ObjectOrBehaviour) {
        want = PathWant::Object;
    }
    // Both "." and an empty path mean the root, so ":Type" asks for a behaviour on the root.
    if (objectPath == ".")
        objectPath = {};
    if (!objectPath.empty()) {
        size_t start = 0;
        while (true) {
            size_t end = objectPath.find('/', start);
            std::string_view segment = objectPath.substr(start, end == std::string_view::npos ? end : end - start);
            // Refuses a leading, trailing or doubled slash, as in "/Body", "Body/" or
            // "Body//Head".
            if (segment.empty()) {
                Error(fmt::format("bad object path \"{}\" (names separated by '/', \"\" for the root)", text));
                return nullptr;
            }
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }
    request.Target = std::make_shared<PathTarget>();
    request.Pointer = _pointer;
    request.ObjectPath = std::string(objectPath);
    request.Want = want;
    request.Accepts = accepts;
    request.FieldType = std::move(fieldType);
    // Copied before the request is moved into the queue, so the caller and the queue share one
    // target.
    auto target = request.Target;
    _paths.push_back(std::move(request));
    return target;
}

} // namespace engine
