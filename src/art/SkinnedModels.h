#pragma once
// Aircraft models that stay on screen while the player changes skins (a garage's turntable):
// when the skin in use is no longer the one they were painted in, each is painted again, in
// place, so that whatever holds them (a carousel, a list) keeps the same objects.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail::art {

class SkinnedModels : public engine::Behaviour {
public:
    /// `model` was built in the skin in use by `build`, which builds the same model again
    /// (unparented) in whatever skin is in use when it is called.
    void Add(engine::GameObject* model, std::function<engine::GameObject*()> build);
    /// The skin the models wear.
    int painted() const { return painted_; }

    void Awake() override;
    void Update() override;
    /// Paints every model in the skin in use now.
    void Repaint();

private:
    struct Entry {
        engine::Ref<engine::GameObject> model;
        std::function<engine::GameObject*()> build;
    };
    std::vector<Entry> entries_;
    int painted_ = 0;
};

}  // namespace contrail::art
