// The language of a run: chosen once from the device's language or the --lang option, and
// applied by the language components of the scenes.
#include <cstdlib>

#include "ServicesFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdShow.h"
#include "services/LanguageImageComponent.h"
#include "services/LanguageTextComponent.h"
#include "services/LanguageTextMeshComponent.h"

namespace contrail::testing {
namespace {

using namespace engine;

// --- Choosing the language -------------------------------------------------------------------

struct LocaleCase {
    const char* locale;
    Language expected;
};

// Needs no engine or services: the locale is passed in as an argument and the result is compared
// directly.
class LanguageByLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageByLocale, AnyChineseVariantGivesChinese) {
    EXPECT_EQ(LanguageManager::LanguageForLocale(GetParam().locale), GetParam().expected)
        << "locale '" << GetParam().locale << "'";
}

// Letter case doesn't matter, and both _ and - may follow zh. The row "zha" shows that the two
// letters must be the whole language code, and an empty locale falls back to English.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageByLocale,
    ::testing::Values(LocaleCase{"zh_CN", Language::Chinese}, LocaleCase{"zh_TW", Language::Chinese},
                      LocaleCase{"zh-Hant", Language::Chinese}, LocaleCase{"zh-Hans-CN", Language::Chinese},
                      LocaleCase{"zh", Language::Chinese}, LocaleCase{"ZH_hk", Language::Chinese},
                      LocaleCase{"Chinese (Simplified)", Language::Chinese},
                      LocaleCase{"en_US", Language::English}, LocaleCase{"fr_FR", Language::English},
                      LocaleCase{"zha", Language::English}, LocaleCase{"", Language::English}));

// Replaces the language variables of the environment for one test.
class LocaleEnv {
public:
    // A null lang leaves all four variables unset.
    explicit LocaleEnv(const char* lang) {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // The flag keeps a variable that was set but empty apart from one that was not set.
            saved_.push_back({n, v ? v : "", v != nullptr});
            // Clears all four, since a value such as LC_ALL from the machine running the tests
            // could otherwise outrank the LANG set below.
            unsetenv(n);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    ~LocaleEnv() {
        for (auto& s : saved_) {
            if (s.had) {
                setenv(s.name, s.value.c_str(), 1);
            } else {
                // Also removes the LANG set by the constructor when there was none before.
                unsetenv(s.name);
            }
        }
    }

private:
    static constexpr const char* kNames[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    std::vector<Saved> saved_;
};

using LanguageChoice = ServicesTest;

TEST_F(LanguageChoice, TheSystemLanguageDecidesWithoutAnOption) {
    {
        // Each block ends the life of its LocaleEnv, so the real environment is back before the
        // next one saves it.
        LocaleEnv env("zh_TW.UTF-8");
        EXPECT_EQ(LanguageManager::ChooseLanguage(), Language::Chinese);
    }
    {
        LocaleEnv env("de_DE.UTF-8");
        EXPECT_EQ(LanguageManager::ChooseLanguage(), Language::English);
    }
}

TEST_F(LanguageChoice, TheLangOptionOverridesTheSystem) {
    struct Case {
        const char* system;
        const char* option;
        Language expected;
    };
    // The third row has an option that names no known language: it is ignored, and the system's
    // zh_CN decides.
    for (Case c : {Case{"en_US.UTF-8", "zh", Language::Chinese}, Case{"zh_CN.UTF-8", "en", Language::English},
                   Case{"zh_CN.UTF-8", "klingon", Language::Chinese}}) {
        LocaleEnv env(c.system);
        LaunchArgs::Set("lang", c.option);
        EXPECT_EQ(LanguageManager::ChooseLanguage(), c.expected) << c.system << " --lang " << c.option;
    }
}

TEST_F(LanguageChoice, TheFirstManagerChoosesOnceAndSurvivesSceneLoads) {
    // The fixture doesn't clear the scene registry, so this test does it at both ends to keep its
    // scenes from mixing with those of others.
    SceneManager::ClearRegistry();
    SceneManager::RegisterScene("Start", [](Scene& s) {
        s.CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
    });
    SceneManager::RegisterScene("Other", [](Scene& s) { s.CreateGameObject("Nothing"); });

    // Set before the scene loads, because the manager chooses its language as it starts up.
    LaunchArgs::Set("lang", "zh");
    SceneManager::LoadScene("Start");
    Step();
    EXPECT_TRUE(LanguageManager::isLoad);
    EXPECT_EQ(LanguageManager::mLanguage, 1);

    // The start-up scene again, now with a device that would say English: the first manager
    // keeps its language and the newcomer removes itself.
    LaunchArgs::Set("lang", "en");
    // Passing through a scene without a manager shows that the first one outlives the scene that
    // created it.
    SceneManager::LoadScene("Other");
    Step();
    SceneManager::LoadScene("Start");
    // Leaves time for the scene to load and for the newcomer to go before the managers are
    // counted.
    Step(2);
    EXPECT_EQ(LanguageManager::mLanguage, 1);
    EXPECT_EQ(FindObjectsOfType<LanguageManager>(true).size(), 1u);
    SceneManager::ClearRegistry();
}

// --- AdFanYi -----------------------------------------------------------------------------------

TEST_F(LanguageChoice, AdFanYiPicksTheCurrentLanguagesTextAndSendsNothing) {
    struct Case {
        int language;
        const char* expected;
    };
    // Only 1 selects the first text. An unexpected value such as 7 gives the English one.
    for (Case c : {Case{1, "任务失败"}, Case{0, "Mission Failed"}, Case{7, "Mission Failed"}}) {
        LanguageManager::mLanguage = c.language;
        EXPECT_EQ(AdShow::AdFanYi("任务失败", "Mission Failed"), c.expected) << c.language;
    }
    EXPECT_TRUE(scripted->requests().empty());
}

// --- Language components -------------------------------------------------------------------

using LanguageComponents = ServicesTest;

struct TextCase {
    // The text as stored in a scene, where a line break is written as a backslash and an n, or as
    // a star.
    const char* scene;
    const char* shown;
};

TEST_F(LanguageComponents, TextLineBreaksBecomeRealOnes) {
    // Each mark is replaced separately, so a backslash-n followed by a star gives two breaks. A
    // backslash before another letter or at the end stays as it is.
    for (TextCase c : {TextCase{"a\\nb", "a\nb"}, TextCase{"a*b*c", "a\nb\nc"}, TextCase{"\\n*", "\n\n"},
                       TextCase{"a\\b", "a\\b"}, TextCase{"end\\", "end\\"}, TextCase{"", ""}}) {
        EXPECT_EQ(LanguageTextComponent::WithLineBreaks(c.scene), c.shown) << c.scene;
    }
}

// An inactive object with a text and a language component, switched on by the test.
LanguageTextComponent* MakeText(const char* zh, const char* en) {
    GameObject* go = GameObject::Create("Label");
    // Switched off before the components are added, so that enabling can't pick a text before both
    // strings are filled in.
    go->SetActive(false);
    go->AddComponent<Text>();
    auto* lt = go->AddComponent<LanguageTextComponent>();
    lt->ChineseText = zh;
    lt->EnglishText = en;
    return lt;
}
// Needs a Text on the same object as c.
std::string Shown(Component* c) { return c->GetComponent<Text>()->text; }

TEST_F(LanguageComponents, ATextShowsTheCurrentLanguageWhenEnabled) {
    LanguageManager::mLanguage = 1;
    auto* lt = MakeText("起飞*加速", "Take off\\nspeed up");
    lt->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(lt), "起飞\n加速");

    LanguageManager::mLanguage = 0;
    // The label picks its text on being enabled, so it is switched off and on to read the changed
    // language.
    lt->gameObject()->SetActive(false);
    lt->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(lt), "Take off\nspeed up");
}

TEST_F(LanguageComponents, ATextEnabledBeforeAnyManagerShowsEnglish) {
    // Holds because each test has its own engine, and tearing down the old one resets the
    // manager's static state.
    ASSERT_FALSE(LanguageManager::isLoad);
    auto* lt = MakeText("中文", "English");
    lt->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(lt), "English");
}

TEST_F(LanguageComponents, SubstitutionRunsInOrderOnTheReplacedText) {
    LanguageManager::mLanguage = 1;
    auto* lt = MakeText("甲", "A");
    // 甲 becomes 乙 at the first entry, and 乙 is then compared with the second entry.
    lt->TextArr = {"甲", "乙", "丁"};
    // The third entry looks for 丁, which 丙 doesn't match, so 戊 is not used and the result is 丙.
    lt->TextArr2 = {"乙", "丙", "戊"};
    lt->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(lt), "丙");
    // The result is written back into ChineseText, so the next time the label is enabled it starts
    // from 丙 and not from 甲.
    EXPECT_EQ(lt->ChineseText, "丙");
}

TEST_F(LanguageComponents, AnUnevenTableUsesThePairsItHas) {
    LanguageManager::mLanguage = 1;
    auto* lt = MakeText("甲", "A");
    lt->TextArr = {"x", "甲"};
    // 甲 sits at index 1, where this table has no partner. The single full pair, x to y, doesn't
    // match, so the label keeps its text.
    lt->TextArr2 = {"y"};
    lt->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(lt), "甲");
}

TEST_F(LanguageComponents, ChangLangugeReachesInactiveComponentsOfEveryKind) {
    auto* text = MakeText("你好", "Hello");
    GameObject* img = GameObject::Create("Title");
    img->SetActive(false);
    auto* image = img->AddComponent<Image>();
    auto* li = img->AddComponent<LanguageImageComponent>();
    li->ChineseSprite = Sprites::Circle();
    li->EnglishSprite = Sprites::Triangle();
    GameObject* sign = GameObject::Create("Sign");
    sign->SetActive(false);
    sign->AddComponent<Text>();
    auto* mesh = sign->AddComponent<LanguageTextMeshComponent>();
    mesh->ChineseText = "机场*一";
    mesh->EnglishText = "Airport";

    LanguageManager::mLanguage = 1;
    // None of the three objects has been enabled yet, so whatever they show below was put there by
    // this call.
    LanguageManager::ChangLanguge();
    EXPECT_EQ(Shown(text), "你好");
    EXPECT_TRUE(image->sprite == li->ChineseSprite);
    EXPECT_EQ(Shown(mesh), "机场*一") << "a world label shows its string as it is";

    LanguageManager::mLanguage = 0;
    LanguageManager::ChangLanguge();
    EXPECT_EQ(Shown(text), "Hello");
    EXPECT_TRUE(image->sprite == li->EnglishSprite);
    EXPECT_EQ(Shown(mesh), "Airport");
}

}  // namespace
}  // namespace contrail::testing
