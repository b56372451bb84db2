#pragma once

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#define VX_HAS_FLUSH_TO_ZERO 1
#else
#define VX_HAS_FLUSH_TO_ZERO 0
#endif

namespace vx
{
// Flushes denormal results and inputs to zero while it lives, as the audio thread renders: decaying filters
// and envelopes then reach exactly zero instead of crawling through slow denormal arithmetic. Where the
// processor has no such mode it does nothing.
class FlushDenormals
{
public:
    static constexpr bool supported = VX_HAS_FLUSH_TO_ZERO != 0;

#if VX_HAS_FLUSH_TO_ZERO
    FlushDenormals() noexcept : saved(_mm_getcsr())
    {
        _mm_setcsr(saved | flushToZeroAndDenormalsAreZero);
    }
    ~FlushDenormals()
    {
        _mm_setcsr(saved);
    }
#else
    FlushDenormals() noexcept = default;
#endif
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
#if VX_HAS_FLUSH_TO_ZERO
    static constexpr unsigned int flushToZeroAndDenormalsAreZero = 0x8040u;
    unsigned int saved;
#endif
};
} // namespace vx
