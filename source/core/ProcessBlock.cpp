#include "ControllerMap.h"
#include "Hits.h"
#include "MidiInput.h"
#include "PluginProcessor.h"

namespace
{
// Room for the MIDI output of a dense block, reserved at preparation so the audio thread never grows it.
constexpr int midiOutReserveBytes = 64 * 1024;
} // namespace

// Hands the MIDI input step's results to the current block.
struct VexmorAudioProcessor::MidiSink
{
    VexmorAudioProcessor& p;

    void addEvent(const vx::Ev& ev) noexcept { p.addEvent(ev); }
    bool pushCtl(const vx::Ctl& ctl) noexcept { return p.pushCtl(ctl); }
    void killVoices() noexcept { p.kit.requestSilence(); }
    void clock(std::uint8_t status, int offset) noexcept { p.sequencer.midiRealtime(status, offset); }
};

void VexmorAudioProcessor::prepareToPlay(double newSampleRate, int)
{
    sampleRate = newSampleRate;
    kit.prepare(sampleRate, soundParams[vx::sp::volume]->load());
    for (auto& limiter : limiters)
        limiter.prepare(sampleRate);
    if (limiters[0].latency() != getLatencySamples())
        setLatencySamples(limiters[0].latency());
    noteOffs.prepare(sampleRate);
    midiOut.ensureSize(midiOutReserveBytes);
    sequencer.prepare(sampleRate);
}

void VexmorAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    if (!buffer.hasBeenCleared())
        buffer.clear();
    const int n = buffer.getNumSamples();

    readKnobs();
    const HostTransport host = readHostTransport();
    sequencer.updateTempoSync(host.hasPosition, host.bpm);
    numEvents = 0;
    midiOut.clear();

    MidiSink sink { *this };
    for (const auto meta : midi)
        vx::handleMidiInput(meta.data, meta.numBytes, meta.samplePosition, midiSettings, sink);

    noteOffs.beginBlock(n, midiSettings,
                        [this](int offset, std::uint8_t s, std::uint8_t a, std::uint8_t b)
                        { sendMidi(offset, s, a, b); });

    sequencer.process(n, sampleRate, host.playing, host.ppq, host.bpm, soundParams[vx::sp::tempo]->load(),
                      [this](int pos, int inst, float level, bool accent) { trigger(pos, inst, level, accent); });

    vx::sortEvents(events.data(), numEvents);

    const vx::Routing routing = routeSounds(buffer);
    const vx::BusChannels main = busChannels(buffer, 0);
    if (main.left != nullptr)
    {
        kit.render(events.data(), numEvents, n, routing, main, vx::volumeTarget(soundParams[vx::sp::volume]->load()));
        limiters[0].process(main.left, main.right, n);
        for (int s = 0; s < vx::numSounds; ++s)
            if (routing[static_cast<size_t>(s)].routedOwn())
                limiters[static_cast<size_t>(s + 1)].process(routing[static_cast<size_t>(s)].own.left,
                                                             routing[static_cast<size_t>(s)].own.right, n);
    }

    // Incoming MIDI is never passed through; the reserved output buffer stays ours.
    midi.clear();
    midi.addEvents(midiOut, 0, -1, 0);
}

VexmorAudioProcessor::HostTransport VexmorAudioProcessor::readHostTransport() const
{
    HostTransport t;
    const auto* head = getPlayHead();
    const auto position = head != nullptr ? head->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo> {};
    if (!position.hasValue())
        return t;
    t.hasPosition = true;
    t.bpm = position->getBpm().orFallback(t.bpm);
    if (const auto ppq = position->getPpqPosition())
    {
        t.ppq = *ppq;
        t.playing = position->getIsPlaying();
    }
    return t;
}

void VexmorAudioProcessor::trigger(int pos, int inst, float level, bool accent) noexcept
{
    const vx::Ev ev = vx::makeHit(pos, inst, level, accent, kit.knobs.totalAccent);
    addEvent(ev);
    noteOffs.noteOut(pos, inst, vx::midiVelocity(ev.vel), midiSettings,
                     [this](int offset, std::uint8_t s, std::uint8_t a, std::uint8_t b) { sendMidi(offset, s, a, b); });
}

bool VexmorAudioProcessor::pushCtl(const vx::Ctl& ctl) noexcept
{
    const auto scope = ctlQueue.write(1);
    if (scope.blockSize1 + scope.blockSize2 == 0)
        return false;
    ctlSlots[static_cast<size_t>(scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = ctl;
    return true;
}

void VexmorAudioProcessor::addEvent(const vx::Ev& ev) noexcept
{
    if (numEvents < vx::maxEventsPerBlock)
        events[static_cast<size_t>(numEvents++)] = ev;
}

void VexmorAudioProcessor::sendMidi(int offset, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    const std::uint8_t bytes[] = { status, data1, data2 };
    midiOut.addEvent(bytes, 3, offset);
}

void VexmorAudioProcessor::readKnobs() noexcept
{
    const auto value = [this](vx::sp::SoundParam k) { return soundParams[static_cast<size_t>(k)]->load(); };
    auto& k = kit.knobs;
    for (int i = 0; i < vx::numInstruments; ++i)
    {
        k.level[static_cast<size_t>(i)] = value(vx::sp::levelOf[i]);
        k.tune[static_cast<size_t>(i)] = value(vx::sp::tuneOf[i]);
    }
    k.bdAttack = value(vx::sp::bdAttack);
    k.bdDecay = value(vx::sp::bdDecay);
    k.sdDecay = value(vx::sp::sdDecay);
    k.sdSnappy = value(vx::sp::sdSnappy);
    k.tomDecay = { value(vx::sp::ltDecay), value(vx::sp::mtDecay), value(vx::sp::htDecay) };
    k.chDecay = value(vx::sp::chDecay);
    k.ohDecay = value(vx::sp::ohDecay);
    k.ccDecay = value(vx::sp::ccDecay);
    k.rcDecay = value(vx::sp::rcDecay);
    k.totalAccent = value(vx::sp::totalAccent);
}

vx::BusChannels VexmorAudioProcessor::busChannels(juce::AudioBuffer<float>& buffer, int bus) const noexcept
{
    const auto* b = getBus(false, bus);
    if (b == nullptr || !b->isEnabled())
        return {};
    const int channels = b->getNumberOfChannels();
    const int first = getChannelIndexInProcessBlockBuffer(false, bus, 0);
    if (channels < 1 || first + channels > buffer.getNumChannels())
        return {};
    return { buffer.getWritePointer(first), channels > 1 ? buffer.getWritePointer(first + 1) : nullptr };
}

vx::Routing VexmorAudioProcessor::routeSounds(juce::AudioBuffer<float>& buffer) const noexcept
{
    vx::Routing routing;
    for (int s = 0; s < vx::numSounds; ++s)
    {
        auto& route = routing[static_cast<size_t>(s)];
        route.muted = muteParams[static_cast<size_t>(s)]->load() > 0.5f;
        if (outParams[static_cast<size_t>(s)]->load() > 0.5f)
            route.own = busChannels(buffer, s + 1);
    }
    return routing;
}
