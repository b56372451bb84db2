#include "PluginProcessor.h"

namespace
{
// Room for the MIDI output of a dense block, reserved at preparation so the audio thread never grows it.
constexpr int midiOutReserveBytes = 64 * 1024;

// What the host's play-head says at the start of a block.
vx::Transport readTransport(const juce::AudioPlayHead* head)
{
    vx::Transport t;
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
} // namespace

void VexmorAudioProcessor::prepareToPlay(double newSampleRate, int)
{
    auto& machine = instrument.machine();
    machine.prepare(newSampleRate, soundParams[vx::sp::volume]->load());
    if (machine.latency() != getLatencySamples())
        setLatencySamples(machine.latency());
    midiOut.ensureSize(midiOutReserveBytes);
}

// The host's buffers and play-head in, the machine's block, the plug-in's own MIDI out.
void VexmorAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    if (!buffer.hasBeenCleared())
        buffer.clear();

    auto& machine = instrument.machine();
    const vx::BlockSetup setup = blockSetup(buffer.getNumSamples());
    machine.beginBlock(setup);
    for (const auto meta : midi)
        machine.receiveMidi(meta.data, meta.numBytes, meta.samplePosition);
    machine.renderBlock(buses(buffer, setup));

    // Incoming MIDI is never passed through; the reserved output buffer stays ours.
    midiOut.clear();
    for (const auto& m : machine.midiOut())
    {
        const std::uint8_t bytes[] = { m.status, m.data1, m.data2 };
        midiOut.addEvent(bytes, 3, m.offset);
    }
    midi.clear();
    midi.addEvents(midiOut, 0, -1, 0);
}

vx::BlockSetup VexmorAudioProcessor::blockSetup(int numSamples) const noexcept
{
    vx::BlockSetup setup;
    setup.numSamples = numSamples;
    setup.transport = readTransport(getPlayHead());
    for (std::size_t k = 0; k < soundParams.size(); ++k)
        setup.knobs[k] = soundParams[k]->load();
    for (std::size_t s = 0; s < vx::numSounds; ++s)
    {
        setup.ownOutput[s] = outParams[s]->load() > 0.5f;
        setup.muted[s] = muteParams[s]->load() > 0.5f;
    }
    return setup;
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

// Only the buses the block writes to: the main bus and the own buses of sounds routed there.
vx::Buses VexmorAudioProcessor::buses(juce::AudioBuffer<float>& buffer, const vx::BlockSetup& setup) const noexcept
{
    vx::Buses result;
    result[0] = busChannels(buffer, 0);
    for (int s = 0; s < vx::numSounds; ++s)
        if (setup.ownOutput[static_cast<std::size_t>(s)])
            result[static_cast<std::size_t>(s + 1)] = busChannels(buffer, s + 1);
    return result;
}
