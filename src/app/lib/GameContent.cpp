/*
 * Fills a fresh GameContent with the registered meshes and sounds, then the built look, and
 * returns it.
 */
#include "app/lib/GameContent.h"

#include "look/GameMeshes.h"
#include "look/GameSounds.h"
#include "look/WinterLook.h"

namespace dw {

GameContent makeGameContent() {
    GameContent content;
    GameMeshes::registerIn(content.meshes);
    GameSounds::registerIn(content.sounds);
    content.look = WinterLook::build();
    return content;
}

}  // namespace dw
