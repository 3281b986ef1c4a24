/*
 * Binds the content keys "onShow" and "onHide" to the panel's two call lists.
 */
#include "ui/core/PanelCalls.h"

#include "engine/content/Schema.h"

namespace UICoreECS {

void PanelCalls::Describe(engine::SchemaBuilder<PanelCalls>& s)
{
    s.Field("onShow", &PanelCalls::_onShowCalls).Field("onHide", &PanelCalls::_onHideCalls);
}

} // namespace UICoreECS
