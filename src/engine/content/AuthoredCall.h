#pragma once

#include "engine/content/Schema.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

// A method of a behaviour or a configuration asset that content calls when something
// happens (a screen shows, a switch changes): a field of type std::vector<AuthoredCall>,
//   "onShow": [{"target": {"asset": "config/ads/BannerModeSetter.json"}, "call": "HideBanner"},
//              {"target": {"path": "Panel:Spinner"}, "call": "Play"}]
// `target` is a configuration asset or a behaviour inside the blueprint; `call` names a
// method the target's type declares with s.Method(...). A call whose target is gone does nothing; one
// that names no such method is one error line naming the type and the method.
struct AuthoredCall {
    Ref<Object> Target;
    std::string Call;

    static void Describe(SchemaBuilder<AuthoredCall>& s) { s.Field("target", &AuthoredCall::Target).Field("call", &AuthoredCall::Call); }
};

// Calls each in order.
void Invoke(const std::vector<AuthoredCall>& calls);

} // namespace engine
