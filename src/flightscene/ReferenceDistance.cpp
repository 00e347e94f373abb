/*
 * Looks up two text objects and the slew camera once in Start, then rewrites the texts in Update
 * from the camera's distance to this object. The distance text gates the update: without it or a
 * main camera, the speed is not refreshed either.
 */
#include "flightscene/ReferenceDistance.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace contrail {

using namespace engine;

std::string ReferenceDistance::DistanceText(float d) {
    char buf[96];
    // One nautical mile is 1852 m, so d = 1852 gives 1.00 nm and 1.85 km.
    std::snprintf(buf, sizeof buf, "DME 25L: %.2f nm, %.2f km", d * 0.0005399568, d / 1000.0);
    return buf;
}

std::string ReferenceDistance::SpeedText(float speed) {
    return "Slew speed: " + std::to_string(static_cast<int>(speed));
}

void ReferenceDistance::Start() {
    if (GameObject* s = GameObject::Find("speed")) speedCanvasText = s->GetComponent<Text>();
    if (GameObject* d = GameObject::Find("distance")) distanceCanvasText = d->GetComponent<Text>();
    // The slew controller is looked for on the main camera's parent; if several components match,
    // the last one wins.
    if (Camera* cam = Camera::main())
        if (Transform* parent = cam->transform()->parent())
            for (auto& c : parent->gameObject()->components())
                if (auto* fly = dynamic_cast<ISlewCamera*>(c.get())) lookAround = fly;
}

void ReferenceDistance::Update() {
    Text* dist = distanceCanvasText.get();
    if (!dist) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    dist->text = DistanceText(Vector3::Distance(transform()->position(), cam->transform()->position()));
    if (Text* sp = speedCanvasText.get(); sp && lookAround) sp->text = SpeedText(lookAround->slewSpeed());
}

}  // namespace contrail
