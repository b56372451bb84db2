#include "ControllerMap.h"

#include <algorithm>

namespace vx
{
namespace
{
constexpr int maxControllerValue = 127;
}

const std::array<CcRecord, numCcRecords> ccMap { {
    { 20, "bd_tune" },  { 21, "bd_level" },     { 22, "bd_attack" }, { 23, "bd_decay" }, { 24, "sd_tune" },
    { 25, "sd_level" }, { 26, "sd_decay" },     { 27, "sd_snappy" }, { 28, "lt_tune" },  { 29, "lt_level" },
    { 30, "lt_decay" }, { 31, "mt_tune" },      { 46, "mt_level" },  { 47, "mt_decay" }, { 48, "ht_tune" },
    { 49, "ht_level" }, { 50, "ht_decay" },     { 51, "rs_level" },  { 52, "cp_level" }, { 53, "rs_tune" },
    { 54, "cp_tune" },  { 55, "hh_tune" },      { 56, "hh_level" },  { 57, "ch_decay" }, { 58, "oh_decay" },
    { 59, "cc_level" }, { 60, "rc_level" },     { 61, "cc_tune" },   { 62, "rc_tune" },  { 76, "cc_decay" },
    { 77, "rc_decay" }, { 71, "total_accent" }, { 7, "volume" },
} };

const char* ccParameter(int controller) noexcept
{
    const auto it = std::find_if(ccMap.begin(), ccMap.end(),
                                 [controller](const CcRecord& r) { return r.controller == controller; });
    return it == ccMap.end() ? nullptr : it->paramId;
}

float ccNormalised(int value) noexcept
{
    return static_cast<float>(std::clamp(value, 0, maxControllerValue)) / static_cast<float>(maxControllerValue);
}
} // namespace vx
