#pragma once

#include "app/lib/LevelProbe.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Runtime.h"

namespace dw {

// Aims scripted input at the running scene through its main camera and interface.
class SceneTargets : public ScriptTargets {
public:
    explicit SceneTargets(Runtime& runtime) : runtime_(runtime), probe_(runtime) {}

    std::optional<Vec2> objectOnScreen(const std::string& name) override;
    std::optional<Vec2> groundOnScreen(float x, float z) override;
    std::optional<Vec2> controlOnScreen(const std::string& name) override;
    bool outcomeShown() override { return probe_.outcome() != "none"; }

private:
    // By path, or by name among the shown objects (the shown level's first).
    SceneObject find(const std::string& name) const;
    std::optional<Vec2> project(Vec3 world) const;

    Runtime& runtime_;
    LevelProbe probe_;
};

}  // namespace dw
