#pragma once
// A label that stands in the world (a sign at an airport) in both languages. It shows the
// chosen string as it is, without the line-break markers of the interface texts.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace contrail {

class LanguageTextMeshComponent : public engine::Behaviour {
public:
    /// The label's text; the one on the same object when left empty.
    engine::Ref<engine::Text> mText;
    std::string ChineseText;
    std::string EnglishText;

    void ChangLanguage(int language);

    void OnEnable() override;
};

}  // namespace contrail
