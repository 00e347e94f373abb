#pragma once
// What the two loading screens (the start scene's and the one before a scene change) share:
// the native side's picture on their background, and the bar that fills in two steps while
// the background fades in.
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Image;
class Texture2D;
}  // namespace engine

namespace contrail::loading {

/// Puts `picture` on `background` in white. False, leaving it alone, when there is none.
bool ShowPicture(engine::Image* background, const std::shared_ptr<engine::Texture2D>& picture);

/// Empties the bar and hides the background, then, on unscaled time after 0.2 s, fades the
/// background in while the bar fills to 0.6, fills it to 1 and runs `done`. Each step takes
/// `stepSeconds`; the tweens belong to `owner`.
void Fill(engine::GameObject* owner, engine::Image* background, engine::Image* bar, float stepSeconds,
          std::function<void()> done);

}  // namespace contrail::loading
