#pragma once
// A headless engine with one canvas, and helpers to build widgets and to touch the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace uitest {

using namespace engine;

class UIFixture : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Input::Feed::Reset();
        Input::simulateTouchWithMouse = true;
        Input::Feed::ScreenSize(1920, 1080);
        DrawList2D::main().Clear();
        engine = std::make_unique<Engine>();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        engine.reset();
        DrawList2D::main().Clear();
        Input::Feed::Reset();
    }

    /// An element anchored at the canvas centre, `size` big, its centre `pos` from there.
    RectTransform* Box(const std::string& name, Vector2 pos, Vector2 size,
                       Transform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : canvas->transform());
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    template <class T>
    T* Widget(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        RectTransform* rt = Box(name, pos, size, parent);
        // Widgets get an image to be seen and hit; graphics are their own.
        if constexpr (!std::is_base_of_v<Graphic, T>) rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<T>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step();
    }
    // Screen pixels with the origin at the bottom left, as touches report them. On a
    // 1920x1080 screen the canvas centre is (960, 540).
    static Vector2 Centre(Vector2 offset = {}) { return Vector2{960, 540} + offset; }
    void Down(Vector2 p, int finger = 0) {
        Input::Feed::TouchDown(finger, p);
        Step();
    }
    void Move(Vector2 p, int finger = 0) {
        Input::Feed::TouchMove(finger, p);
        Step();
    }
    void Up(Vector2 p, int finger = 0) {
        Input::Feed::TouchMove(finger, p);
        Step();
        Input::Feed::TouchUp(finger, p);
        Step();
    }
    void Tap(Vector2 p, int finger = 0) {
        Down(p, finger);
        Up(p, finger);
    }
};

}  // namespace uitest
