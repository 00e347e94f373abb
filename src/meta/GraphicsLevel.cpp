/*
 * Turns a graphics level from 0 to 2 into drawing settings and pushes them to the renderer, the
 * main camera, the fog and the registered scenery. For holds the table of values, Stored reads the
 * player's choice, and Apply does the pushing. Scenery is registered through the Add methods into
 * lists shared by the whole program; Apply drops entries whose objects are gone before it touches
 * the rest.
 */
#include "meta/GraphicsLevel.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;

float GraphicsLevel::lowQualityFarDistance = 9000.f;
float GraphicsLevel::HighQualityFarDistance = 15000.f;
float GraphicsLevel::UltraHighQualityFarDistance = 22000.f;

namespace {
// Stays -1 until the first Apply, which AddCloudLayer takes as a sign to leave a layer as built.
int g_applied = -1;
std::vector<Ref<GameObject>>& highQuality() {
    static std::vector<Ref<GameObject>> v;
    return v;
}
std::vector<std::pair<Ref<GameObject>, float>>& clouds() {
    static std::vector<std::pair<Ref<GameObject>, float>> v;
    return v;
}
// The emission rate and cap as they were at registration. Thin scales from these and not from the
// layer's current values, so changes of level do not pile up.
struct CloudLayer {
    Ref<ParticleSystem> layer;
    float rate = 0.f;
    int maxParticles = 0;
};
std::vector<CloudLayer>& cloudLayers() {
    static std::vector<CloudLayer> v;
    return v;
}
void Thin(const CloudLayer& c, float density) {
    c.layer->rateOverTime = c.rate * density;
    // A layer built with rate 100 and cap 200 gets 35 and 70 at density 0.35, then 70 and 140 at
    // 0.7. The cap never drops below one particle, even where the rounding gives 0.
    c.layer->maxParticles = std::max(1, static_cast<int>(std::lround(static_cast<float>(c.maxParticles) * density)));
}
}  // namespace

GraphicsLevelSettings GraphicsLevel::For(int level) {
    GraphicsLevelSettings s;
    // Levels outside the range take the nearest end: -1 reads as low, 7 as ultra high. The values
    // below follow the field order of GraphicsLevelSettings, so a new field in the middle shifts
    // them.
    switch (std::clamp(level, 0, 2)) {
        case kLow:
            s = {lowQualityFarDistance, 150.f, false, 1, 0.4f, 0.35f, false, 0.5f};
            break;
        case kHigh:
            s = {HighQualityFarDistance, 50.f, true, 1, 0.75f, 0.7f, true, 1.f};
            break;
        default:
            s = {UltraHighQualityFarDistance, 1.f, true, 4, 1.f, 1.f, true, 2.f};
            break;
    }
    return s;
}

int GraphicsLevel::Stored() {
    const int stored = PlayerPrefs::GetInt(keys::GraphicQuality);
    if (stored >= kLow && stored <= kUltraHigh) return stored;
    static std::set<int> reported;
    const int level = std::clamp(stored, kLow, kUltraHigh);
    // insert reports true only the first time a value is seen, which keeps repeated reads from
    // filling the log.
    if (reported.insert(stored).second)
        Log::Warning("graphics level " + std::to_string(stored) + " is out of range; drawing at level " +
                     std::to_string(level));
    return level;
}

void GraphicsLevel::changeGraphics() { Apply(Stored()); }

int GraphicsLevel::applied() { return g_applied; }

void GraphicsLevel::Apply(int level) {
    level = std::clamp(level, kLow, kUltraHigh);
    const GraphicsLevelSettings s = For(level);
    g_applied = level;
    // A renderer that draws on the CPU pays for every extra sample in full (four samples cost
    // it about three frames' time): there the edges stay as they are.
    QualitySettings::antiAliasing = SystemInfo::graphicsDevice().software ? 1 : s.antiAliasing;
    QualitySettings::particleBudget = s.particleBudget;
    QualitySettings::lodBias = s.lodBias;
    QualitySettings::shadows = s.shadows;
    // Without a main camera the distance is skipped, so a camera made later needs another Apply.
    if (Camera* cam = Camera::main()) cam->farClipPlane = s.farDistance;
    // A haze that ends at the view distance, so that the far edge of the sea never shows.
    if (RenderSettings::fog && RenderSettings::fogMode == FogMode::Linear) {
        RenderSettings::fogEndDistance = s.farDistance;
        // Haze starts at 15% of the distance: at low, with its default 9000, it runs from 1350 to
        // 9000.
        RenderSettings::fogStartDistance = s.farDistance * 0.15f;
    }
    auto& hq = highQuality();
    hq.erase(std::remove_if(hq.begin(), hq.end(), [](const Ref<GameObject>& g) { return !g; }), hq.end());
    for (auto& g : hq) g->SetActive(s.highQualityObjects);
    auto& cl = clouds();
    cl.erase(std::remove_if(cl.begin(), cl.end(), [](const auto& c) { return !c.first; }), cl.end());
    // At density 0.35 a cloud of rank 0.2 shows and one of 0.5 is hidden. The comparison is
    // strict, so rank 1 stays hidden even at density 1.
    for (auto& [g, rank] : cl) g->SetActive(rank < s.cloudDensity);
    auto& layers = cloudLayers();
    layers.erase(std::remove_if(layers.begin(), layers.end(), [](const CloudLayer& c) { return !c.layer; }),
                 layers.end());
    for (const CloudLayer& c : layers) Thin(c, s.cloudDensity);
}

void GraphicsLevel::AddCloudLayer(ParticleSystem* layer) {
    if (!layer) return;
    // Register a layer once, while it still has its full numbers; a second time would record the
    // thinned ones as full.
    cloudLayers().push_back({Ref<ParticleSystem>(layer), layer->rateOverTime, layer->maxParticles});
    if (g_applied >= 0) Thin(cloudLayers().back(), For(g_applied).cloudDensity);
}

void GraphicsLevel::AddHighQualityObject(GameObject* object) {
    // Unlike a cloud layer, an object or cloud added here keeps its present state until the next
    // Apply.
    if (object) highQuality().emplace_back(object);
}

void GraphicsLevel::AddCloud(GameObject* cloud, float rank) {
    if (cloud) clouds().emplace_back(cloud, rank);
}

void GraphicsLevel::ClearObjects() {
    // Only the lists are emptied: the objects stay as they are, and so does the applied level.
    highQuality().clear();
    clouds().clear();
    cloudLayers().clear();
}

}  // namespace contrail
