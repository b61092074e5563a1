#include "look/GameMeshes.h"

#include "look/HouseModel.h"
#include "look/MarkerModels.h"
#include "look/PenguinModel.h"
#include "look/StickmanModel.h"

namespace dw {

void GameMeshes::registerIn(MeshRegistry& meshes) {
    meshes.add("Stickman", {&StickmanModel::build});
    meshes.add("House", {[](Detail) { return HouseModel::build(); }});
    // Dots lie flat on the ground; their shadows would not show.
    meshes.add("Dot", {&MarkerModels::dot, false});
    meshes.add("Hand", {&MarkerModels::hand});
    meshes.add("Arrow", {[](Detail) { return MarkerModels::arrow(); }});
    meshes.add("Penguin", {&PenguinModel::build});
    meshes.setWalkRig({StickmanModel::pivots(), StickmanModel::swings()});
}

}  // namespace dw
