/*
 * Turns a recipe into samples by adding its tones one after another into a buffer as long as the
 * recipe. Each tone's sample is a wave value at a running phase, shaped by the envelope and the
 * tone's volume. Clamping waits until the tones are summed, so overlapping ones mix before the
 * result is cut.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dw {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kAttackSeconds = 0.006f;

// A click-free envelope: a few milliseconds up, then a curved fall to exactly zero at the end.
float envelope(float t, float duration) {
    float attack = std::min(1.0f, t / kAttackSeconds);
    // Squared below: halfway through a tone the factor is 0.5 * 0.5 = 0.25.
    float left = std::max(0.0f, 1.0f - t / duration);
    return attack * left * left;
}

float waveAt(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
            return 1.0f - 4.0f * std::abs(phase - std::floor(phase + 0.5f));
        case Wave::Noise:
            // A fixed generator: the same sound every start-up.
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits, 0 to 16777215, map to -1 up to just under 1.
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0.0f;
}

void addTone(const Tone& tone, int sampleRate, std::vector<float>& samples) {
    auto first = static_cast<size_t>(std::lround(tone.start * static_cast<float>(sampleRate)));
    auto count = static_cast<size_t>(std::lround(tone.duration * static_cast<float>(sampleRate)));
    float phase = 0.0f;
    uint32_t noise = 0x2545f491u;
    // Start and duration round separately, so they can overrun the buffer: 10.5 + 10.5 samples
    // round to 11 + 11 = 22 in a buffer of 21.
    for (size_t index = 0; index < count && first + index < samples.size(); ++index) {
        float t = static_cast<float>(index) / static_cast<float>(sampleRate);
        float glide = t / tone.duration;
        float hz = tone.fromHz + (tone.toHz - tone.fromHz) * glide;
        samples[first + index] +=
            waveAt(tone.wave, phase, noise) * envelope(t, tone.duration) * tone.volume;
        // Adding up steps keeps the wave unbroken while the pitch glides; only the fraction is
        // kept.
        phase += hz / static_cast<float>(sampleRate);
        phase -= std::floor(phase);
    }
}

}  // namespace

std::vector<float> SoundSynth::render(const SoundRecipe& recipe, int sampleRate) {
    auto length =
        static_cast<size_t>(std::lround(recipe.length() * static_cast<float>(sampleRate)));
    std::vector<float> samples(length, 0.0f);
    for (const Tone& tone : recipe.tones) {
        addTone(tone, sampleRate, samples);
    }
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return samples;
}

}  // namespace dw
