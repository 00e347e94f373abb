// The skin in use is what every aircraft of the garage wears when the flight builds it: a skin
// chosen in the shop shows on the next aircraft made, propeller aircraft and jets alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "art/SkinLivery.h"
#include "engine/core/Core.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/AeroplanesContainer.h"
#include "progress/Catalogues.h"
#include "progress/DirectPrefs.h"
#include "scenes/FlightAircraft.h"
#include "services/GameSounds.h"

using namespace contrail;
using namespace engine;

namespace {

// True if a single vertex in any child mesh, inactive children included, has this colour. Red,
// green and blue must each match within 0.001; alpha is ignored.
bool Wears(GameObject* aircraft, const Color& c) {
    for (MeshFilter* f : aircraft->GetComponentsInChildren<MeshFilter>(true)) {
        if (!f->sharedMesh) continue;
        for (const Color& v : f->sharedMesh->colors)
            if (std::abs(v.r - c.r) < 1e-3f && std::abs(v.g - c.g) < 1e-3f && std::abs(v.b - c.b) < 1e-3f) return true;
    }
    return false;
}

class SkinInFlight : public ::testing::Test {
protected:
    void SetUp() override {
        const auto dir = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / "skins";
        std::filesystem::create_directories(dir);
        PlayerPrefs::Open((dir / "prefs.sqlite").string());
        // The folder is kept between runs, so the store is emptied here to stop an earlier skin
        // choice from counting.
        PlayerPrefs::DeleteAll();
        eng_ = std::make_unique<Engine>();
        SceneManager::ClearRegistry();
        RegisterGameSounds();
        RegisterFlightAircraft();
    }
    // The preferences close last, after the engine and its objects have gone.
    void TearDown() override {
        SceneManager::ClearRegistry();
        eng_.reset();
        PlayerPrefs::Close();
    }
    std::unique_ptr<Engine> eng_;
};

}  // namespace

TEST_F(SkinInFlight, EveryAircraftOfTheGarageWearsTheSkinInUseWhenItIsBuilt) {
    const auto& list = AeroplanesContainer::StaticList();
    ASSERT_FALSE(list.empty());
    // Two skins are tried in turn, so an aircraft that ignored the setting and kept one fixed
    // livery would fail on at least one of them if their colours differ.
    for (int id : {5, 7}) {
        const art::SkinLivery* livery = art::FindSkinLivery(id);
        ASSERT_NE(livery, nullptr);
        // Must come before Instantiate, because the skin is expected on aircraft built after the
        // choice.
        DirectPrefs::SetCurrentSkin(id);
        for (const AeroplaneObject& a : list) {
            SCOPED_TRACE(a.model + " in skin " + std::to_string(id));
            GameObject* plane = Instantiate(catalogue::AircraftPrefabName(a.model), {0, 100, 0}, Quaternion{});
            ASSERT_NE(plane, nullptr);
            // Body, stripe and accent are checked separately, so a livery applied only in part
            // still fails.
            EXPECT_TRUE(Wears(plane, livery->body));
            EXPECT_TRUE(Wears(plane, livery->stripe));
            EXPECT_TRUE(Wears(plane, livery->accent));
            Object::Destroy(plane);
        }
        // Gives the engine a frame after the whole list has been destroyed, before the next skin's
        // aircraft are built.
        eng_->Step(1.f / 60.f);
    }
}
