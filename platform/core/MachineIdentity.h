#pragma once
// The identity of this machine among the machines that share one synced folder, and the stamps of its changes.

#include <filesystem>
#include <optional>
#include <string>

namespace pf {

/// A random identifier made on first use and kept in the program home's Library folder ("MachineIdentifier"),
/// so that each machine of a crew writes under its own name. Read again when the home has moved. Beside it
/// ("MachineIdentifier.madeOn") is noted which machine made it (the system's machine id as the system derives it
/// for this program alone, or a digest of the host name where the system has none): a home copied to another
/// machine is told apart there and given an identifier of its own, so two machines never write under one name.
/// A machine noted by an earlier build (as a digest of the machine id) keeps its identifier and is noted anew.
/// Thread-safe.
std::string machineIdentifier();
/// Gives up `previous` for a new identifier (another machine was found writing under it); an identifier already
/// given up returns the one that replaced it. Thread-safe.
std::string renewMachineIdentifier(const std::string& previous);
/// What the user should hear once about this machine's identifier (it was made anew for a copied home, or given up
/// for another machine's); empty when nothing. Each notice is given once. Thread-safe.
std::optional<std::string> takeMachineIdentityNotice();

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
/// Sets the latest stamp made or taken in, which the next stamps follow, and returns the one it replaces: a pinned
/// clock (`ScopedEnvironment`) sets it aside for stamps that follow that clock alone, and gives it back after.
/// Thread-safe.
double exchangeLatestChangeStamp(double latest);

}
