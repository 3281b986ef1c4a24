/*
 * Draws the developer panels with Dear ImGui on top of the game's picture. Init creates the ImGui
 * context and its SDL and OpenGL backends, and until that succeeds events pass through and nothing
 * is drawn. ProcessEvent feeds input to ImGui and tells the caller when a visible panel wants it.
 * Draw builds a whole ImGui frame in one call and walks the scene's roots through DrawHierarchy,
 * which calls itself for the children.
 */
#include "render/DebugOverlay.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/content/TypeRegistry.h"

#include "render/GlDialect.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <string>

namespace render {

DebugOverlay::~DebugOverlay()
{
    Shutdown();
}

bool DebugOverlay::Init(SDL_Window* window, SDL_GLContext context)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no layout file next to the game
    ImGui::StyleColorsDark();
    _ready = ImGui_ImplSDL2_InitForOpenGL(window, context) && ImGui_ImplOpenGL3_Init(GlDialect::VersionLine);
    if (!_ready)
        Shutdown();
    return _ready;
}

void DebugOverlay::Shutdown()
{
    // Makes a second call harmless, such as the destructor running after an explicit Shutdown or
    // after a failed Init.
    if (!ImGui::GetCurrentContext())
        return;
    if (_ready) {
        // Both backends keep their data in the ImGui context, so they are closed before it is
        // destroyed.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
    _ready = false;
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event)
{
    if (!_ready)
        return false;
    // Fed even while the overlay is hidden, so ImGui's view of mouse and keys is current when it
    // opens.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!_visible)
        return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void DebugOverlay::DrawHierarchy(engine::Transform& transform)
{
    engine::SceneObject& object = transform.GetSceneObject();
    // Every row uses the label "node", so the object's address is what tells two rows apart and
    // keeps each one's open state.
    ImGui::PushID(&object);
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow;
    if (!object.ActiveInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1));
    bool open = ImGui::TreeNodeEx("node", flags, "%s", object.Name().empty() ? "(unnamed)" : object.Name().c_str());
    // Repeats the test made before the push, because ImGui's style stack has to balance.
    if (!object.ActiveInHierarchy())
        ImGui::PopStyleColor();
    if (open) {
        engine::Vec3 p = transform.Position();
        ImGui::TextDisabled("tag %s  layer %d  pos (%.2f, %.2f, %.2f)", object.Tag().c_str(), object.Layer(), p.x, p.y, p.z);
        for (const auto& b : object.Behaviours()) {
            std::string name(b->TypeName());
            if (name.empty())
                name = "(unregistered behaviour)";
            ImGui::PushID(b.get());
            if (ImGui::TreeNodeEx("behaviour", ImGuiTreeNodeFlags_None, "%s%s", name.c_str(), b->Enabled() ? "" : " (disabled)")) {
                for (const auto& [field, value] : engine::DescribeValues(*b))
                    ImGui::Text("%s: %s", field.c_str(), value.c_str());
                ImGui::TreePop();
            }
            ImGui::PopID();
        }
        for (engine::Transform* child : transform.Children())
            DrawHierarchy(*child);
        // TreePop belongs only to a node that is open, while PopID below is due either way.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DebugOverlay::Draw(engine::Engine& engine, const RenderStats& stats, float frameMilliseconds)
{
    // Recorded before the visibility test, so the history is already filled when the overlay
    // opens. The index keeps growing and wraps by remainder: with 120 slots, frame index 125 lands
    // in slot 5.
    _frameTimes[_frameIndex++ % _frameTimes.size()] = frameMilliseconds;
    if (!_ready || !_visible)
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    // Narrow panels at the sides keep the middle of the level visible.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, std::min(420.0f, display.y - 20)), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    if (ImGui::Begin("Velmora debug")) {
        float average = 0;
        size_t count = std::min(_frameIndex, _frameTimes.size());
        for (size_t i = 0; i < count; ++i)
            average += _frameTimes[i];
        average = count ? average / static_cast<float>(count) : 0;
        ImGui::Text("frame %.2f ms (avg %.2f ms, %.0f fps)", frameMilliseconds, average, average > 0 ? 1000.0f / average : 0.0f);
        ImGui::PlotLines("##frames", _frameTimes.data(), static_cast<int>(count), 0, nullptr, 0, 40, ImVec2(0, 40));
        ImGui::Text("draw calls %d  batches %d  instances %d", stats.DrawCalls, stats.MeshBatches, stats.MeshInstances);
        ImGui::Text("triangles %d  lines %d  particles %d  ui quads %d", stats.Triangles, stats.LineRenderers, stats.Particles, stats.UiQuads);
        if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
            for (engine::SceneObject* root : engine.GetScene().Roots())
                DrawHierarchy(root->GetTransform());
        }
    }
    // ImGui wants End after every Begin, even when Begin returned false for a collapsed window.
    ImGui::End();

    if (WorldInspector) {
        // Near the right edge, but never over the first panel's starting place, which ends at 340:
        // a width of 1280 gives 940, a width of 600 gives 350.
        ImGui::SetNextWindowPos(ImVec2(std::max(350.0f, display.x - 340), 10), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(330, std::min(420.0f, display.y - 20)), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowBgAlpha(0.8f);
        if (ImGui::Begin("World"))
            WorldInspector();
        ImGui::End();
    }

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace render
