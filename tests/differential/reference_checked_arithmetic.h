// The engine's checked operations on the exact model, each fault raised at the operation that
// causes it, for the reference calculations.
#pragma once

#include "exact_formats.h"
#include "window_events.h"

namespace differential {

struct FaultRaised {
    Fault fault;
};

// The message the engine's exception of that fault carries.
const char* MessageOf(Fault fault);

// An intermediate that leaves the extended range would fault at its own operation.
Ext Checked(Ext value);
Ext Divide(const Ext& a, const Ext& b);
Ext SquareRoot(const Ext& a);
// The store into a double, overflowing beyond its range.
Ext Store(const Ext& value);

}  // namespace differential
