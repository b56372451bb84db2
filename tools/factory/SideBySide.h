#pragma once

#include <cstddef>
#include <functional>

namespace factory
{
// Runs work(i) for every i below count, shared out among the machine's cores. The calls must not depend on each
// other: which core runs which and in what order changes from run to run.
void sideBySide(std::size_t count, const std::function<void(std::size_t)>& work);
} // namespace factory
