/*
 * Turns the result of a share sheet into one alert, or into none. tellShareOutcome asks
 * shareReport for the alert and shows it, and a failure passes through exportFailedAlert, which
 * fills in a reason when it gets an empty one. notWrittenReason turns an error into a sentence fit
 * for that alert.
 */
#include "app/ui/ShareReport.h"

#include <algorithm>
#include <string>

namespace orv {

MessageAlert exportFailedAlert(const std::string& why)
{
    return MessageAlert { "EXPORT FAILED", why.empty() ? std::string("The files could not be saved.") : why, "OK" };
}

std::string notWrittenReason(const std::string& what, const pf::Error& error)
{
    if (error.code == pf::ErrorCode::diskFull)
        return what + " could not be written: the disk is full. Free some space and export again.";
    return what + " could not be written: " + error.message + ".";
}

std::optional<MessageAlert> shareReport(const ui::ShareResult& result)
{
    switch (result.outcome) {
    case ui::ShareOutcome::cancelled:
        return std::nullopt;
    case ui::ShareOutcome::failed:
        // A failure may carry no error; the empty text then selects the general reason.
        return exportFailedAlert(result.error ? result.error->message : std::string());
    case ui::ShareOutcome::saved:
        break;
    }
    // An empty list has to leave here, because front() below needs at least one file.
    if (result.savedFiles.empty())
        return std::nullopt;
    // Where each file went: one folder is named once, files in several are named whole.
    auto folder = result.savedFiles.front().parent_path();
    // For example, /a/x.png and /a/y.png give "Saved 2 files in /a:" and the two bare names, while
    // /a/x.png and /b/y.png are listed by full path.
    bool oneFolder = std::all_of(result.savedFiles.begin(), result.savedFiles.end(),
        [&](const std::filesystem::path& file) { return file.parent_path() == folder; });
    std::string message;
    if (oneFolder) {
        message = (result.savedFiles.size() == 1 ? "Saved in "
                                                 : "Saved " + std::to_string(result.savedFiles.size()) + " files in ")
            + folder.string() + ":";
        for (const auto& file : result.savedFiles)
            message += "\n" + file.filename().string();
    } else {
        message = "Saved as:";
        for (const auto& file : result.savedFiles)
            message += "\n" + file.string();
    }
    return MessageAlert { "EXPORTED", message, "OK" };
}

void tellShareOutcome(const ui::ShareResult& result)
{
    if (auto report = shareReport(result))
        showMessageAlert(*report);
}

}
