#pragma once
// A picture placed in a scene in both languages (a title drawn with lettering).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace contrail {

class LanguageImageComponent : public engine::Behaviour {
public:
    /// The image widget; the one on the same object when left empty.
    engine::Ref<engine::Image> mImage;
    engine::Sprite ChineseSprite;
    engine::Sprite EnglishSprite;

    /// Puts the Chinese picture on the image for language 1, the English one otherwise.
    void ChangLanguage(int language);

    void OnEnable() override;
};

}  // namespace contrail
