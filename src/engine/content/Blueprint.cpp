/*
 * Turns an immutable Blueprint into live objects in a Scene. The constructor lays the behaviours
 * of all nodes out in one flat numbering, which Build uses to find a behaviour from its node and
 * its place there. Build works in two passes, first objects and behaviours, then field values, and
 * both entry points go through it. They differ in what they hand back: a single root, or the list
 * of top-level objects. The caller still has to finish what it gets.
 */
#include "engine/content/Blueprint.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

Blueprint::Blueprint(std::string key, bool scene, std::vector<Node> nodes)
    : _key(std::move(key)), _scene(scene), _nodes(std::move(nodes))
{
    SetName(_key);
    _firstBehaviour.reserve(_nodes.size());
    for (const Node& node : _nodes) {
        // A running total: nodes with 2, 0 and 3 behaviours get the starts 0, 2 and 2, and the
        // count ends at 5. A node without behaviours shares its start with the next one, so the
        // start alone doesn't tell whether it has some.
        _firstBehaviour.push_back(uint32_t(_behaviourCount));
        _behaviourCount += node.Behaviours.size();
    }
}

Blueprint::~Blueprint() = default;

namespace {

// Creates the objects (building: no callbacks yet) and behaviours, then sets every field,
// so references can point anywhere in the new hierarchy. Node 0 of a scene is skipped:
// its children become roots.
void Build(Scene& scene, const Blueprint& blueprint, Transform* parent, std::vector<SceneObject*>& objects)
{
    const auto& nodes = blueprint.Nodes();
    const auto& first = blueprint.FirstBehaviour();
    const size_t start = blueprint.IsScene() ? 1 : 0;
    // Entry 0 stays null for a scene, which the parent lookup below and BuildSceneObjects both
    // rely on.
    objects.assign(nodes.size(), nullptr);
    std::vector<Behaviour*> behaviours(blueprint.BehaviourCount(), nullptr);

    for (size_t i = start; i < nodes.size(); ++i) {
        const Blueprint::Node& node = nodes[i];
        // Parents come before their children in the list, so the entry is filled by now. It is
        // null for a child of a scene's node 0, which then goes under the parent that was passed
        // in.
        SceneObject* parentObject = node.Parent >= 0 ? objects[size_t(node.Parent)] : nullptr;
        SceneObject& object = scene.CreateBuildingObject(node.Name, parentObject ? &parentObject->GetTransform() : parent);
        if (node.Tag != object.Tag())
            object.SetTag(node.Tag);
        if (node.Layer != 0)
            object.SetLayer(node.Layer);
        Transform& transform = object.GetTransform();
        if (node.Position != Vec3(0))
            transform.SetLocalPosition(node.Position);
        if (node.Rotation != Quat(1, 0, 0, 0))
            transform.SetLocalRotation(node.Rotation);
        if (node.Scale != Vec3(1))
            transform.SetLocalScale(node.Scale);
        // Before the children exist, so they start with the right activity.
        if (!node.Active)
            object.SetActive(false);
        for (size_t b = 0; b < node.Behaviours.size(); ++b) {
            const Blueprint::BehaviourDesc& desc = node.Behaviours[b];
            Behaviour& behaviour = object.AddBehaviour(desc.Type->Create());
            if (!desc.Enabled)
                behaviour.SetEnabled(false);
            // The second pass reads the same slot: with first[i] = 2, behaviour 1 of this node is
            // entry 3.
            behaviours[first[i] + b] = &behaviour;
        }
        objects[i] = &object;
    }

    // The scope points into the local arrays, so it is only good until Build returns.
    BuildScope scope{objects.data(), behaviours.data(), first.data(), 0};
    for (size_t i = start; i < nodes.size(); ++i) {
        for (size_t b = 0; b < nodes[i].Behaviours.size(); ++b) {
            const Blueprint::BehaviourDesc& desc = nodes[i].Behaviours[b];
            if (desc.Fields.empty())
                continue;
            void* self = desc.Type->Self(*behaviours[first[i] + b]);
            for (const Blueprint::FieldSet& set : desc.Fields) {
                // Set for each field, since one behaviour can hold values from a placed blueprint
                // next to overrides written in the outer file, and their node indices count from
                // different starts.
                scope.Base = set.Base;
                set.Field->Assign(self, *set.Value, &scope);
            }
        }
    }
}

} // namespace

SceneObject& BuildFromBlueprint(Scene& scene, const Blueprint& blueprint, Transform* parent)
{
    std::vector<SceneObject*> objects;
    if (blueprint.IsScene()) {
        // A scene file placed as one hierarchy: a root named after it holds its objects.
        SceneObject& root = scene.CreateBuildingObject(blueprint.Nodes()[0].Name, parent);
        Build(scene, blueprint, &root.GetTransform(), objects);
        return root;
    }
    Build(scene, blueprint, parent, objects);
    // Needs a blueprint with at least one node; since it is no scene, node 0 was built and the
    // pointer is set.
    return *objects[0];
}

std::vector<SceneObject*> BuildSceneObjects(Scene& scene, const Blueprint& blueprint)
{
    std::vector<SceneObject*> objects;
    Build(scene, blueprint, nullptr, objects);
    std::vector<SceneObject*> roots;
    for (size_t i = 0; i < objects.size(); ++i) {
        int32_t parent = blueprint.Nodes()[i].Parent;
        // Skips the null entry of a scene's node 0 and takes its direct children instead. In a
        // plain blueprint a parent of 0 means a child of the root, so only the root qualifies.
        if (objects[i] && (parent < 0 || (blueprint.IsScene() && parent == 0)))
            roots.push_back(objects[i]);
    }
    return roots;
}

} // namespace engine
