/*
 * Tells a type registry which component types can be made by name and which of their members can
 * be set by field name. registerPlatformTypes is the way in: it runs the physics and interface
 * helpers, then adds camera, sound, mesh, particle and animation types itself. A plain field is
 * just a name and a member pointer, while some also carry a number range that bounds their cost.
 * The two structured Animator fields instead pass a text of what is expected, a check and a
 * converter, and each converter counts on its check having accepted the value.
 */
#include <map>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleBurst.h"
#include "platform/scene/RigidBody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConfettiLayer.h"
#include "platform/ui/CountUp.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PressReach.h"
#include "platform/ui/UiElement.h"

namespace dw {

namespace {

// States in words what isClipList accepts. A new clip number has to be added here, in isClipList
// and in clipList, or the three disagree.
constexpr const char* kClipsExpected =
    "an array of clips, each {\"parameter\": a name, and optionally \"strideRate\", \"swing\", "
    "\"hop\", \"length\": numbers of 0 or more}";

// An empty array passes. An unknown key fails the whole list, so a misspelt "swing" is refused
// instead of quietly leaving the default in place.
bool isClipList(const Json& value) {
    if (!value.is_array()) {
        return false;
    }
    for (const Json& clip : value) {
        // The order of these tests matters: reading a missing key of a const value is undefined in
        // nlohmann::json, and get<std::string>() throws on anything but a string.
        if (!clip.is_object() || !clip.contains("parameter") || !clip["parameter"].is_string() ||
            clip["parameter"].get<std::string>().empty()) {
            return false;
        }
        for (const auto& [key, each] : clip.items()) {
            if (key == "parameter") {
                continue;
            }
            const bool known =
                key == "strideRate" || key == "swing" || key == "hop" || key == "length";
            // The negated comparison also refuses NaN, which a plain "< 0.0" would let through. So
            // 0 and 1000000 pass, while -0.5 and 1000001 do not.
            if (!known || !each.is_number() || !(each.get<double>() >= 0.0) ||
                each.get<double>() > 1e6) {
                return false;
            }
        }
    }
    return true;
}

// An empty object passes and gives an empty set; one unnamed or non-boolean entry refuses the
// whole object.
bool isBooleanSet(const Json& value) {
    if (!value.is_object()) {
        return false;
    }
    for (const auto& [name, each] : value.items()) {
        if (name.empty() || !each.is_boolean()) {
            return false;
        }
    }
    return true;
}

// Needs a value that isBooleanSet accepted, since get<bool>() throws on any other type.
Animator::Parameters booleanSet(const Json& value) {
    Animator::Parameters set;
    for (const auto& [name, each] : value.items()) {
        set[name] = each.get<bool>();
    }
    return set;
}

// Needs a value that isClipList accepted: "parameter" is read here without looking whether it
// exists. Clips keep the order of the array.
std::vector<AnimationClip> clipList(const Json& value) {
    std::vector<AnimationClip> clips;
    for (const Json& each : value) {
        AnimationClip clip;
        clip.parameter = each["parameter"].get<std::string>();
        // value() falls back to its second argument when the key is absent, so a clip that gives
        // just "parameter" and "swing" keeps the three other numbers AnimationClip starts with.
        clip.strideRate = each.value("strideRate", clip.strideRate);
        clip.swing = each.value("swing", clip.swing);
        clip.hop = each.value("hop", clip.hop);
        clip.length = each.value("length", clip.length);
        clips.push_back(clip);
    }
    return clips;
}

// Counts and sizes that cost time or memory in proportion: bounded so that no scene file can
// ask for more than a phone has.
constexpr NumberRange kSparkCount{0, 1000};
constexpr NumberRange kSparkSize{0, 100};
constexpr NumberRange kSparkLifetime{0, 60};
constexpr NumberRange kFontSize{0, 1000};
constexpr NumberRange kTriggerRadius{0, 1000};

// Label and RichLabel share one field list through this template, so a field added here must exist
// in both types.
template <class T>
void addLabel(TypeRegistry& types, const char* name) {
    types.add<T>(name)
        .field("text", &T::text)
        .field("fontSize", &T::fontSize, kFontSize)
        .field("color", &T::color)
        .field("align", &T::align)
        .field("bold", &T::bold)
        .field("fitPadding", &T::fitPadding);
}

void addPhysicsTypes(TypeRegistry& types) {
    types.add<SphereTrigger>("SphereTrigger")
        .field("radius", &SphereTrigger::radius, kTriggerRadius)
        .field("center", &SphereTrigger::center);
    types.add<BoxTrigger>("BoxTrigger")
        .field("size", &BoxTrigger::size)
        .field("center", &BoxTrigger::center);
    types.add<SolidBox>("SolidBox")
        .field("size", &SolidBox::size)
        .field("center", &SolidBox::center);
    // Registered without fields: the type can be named, but this registration offers nothing to
    // set on it.
    types.add<RigidBody>("RigidBody");
}

void addInterfaceTypes(TypeRegistry& types) {
    types.add<UiElement>("UiElement")
        .field("anchor", &UiElement::anchor)
        .field("pivot", &UiElement::pivot)
        .field("offset", &UiElement::offset)
        .field("size", &UiElement::size)
        .field("stretch", &UiElement::stretch)
        .field("follow", &UiElement::follow)
        .field("followOffset", &UiElement::followOffset)
        .field("keepApart", &UiElement::keepApart);
    addLabel<Label>(types, "Label");
    addLabel<RichLabel>(types, "RichLabel");
    types.add<Panel>("Panel")
        .field("color", &Panel::color)
        .field("cornerRadius", &Panel::cornerRadius);
    types.add<CountUp>("CountUp").field("duration", &CountUp::duration);
    types.add<ConfettiLayer>("ConfettiLayer")
        .field("color1", &ConfettiLayer::color1)
        .field("color2", &ConfettiLayer::color2)
        .field("color3", &ConfettiLayer::color3)
        .field("color4", &ConfettiLayer::color4)
        .field("count", &ConfettiLayer::count)
        .field("lifetime", &ConfettiLayer::lifetime)
        .field("speed", &ConfettiLayer::speed)
        .field("gravity", &ConfettiLayer::gravity)
        .field("size", &ConfettiLayer::size)
        .field("seed", &ConfettiLayer::seed);
    types.add<Button>("Button")
        .field("onClick", &Button::onClick)
        .field("color", &Button::color)
        .field("cornerRadius", &Button::cornerRadius)
        .field("sound", &Button::sound)
        .field("soundGroup", &Button::soundGroup);
    types.add<PressReach>("PressReach").field("reachDp", &PressReach::reachDp);
    types.add<Toggle>("Toggle").field("isOn", &Toggle::isOn).field("color", &Toggle::color);
}

}  // namespace

// Runtime's constructor calls this on its own registry, before a scene can be added or loaded.
// Runtime.cpp declares the function by hand, so a change of signature must be made there too.
void registerPlatformTypes(TypeRegistry& types) {
    addPhysicsTypes(types);
    addInterfaceTypes(types);
    types.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip);
    types.add<AudioSource>("AudioSource")
        .field("sound", &AudioSource::sound)
        .field("group", &AudioSource::group)
        .field("playOnShow", &AudioSource::playOnShow)
        .field("loop", &AudioSource::loop);
    types.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("size", &MeshRenderer::size)
        .field("receiveShadows", &MeshRenderer::receiveShadows)
        .field("shader", &MeshRenderer::shader);
    types.add<ParticleBurst>("ParticleBurst")
        .field("color", &ParticleBurst::color)
        .field("count", &ParticleBurst::count, kSparkCount)
        .field("lifetime", &ParticleBurst::lifetime, kSparkLifetime)
        .field("speed", &ParticleBurst::speed)
        .field("size", &ParticleBurst::size, kSparkSize);
    // The field called "parameters" fills the member `defaults`, the booleans the animator starts
    // with. Both fields go through a check and a converter because their values are nested JSON
    // and not single values.
    types.add<Animator>("Animator")
        .field("clips", &Animator::clips, kClipsExpected, isClipList, clipList)
        .field("parameters", &Animator::defaults,
               "an object of parameter names and their starting booleans", isBooleanSet,
               booleanSet);
}

}  // namespace dw
