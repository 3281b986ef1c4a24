#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {
class Random;
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// A burst of paper confetti drawn by the canvas: every time its object is activated, Count
// pieces shoot up from the bottom edge of its rectangle, flutter and fall under gravity for
// Lifetime seconds of real time. Does not catch the pointer.
class UiConfetti : public engine::ui::Graphic {
public:
    UiConfetti();

    int Count = 90;
    float Lifetime = 3.5f;
    float Gravity = 1400;  // canvas units per second squared
    float Speed = 1500;    // launch speed, canvas units per second
    engine::Vec2 PieceSize{18, 28};

    void Burst();
    bool IsBursting() const { return _age < Lifetime && !_pieces.empty(); }

    void OnEnabled() override;
    void OnFrame() override;
    void Draw(engine::ui::UiDrawList& list, const engine::ui::Rect& rect, float pixelsPerUnit) override;

    static void Describe(engine::SchemaBuilder<UiConfetti>& s);

private:
    struct Piece {
        float StartX;          // launch point, fraction of the width from the centre
        engine::Vec2 Offset;   // flight from the launch point, canvas units
        engine::Vec2 Velocity;
        float Phase;
        float Spin;
        engine::Color Color;
    };
    // From `random` (the engine's generator), else from the behaviour's own sequence.
    float Draw01(engine::Random* random);

    std::vector<Piece> _pieces;
    float _age = 0;
    uint64_t _seed = 0x5eed;
};

} // namespace Modules::Velmora::UI
