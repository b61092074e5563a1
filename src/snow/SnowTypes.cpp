/*
 * Ties the snow behaviours and their fields to the names scene files use for them.
 */
#include "snow/SnowTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "snow/FootInfoForm.h"
#include "snow/FootStride.h"
#include "snow/SnowGround.h"

namespace dw {

// The quoted names are part of the scene format: a member may be renamed freely, but a changed
// string no longer matches existing scenes.
void registerSnowTypes(TypeRegistry& types) {
    types.add<SnowGround>("SnowGround")
        .field("on", &SnowGround::on)
        .field("levelStart", &SnowGround::levelStart)
        .custom("snowGroundAdvance", FootInfoForm::kExpected, FootInfoForm::check,
                [](SnowGround& ground, const Json& value, FieldContext& context) {
                    // The list needs the context to resolve its object paths.
                    FootInfoForm::assign(ground.snowGroundAdvance, value, context);
                });
    types.add<FootStride>("FootStride")
        .field("swing", &FootStride::swing)
        .field("hip", &FootStride::hip)
        .field("reach", &FootStride::reach)
        .field("probe", &FootStride::probe)
        .field("lift", &FootStride::lift);
}

}  // namespace dw
