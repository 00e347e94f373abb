/*
 * Shows the sprite of the current language when enabled, and again whenever LanguageManager
 * announces a language.
 */
#include "services/LanguageImageComponent.h"

#include "engine/core/GameObject.h"
#include "services/LanguageManager.h"

namespace contrail {

using namespace engine;

void LanguageImageComponent::ChangLanguage(int language) {
    if (!mImage) mImage = GetComponent<Image>();
    // Without an image nothing changes; the next call looks again.
    if (!mImage) return;
    mImage->sprite = language == static_cast<int>(Language::Chinese) ? ChineseSprite : EnglishSprite;
}

void LanguageImageComponent::OnEnable() { ChangLanguage(LanguageManager::mLanguage); }

}  // namespace contrail
