/*
 * Flips both cameras' enabled flags on each press of C, so they alternate only if they start in
 * opposite states.
 */
#include "flight/switchCamera.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace contrail {

using namespace engine;

void switchCamera::Update() {
    if (Input::GetKeyDown("c")) Swap();
}

void switchCamera::Swap() {
    if (Camera* a = camera1.get()) a->setEnabled(!a->enabled());
    if (Camera* b = camera2.get()) b->setEnabled(!b->enabled());
}

}  // namespace contrail
