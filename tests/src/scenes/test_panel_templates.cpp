// Every panel the code asks for has a template once the game is registered. The names come
// from a scan of the game's sources, so a panel requested under a new or misspelt name fails
// here rather than leaving a player behind a card that never opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Core.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "panels/BasePanel.h"
#include "panels/UIManager.h"
#include "scenes/Game.h"

using namespace engine;

namespace {

struct Requests {
    std::set<std::string> panels;     // names handed to the registry
    std::set<std::string> templates;  // "UI/..." names used anywhere
    std::map<std::string, std::string> where;
};

Requests ScanSources() {
    namespace fs = std::filesystem;
    Requests r;
    // Class name -> its kPanelName, so that ShowPanel<T>() resolves to the name it asks for.
    std::map<std::string, std::string> panelNameOf;
    std::map<std::string, std::string> typedRequests;
    const std::regex byName(R"((?:ShowPanel|HidePanel|GetPanel|IsOpen)\(\s*"([^"]+)\")");
    const std::regex byType(R"((?:ShowPanel|HidePanel|GetPanel)<\s*(?:\w+::)*(\w+)\s*>)");
    const std::regex templ(R"("UI/(\w+)\")");
    const std::regex cls(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:[^{;]*\bBasePanel\b)");
    const std::regex named(R"(kPanelName\s*=\s*"([^"]*)\")");
    for (const auto& e : fs::recursive_directory_iterator(fs::path(CONTRAIL_SOURCE_DIR) / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        const std::string file = e.path().filename().string();
        for (std::sregex_iterator it(text.begin(), text.end(), byName), end; it != end; ++it) {
            r.panels.insert((*it)[1]);
            r.where[(*it)[1]] = file;
        }
        for (std::sregex_iterator it(text.begin(), text.end(), byType), end; it != end; ++it)
            typedRequests[(*it)[1]] = file;
        for (std::sregex_iterator it(text.begin(), text.end(), templ), end; it != end; ++it) {
            r.templates.insert((*it)[1]);
            r.where["UI/" + (*it)[1].str()] = file;
        }
        // A panel class names itself after its declaration.
        for (std::sregex_iterator it(text.begin(), text.end(), cls), end; it != end; ++it) {
            std::smatch m;
            const std::string rest = text.substr(static_cast<size_t>(it->position() + it->length()));
            const size_t nextClass = rest.find("\nclass ");
            const std::string body = rest.substr(0, nextClass);
            if (std::regex_search(body, m, named)) panelNameOf[(*it)[1]] = m[1];
        }
    }
    for (const auto& [type, file] : typedRequests) {
        if (type == "T") continue;  // the registry's own templates
        auto it = panelNameOf.find(type);
        const std::string name = it == panelNameOf.end() ? "<" + type + " has no kPanelName>" : it->second;
        r.panels.insert(name);
        r.where[name] = file;
    }
    return r;
}

}  // namespace

TEST(PanelTemplates, EveryPanelTheCodeAsksForHasATemplate) {
    const Requests r = ScanSources();
    // The scan really reads the sources: the flight's pause and loading panels and the stamina
    // offer are asked for today.
    for (const char* known : {"PausePanel", "LoadPanel", "BrawnPanel", "TipsPanel"})
        EXPECT_TRUE(r.panels.count(known)) << "the scan missed " << known;
    EXPECT_TRUE(r.templates.count("Canvas"));

    auto eng = std::make_unique<Engine>();
    ui::EnsureSystem();
    SceneManager::ClearRegistry();
    contrail::RegisterGame();
    for (const std::string& t : r.templates)
        EXPECT_TRUE(Prefabs::Exists("UI/" + t)) << "UI/" << t << " (used in " << r.where.at("UI/" + t) << ")";
    for (const std::string& name : r.panels) {
        SCOPED_TRACE(name + " (asked for in " + r.where.at(name) + ")");
        ASSERT_TRUE(Prefabs::Exists("UI/" + name)) << "no template";
        // The template builds a panel the registry can open and close.
        contrail::BasePanel* p = contrail::UIManager::Instance().ShowPanel(name);
        ASSERT_NE(p, nullptr) << "the template holds no panel";
        eng->Step(1.f / 60.f);
        contrail::UIManager::Instance().HidePanel(name);
        for (int i = 0; i < 60; ++i) eng->Step(1.f / 60.f);
        EXPECT_FALSE(contrail::UIManager::Instance().IsOpen(name));
    }
    Time::setTimeScale(1.f);
    eng.reset();
    SceneManager::ClearRegistry();
}
