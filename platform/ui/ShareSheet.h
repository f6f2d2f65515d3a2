#pragma once
// ShareSheet: offers files to the user; on the desktop it saves copies into a folder the user picks.

#include "platform/ui/MessageSheet.h"

#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

enum class ShareOutcome { saved, cancelled, failed };

struct ShareResult {
    ShareOutcome outcome { ShareOutcome::cancelled };
    std::vector<std::filesystem::path> savedFiles;
    std::optional<pf::Error> error;
};

/// Present it like any screen (a small form sheet saying what is offered). Once it is on screen it asks the file
/// chooser for a folder; without a file dialog it uses the fallback folder (Documents/Shared in the program's home).
/// Each item is copied there under its own name, or "name 2.ext" and so on when that is taken; the sources are left
/// as they are. Then the sheet dismisses itself and, once it is gone, `completion` runs with the outcome: saved,
/// cancelled (the dialog was closed) or failed (a missing item, a folder that cannot be written; copies made before
/// the failure stay). The completion may be set after presenting. Main thread only.
class ShareSheet : public MessageSheet {
public:
    static std::shared_ptr<ShareSheet> create(std::vector<std::filesystem::path> items);

    const std::vector<std::filesystem::path>& items() const { return m_items; }
    std::function<void(const ShareResult&)> completion;

    /// Where items go when no file dialog can be shown.
    static std::filesystem::path fallbackFolder();
    /// Copies the items into the folder as the sheet does; public for callers that know the folder already.
    static ShareResult saveItems(const std::vector<std::filesystem::path>& items, const std::filesystem::path& folder);

protected:
    explicit ShareSheet(std::vector<std::filesystem::path> items);
    void viewDidAppear(bool animated) override;

private:
    void finish(ShareResult);

    std::vector<std::filesystem::path> m_items;
    bool m_started { false };
};

}
