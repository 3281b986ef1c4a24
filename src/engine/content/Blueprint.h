#pragma once

// Blueprints: JSON descriptions of scene-object hierarchies, parsed once (Content) into an
// immutable Blueprint and instantiated any number of times (Scene::Instantiate).
//
// A blueprint file (assets/prefabs/*.json, assets/levels/*.json) holds one object; every
// key is optional:
//
//   {
//     "name": "Bomb",                  default: the file name without extension
//     "tag": "Hazard",                 default "Untagged"
//     "layer": 3,                      0-31, or a name from "layers" in config/physics.json
//     "active": true,
//     "position": [0, 1, 0],           local; world units
//     "rotation": [0, 90, 0],          local Euler angles in degrees (applied z, x, y)
//     "scale": [1, 1, 1],
//     "behaviours": [
//       {"type": "BombTemplate", "enabled": true, "Radius": 2.5, "Force": 300}
//     ],
//     "children": [ {...object...}, {...nested instance...} ]
//   }
//
// A child (or the root itself) may instead place another blueprint. Every key but "prefab"
// is optional; name, tag, layer, active and the transform replace the placed root's:
//
//   { "prefab": "prefabs/dummy.json", "name": "Dummy2", "position": [3, 0, 0],
//     "overrides": {
//       "Body/Head:BoxCollider.Size": [1, 2, 1],  field of the first BoxCollider on Body/Head
//       "Body:BoxCollider#1.enabled": false,      the second BoxCollider on Body
//       ":DummyView.Speed": 4,                    a behaviour on the placed root
//       "Body.active": false                      object keys: name, tag, layer, active,
//     },                                          position, rotation, scale
//     "behaviours": [...], "children": [...] }    added after the placed blueprint's own
//
// Override keys are <object path>[:<Type>[#n]].<field>: the object path is relative to the
// placed root ("" is the root itself), #n counts behaviours that are a Type (from 0). A
// record field's override sets only the members it names.
//
// Field values: true/false; numbers; strings; enums by name or number; Vec2/3/4 as
// [x, y(, z(, w))]; Quat as Euler degrees [x, y, z]; Color as [r, g, b(, a)] in 0-1 or
// "#rrggbb(aa)"; records as {"Member": value}; lists as [...]; string maps as {"key": value}.
// References (null means none):
//   Ref<SceneObject>, Ref<Transform>   "Body/Head": object path from the root of the file
//                                      ("" or "." is the root)
//   Ref<SomeBehaviour>                 "Body/Head:BoxCollider" (first BoxCollider there),
//                                      "Body:BoxCollider#1" (the second), "Body" (the first
//                                      behaviour on Body that is a SomeBehaviour)
//   std::shared_ptr<[const] T> / Ref<T> for configuration assets and materials
//                                      "config/aiming.json" (one shared instance per file)
//   std::shared_ptr<const Blueprint>   "prefabs/arrow.json"
//   Ref<Object>                        {"asset": "config/input.json"} or
//                                      {"path": "LevelSpawner:LevelSpawnerProvider"}
// Paths always start at the root of the file that holds them, overrides included (an
// override can point into the placed blueprint by its child name: "Dummy2/Body").
// Asset keys are relative to the assets folder ('/' separated; no "..", "\", absolute
// paths or empty segments).
//
// A scene file (assets/scenes/NAME.json) is {"objects": [ ...objects or instances... ]};
// its paths start at a top-level object ("Canvas/Button").
// A configuration asset file (assets/config/, assets/materials/) is
// {"type": "AimingConfig", ...fields}.
//
// Problems are reported as single lines "<file>: <JSON pointer>: <what is wrong>"; the bad
// field, behaviour or child is skipped and the rest still loads.

#include "engine/math/Math.h"
#include "engine/core/Object.h"
#include "engine/content/Schema.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneObject;
class Transform;
struct BehaviourType;

class Blueprint : public Object {
public:
    struct FieldSet {
        const SchemaField* Field = nullptr;
        FieldValuePtr Value;
        uint32_t Base = 0; // where the file that authored the value starts (nested blueprints)
    };
    struct BehaviourDesc {
        const BehaviourType* Type = nullptr;
        bool Enabled = true;
        std::vector<FieldSet> Fields; // applied in order: placed blueprint's, then overrides
    };
    struct Node {
        std::string Name;
        std::string Tag = "Untagged";
        int Layer = 0;
        bool Active = true;
        Vec3 Position{0};
        Quat Rotation{1, 0, 0, 0};
        Vec3 Scale{1};
        int32_t Parent = -1; // index in Nodes(); children follow their parent depth first
        std::vector<BehaviourDesc> Behaviours;
    };

    // Built by Content's parser.
    Blueprint(std::string key, bool scene, std::vector<Node> nodes);
    ~Blueprint() override;

    const std::string& Key() const { return _key; }
    // A scene file: node 0 stands for the scene and is not built; its children are roots.
    bool IsScene() const { return _scene; }
    const std::vector<Node>& Nodes() const { return _nodes; }
    size_t ObjectCount() const { return _scene ? _nodes.size() - 1 : _nodes.size(); }
    size_t BehaviourCount() const { return _behaviourCount; }
    const std::vector<uint32_t>& FirstBehaviour() const { return _firstBehaviour; }

private:
    std::string _key;
    bool _scene;
    std::vector<Node> _nodes;
    std::vector<uint32_t> _firstBehaviour;
    size_t _behaviourCount = 0;
};

// Builds a fresh hierarchy under `parent` (objects created building, fields set, in-blueprint
// references resolved); the caller finishes it with Scene::FinishBuild. A scene file builds
// its objects under a root named after the scene.
SceneObject& BuildFromBlueprint(Scene& scene, const Blueprint& blueprint, Transform* parent);

// The top-level objects of a scene file (or the root of a blueprint), built but not finished:
// call Scene::FinishBuild on each.
std::vector<SceneObject*> BuildSceneObjects(Scene& scene, const Blueprint& blueprint);

} // namespace engine
