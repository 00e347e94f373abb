#include "services/LanguageTextComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/LanguageManager.h"

namespace contrail {

using namespace engine;

std::string LanguageTextComponent::WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (text[i] == '*') {
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

void LanguageTextComponent::ChangLanguage(int language) {
    if (!mText) mText = GetComponent<Text>();
    if (!mText) return;
    mText->text = WithLineBreaks(language == static_cast<int>(Language::Chinese) ? ChineseText : EnglishText);
}

void LanguageTextComponent::OnEnable() {
    // In order, so that a later entry is compared with what an earlier one made. A table whose
    // halves differ in length uses the pairs it has.
    const size_t n = std::min(TextArr.size(), TextArr2.size());
    for (size_t i = 0; i < n; ++i)
        if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
    ChangLanguage(LanguageManager::mLanguage);
}

}  // namespace contrail
