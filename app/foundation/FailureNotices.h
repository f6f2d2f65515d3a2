#pragma once
// What the program could not keep, told to its user once for each kind of failure in a run.

#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace orv {

enum class FailureKind {
    /// A save of the gallery or the set-ups' store: the changes stay pending in memory for the next save.
    changesNotSaved,
    /// Settings the settings folder could not take: kept in memory and written once it can.
    settingsNotSaved,
    /// A file of the user's work (a picture, a scene, a report) that could not be written, copied or moved.
    fileNotWritten,
};

/// The notice the user is shown for a failure of that kind: its title ("CHANGES NOT SAVED", "SETTINGS NOT SAVED",
/// "FILE NOT SAVED") and message, which ends with `why` when that is not empty.
struct FailureNotice {
    std::string title;
    std::string message;
};
FailureNotice failureNotice(FailureKind, std::string_view why);

/// Writes a console warning with `why` every time; the first failure of each kind since the run began (or since
/// forgetToldFailures()) is also shown to the user as a message alert, on the main thread. Any thread.
void tellFailure(FailureKind, std::string_view why);
/// tellFailure() with the error's message when the result is an error.
template <class T> void tellIfFailed(FailureKind kind, const pf::Result<T>& result)
{
    if (result.isError())
        tellFailure(kind, result.error().message);
}
/// For a file of the user's work: tellIfFailed(FailureKind::fileNotWritten, written).
template <class T> void tellIfNotWritten(const pf::Result<T>& written)
{
    tellIfFailed(FailureKind::fileNotWritten, written);
}
/// A new run (a launch) tells each kind again.
void forgetToldFailures();

}
