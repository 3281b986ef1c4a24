/*
 * Owns the SDL window, the OpenGL context and the GL objects that draw with it, and carries each
 * frame from input to buffer swap. Open() builds them in order of dependence, and a step that
 * fails undoes the earlier ones. BeginFrame() publishes the picture size and turns SDL events into
 * queued engine input; Render() draws the world and marks a picture as pending; Present(), also
 * reached through EndFrame(), adds the UI and overlay and swaps. The pending flag keeps one
 * picture from being swapped twice.
 */
#include "render/GlPresentation.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiDrawList.h"
#include "render/GlDialect.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace render {

namespace {

#ifdef __EMSCRIPTEN__
// A constant rather than an #ifdef at the point of use, so HandleEvent() has one body that is
// compiled in both builds.
constexpr bool InWebPage = true;
#else
constexpr bool InWebPage = false;
#endif

engine::Key MapKey(SDL_Keycode key)
{
    using engine::Key;
    // The ranges map by offset, so Key's letters, digits and function keys must each stay
    // consecutive and in SDL's order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    // Both Enter keys give the same Key, so the game cannot tell the keypad's from the main one.
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    // HandleEvent() drops Unknown, so a key missing from this table never reaches the game.
    default: return Key::Unknown;
    }
}

// Input is an engine module (added before this backend); older set-ups had it as a service.
engine::Input* FindInput(engine::Engine& engine)
{
    if (auto* module = engine.Module<engine::Input>())
        return module;
    return engine.TryService<engine::Input>();
}

bool HaveDisplay()
{
    // A variable that exists but is empty counts as unset: DISPLAY="" alone still means no
    // display.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

// Only stores its arguments; nothing of SDL or OpenGL is touched until Open().
GlPresentation::GlPresentation(engine::Engine& engine, GlPresentationOptions options)
    : _engine(engine), _options(std::move(options))
{
}

GlPresentation::~GlPresentation()
{
    Close();
}

bool GlPresentation::Open()
{
    // A second call keeps the present window, so options are read only when opening from the
    // closed state.
    if (IsOpen())
        return true;
    // No X server or compositor: SDL's off-screen driver still gives a GL context.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // The hint has to be set before the video subsystem starts, as SDL picks its driver there. A
    // driver named in SDL_VIDEODRIVER is left alone.
    if ((!chosen || !*chosen) && !HaveDisplay())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Errorf("cannot open a window: {}", SDL_GetError());
        return false;
    }
    // From here on Close() owes SDL one SDL_QuitSubSystem, even if no window or context follows.
    _sdlVideo = true;
    // SDL reads these attributes when it creates the window and context, so they must come before
    // both. The result is a request for ES 3.0 or for 3.3 core.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GlDialect::Es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GlDialect::Es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.Resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= _options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _options.Width, _options.Height, flags);
    if (!_window) {
        engine::Log::Errorf("cannot open a window: {}", SDL_GetError());
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        engine::Log::Errorf("cannot create an {} context: {}", GlDialect::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                            SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(_options.VSync ? 1 : 0);

    _renderer = std::make_unique<ForwardRenderer>();
    _ui = std::make_unique<UiPainter>();
    // The target object exists whenever the presentation is open, but stays invalid without a
    // FixedSize. Drawing code can therefore ask _target->Valid() without a null check to choose
    // between target and window.
    _target = std::make_unique<GlRenderTarget>();
    if (!_renderer->Init() || !_ui->Init()) {
        engine::Log::Error("the renderer's shaders do not compile on this OpenGL");
        Close();
        return false;
    }
    if (_options.FixedSize) {
        // The size is cut to whole pixels and raised to at least 1 each way: 800.7 x 0 becomes 800
        // x 1.
        auto size = glm::max(glm::ivec2(*_options.FixedSize), glm::ivec2(1));
        if (!_target->Create(size.x, size.y)) {
            Close();
            return false;
        }
    }
    // The other overlay calls here do not look at EnableOverlay, so DebugOverlay has to accept
    // them without an Init().
    if (_options.EnableOverlay)
        _overlay.Init(_window, _context);
    engine::Log::Infof("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                       reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    _engine.SetScreenSize(DrawableSize());
    // Starts the clock for the first frame time; otherwise that would be measured from a counter
    // value of zero.
    _lastPresent = SDL_GetPerformanceCounter();
    // A hidden window gets no controller input; the null _gamepad also turns Rumble() into a
    // no-op.
    if (!_options.Hidden)
        _gamepad = std::make_unique<GamepadInput>();
    return true;
}

// Can be called at any stage, also from a half-finished Open() and again from the destructor: each
// part is released only if it exists and is then marked as gone.
void GlPresentation::Close()
{
    _gamepad.reset();
    if (_context) {
        // Deleting GL objects acts on the current context, so ours is made current first and is
        // itself deleted only after everything that lives in it.
        SDL_GL_MakeCurrent(_window, _context);
        _overlay.Shutdown();
        _renderer.reset();
        _ui.reset();
        _target.reset();
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    // SDL counts the users of a subsystem, so this must run exactly once for each successful
    // SDL_InitSubSystem; the flag sees to that.
    if (_sdlVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _sdlVideo = false;
        // Last SDL user gone (rumble may still hold the controller subsystem): let SDL
        // release its global state too.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
    }
}

// The size of the window's own framebuffer in pixels, or the requested size while there is no
// window. It is at least 1 x 1, so callers can divide by it.
engine::Vec2 GlPresentation::WindowDrawableSize() const
{
    int w = _options.Width, h = _options.Height;
    if (_window)
        SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

// The size of the picture the game draws, which is the fixed target's if there is one. Only the
// final copy and the overlay on the window use WindowDrawableSize().
engine::Vec2 GlPresentation::DrawableSize() const
{
    if (_target && _target->Valid())
        return {static_cast<float>(_target->Width()), static_cast<float>(_target->Height())};
    return WindowDrawableSize();
}

engine::Vec2 GlPresentation::WindowToPixels(float x, float y) const
{
    // SDL reports window points from the top-left; the game wants drawable pixels from
    // the bottom-left (they differ on high-DPI screens and for a fixed-size target).
    int w = 1, h = 1;
    SDL_GetWindowSize(_window, &w, &h);
    engine::Vec2 pixels = DrawableSize();
    // With a 1280x720 window and a 2560x1440 picture, the point (320, 180) becomes x = 320 * 2560
    // / 1280 = 640 and y = (720 - 180) * 1440 / 720 = 1080.
    return {x * pixels.x / static_cast<float>(std::max(w, 1)),
            (static_cast<float>(h) - y) * pixels.y / static_cast<float>(std::max(h, 1))};
}

void GlPresentation::BeginFrame()
{
    if (!IsOpen())
        return;
    // The size is refreshed before the events are read, so a resize since the last frame is known
    // to the engine and to Input first.
    _engine.SetScreenSize(DrawableSize());
    if (auto* input = FindInput(_engine))
        input->SetScreenSize(DrawableSize());
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    // What piled up while the last frame ran plays out over this frame and the next ones.
    if (auto* input = FindInput(_engine))
        input->ApplyQueued();
    if (_gamepad)
        if (auto* input = FindInput(_engine))
            _gamepad->Update(_engine, *input);
}

// Handles an event in order of precedence: the F1 and Escape keys, the overlay, closing the
// window, the controller, then the game's Input. A return at one stage hides the event from the
// later ones.
void GlPresentation::HandleEvent(const SDL_Event& event)
{
    // Repeats are ignored, or holding F1 would flicker the overlay. There is no return: F1 goes on
    // and can still reach the game as a key.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat)
        _overlay.Toggle();
    // A web page is closed by its browser; Escape there is the browser's (leaving full screen).
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !InWebPage) {
        _engine.RequestQuit();
        return;
    }
    // What the overlay takes for itself never reaches the game, so a click on it is not also a
    // click in the world.
    if (_overlay.ProcessEvent(event))
        return;
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        _engine.RequestQuit();
        return;
    }
    if (_gamepad)
        _gamepad->HandleEvent(event);
    engine::Input* in = FindInput(_engine);
    if (!in)
        return;
    engine::Input& input = *in;
    using Kind = engine::Input::EventType;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // Keys let go while another window has the focus send no key-up here; without this they
        // would stay pressed in the game.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            input.Queue({.Type = Kind::ReleaseAll});
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            event.window.event == SDL_WINDOWEVENT_HIDDEN)
            _engine.SetApplicationPaused(true);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED ||
                 event.window.event == SDL_WINDOWEVENT_SHOWN)
            _engine.SetApplicationPaused(false);
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            input.SetScreenSize(DrawableSize());
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events; skip the mouse copies SDL makes of them.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.Queue({.Type = Kind::PointerDown,
                         .At = WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            // PointerUp is queued without a position, so the move before it tells Input where the
            // release happened.
            input.Queue({.Type = Kind::PointerMove,
                         .At = WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            input.Queue({.Type = Kind::PointerUp});
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.Queue({.Type = Kind::PointerMove,
                         .At = WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window, from the top-left.
        engine::Vec2 size = DrawableSize();
        // With a 1280x720 picture, a finger at (0.25, 0.25) lands at x = 320 and y = 0.75 * 720 =
        // 540, counted from the bottom.
        engine::Vec2 p(event.tfinger.x * size.x, (1.0f - event.tfinger.y) * size.y);
        int id = static_cast<int>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            input.Queue({.Type = Kind::TouchBegan, .At = p, .FingerId = id});
            break;
        }
        // A lift is first a move to where the finger left: the aim there is seen while held.
        input.Queue({.Type = Kind::TouchMoved, .At = p, .FingerId = id});
        if (event.type == SDL_FINGERUP)
            input.Queue({.Type = Kind::TouchEnded, .At = p, .FingerId = id});
        break;
    }
    case SDL_KEYDOWN:
        // The system's auto-repeat is dropped, so holding a key queues a single KeyDown.
        if (!event.key.repeat)
            if (engine::Key k = MapKey(event.key.keysym.sym); k != engine::Key::Unknown)
                input.Queue({.Type = Kind::KeyDown, .KeyCode = k});
        break;
    case SDL_KEYUP:
        if (engine::Key k = MapKey(event.key.keysym.sym); k != engine::Key::Unknown)
            input.Queue({.Type = Kind::KeyUp, .KeyCode = k});
        break;
    default:
        break;
    }
}

void GlPresentation::Rumble(int durationMs, int amplitude)
{
    if (_gamepad)
        _gamepad->Rumble(durationMs, amplitude);
}

// Draws the world only. The picture stays unfinished until Present(), which does nothing unless
// this has run since the last swap.
void GlPresentation::Render()
{
    if (!IsOpen())
        return;
    engine::Vec2 size = DrawableSize();
    bool offscreen = _target->Valid();
    if (offscreen)
        _target->Bind();
    else
        GlRenderTarget::BindDefault();
    // The counters run from here to the UI drawing in FinishFrame(), so a reset anywhere between
    // would lose the world's share.
    _renderer->ResetStats();
    // The UI of this frame is not built yet; last frame's tells whether a full-screen panel
    // (an advertisement) hides the world. FinishFrame catches up if it no longer does.
    auto* list = _engine.TryService<engine::ui::UiDrawList>();
    _worldSkipped = list && list->CoversScreen();
    if (_worldSkipped) {
        // Without RenderCameras() nothing else clears the framebuffer here, and the previous
        // picture would remain behind the panel.
        glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        _renderer->RenderCameras(_engine, size);
    }
    _presentPending = true;
}

void GlPresentation::EndFrame()
{
    // The engine's loop has no present stage of its own: finish and show the frame here
    // unless the caller already did.
    Present();
}

void GlPresentation::FinishFrame()
{
    // The UI is drawn at the end of the frame, so the order in which the UI module and
    // this one were added never leaves the UI a frame behind.
    engine::Vec2 size = DrawableSize();
    bool offscreen = _target->Valid();
    if (offscreen)
        _target->Bind();
    else
        GlRenderTarget::BindDefault();
    // A reference, not a copy: the UI adds its numbers to the world's counters, and the sum is
    // kept in _lastStats afterwards.
    RenderStats& stats = _renderer->Stats();
    auto* list = _engine.TryService<engine::ui::UiDrawList>();
    // If the panel went away this frame, the world is drawn late, still before the UI. In the
    // opposite case, a panel that has just appeared, the world is already drawn and the UI simply
    // covers it.
    if (_worldSkipped && !(list && list->CoversScreen()))
        _renderer->RenderCameras(_engine, size);
    if (list)
        _ui->Draw(*list, size, stats);
    _lastStats = stats;

    // Nobody sees a hidden window: its overlay goes into the picture (screenshots).
    const bool overlayInPicture = offscreen && _options.Hidden;
    if (overlayInPicture)
        _overlay.Draw(_engine, _lastStats, _frameMs);
    // From here on sizes are the window's: a fixed 1920x1080 picture in a 1280x720 window is
    // scaled down by the copy.
    engine::Vec2 window = WindowDrawableSize();
    if (offscreen)
        _target->BlitToDefault(static_cast<int>(window.x), static_cast<int>(window.y));
    glViewport(0, 0, static_cast<GLsizei>(window.x), static_cast<GLsizei>(window.y));
    // Drawn after the copy, the overlay is on the window only and stays out of what ReadPixels()
    // gets from a fixed target.
    if (!overlayInPicture)
        _overlay.Draw(_engine, _lastStats, _frameMs);
}

void GlPresentation::Present()
{
    if (!IsOpen() || !_presentPending)
        return;
    // Cleared before the work, so the Present() from EndFrame() returns at once if the caller has
    // already presented.
    _presentPending = false;
    FinishFrame();
    SDL_GL_SwapWindow(_window);
    uint64_t now = SDL_GetPerformanceCounter();
    // Time from swap to swap, including any wait for vsync: 16,667 ticks at 1,000,000 per second
    // give 16.667 ms.
    _frameMs = static_cast<float>(static_cast<double>(now - _lastPresent) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
    _lastPresent = now;
}

std::vector<uint8_t> GlPresentation::ReadPixels() const
{
    if (!IsOpen())
        return {};
    engine::Vec2 size = DrawableSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Four bytes per pixel, widened to size_t before multiplying: 1280x720 needs 3,686,400 bytes.
    // Closed, the function returns an empty vector instead.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    if (_target->Valid()) {
        _target->Bind();
    } else {
        GlRenderTarget::BindDefault();
        glReadBuffer(GL_BACK);
    }
    // Keeps the rows free of padding, which the size of the vector relies on, whatever alignment
    // was set earlier.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    GlRenderTarget::BindDefault();
    return pixels;
}

} // namespace render
