/*
 * Swaps a label's string to the run's language on each enable; ChangLanguage keeps the widget it
 * finds on the object and changes nothing without one.
 */
#include "services/LanguageTextMeshComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/LanguageManager.h"

namespace contrail {

using namespace engine;

void LanguageTextMeshComponent::ChangLanguage(int language) {
    if (!mText) mText = GetComponent<Text>();
    if (!mText) return;
    mText->text = language == static_cast<int>(Language::Chinese) ? ChineseText : EnglishText;
}

void LanguageTextMeshComponent::OnEnable() { ChangLanguage(LanguageManager::mLanguage); }

}  // namespace contrail
