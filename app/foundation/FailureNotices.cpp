/*
 * Words a failure notice and delivers it. Each tellFailure() call writes a console warning, while
 * one atomic flag per kind lets only the first failure of that kind reach the alert until the
 * flags are cleared.
 */
#include "app/foundation/FailureNotices.h"

#include "app/foundation/AppFacts.h"
#include "app/foundation/Dispatch.h"

#include "platform/core/Console.h"

#include <array>
#include <atomic>

namespace orv {

namespace {

// Must match the number of FailureKind cases, because the kind's value indexes the flags.
constexpr std::size_t kindCount = 3;

std::array<std::atomic<bool>, kindCount>& told()
{
    static std::array<std::atomic<bool>, kindCount> s_told {};
    return s_told;
}

}

FailureNotice failureNotice(FailureKind kind, std::string_view why)
{
    std::string reason = why.empty() ? std::string() : " (" + std::string(why) + ")";
    switch (kind) {
    case FailureKind::changesNotSaved:
        return { "CHANGES NOT SAVED",
            "Your last changes could not be saved" + reason
                + ". Orvane keeps them and saves them with the next change; the disk may be full: free some space." };
    case FailureKind::settingsNotSaved:
        return { "SETTINGS NOT SAVED",
            "A setting could not be written to the settings folder" + reason
                + ". Orvane keeps it and writes it as soon as the folder can take it." };
    case FailureKind::fileNotWritten:
        break;
    }
    return { "FILE NOT SAVED",
        "A file could not be written" + reason + ". The disk may be full: free some space and try again." };
}

void tellFailure(FailureKind kind, std::string_view why)
{
    auto notice = failureNotice(kind, why);
    pf::warning(notice.message);
    // exchange() sets the flag and reads its old value in one step, so two threads failing
    // together cannot both show the alert.
    if (told()[std::size_t(kind)].exchange(true))
        return;
    // The notice is captured by value because the closure runs after this call's locals are gone.
    mainThread([notice] { showMessageAlert(MessageAlert { notice.title, notice.message, "OK" }); });
}

void forgetToldFailures()
{
    for (auto& each : told())
        each = false;
}

}
