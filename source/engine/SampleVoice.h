#pragma once

#include "Knobs.h"
#include "RingOut.h"
#include "Svf.h"

#include <cstdint>
#include <span>

namespace vx
{
// The 6-bit code -31..31 as the linear level it stands for: (16^|c/31| - 1)/15 with the sign of c.
float expandMetalCode(std::int8_t code) noexcept;

// Plays one metal table: the hi-hat voice (shared by CH and OH, so each cuts the other),
// the crash voice or the ride voice. Which hi-hat it is playing is the kit's business (hatOpen).
class SampleVoice
{
public:
    // Points the voice at its table and sets the smoothing filter for the rate; sounding state is kept.
    void prepare(double sampleRate, std::span<const std::int8_t> table) noexcept;

    // inst is CH, OH, CC or RC; it picks the decay knob, the tune slot and the closed hi-hat's level trim.
    void trigger(int inst, float vel, const Knobs& knobs) noexcept;

    float tick() noexcept;

    // Fades a sounding hit out within about 5 ms; the faster fade holds until the next trigger.
    void silence() noexcept;

    bool playing() const noexcept { return position >= 0.0; }

    // Stopped, with a filter rung out to a value that every further tick returns again, until the next trigger
    // or preparation.
    bool resting() const noexcept
    {
        return ringingOut && ringOut.steady(filter, [](const SVF& f) { return f.low; });
    }
    // The effect of that many ticks while resting.
    void skip(int ticks) noexcept { ringOut.skip(ticks); }
    // The sample every tick returns while resting.
    float restingSample() const noexcept { return filter.low; }

private:
    std::span<const std::int8_t> table;
    double sampleRate = 48000.0;
    double position = -1.0;
    float envelope = 0.0f;
    float coefficient = 1.0f;
    float vel = 0.0f;
    double increment = 0.0; // table samples per output sample: the tune latched at the hit
    SVF filter;
    // Whether the last tick already rang the stopped filter out; a new voice is at rest.
    bool ringingOut = true;
    RingOut<SVF> ringOut { filter };

    float stopAndRingOut() noexcept;
};
} // namespace vx
