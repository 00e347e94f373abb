#include "services/LanguageManager.h"

#include <cctype>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/NativeServices.h"
#include "services/LanguageImageComponent.h"
#include "services/LanguageTextComponent.h"
#include "services/LanguageTextMeshComponent.h"

namespace contrail {

using namespace engine;

int LanguageManager::mLanguage = static_cast<int>(Language::English);
bool LanguageManager::isLoad = false;

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Language LanguageManager::LanguageForLocale(std::string_view locale) {
    std::string l = Lower(locale);
    if (l.starts_with("chinese")) return Language::Chinese;
    // "zh" alone or followed by a region, script, encoding or modifier; not "zha" (Zhuang).
    if (l.starts_with("zh") && (l.size() == 2 || l[2] == '_' || l[2] == '-' || l[2] == '.' || l[2] == '@'))
        return Language::Chinese;
    return Language::English;
}

Language LanguageManager::ChooseLanguage() {
    if (LaunchArgs::Has("lang")) {
        std::string lang = Lower(LaunchArgs::Get("lang"));
        if (lang == "zh") return Language::Chinese;
        if (lang == "en") return Language::English;
        Log::Warning("language: --lang takes zh or en, not '" + lang + "'; using the system's");
    }
    return LanguageForLocale(SystemLocale());
}

void LanguageManager::ChangLanguge() {
    Log::Info(std::string("=======================") +
              (IsChinese() ? "Chinese" : "English"));
    for (auto* c : FindObjectsOfType<LanguageTextComponent>(true)) c->ChangLanguage(mLanguage);
    for (auto* c : FindObjectsOfType<LanguageImageComponent>(true)) c->ChangLanguage(mLanguage);
    for (auto* c : FindObjectsOfType<LanguageTextMeshComponent>(true)) c->ChangLanguage(mLanguage);
}

void LanguageManager::Awake() {
    if (isLoad) {
        // The start-up scene loaded again brings its manager along: the first one stays.
        Destroy(gameObject());
        return;
    }
    isLoad = true;
    primary_ = true;
    DontDestroyOnLoad(gameObject());
    mLanguage = static_cast<int>(ChooseLanguage());
}

void LanguageManager::OnDestroy() {
    // Only the end of the run takes the first manager away; a later run in the same process
    // (tests, a restarted engine) chooses again.
    if (primary_) isLoad = false;
}

}  // namespace contrail
