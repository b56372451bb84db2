// Regression guards: the exact output of every voice over a whole hit, and of a rendered and limited kit groove,
// at 48 kHz with denormals flushed as on the audio thread. The values were taken from code that the voices' own
// tests check against their formulas; any change of the arithmetic shows here. A speed-up that must not change the
// sound keeps them; a deliberate change of the sound updates them in the same commit.
//
// They hold for this platform's maths library: the trigger-time exp, pow and tan come from it.

#include "Denormals.h"
#include "Hits.h"
#include "Kit.h"
#include "Limiter.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// A hit is over once its output has not changed for this long.
constexpr std::size_t steadySamples = 48000;
constexpr std::size_t longestHit = 40 * 48000;

constexpr std::size_t startLength = 4;

struct Fingerprint
{
    std::size_t length = 0; // up to and including the last sample that is not zero
    std::uint64_t hash = 0;
    std::array<float, startLength> start {};

    bool operator==(const Fingerprint&) const = default;
};

// FNV-1a over the bit patterns; both zeros count as one, since their sign never reaches an output.
Fingerprint fingerprint(const std::vector<float>& samples)
{
    Fingerprint f;
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const float x = samples[i];
        const std::uint32_t bits = x == 0.0f ? 0u : std::bit_cast<std::uint32_t>(x);
        for (int byte = 0; byte < 4; ++byte)
            h = (h ^ ((bits >> (8 * byte)) & 0xFFu)) * 1099511628211ull;
        if (x != 0.0f)
            f.length = i + 1;
    }
    f.hash = h;
    for (std::size_t i = 0; i < startLength && i < samples.size(); ++i)
        f.start[i] = samples[i];
    return f;
}

// A float literal that reads back as the same float.
std::string literal(float x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(x));
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s + "f";
}

// Printed as a line to paste into the tables below.
std::string describe(const Fingerprint& f)
{
    char head[64];
    std::snprintf(head, sizeof head, "{ %zu, 0x%016llxull, { ", f.length, static_cast<unsigned long long>(f.hash));
    std::string text = head;
    for (std::size_t i = 0; i < startLength; ++i)
        text += literal(f.start[i]) + (i + 1 < startLength ? ", " : " } }");
    return text;
}

// Ticks until the output has held one value for steadySamples: a filter ringing out with denormals flushed ends
// at zero or settles on a tiny value for good. The steady stretch after its first sample is not kept.
std::vector<float> wholeHit(const std::function<float()>& tick)
{
    std::vector<float> out { tick() };
    std::size_t steady = 0;
    while (steady < steadySamples && out.size() < longestHit)
    {
        const float y = tick();
        steady = y == out.back() ? steady + 1 : 0;
        out.push_back(y);
    }
    out.resize(out.size() - steady);
    return out;
}

struct VoiceCase
{
    const char* name;
    int inst;
    float vel;
    std::function<void(vx::Knobs&)> knobs;
    Fingerprint expected;
};

// The knobs the fingerprints were taken with: the parameters' defaults but for the bass drum's decay and the two
// cymbals' levels.
vx::Knobs fingerprintKnobs()
{
    vx::Knobs knobs;
    knobs.bdDecay = 0.5f;
    knobs.level[vx::CC] = 0.7f;
    knobs.level[vx::RC] = 0.7f;
    return knobs;
}

// One hit of one voice, freshly made and prepared, with the fingerprints' knobs apart from the case's own.
std::vector<float> renderHit(const VoiceCase& c)
{
    vx::Noise noise;
    noise.setSteps(vx::Noise::stepsFor(rate));
    vx::Knobs knobs = fingerprintKnobs();
    if (c.knobs)
        c.knobs(knobs);

    const auto play = [&](auto& voice)
    {
        voice.trigger(c.vel, knobs);
        return wholeHit([&] { return voice.tick(); });
    };
    switch (c.inst)
    {
    case vx::BD:
    {
        vx::BassDrum v;
        v.prepare(rate, &noise);
        return play(v);
    }
    case vx::SD:
    {
        vx::SnareDrum v;
        v.prepare(rate, &noise);
        return play(v);
    }
    case vx::LT:
    case vx::MT:
    case vx::HT:
    {
        vx::Tom v { static_cast<vx::Instrument>(c.inst) };
        v.prepare(rate, &noise);
        return play(v);
    }
    case vx::RS:
    {
        vx::RimShot v;
        v.prepare(rate);
        return play(v);
    }
    case vx::CP:
    {
        vx::HandClap v;
        v.prepare(rate, &noise);
        return play(v);
    }
    default:
    {
        vx::SampleVoice v;
        using vx::MetalTableId;
        const auto id = c.inst == vx::CC   ? MetalTableId::Crash
                        : c.inst == vx::RC ? MetalTableId::Ride
                                           : MetalTableId::Hat;
        v.prepare(rate, vx::sharedMetalTables()[id]);
        v.trigger(c.inst, c.vel, knobs);
        return wholeHit([&] { return v.tick(); });
    }
    }
}

const std::vector<VoiceCase>& voiceCases()
{
    static const std::vector<VoiceCase> cases {
        { "bass drum",
          vx::BD,
          0.72f,
          {},
          { 77509, 0x71d1fd26e6c7d1c2ull, { 0.304333717f, 0.602008998f, 0.569755495f, 0.241763622f } } },
        { "bass drum loud, long, high",
          vx::BD,
          1.4f,
          [](vx::Knobs& k)
          {
              k.tune[vx::BD] = 12.0f;
              k.bdAttack = 1.0f;
              k.bdDecay = 1.0f;
          },
          { 515957, 0xdc6218630294577eull, { 1.13705099f, 2.24893808f, 2.14409184f, 0.947951972f } } },
        { "bass drum short, low",
          vx::BD,
          0.396f,
          [](vx::Knobs& k)
          {
              k.tune[vx::BD] = -24.0f;
              k.bdAttack = 0.0f;
              k.bdDecay = 0.0f;
          },
          { 42779, 0xb3bd64f559429b09ull, { 0.0190923493f, 0.0377873331f, 0.0373709239f, 0.019823961f } } },
        { "snare drum",
          vx::SD,
          0.72f,
          {},
          { 96620, 0xefd6501be6664b76ull, { -0.0722319484f, -0.0876461118f, 0.276480198f, 0.468636811f } } },
        { "snare drum snappy, long, high",
          vx::SD,
          1.4f,
          [](vx::Knobs& k)
          {
              k.tune[vx::SD] = 24.0f;
              k.sdDecay = 1.0f;
              k.sdSnappy = 1.0f;
          },
          { 523448, 0xbab43ffc49e029a1ull, { -0.329149812f, -0.197300315f, 0.954954088f, 0.984597921f } } },
        { "snare drum dry, short",
          vx::SD,
          0.55f,
          [](vx::Knobs& k)
          {
              k.sdDecay = 0.0f;
              k.sdSnappy = 0.0f;
          },
          { 11351, 0x6cf69ab18f698cceull, { 0.0236621238f, 0.0486195609f, 0.106463678f, 0.162393153f } } },
        { "low tom",
          vx::LT,
          0.72f,
          {},
          { 56407, 0xc31106b362566cfaull, { 0.0193714518f, 0.0482359529f, 0.0947302058f, 0.121600717f } } },
        { "mid tom",
          vx::MT,
          1.0f,
          {},
          { 56407, 0xafda7ab0f79fa981ull, { 0.0869305506f, 0.190269247f, 0.319809288f, 0.401212245f } } },
        { "hi tom loud, long, low",
          vx::HT,
          1.4f,
          [](vx::Knobs& k)
          {
              k.tune[vx::HT] = -12.0f;
              k.tomDecay[2] = 1.0f;
          },
          { 162446, 0x68856b3866908692ull, { 0.150639504f, 0.30872938f, 0.474729061f, 0.581407189f } } },
        { "rim shot",
          vx::RS,
          0.72f,
          {},
          { 23397, 0x3b250acf60496693ull, { 0.354251593f, 0.683261693f, 0.723594487f, 0.684315085f } } },
        { "rim shot loud, high",
          vx::RS,
          1.4f,
          [](vx::Knobs& k) { k.tune[vx::RS] = 24.0f; },
          { 6099, 0x5482683fde5ebfc3ull, { 0.987646282f, 0.999566615f, 0.806896567f, -0.990034282f } } },
        { "hand clap",
          vx::CP,
          0.72f,
          {},
          { 61124, 0x05c13462985425fdull, { -0.155357435f, -0.14126417f, 0.182558388f, 0.172363564f } } },
        { "hand clap low",
          vx::CP,
          1.0f,
          [](vx::Knobs& k) { k.tune[vx::CP] = -24.0f; },
          { 61124, 0xe63b9b2e89766374ull, { -0.0559003316f, -0.0546230488f, 0.0574746504f, 0.0563146099f } } },
        { "closed hi-hat",
          vx::CH,
          0.72f,
          {},
          { 7138, 0xc9f2528e12df7019ull, { 0.0397187099f, 0.107700571f, -0.0242973566f, -0.130939126f } } },
        { "open hi-hat long, low",
          vx::OH,
          1.0f,
          [](vx::Knobs& k)
          {
              k.tune[vx::OH] = -5.0f;
              k.ohDecay = 1.0f;
          },
          { 397319, 0xce69a72ffbc46c17ull, { 0.0580682866f, 0.157550469f, 0.180809781f, -0.0532945842f } } },
        { "crash",
          vx::CC,
          0.72f,
          {},
          { 212316, 0xed5a3633c1025073ull, { 0.0f, 0.0f, -0.00156586641f, -0.00424843933f } } },
        { "ride high",
          vx::RC,
          1.4f,
          [](vx::Knobs& k) { k.tune[vx::RC] = 24.0f; },
          { 74474, 0x6333d40b10aa3a94ull, { 0.300430715f, 0.398375571f, 0.0246450156f, -0.021919243f } } },
    };
    return cases;
}

// Two bars at 120 BPM of every instrument in a busy pattern, with accents, a level and a volume move, a silence
// command, sounds on their own buses and one muted; the main bus and every own bus through their limiters.
struct GrooveOutput
{
    std::vector<float> mainLeft;
    std::vector<float> hatOwnLeft;
    std::vector<float> snareOwnRight;
};

GrooveOutput renderGroove()
{
    constexpr int stepSamples = 6000;
    constexpr int steps = 32;
    constexpr int tailBlocks = 600; // the hits ring out, so resting voices are rendered too
    constexpr int blocks = steps * stepSamples / blockSize + tailBlocks;
    constexpr int silenceBlock = 180;
    constexpr int levelMoveBlock = 100;

    vx::Kit kit;
    kit.prepare(rate, 0.8f);
    kit.knobs = fingerprintKnobs();
    kit.knobs.level.fill(1.0f); // loud enough to reach the limiter

    std::vector<std::vector<vx::Ev>> events(static_cast<std::size_t>(blocks));
    for (int step = 0; step < steps; ++step)
        for (int inst = 0; inst < vx::numInstruments; ++inst)
            if ((step * 7 + inst * 5) % 11 < 4 || (inst == vx::BD && step % 4 == 0))
            {
                const int at = step * stepSamples + inst * 37;
                const float level = step % 4 == 0 ? 1.0f : 0.72f;
                events[static_cast<std::size_t>(at / blockSize)].push_back(
                    vx::makeHit(at % blockSize, inst, level, step % 8 == 0, kit.knobs.totalAccent));
            }

    std::vector<float> left(blockSize);
    std::vector<float> right(blockSize);
    std::vector<std::vector<float>> own(2 * vx::numSounds, std::vector<float>(blockSize));
    std::array<vx::Limiter, 1 + vx::numSounds> limiters;
    for (auto& limiter : limiters)
        limiter.prepare(rate);

    constexpr int hatSound = 7;
    GrooveOutput out;
    for (int b = 0; b < blocks; ++b)
    {
        vx::Routing routing {};
        for (const int sound : { static_cast<int>(vx::SD), static_cast<int>(vx::CP), hatSound })
            routing[static_cast<std::size_t>(sound)].own = { own[static_cast<std::size_t>(2 * sound)].data(),
                                                             own[static_cast<std::size_t>(2 * sound + 1)].data() };
        routing[vx::RS].muted = b < levelMoveBlock;
        for (auto& channel : own)
            std::fill(channel.begin(), channel.end(), 0.0f);
        if (b == levelMoveBlock)
            kit.knobs.level[vx::BD] = 0.3f;
        if (b == silenceBlock)
            kit.requestSilence();
        auto& list = events[static_cast<std::size_t>(b)];
        vx::sortEvents(list.data(), static_cast<int>(list.size()));
        const float volume = vx::volumeTarget(b < levelMoveBlock ? 0.8f : 1.0f);
        kit.render(list.data(), static_cast<int>(list.size()), blockSize, routing, { left.data(), right.data() },
                   volume);

        limiters[0].process(left.data(), right.data(), blockSize);
        for (int s = 0; s < vx::numSounds; ++s)
            if (routing[static_cast<std::size_t>(s)].routedOwn())
                limiters[static_cast<std::size_t>(s + 1)].process(routing[static_cast<std::size_t>(s)].own.left,
                                                                  routing[static_cast<std::size_t>(s)].own.right,
                                                                  blockSize);
        out.mainLeft.insert(out.mainLeft.end(), left.begin(), left.end());
        out.hatOwnLeft.insert(out.hatOwnLeft.end(), own[2 * hatSound].begin(), own[2 * hatSound].end());
        out.snareOwnRight.insert(out.snareOwnRight.end(), own[2 * vx::SD + 1].begin(), own[2 * vx::SD + 1].end());
    }
    return out;
}
} // namespace

TEST(GoldenOutput, EveryVoiceOverAWholeHit)
{
    if (!vx::FlushDenormals::supported)
        GTEST_SKIP() << "the values are those of rendering with denormals flushed";
    const vx::FlushDenormals flush;
    for (const auto& c : voiceCases())
    {
        const auto actual = fingerprint(renderHit(c));
        EXPECT_EQ(actual, c.expected) << c.name << ": " << describe(actual);
    }
}

TEST(GoldenOutput, KitGrooveThroughTheLimiters)
{
    if (!vx::FlushDenormals::supported)
        GTEST_SKIP() << "the values are those of rendering with denormals flushed";
    const vx::FlushDenormals flush;
    const auto out = renderGroove();
    const Fingerprint expected[] = {
        { 499200, 0x2a7c674709d25ff0ull, { 0.0f, 0.0f, 0.0f, 0.0f } },
        { 187458, 0x58fac0ab27b8b246ull, { 0.0f, 0.0f, 0.0f, 0.0f } },
        { 282718, 0x13321615a1a56889ull, { 0.0f, 0.0f, 0.0f, 0.0f } },
    };
    const Fingerprint actual[] = { fingerprint(out.mainLeft), fingerprint(out.hatOwnLeft),
                                   fingerprint(out.snareOwnRight) };
    for (std::size_t i = 0; i < std::size(actual); ++i)
        EXPECT_EQ(actual[i], expected[i]) << i << ": " << describe(actual[i]);
}
