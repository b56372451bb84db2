#pragma once

#include <atomic>
#include <cstdint>

namespace vx
{
// The front panel's saved fields, its pattern selection and the tempo-follow memory belong to the message thread,
// but a host may restore a session or load a program from a thread of its own. Such a call posts the new values
// here and the message thread takes them on its next timer tick; the message thread publishes the live values after
// every tick, so a host thread that saves the session reads them here too. One atomic word holds everything, so
// neither side waits for the other.
class PanelHandOver
{
public:
    // Which groups of fields a post changes.
    enum Part : unsigned
    {
        panel = 1u,     // mode, track, inst, tempoDisplay
        selection = 2u, // bank, group, ptn
        tempo = 4u,     // intTempo
        sync = 8u,      // lastSync
        allParts = 15u
    };

    struct Fields
    {
        int mode = 0;
        int track = 0;
        int inst = 0;
        bool tempoDisplay = true;
        int bank = 0;
        int group = 0;
        int ptn = 0;
        float intTempo = 120.0f;
        int lastSync = 0;
    };

    PanelHandOver() noexcept;

    // Any thread but the message thread: the given parts of fields become the newest values and wait to be taken.
    void post(const Fields& fields, unsigned parts) noexcept;
    // Message thread: the parts waiting (0 when none) with the newest values in fields; they no longer wait.
    unsigned take(Fields& fields) noexcept;
    // Any thread: the parts waiting (0 when none) with the newest values in fields; they keep waiting.
    unsigned peek(Fields& fields) const noexcept;
    // Message thread: records the live values, unless a post waits (the next take brings it in first).
    void publish(const Fields& live) noexcept;
    // Any thread: the newest values, whether they still wait or were published.
    Fields newest() const noexcept;

private:
    std::atomic<std::uint64_t> word;
};
} // namespace vx
