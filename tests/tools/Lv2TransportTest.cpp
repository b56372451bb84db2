// The LV2 build on DAW sync, as hosts deliver their transport to it. The headless host's LV2 hosting sends the
// running beat (time:beat) with every block; Ardour sends the bar and the beat within it, and only when the
// transport changes. The second kind of host is this file's own: a few lines of LV2 hosting that load the bundle's
// binary, restore a DAW-synced state and send one position, in the first block. Each must play what the VST3 build
// plays in the headless host from the same position.
#include "HostRunner.h"

#include <gtest/gtest.h>
#include <lv2/atom/forge.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double bpm = 120.0;
constexpr int barSamples = 96000; // a 4/4 bar at 120 BPM
constexpr int outputChannels = 22;
// The ports after the audio outputs, in the order the plug-in's description lists them.
constexpr std::uint32_t eventsIn = outputChannels, eventsOut = outputChannels + 1, latencyOut = outputChannels + 2,
                        freeWheelingIn = outputChannels + 3, enabledIn = outputChannels + 4;

std::string lv2Bundle()
{
    return fs::path(VEXMOR_LV2_BINARY_PATH).parent_path().string();
}

// The fields of time:Position a host may send; the speed (rolling), the tempo and the frame are always sent.
struct Position
{
    std::optional<std::int64_t> bar;
    std::optional<float> barBeat;
    std::optional<double> beat;
    std::optional<float> beatsPerBar;
    std::optional<std::int32_t> beatUnit;
};

class UridMap
{
public:
    LV2_URID map(const char* uri)
    {
        const auto found = std::find(uris.begin(), uris.end(), uri);
        if (found != uris.end())
            return static_cast<LV2_URID>(found - uris.begin() + 1);
        uris.emplace_back(uri);
        return static_cast<LV2_URID>(uris.size());
    }

    LV2_URID_Map feature { this, [](LV2_URID_Map_Handle self, const char* uri)
                           { return static_cast<UridMap*>(self)->map(uri); } };

private:
    std::vector<std::string> uris;
};

// One instance of the bundle's plug-in, run block by block with the events a test gives it.
class Lv2Instance
{
public:
    Lv2Instance()
    {
        library = dlopen(VEXMOR_LV2_BINARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return;
        const auto entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(library, "lv2_descriptor"));
        descriptor = entry != nullptr ? entry(0) : nullptr;
        if (descriptor == nullptr)
            return;
        const LV2_Feature* features[] = { &mapFeature, &optionsFeature, &boundedFeature, nullptr };
        handle = descriptor->instantiate(descriptor, rate, (lv2Bundle() + "/").c_str(), features);
        if (handle == nullptr)
            return;
        for (std::uint32_t c = 0; c < outputChannels; ++c)
            descriptor->connect_port(handle, c, outputs[c].data());
        descriptor->connect_port(handle, eventsIn, events.data());
        descriptor->connect_port(handle, eventsOut, eventsBack.data());
        descriptor->connect_port(handle, latencyOut, &latency);
        descriptor->connect_port(handle, freeWheelingIn, &freeWheeling);
        descriptor->connect_port(handle, enabledIn, &enabled);
        descriptor->activate(handle);
        lv2_atom_forge_init(&forge, &urids.feature);
    }

    // The library stays loaded, as hosts keep a plug-in's binary: unloading the framework inside it is no part of
    // what is checked here.
    ~Lv2Instance()
    {
        if (handle != nullptr)
        {
            descriptor->deactivate(handle);
            descriptor->cleanup(handle);
        }
    }

    bool ready() const { return handle != nullptr; }

    // Restores the plug-in's own state string (its string property in an LV2 state).
    bool restore(const std::string& stateString)
    {
        const auto* state = static_cast<const LV2_State_Interface*>(descriptor->extension_data(LV2_STATE__interface));
        restoring = &stateString;
        const auto status = state->restore(
            handle,
            [](LV2_State_Handle self, std::uint32_t key, std::size_t* size, std::uint32_t* type, std::uint32_t* flags)
            {
                auto& instance = *static_cast<Lv2Instance*>(self);
                if (key != instance.urids.map((std::string(instance.descriptor->URI) + ":StateString").c_str()))
                    return static_cast<const void*>(nullptr);
                *size = instance.restoring->size() + 1;
                *type = instance.urids.map(LV2_ATOM__String);
                *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
                return static_cast<const void*>(instance.restoring->c_str());
            },
            this, 0, nullptr);
        return status == LV2_STATE_SUCCESS;
    }

    // Plays samples, the position only in the first block, and gives the main output's left channel.
    std::vector<float> play(const Position& position, int samples)
    {
        std::vector<float> left;
        for (int done = 0; done < samples; done += blockSize)
        {
            const auto n = static_cast<std::uint32_t>(std::min(blockSize, samples - done));
            writeEvents(done == 0 ? &position : nullptr);
            // The output port's atom says how much room the plug-in has to write its events.
            auto* back = reinterpret_cast<LV2_Atom*>(eventsBack.data());
            back->type = 0;
            back->size = sizeof(eventsBack) - sizeof(LV2_Atom);
            descriptor->run(handle, n);
            left.insert(left.end(), outputs[0].begin(), outputs[0].begin() + n);
        }
        return left;
    }

private:
    void writeEvents(const Position* position)
    {
        lv2_atom_forge_set_buffer(&forge, reinterpret_cast<std::uint8_t*>(events.data()), sizeof(events));
        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head(&forge, &sequence, 0);
        if (position != nullptr)
        {
            lv2_atom_forge_frame_time(&forge, 0);
            LV2_Atom_Forge_Frame object;
            lv2_atom_forge_object(&forge, &object, 0, urids.map(LV2_TIME__Position));
            put(LV2_TIME__frame, std::optional<std::int64_t>(0), lv2_atom_forge_long);
            put(LV2_TIME__speed, std::optional<float>(1.0f), lv2_atom_forge_float);
            put(LV2_TIME__beatsPerMinute, std::optional<float>(static_cast<float>(bpm)), lv2_atom_forge_float);
            put(LV2_TIME__bar, position->bar, lv2_atom_forge_long);
            put(LV2_TIME__barBeat, position->barBeat, lv2_atom_forge_float);
            put(LV2_TIME__beat, position->beat, lv2_atom_forge_double);
            put(LV2_TIME__beatsPerBar, position->beatsPerBar, lv2_atom_forge_float);
            put(LV2_TIME__beatUnit, position->beatUnit, lv2_atom_forge_int);
            lv2_atom_forge_pop(&forge, &object);
        }
        lv2_atom_forge_pop(&forge, &sequence);
    }

    // One property of the position object, when the host sends it.
    template <typename T, typename Write> void put(const char* key, const std::optional<T>& value, Write write)
    {
        if (!value)
            return;
        lv2_atom_forge_key(&forge, urids.map(key));
        write(&forge, *value);
    }

    UridMap urids;
    std::int32_t maxBlock = blockSize;
    LV2_Options_Option options[2] = { { LV2_OPTIONS_INSTANCE, 0, urids.map(LV2_BUF_SIZE__maxBlockLength),
                                        sizeof(maxBlock), urids.map(LV2_ATOM__Int), &maxBlock },
                                      { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
    LV2_Feature mapFeature { LV2_URID__map, &urids.feature };
    LV2_Feature optionsFeature { LV2_OPTIONS__options, options };
    LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };

    void* library = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
    LV2_Atom_Forge forge {};
    std::array<std::array<float, blockSize>, outputChannels> outputs {};
    std::array<std::uint64_t, 512> events {}; // 64-bit words keep the atoms aligned
    std::array<std::uint64_t, 8192> eventsBack {};
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;
    const std::string* restoring = nullptr;
};

// The plug-in's own state string on DAW sync, taken from the LV2 state the headless host saves.
std::string dawSyncedStateString(const TempDir& dir)
{
    const auto state = dir.path / "state.ttl";
    const auto r = runHost("render " + quoted(fs::path(lv2Bundle())) + " --sync daw --samples 512 --out " +
                           quoted(dir.path / "unused.wav") + " --save-state " + quoted(state));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::smatch found;
    const std::string text = slurp(state);
    return std::regex_search(text, found, std::regex(":StateString> \"([^\"]*)\"")) ? found[1].str() : std::string();
}

// The main output's left channel of a DAW-synced render through the headless host.
std::vector<float> hostRender(const std::string& bundle, const std::string& transport, const TempDir& dir)
{
    const auto wav = dir.path / "host.wav";
    const auto r = runHost("render " + quoted(fs::path(bundle)) + " --sync daw --bpm 120 --play-from 0 --samples " +
                           std::to_string(barSamples) + " --main-only --out " + quoted(wav) + transport);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const Wav w = readWav(wav);
    std::vector<float> left;
    for (std::size_t i = 0; i < w.frames(); ++i)
        left.push_back(w.samples[i * static_cast<std::size_t>(w.channels)]);
    return left;
}

void expectSameMusic(const std::vector<float>& played, const std::vector<float>& reference)
{
    ASSERT_EQ(played.size(), reference.size());
    float peak = 0.0f, worst = 0.0f;
    for (std::size_t i = 0; i < played.size(); ++i)
    {
        peak = std::max(peak, std::abs(reference[i]));
        worst = std::max(worst, std::abs(played[i] - reference[i]));
    }
    EXPECT_GT(peak, 0.1f) << "the reference is silent";
    EXPECT_LT(worst, 1e-6f);
}
} // namespace

TEST(Lv2Transport, ThroughTheHostTheLv2PlaysAsTheVst3)
{
    TempDir dir;
    expectSameMusic(hostRender(lv2Bundle(), " --start-quarters 6", dir),
                    hostRender(bundlePath(), " --start-quarters 6", dir));
}

TEST(Lv2Transport, APositionSentOnceAsBarAndBeatIsFollowed)
{
    struct Case
    {
        const char* what;
        Position position;
        double quarters;
    };
    const Case cases[] = {
        { "the start, as Ardour sends it", { 0, 0.0f, {}, 4.0f, 4 }, 0.0 },
        { "bar 2, beat 3", { 1, 2.0f, {}, 4.0f, 4 }, 6.0 },
        { "6/8: bar 2, eighth 2", { 1, 1.0f, {}, 6.0f, 8 }, 3.5 },
        { "the running beat holds over bar and beat", { 0, 0.0f, 6.0, 4.0f, 4 }, 6.0 },
        { "without bar and beat unit: the first bar, in quarters", { {}, 2.0f, {}, 4.0f, {} }, 2.0 },
    };
    TempDir dir;
    const std::string state = dawSyncedStateString(dir);
    ASSERT_FALSE(state.empty());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Lv2Instance plugin;
        ASSERT_TRUE(plugin.ready());
        ASSERT_TRUE(plugin.restore(state));
        expectSameMusic(plugin.play(c.position, barSamples),
                        hostRender(bundlePath(), " --start-quarters " + std::to_string(c.quarters), dir));
    }
}
