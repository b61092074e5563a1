#pragma once

#include <cstdint>

namespace dw {

// Game time: the frame's real and scaled durations, the time scale and the fixed step.
class Clock {
public:
    static constexpr float kFixedStep = 0.02f;
    // A long stall must not run an avalanche of physics steps.
    static constexpr int kMostStepsPerFrame = 10;

    // Starts a frame of `realSeconds`; returns how many fixed steps fall into it.
    int beginFrame(float realSeconds);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t frameCount() const { return frameCount_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int count) { vSyncCount_ = count; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
};

}  // namespace dw
