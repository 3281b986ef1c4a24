/*
 * Simulates and draws a short burst of paper pieces. Enabling the object calls Burst, which
 * rebuilds the pieces and resets the shared age; OnFrame then moves them in canvas units and Draw
 * converts them to pixels. Once the age reaches Lifetime both stop working, though the pieces stay
 * stored until the next burst.
 */
#include "ui/hud/UiConfetti.h"

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/content/Schema.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace Modules::Velmora::UI {

namespace {
constexpr engine::Color Palette[] = {
    {1.00f, 0.33f, 0.38f, 1}, {1.00f, 0.80f, 0.20f, 1}, {0.30f, 0.80f, 0.45f, 1},
    {0.25f, 0.65f, 1.00f, 1}, {0.75f, 0.45f, 1.00f, 1}, {1.00f, 0.55f, 0.15f, 1},
};
}

UiConfetti::UiConfetti() { _raycastTarget = false; }

void UiConfetti::Describe(engine::SchemaBuilder<UiConfetti>& s)
{
    s.Inherit<engine::ui::Graphic>()
        .Field("Count", &UiConfetti::Count).Range(0, 1000)
        .Field("Lifetime", &UiConfetti::Lifetime).Min(0)
        .Field("Gravity", &UiConfetti::Gravity)
        .Field("Speed", &UiConfetti::Speed).Min(0)
        .Field("PieceSize", &UiConfetti::PieceSize).Min(0);
}

float UiConfetti::Draw01(engine::Random* random)
{
    if (random)
        return random->Value();
    // The fallback sequence is a 64-bit linear congruential step. Its top 24 bits fit a float
    // exactly, so the result stays below 1.
    _seed = _seed * 6364136223846793005ull + 1442695040888963407ull;
    return float(_seed >> 40) / float(1ull << 24);
}

void UiConfetti::Burst()
{
    _age = 0;
    _pieces.clear();
    // A negative Count would turn into a huge size_t, hence the clamp; the loop below then adds
    // nothing.
    _pieces.reserve(size_t(std::max(0, Count)));
    engine::Random* random = GetEngine().TryService<engine::Random>(); // once: a look-up per draw adds up
    for (int i = 0; i < Count; ++i) {
        // Two fountains from the lower corners, aimed up and inwards.
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float angle = glm::radians(60.0f + 25.0f * Draw01(random)); // from the horizontal
        // Between 55% and 100% of Speed: 825 to 1500 for the default.
        const float speed = Speed * (0.55f + 0.45f * Draw01(random));
        Piece p;
        p.StartX = side * 0.45f;
        p.Offset = {0, 0};
        // Negating side turns the launch inwards: a left piece (side -1) gets a positive x
        // velocity.
        p.Velocity = {-side * std::cos(angle) * speed, std::sin(angle) * speed};
        p.Phase = 6.2832f * Draw01(random);
        p.Spin = 6 + 8 * Draw01(random);
        // The factor just under 6 keeps the index within 0 to 5 even for a draw of exactly 1.
        p.Color = Palette[size_t(Draw01(random) * 5.999f)];
        _pieces.push_back(p);
    }
}

void UiConfetti::OnEnabled() { Burst(); }

void UiConfetti::OnFrame()
{
    if (!IsBursting())
        return;
    // Unscaled time keeps the burst moving while game time is paused. The cap makes a long frame
    // slow the burst rather than throw the pieces far in one step.
    const float dt = std::min(GetEngine().GetTime().unscaledDeltaTime, 0.05f);
    _age += dt;
    for (Piece& p : _pieces) {
        p.Velocity.y -= Gravity * dt;
        // Paper drags hard once it falls, so it drifts down instead of dropping.
        const float drag = p.Velocity.y < 0 ? 2.5f : 0.6f;
        // Exponential decay never flips the velocity, whatever the step; a falling piece keeps
        // about 88% of it over 0.05 s.
        p.Velocity *= std::exp(-drag * dt);
        p.Offset += p.Velocity * dt;
        p.Phase += p.Spin * dt;
    }
}

void UiConfetti::Draw(engine::ui::UiDrawList& list, const engine::ui::Rect& rect, float pixelsPerUnit)
{
    if (!IsBursting())
        return;
    // Full opacity until the last 0.6 s; with Lifetime 3.5, age 3.2 gives 0.5.
    const float fade = std::clamp((Lifetime - _age) / 0.6f, 0.0f, 1.0f);
    const engine::Color tint = DrawColor();
    const engine::Vec2 origin{rect.Min.x + rect.Size.x * 0.5f, rect.Min.y};
    for (const Piece& p : _pieces) {
        const engine::Vec2 at = origin + engine::Vec2(p.StartX * rect.Size.x, 0) + p.Offset * pixelsPerUnit;
        const float turn = std::abs(std::cos(p.Phase));
        // The flutter is faked by narrowing the width to between 25% and 100%, so a piece seen
        // edge-on never vanishes.
        const engine::Vec2 size = engine::Vec2(PieceSize.x * (0.25f + 0.75f * turn), PieceSize.y) * pixelsPerUnit;
        engine::Color c{p.Color.r * tint.r, p.Color.g * tint.g, p.Color.b * tint.b, p.Color.a * tint.a * fade};
        list.Add({{at - size * 0.5f, size}, c});
    }
}

} // namespace Modules::Velmora::UI
