// The garage's turntable shows the skin in use: its models are built in it, and a skin put in
// use while they stand there paints them again, the same objects in the new colours.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "support/ScratchSave.h"
#include "art/SkinLivery.h"
#include "art/SkinnedModels.h"
#include "engine/core/Core.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "progress/BrawnManager.h"
#include "progress/DirectPrefs.h"
#include "progress/ProgressStartup.h"
#include "scenes/FlightScene.h"
#include "scenes/GarageScene.h"

using namespace contrail;
using namespace engine;

namespace {

// True as soon as one vertex colour in the model's meshes lies within 0.001 of c in red, green and
// blue: 0.5005 matches 0.5, 0.502 does not. Alpha is not compared, and one matching vertex is
// enough, so a true result does not mean the whole model has that colour.
bool Wears(GameObject* model, const Color& c) {
    for (MeshFilter* f : model->GetComponentsInChildren<MeshFilter>(true)) {
        if (!f->sharedMesh) continue;
        for (const Color& v : f->sharedMesh->colors)
            if (std::abs(v.r - c.r) < 1e-3f && std::abs(v.g - c.g) < 1e-3f && std::abs(v.b - c.b) < 1e-3f) return true;
    }
    return false;
}

class GarageSkin : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = harness::OpenScratchSave("garage.skin");
        LaunchArgs::Clear();
        LaunchArgs::Set("headless", "1");
        eng_ = std::make_unique<Engine>();
        // The registry is static and outlives the engine, so it is emptied before the scenes are
        // registered and again in TearDown.
        SceneManager::ClearRegistry();
        RegisterFlightScene();
        RegisterGarageScenes();
        progress::RunStartupChecks();
    }
    void TearDown() override {
        // The engine goes first, while the scene registry and the preference store are still
        // there.
        eng_.reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) eng_->Step();
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
};

}  // namespace

TEST_F(GarageSkin, TheTurntablesModelsWearTheSkinInUseAndFollowANewOne) {
    const art::SkinLivery* hawk = art::FindSkinLivery(4);
    const art::SkinLivery* jungle = art::FindSkinLivery(6);
    ASSERT_TRUE(hawk && jungle);
    // Set before the scene loads, because the models are built in the skin in use at that time.
    DirectPrefs::SetCurrentSkin(4);
    SceneManager::LoadScene("Garage");
    Step(20);
    GameObject* stage = GameObject::Find("GarageStage");
    ASSERT_NE(stage, nullptr);
    Transform* models = stage->transform()->Find("Models");
    ASSERT_NE(models, nullptr);
    // With no models both loops below would pass without checking anything.
    ASSERT_GT(models->childCount(), 0);
    // Kept in child order, since the second loop compares by index.
    std::vector<Ref<GameObject>> before;
    for (int i = 0; i < models->childCount(); ++i) {
        GameObject* m = models->GetChild(i)->gameObject();
        SCOPED_TRACE(m->name());
        EXPECT_TRUE(Wears(m, hawk->body));
        before.emplace_back(m);
    }
    // The shop puts another skin in use while the garage stands.
    DirectPrefs::SetCurrentSkin(6);
    // The scene is not loaded again; the standing models have two frames to change.
    Step(2);
    ASSERT_EQ(models->childCount(), static_cast<int>(before.size()));
    for (int i = 0; i < models->childCount(); ++i) {
        GameObject* m = models->GetChild(i)->gameObject();
        SCOPED_TRACE(m->name());
        EXPECT_EQ(m, before[static_cast<size_t>(i)].get()) << "the same object, painted again";
        EXPECT_TRUE(Wears(m, jungle->body));
        // One vertex left in the old body colour fails this. It relies on the two liveries' body
        // colours differing by at least 0.001 in some channel.
        EXPECT_FALSE(Wears(m, hawk->body));
    }
}
