#pragma once
// ShareReport: what the user is told once a share sheet has saved, or failed to save, the files offered.

#include "app/foundation/AppFacts.h"
#include "platform/ui/ShareSheet.h"

#include <optional>

namespace orv {

/// "EXPORTED" naming the folder and the files saved (each file whole when they went to several folders), or
/// "EXPORT FAILED" with the reason; none when the user cancelled or nothing was saved.
std::optional<MessageAlert> shareReport(const ui::ShareResult&);

/// Shows the report of the outcome, when there is one. Main thread only.
void tellShareOutcome(const ui::ShareResult&);

}
