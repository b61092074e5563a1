// Inside the physics world (only PhysicsWorld.cpp includes it): the rigid bodies.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <unordered_map>

#include "platform/physics/PhysicsWorld.h"

namespace dw {

// Rigid bodies in their own Bullet dynamics world; they meet each other but never the triggers.
class BodyWorld {
public:
    BodyWorld();
    ~BodyWorld();
    BodyWorld(const BodyWorld&) = delete;
    BodyWorld& operator=(const BodyWorld&) = delete;

    void add(BodyId id, Vec3 position, Quat rotation, float mass);
    // False when there is no such body.
    bool remove(BodyId id);

    void setVelocity(BodyId id, Vec3 velocity);
    Vec3 velocity(BodyId id) const;
    void setPosition(BodyId id, Vec3 position);
    Vec3 position(BodyId id) const;
    void setRotation(BodyId id, Quat rotation);
    Quat rotation(BodyId id) const;
    void setGravityEnabled(BodyId id, bool enabled);
    void setRotationLocked(BodyId id, bool locked);
    bool rotationLocked(BodyId id) const;

    void step(float seconds);

private:
    btRigidBody* find(BodyId id) const;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btSphereShape shape_;
    std::unordered_map<BodyId, std::unique_ptr<btRigidBody>> bodies_;
};

}  // namespace dw
