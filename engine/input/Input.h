#pragma once
// Input as game code sees it. Devices (the window's keyboard, mouse, touch screen and
// gamepads, or test code in headless runs) feed this state; game code only reads it, except
// for the virtual axes and buttons, which on-screen controls write as well.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom left as the editor's screen space
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// A virtual axis or button found by name once: code that reads or writes it every frame keeps
/// one of these instead of looking the name up each time. It stays good across everything that
/// can happen to the name (unregistered and registered again, written before it exists, the
/// whole input state reset): it finds its slot again when the state it knew is gone.
class InputName {
public:
    const std::string& name() const { return name_; }

protected:
    explicit InputName(std::string_view name) : name_(name) {}

private:
    friend struct Input;
    std::string name_;
    mutable int slot_ = -1;
    mutable unsigned generation_ = 0;  // of the input state the slot belongs to; 0: none yet
};
class InputAxis final : public InputName {
public:
    explicit InputAxis(std::string_view name) : InputName(name) {}
};
class InputButton final : public InputName {
public:
    explicit InputButton(std::string_view name) : InputName(name) {}
};

/// Keys by name: "a".."z", "0".."9", "space", "return", "escape", "tab", "backspace",
/// "left", "right", "up", "down", "left shift", "right shift", "left ctrl", "f1".."f12",
/// "page up", "page down", "home", "end", "[", "]", "-", "=", ",", ".", "/".
/// Mouse buttons: 0 left, 1 right, 2 middle.
struct Input {
    // Named virtual axes (-1..1 or any range the writer chooses).
    static void RegisterAxis(std::string_view name, float initial = 0.f);
    static void UnregisterAxis(std::string_view name);
    static bool AxisExists(std::string_view name);
    static void SetAxis(std::string_view name, float value);
    /// Value of a virtual axis; 0 for one that does not exist.
    static float GetAxis(std::string_view name);
    // The same through a handle, without the name look-up.
    static bool AxisExists(const InputAxis& axis);
    static void SetAxis(const InputAxis& axis, float value);
    static float GetAxis(const InputAxis& axis);

    // Named virtual buttons (on-screen and bound keys).
    static void SetButton(std::string_view name, bool down);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void SetButton(const InputButton& button, bool down);
    static bool GetButton(const InputButton& button);
    static bool GetButtonDown(const InputButton& button);
    static bool GetButtonUp(const InputButton& button);

    // Virtual pointer, written by pointer mappings of control schemes.
    static Vector3 virtualMousePosition();
    static void SetVirtualMousePosition(const Vector3& p);

    // Keyboard.
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKey();

    // Mouse (pixels, origin bottom left).
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    // Touches. Devices without a touch screen report the left mouse button as finger 0
    // when `simulateTouchWithMouse` is on.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool simulateTouchWithMouse;
    static bool multiTouchEnabled;

    /// Device acceleration in g, in the phone's axes (x right, y up, z out of the screen).
    static Vector3 acceleration();

    // Screen size in pixels (the window's drawable, or the headless frame size).
    static int screenWidth();
    static int screenHeight();

    /// Device side: called by the window layer or by tests.
    struct Feed {
        static void BeginFrame();  // ages "down"/"up" edges and touch phases
        static void Key(std::string_view key, bool down);
        static void MouseMove(Vector2 pixelsBottomLeft);
        static void MouseButton(int button, bool down);
        static void MouseWheel(Vector2 delta);
        static void TouchDown(int finger, Vector2 pixelsBottomLeft);
        static void TouchMove(int finger, Vector2 pixelsBottomLeft);
        static void TouchUp(int finger, Vector2 pixelsBottomLeft);
        static void Acceleration(const Vector3& g);
        static void ScreenSize(int w, int h);
        static void Reset();  // clears every device and virtual state
    };
};

}  // namespace engine
