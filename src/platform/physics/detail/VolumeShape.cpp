#include "platform/physics/detail/VolumeShape.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace dw {

namespace {

bool spheresTouch(const VolumeShape& a, const VolumeShape& b) {
    // In Bullet's order of operations, so that a pair exactly at the touching distance is
    // decided as its narrowphase decided it.
    const btScalar distance = (a.pose.getOrigin() - b.pose.getOrigin()).length();
    return distance - (a.radius + b.radius) <= 0.0f;
}

// How deep a centre inside the core lies below its nearest face.
btScalar depthInside(const btVector3& core, const btVector3& centre) {
    btScalar nearest = core.x() - centre.x();
    nearest = std::min(nearest, core.x() + centre.x());
    nearest = std::min(nearest, core.y() - centre.y());
    nearest = std::min(nearest, core.y() + centre.y());
    nearest = std::min(nearest, core.z() - centre.z());
    nearest = std::min(nearest, core.z() + centre.z());
    return nearest;
}

// The box's core with the margin all round against the sphere, as Bullet's closed-form
// sphere-box test has it.
bool sphereTouchesBox(const VolumeShape& sphere, const VolumeShape& box) {
    const btVector3 centre = box.pose.invXform(sphere.pose.getOrigin());
    btVector3 closest = centre;
    closest.setX(std::max(-box.core.x(), std::min(box.core.x(), closest.x())));
    closest.setY(std::max(-box.core.y(), std::min(box.core.y(), closest.y())));
    closest.setZ(std::max(-box.core.z(), std::min(box.core.z(), closest.z())));
    const btScalar reach = sphere.radius + box.margin;
    const btScalar squared = (centre - closest).length2();
    if (squared <= FLT_EPSILON) {
        // The centre is (all but) inside the core: measured to the nearest face instead.
        return -depthInside(box.core, centre) - reach <= 0.0f;
    }
    return std::sqrt(squared) - reach <= 0.0f;
}

// Separating axes: the six face normals and the nine products of an edge of each box.
bool boxesTouch(const VolumeShape& a, const VolumeShape& b) {
    // Near-parallel edges make a product axis of almost no length, which would let rounding
    // call touching boxes apart.
    constexpr btScalar kParallel = 1e-6f;
    const btMatrix3x3& basisA = a.pose.getBasis();
    const btMatrix3x3& basisB = b.pose.getBasis();
    const btVector3 offset = b.pose.getOrigin() - a.pose.getOrigin();
    btScalar r[3][3];
    btScalar absR[3][3];
    btScalar t[3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 axisA = basisA.getColumn(i);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axisA.dot(basisB.getColumn(j));
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
        t[i] = axisA.dot(offset);
    }
    const btVector3& ea = a.halfExtents;
    const btVector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const btScalar reachB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + reachB) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar reachA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(along) > reachA + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar reachA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const btScalar reachB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(along) > reachA + reachB) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

VolumeBounds boxBoundsOf(const VolumeShape& box) {
    const btVector3& centre = box.pose.getOrigin();
    const btMatrix3x3 turned = box.pose.getBasis().absolute();
    const btVector3 reach{turned[0].dot(box.halfExtents) + kBoundsPad,
                          turned[1].dot(box.halfExtents) + kBoundsPad,
                          turned[2].dot(box.halfExtents) + kBoundsPad};
    return VolumeBounds{centre - reach, centre + reach};
}

bool volumesTouch(const VolumeShape& a, const VolumeShape& b) {
    const bool aSphere = a.kind == VolumeKind::Sphere;
    const bool bSphere = b.kind == VolumeKind::Sphere;
    if (aSphere && bSphere) {
        return spheresTouch(a, b);
    }
    if (aSphere) {
        return sphereTouchesBox(a, b);
    }
    if (bSphere) {
        return sphereTouchesBox(b, a);
    }
    return boxesTouch(a, b);
}

}  // namespace dw
