#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vx
{
enum class MetalTableId
{
    Hat,
    Crash,
    Ride
};

// 6.2 s of sound at the tables' own rate, independent of the host rate.
inline constexpr int metalTableLength = 198400;
inline constexpr float metalTableRate = 32000.0f;
// Codes run from -metalCodeMax to +metalCodeMax: six bits of a companded sample memory.
inline constexpr int metalCodeMax = 31;

// What differs between the three tables; the generator is shared.
struct MetalRecipe
{
    std::array<double, 6> squareHz;
    float squareMix;
    float noiseAmplitude;
    std::uint32_t noiseSeed;
    // Filter g of the high-pass, high-pass and band-pass stages at 32 kHz.
    std::array<float, 3> stageG;
};

// Damping 1/Q of the three stages (Q 0.7, 0.8 and 1), the same for every table.
inline constexpr std::array<float, 3> metalStageK { 1.4285715f, 1.25f, 1.0f };

const MetalRecipe& metalRecipe(MetalTableId id) noexcept;

// Synthesizes one table of metalTableLength codes; identical on every run.
std::vector<std::int8_t> buildMetalTable(MetalTableId id);

// The three tables as every kit of a process plays them: they depend on nothing but their recipes, so one set is
// built, never changed, and shared.
class MetalTables
{
public:
    MetalTables();
    MetalTables(const MetalTables&) = delete;
    MetalTables& operator=(const MetalTables&) = delete;

    std::span<const std::int8_t> operator[](MetalTableId id) const noexcept
    {
        return tables[static_cast<std::size_t>(id)];
    }

private:
    std::array<std::vector<std::int8_t>, 3> tables;
};

// The process's set, built by the first caller from whatever thread (about 45 ms); later callers, on any thread,
// get the same set at once.
const MetalTables& sharedMetalTables();
} // namespace vx
