/*
 * Carries one share from the sheet's first appearance to its completion. That appearance asks for
 * a folder or takes the fallback, saveItems() copies the items and stops at the first failure, and
 * finish() logs the result, dismisses the sheet and reports. The pending callbacks hold the sheet
 * weakly; finish() then keeps it alive until the report has run.
 */
#include "platform/ui/ShareSheet.h"

#include "platform/ui/FileChooser.h"
#include "platform/ui/UniquePath.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"

#include <fmt/format.h>

namespace ui {

std::shared_ptr<ShareSheet> ShareSheet::create(std::vector<std::filesystem::path> items)
{
    return std::shared_ptr<ShareSheet>(new ShareSheet(std::move(items)));
}

namespace {
std::string offerText(const std::vector<std::filesystem::path>& items)
{
    std::string what = items.size() == 1 ? "\u201c" + items.front().filename().string() + "\u201d"
                                         : fmt::format("{} files", items.size());
    return "Choose a folder to save " + what + " in.";
}
}

// The base class is initialised before m_items, so offerText() reads the list before the move
// empties it.
ShareSheet::ShareSheet(std::vector<std::filesystem::path> items)
    : MessageSheet(offerText(items))
    , m_items(std::move(items))
{
}

std::filesystem::path ShareSheet::fallbackFolder()
{
    return pf::documentsFolder() / "Shared";
}

// An empty list still creates the folder and counts as saved, with no files. After a failure,
// savedFiles holds the copies made up to then.
ShareResult ShareSheet::saveItems(const std::vector<std::filesystem::path>& items, const std::filesystem::path& folder)
{
    ShareResult result;
    if (auto made = pf::createDirectories(folder); made.isError()) {
        result.outcome = ShareOutcome::failed;
        result.error = made.error();
        return result;
    }
    for (const auto& item : items) {
        // A path that ends in a slash has an empty filename, which leaves no name to copy under.
        if (item.filename().empty() || !pf::fileExists(item)) {
            result.outcome = ShareOutcome::failed;
            result.error = pf::Error { pf::ErrorCode::notFound, fmt::format("nothing to share at {}", item.string()) };
            return result;
        }
        // Chosen item by item, once the earlier copies are on disk, so two sources both called
        // a.txt get different names.
        auto destination = firstFreePath(folder, item.filename());
        if (auto copied = pf::copyItem(item, destination); copied.isError()) {
            result.outcome = ShareOutcome::failed;
            result.error = copied.error();
            return result;
        }
        result.savedFiles.push_back(destination);
    }
    result.outcome = ShareOutcome::saved;
    return result;
}

void ShareSheet::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // A view can appear more than once; the flag limits the sheet to one folder request.
    if (m_started)
        return;
    m_started = true;
    std::weak_ptr<ShareSheet> weakSelf = std::static_pointer_cast<ShareSheet>(shared_from_this());
    auto save = [weakSelf](const std::filesystem::path& folder) {
        if (auto self = weakSelf.lock())
            self->finish(saveItems(self->m_items, folder));
    };
    if (!FileChooser::isAvailable()) {
        // Queued so that copying and dismissal start after viewDidAppear() has returned.
        pf::DispatchQueue::main().async([save] { save(fallbackFolder()); });
        return;
    }
    FileChooser::choose(
        { FileChooserKind::folder, "Save to", {} }, [weakSelf, save](pf::Result<std::filesystem::path> chosen) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (!chosen.isError()) {
                save(chosen.value());
            } else if (chosen.error().code == pf::ErrorCode::cancelled) {
                self->finish({ ShareOutcome::cancelled, {}, {} });
            } else if (chosen.error().code == pf::ErrorCode::unavailable) {
                // The chooser can still report this after isAvailable() returned true, so the
                // fallback is needed here too.
                save(fallbackFolder());
            } else {
                self->finish({ ShareOutcome::failed, {}, chosen.error() });
            }
        });
}

void ShareSheet::finish(ShareResult result)
{
    if (result.outcome == ShareOutcome::saved && !result.savedFiles.empty())
        pf::console(fmt::format("Saved {} in {}", result.savedFiles.front().filename().string(),
            result.savedFiles.front().parent_path().string()));
    else if (result.error)
        pf::console("Could not share: " + result.error->message);
    auto self = std::static_pointer_cast<ShareSheet>(shared_from_this());
    // Moves the result away, so the logging above has to come first. The completion is looked up
    // only when this runs, which lets the owner set it late.
    auto report = [self, result = std::move(result)] {
        if (self->completion)
            self->completion(result);
    };
    if (presentingViewController() && !isBeingDismissed())
        dismiss(true, std::move(report));
    else
        report(); // Not presented, or already leaving: nothing to wait for.
}

}
