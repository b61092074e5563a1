#include "platform/gpu/SceneView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/Animator.h"
#include "platform/canvas/Gpu.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleBurst.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConfettiLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiElement.h"

namespace dw {

namespace {

// The scene is left-handed (x right, y up, z forward, as the camera looks); the renderer works
// right-handed. Mirroring x on both sides of the view leaves every pixel where it was and
// keeps faces facing the way they should.
const Mat4 kRenderSpace = glm::scale(Mat4{1.0f}, Vec3{-1.0f, 1.0f, 1.0f});
const Vec3 kSunDirection{-0.45f, -1.0f, 0.35f};

Vec3 toRenderSpace(Vec3 point) {
    return {-point.x, point.y, point.z};
}

TextAlign alignOf(const std::string& align) {
    if (align == "left") {
        return TextAlign::Left;
    }
    return align == "right" ? TextAlign::Right : TextAlign::Center;
}

}  // namespace

void SceneView::describe(RenderFrame& frame) {
    const Vec2 screen = runtime_.screenSize();
    frame.width = static_cast<int>(screen.x);
    frame.height = static_cast<int>(screen.y);
    frame.meshes.clear();
    frame.particles.clear();
    frame.surfaces.clear();
    if (Camera* camera = runtime_.mainCamera()) {
        frame.view = camera->viewMatrix() * kRenderSpace;
        frame.projection = camera->projectionMatrix();
        frame.cameraPosition = toRenderSpace(camera->object().position());
    }
    frame.lightDirection = toRenderSpace(kSunDirection);
    addMeshes(frame);
    addParticles(frame);
    addInterface(frame);
}

// The shader a layer draws the renderer with; null for one the renderer draws as a mesh.
const ShaderInfo* SceneView::surfaceShaderOf(const MeshRenderer& renderer) const {
    if (renderer.shader.empty()) {
        return nullptr;
    }
    const ShaderInfo* shader = runtime_.gpu().shader(runtime_.gpu().findShader(renderer.shader));
    return shader && shader->use == ShaderUse::Surface ? shader : nullptr;
}

void SceneView::addSurface(RenderFrame& frame, const MeshRenderer& renderer,
                           const ShaderInfo& shader, const Mat4& model) {
    Gpu& gpu = runtime_.gpu();
    const MaterialId material =
        renderer.material.valid() ? renderer.material : gpu.sharedMaterial(renderer.shader);
    const TextureId texture = gpu.texture(material, shader.textureProperty);
    SurfaceDraw& surface = frame.surfaces.emplace_back();
    surface.shader = &shader;
    surface.mesh = meshes_.idOf(renderer.mesh);
    surface.model = model;
    surface.color = renderer.color;
    surface.texture = gpu.nativeTexture(texture);
    surface.coverage = gpu.coverage(texture);
}

void SceneView::addMeshes(RenderFrame& frame) {
    // Shown first: the scene holds every level at once, and most of its objects are hidden,
    // so looking for a renderer on each of them would cost more than the drawing here.
    runtime_.scene().forEachObject([&](SceneObject object) {
        if (!object.active()) {
            return;
        }
        const MeshRenderer* renderer = object.get<MeshRenderer>();
        if (!renderer || !renderer->enabled()) {
            return;
        }
        const Mat4 model =
            kRenderSpace * object.worldMatrix() * glm::scale(Mat4{1.0f}, renderer->size);
        if (const ShaderInfo* shader = surfaceShaderOf(*renderer)) {
            addSurface(frame, *renderer, *shader, model);
            return;
        }
        MeshDraw draw;
        draw.mesh = meshes_.idOf(renderer->mesh);
        draw.model = model;
        draw.color = renderer->color;
        draw.receiveShadow = renderer->receiveShadows;
        if (const Animator* animator = object.get<Animator>()) {
            draw.walkPhase = animator->walkPhase;
            draw.walkAmount = animator->walkAmount;
            if (animator->lift != 0.0f) {
                draw.model = glm::translate(Mat4{1.0f}, Vec3{0.0f, animator->lift, 0.0f}) * model;
            }
        }
        frame.meshes.push_back(draw);
    });
}

void SceneView::addParticles(RenderFrame& frame) {
    runtime_.scene().forEachObject([&](SceneObject object) {
        if (!object.active()) {
            return;
        }
        const ParticleBurst* burst = object.get<ParticleBurst>();
        if (!burst) {
            return;
        }
        const float left = 1.0f - std::clamp(burst->age() / burst->lifetime, 0.0f, 1.0f);
        for (const ParticleBurst::Spark& spark : burst->sparks()) {
            ParticleDraw draw;
            draw.position = toRenderSpace(spark.position);
            draw.size = burst->size * (0.5f + 0.5f * left);
            draw.color = Vec4{Vec3{burst->color}, burst->color.a * left};
            frame.particles.push_back(draw);
        }
    });
}

UiItem& SceneView::UiItems::next() {
    if (used == items.size()) {
        items.emplace_back();
    }
    UiItem& item = items[used++];
    // A fresh item that keeps its text's storage.
    std::string text = std::move(item.text.text);
    item = UiItem{};
    text.clear();
    item.text.text = std::move(text);
    return item;
}

void SceneView::addInterface(RenderFrame& frame) {
    InterfaceLayout::arrange(runtime_.scene(), measure_);
    // Labels over the world go under the windows, whatever order the scene lists them in.
    worldItems_.used = 0;
    screenItems_.used = 0;
    for (const SceneObject& root : runtime_.scene().roots()) {
        addInterfaceItems(root, worldItems_, screenItems_);
    }
    // Assigned over the last frame's items, so their strings keep their storage too.
    frame.ui.resize(worldItems_.used + screenItems_.used);
    std::copy_n(worldItems_.items.begin(), worldItems_.used, frame.ui.begin());
    std::copy_n(screenItems_.items.begin(), screenItems_.used,
                frame.ui.begin() + static_cast<std::ptrdiff_t>(worldItems_.used));
}

void SceneView::addInterfaceItems(SceneObject object, UiItems& world, UiItems& screen) {
    if (!object.activeSelf()) {
        return;
    }
    if (const UiElement* rect = object.get<UiElement>(); rect && rect->visible()) {
        UiItems& into = rect->follow.alive() ? world : screen;
        const ScreenRect area = rect->screenRect();
        const float scale = rect->scale();
        if (const Panel* panel = object.get<Panel>()) {
            into.next().rect = {area.min, area.max, panel->color, panel->cornerRadius * scale};
        }
        if (const Button* button = object.get<Button>()) {
            const Vec4 shade = button->pressed ? Vec4{0.8f, 0.8f, 0.8f, 1.0f} : Vec4{1.0f};
            into.next().rect = {area.min, area.max, button->color * shade,
                                button->cornerRadius * scale};
        }
        if (const Toggle* toggle = object.get<Toggle>()) {
            // Off shows the same box faded, so the choice reads at a glance.
            const Vec4 shade = toggle->isOn ? Vec4{1.0f} : Vec4{1.0f, 1.0f, 1.0f, 0.3f};
            into.next().rect = {area.min, area.max, toggle->color * shade, 12.0f * scale};
        }
        if (const Label* label = object.get<Label>(); label && !label->drawnText().empty()) {
            UiItem& item = into.next();
            item.kind = UiItem::Kind::Text;
            item.text.text = label->drawnText();
            item.text.pixelHeight = label->fontSize * label->drawnScale * scale;
            item.text.color = label->color;
            item.text.bold = label->bold;
            item.text.align = alignOf(label->align);
            const Vec2 center = area.center();
            item.text.anchor = item.text.align == TextAlign::Left    ? Vec2{area.min.x, center.y}
                               : item.text.align == TextAlign::Right ? Vec2{area.max.x, center.y}
                                                                     : center;
        }
    }
    for (const SceneObject& child : object.children()) {
        addInterfaceItems(child, world, screen);
    }
    addConfetti(object, screen);
}

// Confetti falls over everything its object holds, so it goes after the children.
void SceneView::addConfetti(SceneObject object, UiItems& screen) {
    const ConfettiLayer* layer = object.get<ConfettiLayer>();
    const UiElement* rect = object.get<UiElement>();
    if (!layer || !rect || layer->over()) {
        return;
    }
    const Vec2 center = rect->screenRect().center();
    const float scale = rect->scale();
    for (const ConfettiLayer::Piece& piece : layer->pieces()) {
        // A turning strip of paper: its width swings as it shows its edge.
        const Vec2 half = Vec2{layer->size * (0.15f + 0.35f * std::abs(std::cos(piece.spin))),
                               layer->size * 0.5f} *
                          scale;
        const Vec2 at = center + piece.position * scale;
        screen.next().rect = {at - half, at + half, layer->colorOf(piece), 0.0f};
    }
}

}  // namespace dw
