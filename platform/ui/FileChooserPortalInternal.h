#pragma once
// The desktop's file chooser portal (org.freedesktop.portal.FileChooser on the session bus), asked directly over
// D-Bus.

#include "platform/core/Result.h"
#include "platform/ui/FileChooser.h"

#include <filesystem>
#include <string>

namespace ui {

/// What the portal answered.
struct PortalAnswer {
    /// False when no portal answers on the session bus (or there is no session bus); `why` says what failed.
    bool answered { false };
    std::string why;
    /// With an answer: the path chosen, or `cancelled`, or the failure.
    pf::Result<std::filesystem::path> chosen { pf::Error { pf::ErrorCode::unavailable, "no answer" } };
};

/// Asks the portal and waits for the user's answer; blocks, so it runs off the main thread. `startIn` is the
/// folder the dialog opens on; empty for the portal's own choice.
PortalAnswer askFileChooserPortal(const FileChooserRequest&, const std::filesystem::path& startIn);

}
