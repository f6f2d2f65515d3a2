#pragma once
// GallerySettingsView: the screen of the gallery's preferences and of the maintenance of its media store.

#include "platform/core/Result.h"
#include "platform/decl/AnyView.h"

#include <memory>
#include <string>

namespace decl {
class Context;
}

namespace pf {
class DispatchQueue;
}

namespace orv {

/// Edits the published preferences of the environment's GallerySettings, which store every change at once; the
/// iCloud backup switch is the screen's own. Its buttons count and purge the local backups, recover shots from
/// their property lists, delete the archived shots and the duplicate files; flipping the switch copies the media
/// between the cloud and the local folder off the main thread, one copy after the other. Reports stay until their
/// "OK". The close button clears `showGallerySettings` when the gallery pushed the screen, else pops it.
/// Main thread only.
struct GallerySettingsView {
    decl::AnyView body(decl::Context&) const;

    /// The report texts, upper-cased as shown.
    static std::string recoveredReport(int count);
    static std::string movedReport(int count);
    static std::string deletedReport(int count);
    /// Said when the backup switch is turned on with no cloud to reach; the switch stays off.
    static std::string cloudUnavailableReport();
    /// Said when a cloud folder is given (its return key): kept, or why not.
    static std::string cloudFolderReport(const pf::Result<void>& chosen);
    /// Where the copies between the cloud and the local folder run: one serial queue, so two flips never copy the
    /// same files at once.
    static pf::DispatchQueue& moveQueue();
};

}
