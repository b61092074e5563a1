/*
 * Builds a synthetic level picture from fixed formulas, so the same size and time give the same
 * frame. The trail function ties the scene together: houses, walkers, dots, markers, sparks and
 * footprints all take their places from it. The add functions each append draws to one
 * RenderFrame, which build sizes first and then returns by value. Only the walkers, the arrow and
 * the sparks depend on the time passed in.
 */
#include "LevelFrame.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/canvas/ShaderRegistry.h"
#include "snow/SnowShaders.h"

namespace dw {

namespace {

// Both the ground's model scale and the footprints' texture coordinates use these sizes, so the
// prints keep their place when the ground is resized.
constexpr float kGroundWidth = 14.0f;
constexpr float kGroundDepth = 24.0f;
constexpr Vec4 kSlotColors[4] = {{0.22f, 0.5f, 0.95f, 1.0f},
                                 {0.93f, 0.27f, 0.25f, 1.0f},
                                 {0.3f, 0.78f, 0.35f, 1.0f},
                                 {0.98f, 0.8f, 0.2f, 1.0f}};

// Slots 0 to 3 stand at x = -4.5, -1.5, 1.5 and 4.5.
float slotX(int slot) {
    return -4.5f + 3.0f * static_cast<float>(slot);
}

// The matrices apply from right to left: scale, then yaw, then translation, so the position is
// neither scaled nor turned.
Mat4 placed(Vec3 position, float yawDegrees, float scale) {
    Mat4 model = glm::translate(Mat4{1.0f}, position);
    model = glm::rotate(model, glm::radians(yawDegrees), kWorldUp);
    return glm::scale(model, Vec3{scale});
}

// Where slot `slot`'s trail is at `t` (0 at the leader, 1 at the house).
Vec3 trail(int slot, float t) {
    // The path sways up to 1.2 to either side of the slot's line, and adding the slot to the phase
    // gives each trail its own bends. Along z it runs from -6 to 6.5.
    float x = slotX(slot) + std::sin(t * 6.0f + static_cast<float>(slot)) * 1.2f;
    return {x, 0.0f, -6.0f + t * 12.5f};
}

void addCamera(RenderFrame& frame) {
    frame.cameraPosition = {0.0f, 17.0f, -13.0f};
    frame.view = glm::lookAt(frame.cameraPosition, Vec3{0.0f, 0.0f, 1.5f}, kWorldUp);
    float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    frame.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 100.0f);
}

// The snow ground's shader, as a scene view finds it on the game's GPU.
const ShaderInfo* snowGroundShader() {
    // Static, so the shaders are registered on the first call only and the registry outlives the
    // frames that keep a pointer into it.
    static const ShaderRegistry shaders = [] {
        ShaderRegistry registry;
        SnowShaders::registerIn(registry);
        return registry;
    }();
    return shaders.info(shaders.find(SnowShaders::kSnowGround));
}

void addGround(RenderFrame& frame) {
    SurfaceDraw& ground = frame.surfaces.emplace_back();
    ground.shader = snowGroundShader();
    ground.model = glm::scale(Mat4{1.0f}, {kGroundWidth, 1.0f, kGroundDepth});
}

void addHouses(RenderFrame& frame, const MeshRegistry& meshes) {
    for (int slot = 0; slot < 4; ++slot) {
        MeshDraw house;
        house.mesh = meshes.idOf("House");
        house.model = placed(trail(slot, 1.0f), 180.0f, 1.6f);
        house.color = kSlotColors[slot];
        frame.meshes.push_back(house);
    }
}

void addStickmen(RenderFrame& frame, const MeshRegistry& meshes, float seconds) {
    for (int index = 0; index < LevelFrame::kStickmen; ++index) {
        // Dealing the 44 figures out in turn gives each slot ranks 0 to 10: six walkers and five
        // who stand about.
        int slot = index % 4;
        int rank = index / 4;
        MeshDraw man;
        man.mesh = meshes.idOf("Stickman");
        man.color = kSlotColors[slot];
        // At time 0 the leader is at t = 0.5 and rank 5 at 0.5 - 0.2 = 0.3. The fmod sends each
        // walker back to the start on passing 1, for the leader after 10 seconds.
        if (rank < 6) {
            // The leader and its followers walking the trail.
            float t = std::fmod(seconds * 0.05f + 0.5f - static_cast<float>(rank) * 0.04f, 1.0f);
            man.model = placed(trail(slot, t), 0.0f, rank == 0 ? 1.3f : 1.0f);
            man.walkPhase = seconds * 9.0f + static_cast<float>(index);
            man.walkAmount = 1.0f;
        } else {
            // Steps of 2.4 radians scatter the standing figures over an ellipse around the slot's
            // line, 1.4 wide and 4 deep to each side.
            float angle = static_cast<float>(index) * 2.4f;
            Vec3 at{slotX(slot) + std::cos(angle) * 1.4f, 0.0f, std::sin(angle) * 4.0f};
            man.model = placed(at, static_cast<float>(index) * 37.0f, 1.0f);
        }
        frame.meshes.push_back(man);
    }
}

void addMarkers(RenderFrame& frame, const MeshRegistry& meshes, float seconds) {
    for (int index = 0; index < LevelFrame::kDots; ++index) {
        int slot = index % 4;
        MeshDraw dot;
        dot.mesh = meshes.idOf("Dot");
        // The integer division is intended: four consecutive dots share a step, one per slot.
        // Index 99 gives slot 3 and 24 / 25 = 0.96, so the last dot stops short of the house.
        dot.model = placed(trail(slot, static_cast<float>(index / 4) / 25.0f), 0.0f, 0.3f);
        dot.color = kSlotColors[slot];
        frame.meshes.push_back(dot);
    }
    MeshDraw hand;
    hand.mesh = meshes.idOf("Hand");
    hand.model = placed(trail(0, 0.4f) + Vec3{0.0f, 0.1f, 0.0f}, 180.0f, 1.2f);
    frame.meshes.push_back(hand);
    MeshDraw arrow;
    arrow.mesh = meshes.idOf("Arrow");
    // The arrow bobs between 1.6 and 2.0 above the start of slot 2's trail.
    arrow.model = placed(trail(2, 0.0f) + Vec3{0.0f, 1.8f + 0.2f * std::sin(seconds * 4.0f), 0.0f},
                         0.0f, 1.0f);
    arrow.color = {1.0f, 0.95f, 0.3f, 1.0f};
    frame.meshes.push_back(arrow);
}

}  // namespace

std::vector<std::array<Vec3, 4>> LevelFrame::footprints() {
    std::vector<std::array<Vec3, 4>> quads;
    // Half of a 0.5 by 0.6 print in world units, turned into fractions of the ground.
    Vec2 half{0.25f / kGroundWidth, 0.3f / kGroundDepth};
    for (int slot = 0; slot < 4; ++slot) {
        for (int step = 0; step < 50; ++step) {
            Vec3 at = trail(slot, static_cast<float>(step) / 100.0f);
            // Alternate steps fall on either side of the trail, like left and right feet.
            float side = step % 2 == 0 ? 0.12f : -0.12f;
            // The world origin maps to the texture's middle and both axes are flipped. Slot 0's
            // first print, at x = -4.5 + 0.12 and z = -6, lands at about (0.813, 0.75).
            Vec2 centre{0.5f - (at.x + side) / kGroundWidth, 0.5f - at.z / kGroundDepth};
            // The order of the corners matters: the benchmark pairs them by index with the corners
            // of the footprint shape, so the one with the largest coordinates gets shape corner
            // (0, 0).
            quads.push_back({Vec3{centre.x + half.x, centre.y + half.y, 0.0f},
                             Vec3{centre.x - half.x, centre.y + half.y, 0.0f},
                             Vec3{centre.x - half.x, centre.y - half.y, 0.0f},
                             Vec3{centre.x + half.x, centre.y - half.y, 0.0f}});
        }
    }
    return quads;
}

namespace {

void addParticles(RenderFrame& frame, float seconds) {
    Vec3 house = trail(1, 1.0f);
    for (int index = 0; index < 40; ++index) {
        float angle = static_cast<float>(index) * 0.9f + seconds;
        // Each spark climbs from 0.5 to 3.0 above the ground once a second, with starts staggered
        // by 0.13. Its opacity falls to zero on the way up, which hides the jump back down.
        float rise = std::fmod(static_cast<float>(index) * 0.13f + seconds, 1.0f);
        ParticleDraw spark;
        spark.position =
            house + Vec3{std::cos(angle) * 1.2f, 0.5f + rise * 2.5f, std::sin(angle) * 1.2f};
        spark.size = 0.12f;
        spark.color = kSlotColors[index % 4];
        spark.color.a = 1.0f - rise;
        frame.particles.push_back(spark);
    }
}

void addText(RenderFrame& frame, const std::string& text, Vec2 anchor, float size, bool bold) {
    UiItem item;
    item.kind = UiItem::Kind::Text;
    item.text.text = text;
    item.text.anchor = anchor;
    item.text.pixelHeight = size;
    item.text.bold = bold;
    frame.ui.push_back(item);
}

void addRect(RenderFrame& frame, Vec2 min, Vec2 max, Vec4 color, float radius) {
    UiItem item;
    item.rect = {min, max, color, radius};
    frame.ui.push_back(item);
}

// Adds ten texts, the number kTexts states; nothing here reads that constant, so the two must be
// kept in step by hand.
void addInterface(RenderFrame& frame) {
    float width = static_cast<float>(frame.width);
    addRect(frame, {width * 0.5f - 120.0f, 24.0f}, {width * 0.5f + 120.0f, 84.0f},
            {0.1f, 0.16f, 0.3f, 0.55f}, 30.0f);
    addText(frame, "LEVEL 12", {width * 0.5f, 54.0f}, 36.0f, true);
    addRect(frame, {width - 84.0f, 24.0f}, {width - 24.0f, 84.0f}, {1.0f, 1.0f, 1.0f, 0.85f},
            16.0f);
    addText(frame, "<color=#33456e>II</color>", {width - 54.0f, 54.0f}, 30.0f, true);
    const char* labels[4] = {"2/5", "FULL", "0/3", "<b>1</b>/4"};
    for (int slot = 0; slot < 4; ++slot) {
        addText(frame, labels[slot], {70.0f + 133.0f * static_cast<float>(slot), 150.0f}, 28.0f,
                true);
    }
    addText(frame, "FPS: 120", {20.0f, 120.0f}, 20.0f, false);
    // back() is the text just appended, so such adjustments must directly follow their addText
    // call.
    frame.ui.back().text.align = TextAlign::Left;
    addRect(frame, {60.0f, 840.0f}, {width - 60.0f, 920.0f}, {1.0f, 1.0f, 1.0f, 0.8f}, 24.0f);
    addText(frame, "Draw a path to the <color=#3b7be8>house</color>", {width * 0.5f, 866.0f}, 26.0f,
            false);
    frame.ui.back().text.color = {0.15f, 0.2f, 0.3f, 1.0f};
    addText(frame, "<size=18>tap a stickman to start</size>", {width * 0.5f, 898.0f}, 26.0f, false);
    frame.ui.back().text.color = {0.35f, 0.4f, 0.5f, 1.0f};
    addText(frame, "3/5", {width * 0.5f, 800.0f}, 40.0f, true);
}

}  // namespace

// The size must be set before the add functions run: the camera divides width by height, so height
// must not be zero, and the interface places items from the width. The ground is the frame's
// single surface, and the renderer benchmark relies on that when it attaches the path texture to
// the front one.
RenderFrame LevelFrame::build(const MeshRegistry& meshes, int width, int height, float seconds) {
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    addCamera(frame);
    addGround(frame);
    addHouses(frame, meshes);
    addStickmen(frame, meshes, seconds);
    addMarkers(frame, meshes, seconds);
    addParticles(frame, seconds);
    addInterface(frame);
    return frame;
}

}  // namespace dw
