#pragma once
// The one language setting of a run. Chosen once, when the first manager is created, from the
// device's language (any Chinese variant gives Chinese, everything else English), or from the
// --lang option; nothing changes it afterwards.
#include <string_view>

#include "engine/core/Behaviour.h"

namespace contrail {

enum class Language { English = 0, Chinese = 1 };

class LanguageManager : public engine::Behaviour {
public:
    /// The current language as a Language value; English until a manager exists.
    static int mLanguage;
    /// A manager exists.
    static bool isLoad;

    /// A scene value that plays no part.
    int initLanguage = 0;

    static bool IsChinese() { return mLanguage == static_cast<int>(Language::Chinese); }

    /// Chinese for "zh", "zh_CN", "zh_TW", "zh-Hant", "zh-Hans-CN", "Chinese (Simplified)" and
    /// the like, in any letter case; English for everything else, the empty tag included.
    static Language LanguageForLocale(std::string_view locale);
    /// The launch option "lang" ("zh" or "en") when given, else the system's language.
    static Language ChooseLanguage();

    /// Logs the language and re-applies it to every language component in the loaded scenes,
    /// active or not.
    static void ChangLanguge();

    void Awake() override;
    void OnDestroy() override;

private:
    bool primary_ = false;
};

}  // namespace contrail
