/*
 * Lists the living entities that pass the filter as a tree of components and their values. Each
 * Draw rebuilds _shown through Matches, then passes at most MaxRows of them to DrawEntity. The
 * text box edits the same _filter buffer that SetFilter writes, so typing and code drive one
 * filter.
 */
#include "render/WorldInspectorPanel.h"

#include "ecs/ComponentDescriber.h"
#include "ecs/Entity.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace render {

namespace {

// "Modules::Velmora::Bullet" -> "Bullet".
std::string_view ShortName(std::string_view name)
{
    // Template arguments are cut off before the search, so a "::" inside them is not taken for the
    // last one: "A::Pool<B::C>" gives "Pool<B::C>".
    std::string_view head = name.substr(0, name.find('<'));
    size_t colon = head.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    // The casts matter because std::tolower is undefined for negative char values.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

} // namespace

void WorldInspectorPanel::SetFilter(std::string_view text, bool expandMatches)
{
    // Clearing first and copying at most 63 characters keeps the terminating zero that Filter()
    // relies on; longer text is cut.
    _filter.fill('\0');
    text.copy(_filter.data(), std::min(text.size(), _filter.size() - 1));
    _expandMatches = expandMatches;
}

bool WorldInspectorPanel::Matches(ecs::World& world, ecs::Entity e)
{
    std::string_view filter = Filter();
    if (filter.empty())
        return true;
    // The full name is compared, so a filter can match a namespace that the row's short label
    // leaves out.
    for (ecs::TypeId type : world.ComponentTypes(e))
        if (ContainsNoCase(ecs::World::ComponentTypeName(type), filter))
            return true;
    return false;
}

void WorldInspectorPanel::DrawEntity(ecs::World& world, ecs::Entity e)
{
    const std::vector<ecs::TypeId> types = world.ComponentTypes(e);
    std::string label;
    for (ecs::TypeId type : types) {
        label += label.empty() ? "" : ", ";
        label += ShortName(ecs::World::ComponentTypeName(type));
    }
    // Every row uses the tree ID "entity", so the index is what keeps their open states apart.
    ImGui::PushID(static_cast<int>(e.Index));
    // ImGuiCond_Once applies this a single time per row, so the user can still close it.
    if (_expandMatches)
        ImGui::SetNextItemOpen(true, ImGuiCond_Once);
    if (ImGui::TreeNodeEx("entity", ImGuiTreeNodeFlags_SpanAvailWidth, "#%u:%u  %s", e.Index, e.Gen, label.c_str())) {
        for (ecs::TypeId type : types) {
            std::string_view fullName = ecs::World::ComponentTypeName(type);
            std::string name(ShortName(fullName));
            ecs::ComponentDescriber describe = ecs::DescriberOf(type);
            const void* component = world.ComponentPtr(e, type);
            std::string text = describe && component ? describe(component) : std::string();
            bool open = false;
            // These rows are leaves that push nothing, so open stays false and no TreePop follows.
            if (!describe || text.empty()) {
                ImGuiTreeNodeFlags leaf = ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen | ImGuiTreeNodeFlags_Bullet;
                ImGui::TreeNodeEx(name.c_str(), leaf, "%s%s", name.c_str(), describe ? "" : "  (no describer)");
            } else {
                open = ImGui::TreeNodeEx(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen, "%s", name.c_str());
            }
            // The sizes differ only when ShortName removed a prefix; the tooltip then gives the
            // full name.
            if (ImGui::IsItemHovered() && fullName.size() != name.size())
                ImGui::SetTooltip("%.*s", static_cast<int>(fullName.size()), fullName.data());
            if (open) {
                ImGui::PushTextWrapPos(0.0f);
                // Unformatted output prints any '%' in a value as it is.
                ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
                ImGui::PopTextWrapPos();
                ImGui::TreePop();
            }
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void WorldInspectorPanel::Draw(ecs::World* world)
{
    if (!world) {
        ImGui::TextDisabled("no world (no EcsStartup running in the scene)");
        return;
    }
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##filter", "filter by component name", _filter.data(), _filter.size());

    _shown.clear();
    for (ecs::Entity e : world->AliveEntities())
        if (Matches(*world, e))
            _shown.push_back(e);
    ImGui::Text("entities %zu  shown %zu", world->EntityCount(), _shown.size());
    ImGui::Separator();

    ImGui::BeginChild("entities");
    for (size_t i = 0; i < _shown.size() && i < MaxRows; ++i)
        DrawEntity(*world, _shown[i]);
    // With 450 matches, 400 rows are drawn and this line reports 50 more.
    if (_shown.size() > MaxRows)
        ImGui::TextDisabled("... %zu more; narrow the filter", _shown.size() - MaxRows);
    // ImGui requires EndChild whatever BeginChild returned.
    ImGui::EndChild();
}

} // namespace render
