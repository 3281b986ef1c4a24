#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

#include <memory>
#include <vector>

namespace engine {
class LineRenderer;
class Material;
class Transform;
} // namespace engine

namespace Modules::Velmora::Shooting {

// Draws a line renderer's path as a row of dots (the aim preview): a dot at every `Every`-th
// point, shrinking from DotSize at the start to EndSize at the end, shown while the line is
// enabled. The dots live in an object of their own at the scene root, so the rig's turns
// and mirrored scale never distort them; it goes when this behaviour goes. The line itself
// is best authored with no width.
class TrajectoryDots : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> Line; // the path; the line renderer on this object when unset
    std::shared_ptr<engine::Material> Material;
    float DotSize = 0.2f;
    float EndSize = 0.08f;
    int Every = 2;

    static void Describe(engine::SchemaBuilder<TrajectoryDots>& s);

    void OnAfterUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // Dots shown now (tests).
    int VisibleDots() const { return _shown; }

private:
    void Show(bool visible);

    engine::Ref<engine::SceneObject> _holder;
    std::vector<engine::Ref<engine::Transform>> _dots;
    int _shown = 0;
};

} // namespace Modules::Velmora::Shooting
