// Writes seed blueprints for the fuzz targets: one per registered behaviour type and
// hostile value, with that value in every number of every field of the type (and a few
// whole levels made of the worst of them). Seeds made of the attack values reach the
// guards at once, where mutating the shipped assets alone takes hours.
//   fuzz_seeds FOLDER

#include "FuzzSupport.h"

#include "engine/content/TypeRegistry.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The number written for each numeric component of a field.
const std::vector<std::string> Hostile = {"-1", "0", "1e30", "-1e30", "3e9", "2147483647", "-2147483648", "1e-30", "720"};

// The JSON of a field of type `type` (its schema's type name) holding `value` in every
// number, or "" for kinds that hold no numbers.
std::string ValueOf(const std::string& type, const std::string& value)
{
    const auto vector = [&](int n) {
        std::string out = "[";
        for (int i = 0; i < n; ++i)
            out += (i ? ", " : "") + value;
        return out + "]";
    };
    if (type == "number" || type == "integer")
        return value;
    if (type == "Vec2")
        return vector(2);
    if (type == "Vec3" || type == "rotation")
        return vector(3);
    if (type == "Vec4" || type == "Color")
        return vector(4);
    if (const std::string list = "list of "; type.rfind(list, 0) == 0) {
        const std::string item = ValueOf(type.substr(list.size()), value);
        return item.empty() ? item : "[" + item + ", " + item + "]";
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    fuzzing::Setup();
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int written = 0;
    for (std::string_view name : engine::TypeRegistry::Global().BehaviourNames()) {
        const engine::BehaviourType* type = engine::TypeRegistry::Global().FindBehaviour(name);
        for (size_t v = 0; v < Hostile.size(); ++v) {
            std::string fields;
            for (const engine::SchemaField& field : type->Fields->Fields())
                if (std::string json = ValueOf(field.TypeName, Hostile[v]); !json.empty())
                    fields += fmt::format(", \"{}\": {}", field.Name, json);
            if (fields.empty())
                continue;
            // Placed far out for the one value a position can take that indexes badly.
            const char* at = Hostile[v] == "3e9" ? "9999" : "0";
            std::ofstream(folder / fmt::format("{}-{}.json", name, v))
                << fmt::format(R"({{"position": [{0}, 1, 0], "behaviours": [{{"type": "{1}"{2}}}, )"
                               R"({{"type": "Rigidbody"}}, {{"type": "BoxCollider"}}]}})",
                               at, name, fields)
                << '\n';
            ++written;
        }
    }
    // Many bodies piled at one point, and fluid poured fast far away: the costs of the frame.
    std::string pile;
    for (int i = 0; i < 600; ++i)
        pile += std::string(i ? ", " : "") + R"({"position": [0, 1, 0], "behaviours": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]})";
    std::ofstream(folder / "pile.json") << R"({"children": [)" << pile << "]}\n";
    std::ofstream(folder / "pour.json") << R"({"position": [9000, 0, 0], "behaviours": [{"type": "FluidSpawner", "DropCount": 5000, )"
                                           R"("EmitRate": 100000, "EmitVelocity": [1000, 1000], "Area": [1000, 1000]}]})"
                                        << '\n';
    std::printf("fuzz_seeds: %d seeds in %s\n", written + 2, folder.c_str());
    return 0;
}
