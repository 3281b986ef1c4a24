/*
 * Plays one floating amount text with tweens. Show places the element and starts a fade-in, whose
 * completion calls FadeOut, together with two movements that run side by side. The upward movement
 * ends by calling Hide, which clears IsVisible and so returns the element to its pool. All the
 * tweens have this element as their target, so a single Kill stops them together.
 */
#include "ui/hud/CoinsUIInfoElement.h"

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/content/Schema.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Canvas.h"

#include <fmt/format.h>

#include <memory>

namespace Modules::Velmora::UI {

void CoinsUIInfoElement::Describe(engine::SchemaBuilder<CoinsUIInfoElement>& s)
{
    s.Field("_text", &CoinsUIInfoElement::_text);
}

void CoinsUIInfoElement::Show(int ammount, engine::Vec3 position)
{
    auto* tweens = GetEngine().TryService<engine::Tweens>();
    // Tweens left from an earlier showing would go on moving the element and could hide it in the
    // middle of the new one.
    if (tweens)
        tweens->Kill(*this);
    // Without a main camera the element stays at its previous position.
    if (engine::Camera* camera = engine::Camera::Main(GetEngine())) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(position);
        GetTransform().SetPosition({screen.x, screen.y, 0});
    }
    IsVisible = true;
    GetSceneObject().SetActive(true);

    engine::ui::Text* text = _text.Get();
    if (text) {
        text->SetAlpha(0);
        text->SetText(fmt::format("+{} <sprite=0>", ammount));
    }
    if (!tweens)
        return;
    if (text) {
        // The callbacks hold a Ref instead of the raw pointer, so a text destroyed during the
        // tween is skipped.
        engine::Ref<engine::ui::Text> label(text);
        tweens->To([label] { return label ? label->Alpha() : 0.0f; },
                   [label](float a) { if (label) label->SetAlpha(a); }, 1.0f, 0.3f)
            .SetTarget(*this)
            .OnComplete([this] { FadeOut(); });
    }
    // Offsets are canvas units, so the drift looks the same at every screen size.
    auto* canvas = GetSceneObject().GetBehaviourInParent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->RootCanvas().ScaleFactor() : 1.0f;
    // The rise takes one 3 second pass, while the sway makes three passes of 1 second: left, back
    // and left again. Both end together, and only the rise hides the element, so Hide runs once.
    MoveAdditive(engine::Vec3(0, 150, 0) * scale, 3, 1, true);
    MoveAdditive(engine::Vec3(-50, 0, 0) * scale, 1, 3, false);
}

void CoinsUIInfoElement::FadeOut()
{
    auto* tweens = GetEngine().TryService<engine::Tweens>();
    engine::ui::Text* text = _text.Get();
    if (!tweens || !text)
        return;
    engine::Ref<engine::ui::Text> label(text);
    // The 0.3 second fade-in, the 2 second delay and this 0.5 second fade add up to 2.8 seconds,
    // just before the rise ends at 3.
    tweens->To([label] { return label ? label->Alpha() : 0.0f; },
               [label](float a) { if (label) label->SetAlpha(a); }, 0.0f, 0.5f)
        .SetDelay(2)
        .SetTarget(*this);
}

void CoinsUIInfoElement::Hide()
{
    IsVisible = false;
    GetSceneObject().SetActive(false);
}

void CoinsUIInfoElement::MoveAdditive(engine::Vec3 offset, float duration, int loops, bool last)
{
    auto* tweens = GetEngine().TryService<engine::Tweens>();
    // Holds the part of the offset already added to the position. When the tween goes from 40 to
    // 55, the element moves by 15 from wherever it is, which preserves what the other movement has
    // done. Setting an absolute position would make the two overwrite each other.
    auto applied = std::make_shared<engine::Vec3>(0);
    engine::Ref<engine::Transform> transform(GetTransform());
    auto handle = tweens->To([applied] { return *applied; },
                             [applied, transform](engine::Vec3 v) {
                                 if (transform)
                                     transform->SetPosition(transform->Position() + (v - *applied));
                                 *applied = v;
                             },
                             offset, duration)
                      .SetTarget(*this);
    if (loops > 1)
        handle.SetLoops(loops, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutCubic);
    if (last)
        handle.OnComplete([this] { Hide(); });
}

} // namespace Modules::Velmora::UI
