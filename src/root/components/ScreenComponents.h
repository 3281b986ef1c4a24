/*
 * ShowScreenTag carries data; the other four records are empty, so their presence is the whole
 * message.
 */
#pragma once

namespace UICoreECS {

struct ShowScreenTag {
    int Layer = 0;
    int ID = 0;
};

struct UIUpdate {};

} // namespace UICoreECS

namespace Modules::Velmora::UI {

struct ResetBulletsInfoSignal {};
struct ShowTutorialSignal {};
struct StarsInfoUpdateTag {};

} // namespace Modules::Velmora::UI
