/*
 * Draws a heading-up radar from a shared list of enabled markers. Markers add and remove
 * themselves as they are switched on and off, and each presented LateUpdate walks that list, turns
 * world positions into disc positions and assigns them to a pool of blip images. The player
 * transform is looked up through the flight manager when none is set, so the map can exist before
 * the aircraft does.
 */
#include "flightscene/Minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"

namespace contrail {

using namespace engine;

namespace {
// Plain pointers that own nothing: a marker has to leave the list before it dies, hence the
// removal on both disable and destroy.
std::vector<MinimapMarker*>& registry() {
    static std::vector<MinimapMarker*> r;
    return r;
}
void Forget(MinimapMarker* m) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), m), r.end());
}
}  // namespace

void MinimapMarker::OnEnable() {
    Forget(this);
    registry().push_back(this);
}
void MinimapMarker::OnDisable() { Forget(this); }
void MinimapMarker::OnDestroy() { Forget(this); }

// This is the live list, not a copy, so switching markers on or off while looping over it would
// invalidate the loop.
const std::vector<MinimapMarker*>& MinimapMarker::Active() { return registry(); }

void MinimapMarker::ChangePicture(GameObject* go, const Sprite& picture, const Color* colour) {
    if (!go) return;
    MinimapMarker* m = go->GetComponent<MinimapMarker>();
    if (!m) return;
    // An empty picture or a null colour leaves the marker's present one in place, so either can be
    // changed alone.
    if (picture) m->markerImage = picture;
    if (colour) m->color = *colour;
}

Minimap* Minimap::instance = nullptr;

void Minimap::Awake() { instance = this; }
void Minimap::OnDestroy() {
    // Cleared only by the map that is still registered, so destroying an older map doesn't wipe
    // the pointer to a newer one.
    if (instance == this) instance = nullptr;
}

Vector2 Minimap::DiscPosition(const Vector3& centre, float headingDegrees, const Vector3& world,
                              float range, float radius) {
    const float dx = world.x - centre.x, dz = world.z - centre.z;
    // Turn the world so that the aircraft's nose points up the disc.
    const float h = headingDegrees * Mathf::Deg2Rad;
    const float c = std::cos(h), s = std::sin(h);
    // Example: heading 90 with a point 1000 m along +x gives c = 0 and s = 1, so p is (0, 1000),
    // straight ahead. With range 3000 and radius 150 it lands at (0, 50).
    Vector2 p{dx * c - dz * s, dx * s + dz * c};
    // The floor of 1 keeps a zero or negative range from dividing by zero or mirroring the map.
    p = p * (radius / std::max(range, 1.f));
    if (p.magnitude() > radius) p = p.normalized() * radius;
    return p;
}

void Minimap::LateUpdate() {
    if (!Engine::presenting()) return;  // blips only show where things are
    if (!player)
        if (GamePlayManager* gpm = GamePlayManager::_Instance)
            if (AeroplaneCustomeController* plane = gpm->_aeroplaneRef.get()) player = plane->transform();
    if (ring) ring->color = danger ? dangerColour : ringColour;
    shown_ = 0;
    Transform* p = player.get();
    const auto& markers = MinimapMarker::Active();
    if (p) {
        const Vector3 fwd = p->forward();
        // Taking x before z measures clockwise from +z, as DiscPosition expects: a nose along +x
        // gives 90.
        const float heading = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
        for (MinimapMarker* m : markers) {
            if (!m || !m->isActiveAndEnabled()) continue;
            // shown_ is both the count so far and the next pool slot. A new image is made only
            // when the pool is too short or the slot's image is gone; otherwise last frame's is
            // reused.
            if (static_cast<size_t>(shown_) >= blips_.size() || !blips_[static_cast<size_t>(shown_)]) {
                RectTransform* rt = RectTransform::Create("Blip", transform());
                auto* img = rt->gameObject()->AddComponent<Image>();
                img->raycastTarget = false;
                if (static_cast<size_t>(shown_) < blips_.size())
                    blips_[static_cast<size_t>(shown_)] = img;
                else
                    blips_.push_back(img);
            }
            Image* img = blips_[static_cast<size_t>(shown_)].get();
            auto* rt = img->GetComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            rt->anchoredPosition = DiscPosition(p->position(), heading, m->transform()->position(), range, radius);
            rt->sizeDelta = {m->size, m->size};
            img->sprite = m->markerImage ? m->markerImage : Sprites::Circle(64);
            img->color = m->color;
            img->gameObject()->SetActive(true);
            ++shown_;
        }
    }
    // Hides blips left over from a frame with more markers. Without a player shown_ is still 0, so
    // all of them are hidden.
    for (size_t i = static_cast<size_t>(shown_); i < blips_.size(); ++i)
        if (Image* img = blips_[i].get()) img->gameObject()->SetActive(false);
}

Minimap* Minimap::Build(Transform* hud) {
    RectTransform* disc = RectTransform::Create("Minimap", hud);
    disc->Place({1.f, 1.f}, {-200.f, -350.f}, {320.f, 320.f}, {0.5f, 0.5f});
    auto* back = disc->gameObject()->AddComponent<Image>();
    back->sprite = Sprites::Circle(256);
    back->color = Color::FromHex(0x0E1B2E, 0.6f);
    back->raycastTarget = false;
    RectTransform* ringRt = RectTransform::Create("Ring", disc->transform());
    ringRt->Stretch();
    auto* ringImg = ringRt->gameObject()->AddComponent<Image>();
    ringImg->sprite = Sprites::Ring(256, 8);
    ringImg->raycastTarget = false;
    // The player's own arrow, always in the middle and always nose up.
    RectTransform* me = RectTransform::Create("Player", disc->transform());
    me->Place({0.5f, 0.5f}, {0.f, 0.f}, {40.f, 40.f}, {0.5f, 0.5f});
    auto* meImg = me->gameObject()->AddComponent<Image>();
    meImg->sprite = Sprites::Arrow(64);
    meImg->color = Color::FromHex(0xFFC247);
    meImg->raycastTarget = false;
    me->transform()->setLocalEulerAngles({0.f, 0.f, 90.f});  // the arrow is drawn pointing right
    auto* map = disc->gameObject()->AddComponent<Minimap>();
    map->ring = ringImg;
    // The disc is 320 wide, so a blip held at the rim has its centre 10 units inside the edge.
    map->radius = 150.f;
    return map;
}

}  // namespace contrail
