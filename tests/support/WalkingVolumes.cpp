/*
 * Builds a crowd of moving trigger spheres and standing trigger boxes and counts what happens
 * among them. The walkers set their world positions from the distance walked, the log behaviour on
 * each volume passes its enters to recordEnter, and that keeps one of the two reports a pair
 * makes. After the runtime's frame a ray is cast through a ground point that travels round the
 * scene.
 */
#include "support/WalkingVolumes.h"

#include <cmath>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/scene/World.h"

namespace dw::test_support {

namespace {

constexpr float kTurn = 6.2831853f;
constexpr float kSpeed = 2.0f;
constexpr int kCircles = 4;
// 48 / 4 gives 12 walkers and 12 / 4 gives 3 boxes per circle; a total that four does not divide
// would lose its remainder.
constexpr int kWalkersPerCircle = WalkingVolumes::kWalkers / kCircles;
constexpr int kBoxesPerCircle = WalkingVolumes::kBoxes / kCircles;

// Circles 0 to 3 get the radii 3, 4.5, 6 and 7.5.
float circleRadius(int circle) {
    return 3.0f + 1.5f * static_cast<float>(circle);
}

Vec3 onCircle(float radius, float angle) {
    return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

// Walks its circle in the root's frame, moved in the per-frame step and checked in the
// physics step, as the game's walkers are.
class CircleWalker : public Behaviour {
public:
    CircleWalker(SceneObject root, float radius, float phase, float direction)
        : root_(root), radius_(radius), phase_(phase), direction_(direction) {}

    void update() override {
        walked_ += world().deltaTime() * kSpeed;
        // Arc length over radius is the angle, so the ground speed is the same on every circle: 2
        // units walked are 2/3 of a radian on radius 3.
        const float angle = phase_ + direction_ * walked_ / radius_;
        const Vec3 local = onCircle(radius_, angle);
        // The w of 1 makes the root's offset apply as well as its turn.
        object().setPosition(Vec3{root_.worldMatrix() * Vec4{local, 1.0f}});
        object().setRotation(root_.rotation() * yawRotation(angle));
    }
    void fixedUpdate() override { heading_ = object().forward(); }

private:
    static Quat yawRotation(float angle) { return glm::angleAxis(-angle, kWorldUp); }

    SceneObject root_;
    float radius_;
    float phase_;
    float direction_;
    float walked_ = 0.0f;
    Vec3 heading_{0.0f};
};

// Sits on walkers and boxes alike, so a meeting is reported from both sides. It holds a reference,
// so the log must outlive the scene's behaviours.
class EnterLog : public Behaviour {
public:
    explicit EnterLog(WalkingVolumes& log) : log_(log) {}
    void onTriggerEnter(SceneObject other) override { log_.recordEnter(object(), other); }

private:
    WalkingVolumes& log_;
};

void build(Runtime& runtime, WalkingVolumes& log) {
    Scene& scene = runtime.scene();
    SceneObject camera = scene.create("Main Camera");
    camera.setTag("MainCamera");
    scene.add<Camera>(camera).fieldOfView = 52.0f;
    camera.setPosition({0.0f, 20.0f, -14.0f});
    camera.setRotation(glm::angleAxis(glm::radians(55.0f), Vec3{1.0f, 0.0f, 0.0f}));
    SceneObject ground = scene.create("Ground");
    // frame() tells the ground from a volume by this tag.
    ground.setTag("GameController");
    auto& solid = scene.add<SolidBox>(ground);
    solid.size = {60.0f, 1.0f, 60.0f};
    // Half the height below zero puts the top face at y = 0, the level the walkers move on.
    solid.center = {0.0f, -0.5f, 0.0f};

    SceneObject root = scene.create("Crowd");
    root.setPosition({1.0f, 0.0f, 2.0f});
    root.setRotation(glm::angleAxis(glm::radians(30.0f), kWorldUp));
    for (int circle = 0; circle < kCircles; ++circle) {
        const float radius = circleRadius(circle);
        // Neighbouring circles turn opposite ways, so their walkers meet head on.
        const float direction = circle % 2 == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < kWalkersPerCircle; ++i) {
            SceneObject walker =
                scene.create("W" + std::to_string(circle) + "_" + std::to_string(i), root);
            scene.add<SphereTrigger>(walker).radius = 0.5f;
            const float phase = kTurn * static_cast<float>(i) / kWalkersPerCircle;
            walker.setLocalPosition(onCircle(radius, phase));
            scene.add<CircleWalker>(walker, root, radius, phase, direction);
            scene.add<EnterLog>(walker, log);
        }
        for (int i = 0; i < kBoxesPerCircle; ++i) {
            SceneObject box =
                scene.create("B" + std::to_string(circle) + "_" + std::to_string(i), root);
            auto& trigger = scene.add<BoxTrigger>(box);
            trigger.size = {1.0f, 2.0f, 1.0f};
            trigger.center = {0.0f, 1.0f, 0.0f};
            // The half step puts the three boxes at 60, 180 and 300 degrees.
            const float angle = kTurn * (static_cast<float>(i) + 0.5f) / kBoxesPerCircle;
            // Circles lie 1.5 apart, so a box 0.6 outside its own circle is 0.9 inside the next
            // one, and walkers of both can touch it.
            box.setLocalPosition(onCircle(radius + 0.6f, angle));
            scene.add<EnterLog>(box, log);
        }
    }
}

}  // namespace

WalkingVolumes::WalkingVolumes(Runtime& runtime, bool keepLog)
    : runtime_(runtime), keepLog_(keepLog) {
    runtime_.addScene("WalkingVolumes", [this](Runtime& rt) { build(rt, *this); });
    runtime_.loadScene("WalkingVolumes");
}

void WalkingVolumes::frame() {
    runtime_.frame(kFrame);
    // Counted after the runtime's frame, so enters during the first frame are logged as frame 0.
    ++frames_;
    Camera* camera = runtime_.mainCamera();
    // The point goes once round in about 483 frames.
    const float angle = static_cast<float>(frames_) * 0.013f;
    const Vec3 ground{7.0f * std::cos(angle), 0.0f, 7.0f * std::sin(angle)};
    const Vec3 screen = camera->worldToScreen(ground);
    const auto hit = runtime_.rayCastFromScreen(Vec2{screen.x, screen.y});
    if (hit && hit->object.tag() != "GameController") {
        ++rayHits_;
    }
}

void WalkingVolumes::recordEnter(SceneObject self, SceneObject other) {
    // Each enter reaches both sides; the side with the lower name writes it down.
    if (self.name() < other.name()) {
        ++enterCount_;
        if (keepLog_) {
            enters_.push_back(std::to_string(frames_) + ":" + self.name() + "|" + other.name());
        }
    }
}

}  // namespace dw::test_support
