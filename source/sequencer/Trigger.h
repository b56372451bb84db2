#pragma once

#include <concepts>
#include <memory>

namespace vx
{
// What the block renderer hands the sequencer: one hit at a sample offset of the current block.
template <typename F>
concept TriggerFunction = std::invocable<F&, int, int, float, bool>;

// A non-owning, non-allocating reference to a trigger function, so the sequencer's playback needs no template.
// It must not outlive the function it refers to.
class TriggerRef
{
public:
    template <TriggerFunction F>
    explicit TriggerRef(F& f) noexcept
        : object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call([](void* o, int offset, int instrument, float level, bool accent)
               { (*static_cast<F*>(o))(offset, instrument, level, accent); })
    {
    }

    void operator()(int offset, int instrument, float level, bool accent) const
    {
        call(object, offset, instrument, level, accent);
    }

private:
    void* object;
    void (*call)(void*, int, int, float, bool);
};
} // namespace vx
