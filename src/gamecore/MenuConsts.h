#pragma once

#include <string_view>

namespace GameCore::Stuff {

// Asset-creation menu paths of the editor.
struct MenuConsts {
    static constexpr std::string_view GameCoreMenuPath = "GameCore/";
    static constexpr std::string_view VariableMenuPath = "GameCore/Variables/";
    static constexpr std::string_view EventsMenuPath = "GameCore/Events/";
};

} // namespace GameCore::Stuff
