#pragma once
// The host machine's time of day, for the interactive hosts.
namespace pc {
// Seconds since local midnight, with the fraction of the current second.
double localSecondsSinceMidnight();
}  // namespace pc
