/*
 * Puts a picture on an image, and runs the timed fill that ends by calling `done`. Fill accepts a
 * null background or bar and leaves out its tweens.
 */
#include "panels/LoadingBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

namespace contrail::loading {

using namespace engine;

bool ShowPicture(Image* background, const std::shared_ptr<Texture2D>& picture) {
    if (!background || !picture) return false;
    background->sprite.texture = picture;
    // The rect has to follow the new texture's size to show all of it.
    background->sprite.rect = {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    background->color = Color::white();
    return true;
}

void Fill(GameObject* owner, Image* background, Image* bar, float stepSeconds, std::function<void()> done) {
    if (bar) bar->fillAmount = 0.f;
    if (background) {
        Color c = background->color;
        c.a = 0.f;
        background->color = c;
    }
    Sequence s;
    s.AppendInterval(0.2f);
    if (background) s.Append(Tween::Fade(background, 1.f, stepSeconds));
    if (bar) {
        // Joined to the fade, so both run together: with both images and steps of 0.35 s, `done`
        // comes after 0.9 s.
        s.Join(Tween::FillAmount(bar, 0.6f, stepSeconds));
        s.Append(Tween::FillAmount(bar, 1.f, stepSeconds));
    } else {
        // Without a bar, a wait of two steps stands in for its fills.
        s.AppendInterval(2.f * stepSeconds);
    }
    s.UseUnscaledTime().SetTarget(owner);
    s.OnComplete(std::move(done));
}

}  // namespace contrail::loading
