/*
 * Keeps one volume's pose, size and scale and turns them into a Bullet object with a shape of its
 * own. Size and scale are stored as given and applySize works the shape out afresh from both, so
 * repeated changes never pile up. What describe packs is read back from Bullet's shape, margin
 * included.
 */
#include "platform/physics/detail/TriggerVolume.h"

#include <BulletCollision/CollisionShapes/btCollisionMargin.h>

#include <algorithm>

#include "platform/physics/detail/BulletConvert.h"

namespace dw {

namespace {

// btBoxShape has no setter for its extents; its margin has to stay below a tenth of the smallest
// extent or thin boxes turn inside out.
void resizeBox(btBoxShape& box, btVector3 halfExtents) {
    // Back to Bullet's default first, because setSafeMargin only ever lowers the margin: a box
    // once thin would otherwise keep its small one after growing. A smallest half extent of 0.1
    // gives a margin of 0.01 and a core of 0.09 on that axis.
    box.btConvexInternalShape::setMargin(CONVEX_DISTANCE_MARGIN);
    box.setSafeMargin(halfExtents);
    const btScalar margin = box.getMargin();
    box.setImplicitShapeDimensions(halfExtents - btVector3{margin, margin, margin});
}

}  // namespace

TriggerVolume::TriggerVolume(BodyId id, BodyOwner owner, VolumeKind kind, Vec3 size)
    : id_(id), owner_(owner), kind_(kind), size_(size) {
    if (kind_ == VolumeKind::Sphere) {
        sphere_ = std::make_unique<btSphereShape>(1.0f);
        object_.setCollisionShape(sphere_.get());
    } else {
        box_ = std::make_unique<btBoxShape>(btVector3{1.0f, 1.0f, 1.0f});
        object_.setCollisionShape(box_.get());
    }
    if (isTrigger()) {
        object_.setCollisionFlags(object_.getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    object_.setUserPointer(this);
    applySize();
}

TriggerVolume* TriggerVolume::of(const btCollisionObject& object) {
    return static_cast<TriggerVolume*>(object.getUserPointer());
}

void TriggerVolume::setBoxPose(Vec3 position, Quat rotation) {
    position_ = position;
    rotation_ = rotation;
    object_.setWorldTransform(toBullet(position, rotation));
}

bool TriggerVolume::setSize(Vec3 size) {
    if (size == size_) {
        return false;
    }
    size_ = size;
    applySize();
    return true;
}

void TriggerVolume::describe(VolumeShape& shape) const {
    shape.pose = object_.getWorldTransform();
    shape.id = id_;
    shape.owner = owner_;
    shape.kind = kind_;
    if (sphere_) {
        shape.radius = sphere_->getRadius();
    } else {
        shape.core = box_->getHalfExtentsWithoutMargin();
        shape.halfExtents = box_->getHalfExtentsWithMargin();
        shape.margin = box_->getMargin();
    }
}

void TriggerVolume::applySize() {
    const Vec3 scale = glm::abs(scale_);
    if (sphere_) {
        const float largest = std::max({scale.x, scale.y, scale.z});
        // A sphere cannot stretch, so the largest axis scales it: radius 0.5 under scale (1, -3,
        // 2) becomes 1.5.
        sphere_->setUnscaledRadius(std::abs(size_.x) * largest);
    } else {
        resizeBox(*box_, toBullet(glm::abs(size_) * scale));
    }
}

}  // namespace dw
