/*
 * Starts from the mesh's own setting, flips that copy in update() on the frame X goes down, and
 * writes it to the mesh in fixedUpdate().
 */
#include "view/ReceiveShadowControl.h"

#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"

namespace dw {

void ReceiveShadowControl::start() {
    renderer = object().get<MeshRenderer>();
    if (renderer) {
        receiveShadow = renderer->receiveShadows;
    }
}

void ReceiveShadowControl::update() {
    if (world().input().keyDown(Key::X)) {
        receiveShadow = !receiveShadow;
    }
}

void ReceiveShadowControl::fixedUpdate() {
    if (renderer) {
        renderer->receiveShadows = receiveShadow;
    }
}

}  // namespace dw
