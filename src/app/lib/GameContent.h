#pragma once

#include "platform/audio/SoundLibrary.h"
#include "platform/gpu/MeshRegistry.h"
#include "platform/gpu/RenderLook.h"

namespace dw {

// What the game shows and plays, handed to the engine by name: its models in a mesh registry,
// its sound recipes in a sound library, and the look of its world.
struct GameContent {
    MeshRegistry meshes;
    SoundLibrary sounds;
    RenderLook look;
};

// Registers the game's own meshes and sounds; done once as a session starts.
GameContent makeGameContent();

}  // namespace dw
