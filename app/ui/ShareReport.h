#pragma once
// ShareReport: what the user is told once a share sheet has saved, or failed to save, the files offered.

#include "app/foundation/AppFacts.h"
#include "platform/ui/ShareSheet.h"

#include <optional>

namespace orv {

/// "EXPORTED" naming the folder and the files saved (each file whole when they went to several folders), or
/// "EXPORT FAILED" with the reason; none when the user cancelled or nothing was saved.
std::optional<MessageAlert> shareReport(const ui::ShareResult&);

/// "EXPORT FAILED" with why, as the user reads it; a general reason when none is known.
MessageAlert exportFailedAlert(const std::string& why);

/// Why an export's file is missing, as the user reads it: what could not be written and why (with what to do about a
/// full disk).
std::string notWrittenReason(const std::string& what, const pf::Error&);

/// Shows the report of the outcome, when there is one. Main thread only.
void tellShareOutcome(const ui::ShareResult&);

}
