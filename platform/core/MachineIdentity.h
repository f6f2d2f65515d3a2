#pragma once
// The identity of this machine among the machines that share one synced folder, and the stamps of its changes.

#include <filesystem>
#include <string>

namespace pf {

/// A random identifier made on first use and kept in the program home's Library folder ("MachineIdentifier"),
/// so that each machine of a crew writes under its own name. Read again when the home has moved. Thread-safe.
std::string machineIdentifier();

/// How far past this machine's clock (in seconds) another machine's change stamp may lie and still be taken: a day.
/// A change stamped later is held until this machine's clock comes within that of it.
inline constexpr double changeStampTolerance = 24 * 60 * 60;

enum class ChangeStampCheck {
    usable,
    notFinite, // Refused: no clock gives it.
    tooFarAhead, // Held: more than `changeStampTolerance` past this machine's clock.
};
/// What a stamp another machine wrote is worth against this machine's clock now. Thread-safe.
ChangeStampCheck checkChangeStamp(double stamp);

/// Seconds since 1970 of a change made now, never below or equal to an earlier stamp of this process nor to any
/// stamp `observeChangeStamp` was given, so a change made after seeing another's is always the newer one. Always
/// finite. Thread-safe.
double nextChangeStamp();
/// Takes in another machine's stamp; one that is not usable (not finite, or too far ahead) is passed over, so the
/// stamps made here never follow a wrong clock further than the tolerance.
void observeChangeStamp(double stamp);

}
