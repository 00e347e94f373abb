#pragma once
// A text placed in a scene with both of its variants. It shows the current language each time
// it is enabled; a substitution table lets one scene text stand in for another in Chinese.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace contrail {

class LanguageTextComponent : public engine::Behaviour {
public:
    /// The text widget; the one on the same object when left empty.
    engine::Ref<engine::Text> mText;
    std::string ChineseText;
    std::string EnglishText;
    /// Substitution table for the Chinese text: an entry of TextArr is replaced by the entry
    /// of TextArr2 at the same position.
    std::vector<std::string> TextArr;
    std::vector<std::string> TextArr2;

    /// Shows the Chinese variant for language 1, the English one otherwise.
    void ChangLanguage(int language);

    void OnEnable() override;

    /// The scene's line breaks made real: the two characters backslash and n, and every "*".
    static std::string WithLineBreaks(std::string_view text);
};

}  // namespace contrail
