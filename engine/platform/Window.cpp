/*
 * Opens an SDL window with a GL context, attaches the renderer to it and feeds SDL's input to the
 * engine. Open sets things up in a fixed order and hands the finished Window to the engine as a
 * system; without video, a window, a context or the renderer's graphics it returns null and the
 * half-built object cleans up. From then on BeginFrame drains the event queue once a frame and
 * polls the controllers. Signals arrive through one flag, set by the handler and read at the start
 * of a frame.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// A signal handler may only touch very little; a volatile sig_atomic_t is the kind of variable the
// standard lets it set for ordinary code to read. The first signal therefore does no more than
// that, and the engine is called from the frame loop.
volatile std::sig_atomic_t g_quitSignal = 0;

// The first signal sets the flag. A second one restores the default action and raises the signal
// again, so a game stuck in a long frame can still be stopped with another Ctrl+C.
extern "C" void OnQuitSignal(int sig) {
    if (g_quitSignal) {
        // Asked twice: the player means it. Leave at once.
        std::signal(sig, SIG_DFL);
        // The signal being handled is blocked until this handler returns, so the raised one waits
        // and ends the process right after the return.
        std::raise(sig);
        return;
    }
    g_quitSignal = 1;
}

/// Turns a caught signal into an orderly quit at the start of the next frame.
class SignalWatch : public EngineSystem {
public:
    explicit SignalWatch(Engine& e) : engine_(e) {}
    void BeginFrame() override {
        if (g_quitSignal) engine_.Quit();
    }

private:
    Engine& engine_;
};

// Turns an SDL key code into the name given to Input. Letters, digits and F1 to F12 are worked out
// from their distance to the first code of their run: SDLK_F5 is 4 past SDLK_F1, so "f5". An empty
// string means the key has no name, and BeginFrame drops it.
std::string KeyName(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('a' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        // Room for the longest name, "f12", and its terminator.
        char name[4];
        std::snprintf(name, sizeof name, "f%d", static_cast<int>(1 + (k - SDLK_F1)));
        return name;
    }
    switch (k) {
        case SDLK_SPACE: return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "return";
        case SDLK_ESCAPE: return "escape";
        case SDLK_TAB: return "tab";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LSHIFT: return "left shift";
        case SDLK_RSHIFT: return "right shift";
        case SDLK_LCTRL: return "left ctrl";
        case SDLK_RCTRL: return "right ctrl";
        case SDLK_LALT: return "left alt";
        case SDLK_RALT: return "right alt";
        case SDLK_PAGEUP: return "page up";
        case SDLK_PAGEDOWN: return "page down";
        case SDLK_HOME: return "home";
        case SDLK_END: return "end";
        case SDLK_INSERT: return "insert";
        case SDLK_DELETE: return "delete";
        case SDLK_LEFTBRACKET: return "[";
        case SDLK_RIGHTBRACKET: return "]";
        case SDLK_MINUS: return "-";
        case SDLK_EQUALS: return "=";
        case SDLK_COMMA: return ",";
        case SDLK_PERIOD: return ".";
        case SDLK_SLASH: return "/";
        default: return {};
    }
}

// SDL numbers the buttons left 1, middle 2, right 3; Input gets left 0, right 1, middle 2. For any
// other button, -1, BeginFrame passes on the position alone.
int MouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Owns the SDL handles, so destroying it at any stage of Open frees what exists by then: null
// handles are skipped and sdlVideo tells whether video was started.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    struct Controller {
        SDL_GameController* handle;
        int pad;
    };
    // Keyed by instance id, which the removed event carries. The added event carries a device
    // index instead, and that can shift as devices come and go.
    std::map<SDL_JoystickID, Controller> controllers;
    std::map<SDL_FingerID, int> fingers;
    bool sdlVideo = false;

    ~Impl() {
        for (auto& [id, c] : controllers) SDL_GameControllerClose(c.handle);
        controllers.clear();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // Gives the finger's slot, held from touch-down to lift. Without `create` an unknown finger
    // gives -1, so a move or lift with no touch-down is ignored. With slots 0 and 2 taken, a new
    // finger finds 0 used, then takes 1.
    int FingerSlot(SDL_FingerID id, bool create) {
        auto it = fingers.find(id);
        if (it != fingers.end()) return it->second;
        if (!create) return -1;
        // The smallest free number, as phones hand out finger ids.
        int slot = 0;
        for (bool taken = true; taken; ++slot) {
            taken = false;
            for (auto& [f, s] : fingers)
                if (s == slot) taken = true;
            if (!taken) break;
        }
        fingers.emplace(id, slot);
        return slot;
    }

    // Opens the device and gives it the lowest free pad number: when pad 0 of two is unplugged and
    // plugged in again it gets 0 back, and pad 1 keeps its number throughout.
    void OpenController(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
        if (!gc) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        // Opening a controller that is open already returns the same handle with its reference
        // count raised; the close drops just that extra reference.
        if (controllers.count(id)) {
            SDL_GameControllerClose(gc);
            return;
        }
        int pad = -1;
        for (int p = 0; p < Gamepad::kMaxPads && pad < 0; ++p) {
            bool used = false;
            for (auto& [i, c] : controllers) used |= c.pad == p;
            if (!used) pad = p;
        }
        // All pad numbers are in use: the controller is closed and stays ignored until SDL
        // announces it again.
        if (pad < 0) {
            SDL_GameControllerClose(gc);
            return;
        }
        controllers.emplace(id, Controller{gc, pad});
        const char* name = SDL_GameControllerName(gc);
        Gamepad::Feed::Connect(pad, name ? name : "Controller");
        Log::Info(std::string("gamepad connected: ") + (name ? name : "Controller"));
    }

    void CloseController(SDL_JoystickID id) {
        auto it = controllers.find(id);
        if (it == controllers.end()) return;
        Gamepad::Feed::Disconnect(it->second.pad);
        SDL_GameControllerClose(it->second.handle);
        controllers.erase(it);
    }

    // Reads the state of each open controller once a frame rather than following its events.
    // BeginFrame calls it after the event loop, so a pad connected in this frame is already
    // included.
    void PollControllers() {
        for (auto& entry : controllers) {
            Controller& c = entry.second;  // a named reference: lambdas may capture it
            auto axis = [&](SDL_GameControllerAxis a) {
                // Axes are 16-bit numbers: 16384 becomes about 0.5. The vertical ones keep SDL's
                // sign, positive downwards.
                return static_cast<float>(SDL_GameControllerGetAxis(c.handle, a)) / 32767.f;
            };
            Gamepad::Feed::LeftStick(c.pad, {axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY)});
            Gamepad::Feed::RightStick(c.pad, {axis(SDL_CONTROLLER_AXIS_RIGHTX), axis(SDL_CONTROLLER_AXIS_RIGHTY)});
            Gamepad::Feed::Triggers(c.pad, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                                    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
            for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) {
                auto button = static_cast<SDL_GameControllerButton>(b);
                const char* name = SDL_GameControllerGetStringForButton(button);
                if (name) Gamepad::Feed::Button(c.pad, name, SDL_GameControllerGetButton(c.handle, button) != 0);
            }
            Gamepad::RumbleRequest r;
            if (Gamepad::Feed::TakeRumble(c.pad, r)) {
                // Strength 0..1 becomes the full 16-bit range, 0.5 giving 32768, and seconds
                // become milliseconds, 0.25 giving 250.
                auto motor = [](float v) { return static_cast<Uint16>(std::lround(v * 65535.f)); };
                // A pad without motors says so; that is no fault of the game's.
                SDL_GameControllerRumble(c.handle, motor(r.low), motor(r.high),
                                         static_cast<Uint32>(std::lround(r.seconds * 1000.f)));
            }
        }
    }
};

// With no parent window the box stands alone, so this works before a window exists or after
// opening one failed.
bool ShowErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

// The SignalWatch system doubles as the mark that the handlers are in place, so a second call
// changes nothing. The flag is cleared before the handlers are installed; clearing it afterwards
// could lose a signal that came in between.
void QuitOnSignals(Engine& engine) {
    if (engine.GetSystem<SignalWatch>()) return;
    g_quitSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    engine.AddSystem(std::make_shared<SignalWatch>(engine));
}

// The steps depend on each other: hints before video starts, GL attributes before the window, a
// current context before the renderer attaches. Until AddSystem the unique_ptr owns the window, so
// an early return destroys it with all it holds; afterwards the engine owns it and the caller has
// a plain pointer.
Window* Window::Open(Engine& engine, const WindowOptions& options) {
    // Our own handlers turn signals into an orderly quit; SDL's would only queue an event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A finger on a touch screen is a touch, the mouse is the mouse: no doubling up.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("window: no display (") + SDL_GetError() + "), running without graphics");
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    // Set before the next step that can fail, so that the early returns below also shut video
    // down.
    w->impl_->sdlVideo = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("window: no game controller support: ") + SDL_GetError());
    w->options_ = options;
    w->engine_ = &engine;

#ifdef CONTRAIL_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // Like the version above, these are read when the window and context are created; set later
    // they would have no effect.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Hidden wins over resizable and fullscreen, so a screenshot keeps the size it was asked for.
    if (options.resizable && !options.hidden) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A size of zero or less falls back to 1280 x 720. These are window units; on a high-DPI
    // screen the drawable has more pixels and is measured below.
    int ww = options.width > 0 ? options.width : 1280, wh = options.height > 0 ? options.height : 720;
    w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (!w->impl_->window) {
        Log::Warning(std::string("window: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        Log::Warning(std::string("window: no OpenGL 3.3 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
    SDL_GL_SetSwapInterval(options.vsync && !options.hidden ? 1 : 0);
    w->fullscreen_ = options.fullscreen && !options.hidden;

    Renderer* renderer = Renderer::Install(engine);
    w->rendererRef_ = std::shared_ptr<Renderer>(renderer->shared_from_this());
    if (options.hidden) {
        // A hidden window's own buffer may not exist on every driver: draw at the asked size
        // into a buffer of our own.
        w->width_ = ww;
        w->height_ = wh;
    } else {
        SDL_GL_GetDrawableSize(w->impl_->window, &w->width_, &w->height_);
    }
    // On failure rendererRef_ is already set, so the destructor detaches the renderer before the
    // context goes.
    if (!renderer->AttachGraphics(w->width_, w->height_, options.hidden)) return nullptr;
    SDL_Window* sdlWindow = w->impl_->window;
    renderer->present = [sdlWindow] { SDL_GL_SwapWindow(sdlWindow); };
    Input::Feed::ScreenSize(w->width_, w->height_);

    QuitOnSignals(engine);
    // Taken before the move, which leaves `w` empty.
    Window* raw = w.get();
    engine.AddSystem(std::shared_ptr<Window>(std::move(w)));
    return raw;
}

// The renderer lets go of its graphics while the context still exists, and `present` is cleared
// before the SDL window it captured is destroyed. rendererRef_ is null when Open failed before
// installing a renderer.
Window::~Window() {
    if (rendererRef_) {
        rendererRef_->DetachGraphics();
        rendererRef_->present = nullptr;
    }
    impl_.reset();
}

void Window::SetTitle(const std::string& title) {
    if (impl_ && impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

// fullscreen_ changes only once SDL has agreed, so a failed switch leaves the toggle in step with
// the screen. The new size is taken at once; when SDL's own size event follows, HandleResize finds
// nothing changed.
void Window::SetFullscreen(bool on) {
    if (!impl_ || !impl_->window || options_.hidden) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    HandleResize();
}

void Window::HandleResize() {
    if (options_.hidden || !impl_ || !impl_->window) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    // A minimised window has no pixels: the renderer skips drawing until it has some again.
    if (rendererRef_) rendererRef_->Resize(w, h);
    // While minimised, Input keeps the last real screen size instead of a zero one.
    if (w > 0 && h > 0) Input::Feed::ScreenSize(w, h);
}

void Window::BeginFrame() {
    if (g_quitSignal && engine_) engine_->Quit();
    if (!impl_ || !impl_->window) return;
    Gamepad::Feed::BeginFrame();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    // Scale from window units to drawable pixels: a window 1280 wide with 2560 pixels gives 2.
    float sx = winW > 0 ? static_cast<float>(width_) / winW : 1.f;
    float sy = winH > 0 ? static_cast<float>(height_) / winH : 1.f;
    // SDL counts y down from the top, Input up from the bottom: with 720 pixels and scale 1, y =
    // 100 becomes 620.
    auto toPixels = [&](int x, int y) {
        return Vector2{x * sx, static_cast<float>(height_) - y * sy};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (engine_) engine_->Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    HandleResize();
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE && engine_)
                    engine_->Quit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                // Holding the key sends repeats, which are left out so that one press toggles
                // once. The key still goes on to Input below.
                if (down && !e.key.repeat &&
                    (e.key.keysym.sym == SDLK_F11 ||
                     (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                    ToggleFullscreen();
                if (e.key.repeat) break;
                std::string name = KeyName(e.key.keysym.sym);
                if (!name.empty()) Input::Feed::Key(name, down);
                break;
            }
            case SDL_MOUSEMOTION:
                // SDL gives this id to mouse events made from touches; the finger events report
                // those already.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::Feed::MouseMove(toPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = MouseButtonIndex(e.button.button);
                // Moved first, so the click lands where it happened even without a motion event
                // before it.
                Input::Feed::MouseMove(toPixels(e.button.x, e.button.y));
                if (b >= 0) Input::Feed::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float dy = static_cast<float>(e.wheel.y), dx = static_cast<float>(e.wheel.x);
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    dx = -dx;
                    dy = -dy;
                }
                Input::Feed::MouseWheel({dx, dy});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions run 0..1 from the top left, so they scale straight to drawable
                // pixels: 0.25 down a 720 pixel view is y = 540.
                Vector2 p{e.tfinger.x * static_cast<float>(width_),
                          (1.f - e.tfinger.y) * static_cast<float>(height_)};
                int slot = impl_->FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                if (e.type == SDL_FINGERDOWN) Input::Feed::TouchDown(slot, p);
                else if (e.type == SDL_FINGERMOTION) Input::Feed::TouchMove(slot, p);
                else {
                    Input::Feed::TouchUp(slot, p);
                    // Freed after the lift is reported, so the next finger can take the slot.
                    impl_->fingers.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: impl_->OpenController(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: impl_->CloseController(e.cdevice.which); break;
            default: break;
        }
    }
    impl_->PollControllers();
}

// Uses the window the engine already has, and then `width` and `height` play no part; otherwise
// opens a hidden one of that size without waiting for vertical sync.
bool RenderScreenshot(Engine& engine, const std::string& path, float seconds, int width, int height) {
    Window* window = engine.GetSystem<Window>();
    if (!window) {
        WindowOptions o;
        o.hidden = true;
        o.width = width;
        o.height = height;
        o.vsync = false;
        window = Window::Open(engine, o);
    }
    Renderer* renderer = engine.GetSystem<Renderer>();
    if (!window || !renderer || !renderer->hasGraphics()) {
        Log::Error("screenshot: no graphics available (is there a display? try xvfb-run)");
        return false;
    }
    // A long wait runs undrawn up to the last few seconds, which are drawn as in a window, so
    // that whatever builds up over frames on screen (trails, drops, fades) is there.
    constexpr float kDrawnLeadIn = 5.f, kUndrawnFrom = 120.f;
    // 300 seconds run as 295 undrawn and 5 drawn; anything up to 120 is drawn throughout.
    if (seconds > kUndrawnFrom) {
        renderer->skipDrawing = true;
        engine.RunFor(seconds - kDrawnLeadIn);
        renderer->skipDrawing = false;
        engine.RunFor(kDrawnLeadIn);
    } else {
        engine.RunFor(seconds);
    }
    engine.Step();  // at least one drawn frame, even for --after 0
    return renderer->SaveScreenshot(path);
}

}  // namespace engine
