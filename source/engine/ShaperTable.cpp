/*
 * Tabulates the normalized tanh-shaped triangle at every phase point i/intervals, both ends
 * included.
 */
#include "ShaperTable.h"

#include <cmath>

namespace vx
{
ShaperTable::ShaperTable(double drive)
{
    const double scale = std::tanh(drive);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const double phase = static_cast<double>(i) / intervals;
        // Phases 0 and 1 give +1 and phase 0.5 gives -1.
        const double triangle = std::fabs(phase - 0.5) * 4.0 - 1.0;
        values[i] = static_cast<float>(std::tanh(drive * triangle) / scale);
    }
}
} // namespace vx
