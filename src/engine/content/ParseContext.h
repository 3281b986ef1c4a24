#pragma once

#include "engine/content/FieldValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Blueprint;
class ConfigAsset;
class Content;
class TypeRegistry;
struct BehaviourType;

// An in-blueprint reference, filled in once the whole hierarchy of the file is known.
// Node stays -1 when the path could not be resolved: the handle then reads empty.
struct PathTarget {
    int32_t Node = -1;
    int32_t Slot = -1; // behaviour index on that object; -1 for the object itself
};

enum class PathWant { Object, Behaviour, ObjectOrBehaviour };

// True when `thrower` throws a U*: tests "is a U" on a registered type without
// needing an instance of it. A throw costs microseconds and loading asks the same few
// questions hundreds of times, so each thread remembers the answers.
template <class U>
bool ThrowsA(void (*thrower)())
{
    thread_local std::vector<std::pair<void (*)(), bool>> known;
    for (const auto& [asked, answer] : known)
        if (asked == thrower)
            return answer;
    bool answer = false;
    try {
        thrower();
    } catch (U*) {
        answer = true;
    } catch (...) {
    }
    known.emplace_back(thrower, answer);
    return answer;
}

struct PathRequest {
    std::shared_ptr<PathTarget> Target;
    std::string Pointer;    // where the reference is written, for problems
    std::string ObjectPath; // "Body/Head"; "" is the root
    const BehaviourType* Type = nullptr; // ":Type" when given
    int Index = 0;                       // "#n"
    PathWant Want = PathWant::Object;
    bool (*Accepts)(void (*thrower)()) = nullptr; // can the field hold that behaviour
    std::string FieldType;                        // what the field holds, for problems
};

// State of one file being parsed: where we are (JSON pointer), the problems found, the
// asset chain being loaded (to catch cycles), and references waiting for the hierarchy.
class ParseContext {
public:
    ParseContext(Content& content, std::string file, std::vector<std::string> chain, bool pathsAllowed);

    Content& GetContent() const { return *_content; }
    const TypeRegistry& Types() const;
    const std::string& File() const { return _file; }
    const std::string& Pointer() const { return _pointer; }

    // Appends one JSON pointer token for the life of the guard.
    class Scope {
    public:
        Scope(ParseContext& ctx, std::string_view token);
        Scope(ParseContext& ctx, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ParseContext& _ctx;
        size_t _length;
    };
    Scope At(std::string_view token) { return Scope(*this, token); }
    Scope At(size_t index) { return Scope(*this, index); }

    // One problem line "<file>: <pointer>: <message>" at the current pointer.
    void Error(std::string_view message);
    void ErrorAt(std::string_view pointer, std::string_view message);
    size_t ProblemCount() const { return _problems.size(); }
    std::vector<std::string> TakeProblems() { return std::move(_problems); }

    // Asset references from the current place; problems reported here, null on failure.
    std::shared_ptr<ConfigAsset> LoadConfig(std::string_view key);
    std::shared_ptr<const Blueprint> LoadBlueprint(std::string_view key);

    // In-blueprint references ("Body/Head:BoxCollider#1"); null (reported) when the text
    // is malformed or the file is not a blueprint or scene.
    std::shared_ptr<PathTarget> RequestPath(std::string_view text, PathWant want,
                                            bool (*accepts)(void (*)()), std::string fieldType);
    std::vector<PathRequest>& PathRequests() { return _paths; }

    std::optional<int> LayerIndex(std::string_view name);

    // Objects nested around the current place, counted across the files placed inside one
    // another (see Limits::ObjectNesting); files loaded from here start at this depth.
    int ObjectDepth() const { return _objectDepth; }
    void SetObjectDepth(int depth) { _objectDepth = depth; }

private:
    friend class Scope;
    Content* _content;
    std::string _file;
    std::string _pointer;
    std::vector<std::string> _chain;
    bool _pathsAllowed;
    std::vector<std::string> _problems;
    std::vector<PathRequest> _paths;
    int _objectDepth = 0;
};

// JSON pointer token escaping ("a/b" -> "a~1b").
std::string EscapePointerToken(std::string_view token);

} // namespace engine
