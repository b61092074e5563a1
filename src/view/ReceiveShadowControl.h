#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

class MeshRenderer;

// X switches whether its object's mesh receives shadows.
class ReceiveShadowControl : public Behaviour {
public:
    void start() override;
    void update() override;
    void fixedUpdate() override;

    bool receiving() const { return receiveShadow; }

private:
    bool receiveShadow = false;
    MeshRenderer* renderer = nullptr;
};

}  // namespace dw
