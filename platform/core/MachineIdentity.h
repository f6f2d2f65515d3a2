#pragma once
// The identity of this machine among the machines that share one synced folder, and the stamps of its changes.

#include <filesystem>
#include <string>

namespace pf {

/// A random identifier made on first use and kept in the program home's Library folder ("MachineIdentifier"),
/// so that each machine of a crew writes under its own name. Read again when the home has moved. Thread-safe.
std::string machineIdentifier();

/// Seconds since 1970 of a change made now, never below or equal to an earlier stamp of this process nor to any
/// stamp `observeChangeStamp` was given, so a change made after seeing another's is always the newer one.
/// Thread-safe.
double nextChangeStamp();
void observeChangeStamp(double stamp);

}
