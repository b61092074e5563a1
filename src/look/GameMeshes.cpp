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
    // The arrow hovers well above the ground: its shadow lands apart from it and reads as a
    // second, grey arrow.
    meshes.add("Arrow", {[](Detail) { return MarkerModels::arrow(); }, false});
    meshes.add("Penguin", {&PenguinModel::build});
    meshes.setWalkRig({StickmanModel::pivots(), StickmanModel::swings()});
}

}  // namespace dw
