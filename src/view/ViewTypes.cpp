/*
 * Fills the type registry with the view behaviours, pairing each class and each listed member with
 * a string. `registerViewTypes` is the one entry point, and the chained `field` calls belong to
 * the type added just before them. Scene files use the strings, so renaming a C++ member alone
 * leaves them valid, while changing a string does not.
 */
#include "view/ViewTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "view/CameraShake.h"
#include "view/MoveCamera.h"
#include "view/MoveObject.h"
#include "view/PenquinAnim.h"
#include "view/PopEffects.h"
#include "view/ReceiveShadowControl.h"
#include "view/RotateIcon.h"
#include "view/ShowFPS.h"

namespace dw {

void registerViewTypes(TypeRegistry& types) {
    types.add<MoveCamera>("MoveCamera")
        .field("targetObject", &MoveCamera::targetObject)
        .field("uiToggle", &MoveCamera::uiToggle)
        .field("speed", &MoveCamera::speed)
        .field("rotationFar", &MoveCamera::rotationFar)
        .field("offsetFar", &MoveCamera::offsetFar)
        .field("distanceFar", &MoveCamera::distanceFar)
        .field("rotationNear", &MoveCamera::rotationNear)
        .field("offsetNear", &MoveCamera::offsetNear)
        .field("distanceNear", &MoveCamera::distanceNear);
    // The walking speed is private to the class and is not offered here.
    types.add<MoveObject>("MoveObject").field("autoMove", &MoveObject::autoMove);
    types.add<PenquinAnim>("PenquinAnim");
    types.add<ReceiveShadowControl>("ReceiveShadowControl");
    types.add<RotateIcon>("RotateIcon");
    types.add<ShowFPS>("ShowFPS");
    types.add<CameraShake>("CameraShake")
        .field("strength", &CameraShake::strength)
        .field("seconds", &CameraShake::seconds)
        .field("flashSeconds", &CameraShake::flashSeconds)
        .field("flash", &CameraShake::flash);
    // Has no fields: strength and length come from the shake on the main camera.
    types.add<ShakeOnShow>("ShakeOnShow");
    types.add<ScalePop>("ScalePop").field("seconds", &ScalePop::seconds);
    types.add<TextPop>("TextPop").field("seconds", &TextPop::seconds).field("grow", &TextPop::grow);
}

}  // namespace dw
