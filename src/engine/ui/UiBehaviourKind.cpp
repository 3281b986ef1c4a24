/*
 * Sorts behaviours by what they are to the UI: the first question about a dynamic type costs six
 * dynamic casts, later ones a lookup in a small table or in the map behind it.
 */
#include "engine/ui/UiBehaviourKind.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace engine::ui {

uint8_t UiKindOf(const Behaviour& b)
{
    // The UI's walks ask this for every behaviour of every element, every frame: a small
    // table by the type's address answers most before the map is searched.
    struct Recent {
        const std::type_info* Type = nullptr;
        uint8_t Kind = 0;
    };
    static std::array<Recent, 64> recent;
    static std::unordered_map<const std::type_info*, uint8_t> kinds;
    const std::type_info* type = &typeid(b);
    // Types whose addresses lie 1024 bytes apart (64 slots of 16) share a slot, so the full
    // pointer is compared below; a clash only replaces the entry and costs a map search.
    Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % recent.size()];
    if (slot.Type == type)
        return slot.Kind;
    if (auto it = kinds.find(type); it != kinds.end()) {
        slot = {type, it->second};
        return it->second;
    }
    // Bits combine: a type that is both a Selectable and a PointerHandler gets 16 | 32 = 48. A
    // type matching nothing is stored as 0, so it is not cast again either.
    uint8_t kind = 0;
    if (dynamic_cast<const Canvas*>(&b)) kind |= UiKind::Canvas;
    if (dynamic_cast<const GraphicRaycaster*>(&b)) kind |= UiKind::Raycaster;
    if (dynamic_cast<const RectTransform*>(&b)) kind |= UiKind::Rect;
    if (dynamic_cast<const Graphic*>(&b)) kind |= UiKind::Graphic;
    if (dynamic_cast<const Selectable*>(&b)) kind |= UiKind::Control;
    if (dynamic_cast<const PointerHandler*>(&b)) kind |= UiKind::Handler;
    kinds.emplace(type, kind);
    slot = {type, kind};
    return kind;
}

} // namespace engine::ui
