#pragma once

#include "platform/gpu/MeshRegistry.h"

namespace dw {

// The game's models under the names its scene files give their mesh renderers: "Stickman"
// stands on y = 0, 1 tall, facing +z, its limbs swinging on the registry's walk rig; "House"
// sits on y = 0 on a 1 x 1 floor under eaves 1.3 across, door toward +z, 1.43 tall; "Dot" is a
// disc of diameter 1 on y = 0 that casts no shadow; "Hand" points down with its fingertip at the
// origin, 0.95 tall; "Arrow" points down with its tip at the origin, 0.9 long; "Penguin", the
// demo walker, stands like the stickman on the same walk rig. "Snow" is the footprint ground.
class GameMeshes {
public:
    static void registerIn(MeshRegistry& meshes);
};

}  // namespace dw
