/*
 * Plays random scenes of sphere and box triggers on PhysicsWorld and on a ManifoldEnters reference
 * together, and requires the same enter pairs in the same order after each round of changes.
 * RandomScene sets how crowded and restless a scene is. SideBySide owns both worlds and mirrors
 * each change to them, and the parameterised test alternates its play with one detection on either
 * side. The seeds are fixed, so a failure repeats from the seed and detection number it prints.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "ManifoldEnters.h"
#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

// Random scenes played on the physics world and on Bullet's narrowphase side by side: every
// detection must report the same enters in the same order.
struct RandomScene {
    // Also becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    int volumes;
    // Half the side of the cube the volumes are placed in: small is crowded.
    float spread;
    // The chance that a new volume is a box; the others are spheres. 0 gives spheres only.
    float boxShare;
    bool rotated;
    // Chances per volume and detection.
    float moveChance;
    float resizeChance;
    float switchChance;
    float replaceChance;
    int detections;
    // How far a move takes a volume from where it stands; 0 puts it anywhere in the cube, as
    // a teleport would. Short steps keep the pairs and the sweep's order mostly as they were.
    float stride = 0.0f;
};

// GoogleTest finds this by argument lookup and shows the scene's name instead of the raw bytes of
// the struct.
void PrintTo(const RandomScene& scene, std::ostream* out) {
    *out << scene.name;
}

// Keeps the two worlds in step. Both know a volume by the id PhysicsWorld gave it, so a change
// made to one of them alone would show up as a false mismatch.
class SideBySide {
public:
    explicit SideBySide(const RandomScene& scene, unsigned seed) : scene_(scene), random_(seed) {
        for (int i = 0; i < scene.volumes; ++i) {
            addOne();
        }
    }

    // Plays one detection's worth of random changes, then compares the two detections.
    void play() {
        // The newcomer goes to the end of the list, so this same pass reaches it too and may
        // change or replace it again. For that reason replaceChance has to stay below 1, or the
        // loop would not end.
        for (std::size_t i = 0; i < live_.size(); ++i) {
            Live& volume = live_[i];
            if (chance(scene_.replaceChance)) {
                world_.remove(volume.id);
                reference_.remove(volume.id);
                // Erasing ends the life of the volume reference above, so nothing may use it
                // before the next turn of the loop.
                live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
                addOne();
                // The next volume has moved into this place and must not be skipped. At i = 0 the
                // unsigned index wraps around, and the loop's increment brings it back to 0.
                --i;
                continue;
            }
            if (chance(scene_.moveChance)) {
                if (scene_.stride > 0.0f) {
                    step(volume);
                } else {
                    place(volume);
                }
            }
            if (chance(scene_.resizeChance)) {
                const Vec3 size = sizeFor(volume.kind);
                // A sphere's radius travels in size.x; the other two components are zero.
                if (volume.kind == VolumeKind::Sphere) {
                    world_.setSphereRadius(volume.id, size.x);
                } else {
                    world_.setBoxHalfExtents(volume.id, size);
                }
                reference_.resize(volume.id, size);
            }
            if (chance(scene_.switchChance)) {
                // The worlds are told the new state rather than to toggle, so the current one is
                // remembered in Live.
                volume.enabled = !volume.enabled;
                world_.setEnabled(volume.id, volume.enabled);
                reference_.setEnabled(volume.id, volume.enabled);
            }
        }
    }

    std::vector<EnterTracker::Pair> enters() {
        std::vector<EnterTracker::Pair> found;
        // The pairs keep the order in which the world reported them, so comparing the vectors also
        // checks the order.
        for (const TriggerEnter& enter : world_.detectEnters()) {
            found.emplace_back(enter.firstBody, enter.secondBody);
        }
        return found;
    }

    std::vector<EnterTracker::Pair> referenceEnters() { return reference_.detectEnters(); }

private:
    // Holds what the next change needs to start from: step moves on from the stored transform, and
    // the enabled flag is flipped from its last value.
    struct Live {
        BodyId id;
        VolumeKind kind;
        bool enabled = true;
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
        Vec3 scale{1.0f};
    };

    // The draw lies in [0, 1), so a chance of 0 never comes true. A number is drawn even then,
    // which keeps the random sequence moving in the same way.
    bool chance(float p) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < p; }
    float between(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }

    Vec3 sizeFor(VolumeKind kind) {
        if (kind == VolumeKind::Sphere) {
            return Vec3{between(0.05f, 1.0f), 0.0f, 0.0f};
        }
        // Braces evaluate their elements from left to right, so the order of the draws is fixed
        // and a seed gives the same box each time. Plain function arguments would not promise
        // that.
        return Vec3{between(0.02f, 1.2f), between(0.02f, 1.2f), between(0.02f, 1.2f)};
    }

    void addOne() {
        const VolumeKind kind = chance(scene_.boxShare) ? VolumeKind::Box : VolumeKind::Sphere;
        const Vec3 size = sizeFor(kind);
        // Counting up before use gives each volume, replacements included, its own owner, starting
        // at 1.
        const BodyOwner owner = ++owners_;
        const BodyId id = kind == VolumeKind::Sphere ? world_.addSphereTrigger(owner, size.x)
                                                     : world_.addBoxTrigger(owner, size);
        // The reference takes over the id PhysicsWorld handed out, which lets the reported pairs
        // be compared without any translation.
        reference_.add(id, kind, size);
        // The volume must be in the list before it is placed, because place writes the chosen
        // transform into its Live entry.
        live_.push_back(Live{id, kind});
        place(live_.back());
    }

    void place(Live& volume) {
        const float s = scene_.spread;
        // Each coordinate lies between -spread and spread, so a spread of 3 fills a cube with
        // sides of 6.
        const Vec3 position{between(-s, s), between(-s, s), between(-s, s)};
        Quat rotation = identityRotation();
        if (scene_.rotated) {
            // Four random components, normalised, make a valid rotation about an arbitrary axis.
            // Scenes that are not rotated keep the identity, so their boxes stay aligned with the
            // axes.
            rotation = glm::normalize(
                Quat{between(-1, 1), between(-1, 1), between(-1, 1), between(-1, 1)});
        }
        // Now and then scaled, which also reaches the shape.
        const Vec3 scale = chance(0.2f)
                               ? Vec3{between(0.5f, 1.5f), between(0.5f, 1.5f), between(0.5f, 1.5f)}
                               : Vec3{1.0f};
        moveTo(volume, position, rotation, scale);
    }

    // Walks a little way, turning a little, and stays inside the cube.
    void step(Live& volume) {
        const float d = scene_.stride;
        const float s = scene_.spread;
        // The clamp works on each axis alone: at x = 1.98 with a stride of 0.05 and a spread of 2,
        // a full step would reach 2.03 and is held at 2.
        const Vec3 position = glm::clamp(
            volume.position + Vec3{between(-d, d), between(-d, d), between(-d, d)}, -s, s);
        Quat rotation = volume.rotation;
        if (scene_.rotated) {
            // The small turn is the right-hand factor, so it applies first, about the volume's own
            // y axis. Normalising again stops rounding errors from piling up over hundreds of
            // steps.
            rotation = glm::normalize(rotation * glm::angleAxis(between(-0.2f, 0.2f), kWorldUp));
        }
        moveTo(volume, position, rotation, volume.scale);
    }

    // Transforms reach both worlds through here alone, and the Live entry is updated with them so
    // the next step starts from where the volume really stands.
    void moveTo(Live& volume, Vec3 position, Quat rotation, Vec3 scale) {
        volume.position = position;
        volume.rotation = rotation;
        volume.scale = scale;
        world_.setTransform(volume.id, position, rotation, scale);
        reference_.setTransform(volume.id, position, rotation, scale);
    }

    // Stored as a copy, so the object does not depend on how long the caller's scene lives.
    RandomScene scene_;
    std::mt19937 random_;
    PhysicsWorld world_;
    ManifoldEnters reference_;
    std::vector<Live> live_;
    BodyOwner owners_ = 0;
};

class ClosedFormEnters : public testing::TestWithParam<RandomScene> {};

TEST_P(ClosedFormEnters, MatchBulletsNarrowphaseEnterForEnter) {
    const RandomScene& scene = GetParam();
    // Counted over all four seeds: a scene of 600 detections plays 2400 of them and must produce
    // more than 600 enters in total.
    int enters = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        // Each seed starts with new worlds and new volumes, so nothing carries over from the seed
        // before.
        SideBySide side(scene, seed);
        for (int detection = 0; detection < scene.detections; ++detection) {
            side.play();
            const auto found = side.enters();
            const auto expected = side.referenceEnters();
            // The assertion ends the test at the first difference, so the message names the
            // earliest detection that went wrong.
            ASSERT_EQ(found, expected) << "seed " << seed << ", detection " << detection;
            enters += static_cast<int>(found.size());
        }
    }
    // A scene that never overlaps would prove nothing.
    EXPECT_GT(enters, scene.detections);
}

// The scenes differ in shape mix, crowding and restlessness. Those without a stride teleport their
// volumes; the last two walk them in short steps, so most pairs persist from one detection to the
// next.
INSTANTIATE_TEST_SUITE_P(RandomScenes, ClosedFormEnters,
                         testing::Values(RandomScene{.name = "SpheresOnly",
                                                     .volumes = 40,
                                                     .spread = 3.0f,
                                                     .boxShare = 0.0f,
                                                     .rotated = true,
                                                     .moveChance = 0.3f,
                                                     .resizeChance = 0.05f,
                                                     .switchChance = 0.05f,
                                                     .replaceChance = 0.01f,
                                                     .detections = 600},
                                         RandomScene{.name = "SpheresAmongLevelBoxes",
                                                     .volumes = 40,
                                                     .spread = 3.0f,
                                                     .boxShare = 0.3f,
                                                     .rotated = false,
                                                     .moveChance = 0.3f,
                                                     .resizeChance = 0.05f,
                                                     .switchChance = 0.05f,
                                                     .replaceChance = 0.01f,
                                                     .detections = 600},
                                         RandomScene{.name = "TurnedBoxesAndSpheres",
                                                     .volumes = 40,
                                                     .spread = 3.0f,
                                                     .boxShare = 0.5f,
                                                     .rotated = true,
                                                     .moveChance = 0.3f,
                                                     .resizeChance = 0.05f,
                                                     .switchChance = 0.05f,
                                                     .replaceChance = 0.01f,
                                                     .detections = 600},
                                         RandomScene{.name = "CrowdedAndRestless",
                                                     .volumes = 30,
                                                     .spread = 1.5f,
                                                     .boxShare = 0.4f,
                                                     .rotated = true,
                                                     .moveChance = 0.8f,
                                                     .resizeChance = 0.2f,
                                                     .switchChance = 0.2f,
                                                     .replaceChance = 0.05f,
                                                     .detections = 400},
                                         RandomScene{.name = "MostlyStill",
                                                     .volumes = 50,
                                                     .spread = 4.0f,
                                                     .boxShare = 0.3f,
                                                     .rotated = true,
                                                     .moveChance = 0.03f,
                                                     .resizeChance = 0.01f,
                                                     .switchChance = 0.01f,
                                                     .replaceChance = 0.002f,
                                                     .detections = 800},
                                         // Past a hundred volumes the table of pairs that
                                         // touched grows, and replaced volumes reuse places.
                                         RandomScene{.name = "LargeCrowdWalking",
                                                     .volumes = 150,
                                                     .spread = 7.0f,
                                                     .boxShare = 0.2f,
                                                     .rotated = true,
                                                     .moveChance = 0.9f,
                                                     .resizeChance = 0.01f,
                                                     .switchChance = 0.02f,
                                                     .replaceChance = 0.01f,
                                                     .detections = 300,
                                                     .stride = 0.15f},
                                         RandomScene{.name = "SmallStepsInATightSpot",
                                                     .volumes = 40,
                                                     .spread = 2.0f,
                                                     .boxShare = 0.4f,
                                                     .rotated = true,
                                                     .moveChance = 0.7f,
                                                     .resizeChance = 0.03f,
                                                     .switchChance = 0.05f,
                                                     .replaceChance = 0.02f,
                                                     .detections = 600,
                                                     .stride = 0.05f}),
                         [](const testing::TestParamInfo<RandomScene>& info) {
                             // Names the instances after their scenes; by default GoogleTest would
                             // number them.
                             return std::string{info.param.name};
                         });

}  // namespace
}  // namespace dw
