#pragma once

// Counts heap allocations made on any thread while a scope is alive.
struct CountAllocations
{
    CountAllocations();
    ~CountAllocations();
    long count() const;
};
