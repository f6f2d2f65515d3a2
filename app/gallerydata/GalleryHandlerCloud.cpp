// The gallery in a synced folder: the folder gone, read-only or emptied, what waited here sent once it is back, and
// the files of a shot that came back taken from this machine's trash.
#include "app/gallerydata/GalleryHandler.h"

#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/MediaTrash.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/ProgramFolders.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RunLoop.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"

#include <fmt/core.h>

#include <cerrno>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace orv {

namespace {

using FolderState = store::FolderCloudEnvironment::State;

std::shared_ptr<store::FolderCloudEnvironment> folderCloud()
{
    return std::dynamic_pointer_cast<store::FolderCloudEnvironment>(store::CloudEnvironment::current());
}

// The names of a folder's files, leaving out hidden files and what a delivery leaves beside a file on its way.
std::set<std::string> filesOf(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    auto listed = pf::listDirectory(folder);
    if (listed.isError())
        return names;
    for (auto& name : listed.value())
        if (!name.empty() && name.front() != '.' && !shell::isDeliveryName(name))
            names.insert(std::move(name));
    return names;
}

// What this machine saw in the cloud's Documents folder: the folder's path, then one name a line, "+" before a name
// there at the last look, "=" before one that was there once.
std::filesystem::path seenFile()
{
    return shell::programFolder(shell::ProgramFolder::library) / "Cloud folder seen.txt";
}

void runOn(const std::shared_ptr<pf::DispatchQueue>& queue, std::function<void()> work)
{
    if (queue)
        queue->async(std::move(work));
    else
        pf::DispatchQueue::global().async(std::move(work));
}

}

std::set<std::string> GalleryHandler::shotFileNames()
{
    std::set<std::string> names;
    for (const auto& shot : allImages())
        for (auto& name : shot->mediaFileNames())
            names.insert(std::move(name));
    return names;
}

std::vector<std::string> GalleryHandler::sendMissingMedia(bool everything)
{
    ORV_ASSERT_MAIN_THREAD();
    std::vector<std::string> sent;
    auto documents = shell::iCloudDocumentsURL();
    if (!documents || !shell::isCloudEnabled())
        return sent;
    auto local = shell::localFolderPath();
    auto trash = mediaTrashFolder();
    auto kept = filesOf(local);
    auto trashed = filesOf(trash);
    if (kept.empty() && trashed.empty())
        return sent;
    auto present = filesOf(*documents);
    // The names worth a look first, so that a gallery with nothing to send is not walked.
    std::set<std::string> candidates;
    for (const auto& name : trashed)
        if (!present.contains(name))
            candidates.insert(name);
    for (const auto& name : kept)
        if (!present.contains(name) && (everything || !m_everSeen.contains(name)))
            candidates.insert(name);
    if (candidates.empty())
        return sent;
    auto live = shotFileNames();
    struct Copy {
        std::string name;
        bool fromTrash;
    };
    std::vector<Copy> work;
    for (const auto& name : candidates) {
        if (!live.contains(name) || shell::isAwaitingDelivery(*documents / name))
            continue;
        work.push_back({ name, trashed.contains(name) });
        sent.push_back(name);
    }
    if (work.empty())
        return sent;
    pf::console(fmt::format(
        "Putting {} files of the gallery's shots into the cloud folder {}", work.size(), documents->string()));
    runOn(m_pictureQueue, [work = std::move(work), documents = *documents, local, trash] {
        std::vector<std::string> thumbnails;
        for (const auto& copy : work) {
            auto target = documents / copy.name;
            bool placed = copy.fromTrash ? restoreFromMediaTrash(copy.name, target) : false;
            if (!copy.fromTrash) {
                auto copied = copyPlainFile(local / copy.name, target);
                placed = !copied.isError();
                if (!placed && copied.error().code != pf::ErrorCode::alreadyExists)
                    pf::console("Not put into the cloud folder: " + copied.error().message);
            }
            if (placed && copy.name.ends_with("_thumb.png"))
                thumbnails.push_back(copy.name);
        }
        if (thumbnails.empty())
            return;
        pf::DispatchQueue::main().async([thumbnails = std::move(thumbnails)] {
            for (const auto& name : thumbnails)
                pf::NotificationCenter::defaultCenter().post(
                    thumbnailSavedNotification, std::make_shared<std::string>(name));
        });
    });
    return sent;
}

void GalleryHandler::keepLocalCopies(const std::filesystem::path& documents, const std::vector<std::string>& arrived)
{
    if (arrived.empty() || !shell::GlobalSettingsiCloud::saveBackupToLocal().get())
        return;
    auto local = shell::localFolderPath();
    auto names = shotFileNames();
    std::vector<std::string> copies;
    for (const auto& name : arrived) {
        if (!names.contains(name) || pf::fileExists(local / name) || !isPlainFile(documents / name))
            continue;
        // A second name for the same file costs no space, and outlives the engine's removal of the first.
        if (::link((documents / name).c_str(), (local / name).c_str()) != 0 && errno != EEXIST)
            copies.push_back(name);
    }
    if (copies.empty())
        return;
    runOn(m_pictureQueue, [copies = std::move(copies), documents, local] {
        for (const auto& name : copies)
            if (auto copied = copyPlainFile(documents / name, local / name);
                copied.isError() && copied.error().code != pf::ErrorCode::alreadyExists)
                pf::console("No local copy of " + name + ": " + copied.error().message);
    });
}

void GalleryHandler::makePrintCopiesOfArrivals(
    const std::filesystem::path& documents, const std::vector<std::string>& arrived)
{
    if (arrived.empty())
        return;
    // The stills another machine sends get this machine's print copies in the background, as its own do.
    std::set<std::string> names(arrived.begin(), arrived.end());
    std::vector<std::filesystem::path> stills;
    for (const auto& shot : allImages())
        if (!shot->recordMovies() && names.contains(shot->imageName()))
            stills.push_back(documents / shot->imageName());
    makePrintCopiesSoon(std::move(stills));
}

void GalleryHandler::loadSeenInCloud(const std::filesystem::path& documents)
{
    if (m_seenFolder == documents)
        return;
    m_seenFolder = documents;
    m_lastListing.clear();
    m_everSeen.clear();
    auto text = pf::readTextFile(seenFile());
    if (text.isError())
        return;
    std::istringstream lines(text.value());
    std::string line;
    // What was seen in another folder says nothing of this one.
    if (!std::getline(lines, line) || line != documents.string())
        return;
    while (std::getline(lines, line)) {
        if (line.size() < 2 || (line.front() != '+' && line.front() != '='))
            continue;
        auto name = line.substr(1);
        if (line.front() == '+')
            m_lastListing.insert(name);
        m_everSeen.insert(std::move(name));
    }
}

void GalleryHandler::storeSeenInCloud(const std::filesystem::path& documents)
{
    // Only the names of shots still in the gallery are worth remembering.
    auto names = shotFileNames();
    std::erase_if(m_everSeen, [&](const std::string& name) { return !names.contains(name); });
    std::string text = documents.string() + "\n";
    for (const auto& name : m_lastListing)
        text += "+" + name + "\n";
    for (const auto& name : m_everSeen)
        if (!m_lastListing.contains(name))
            text += "=" + name + "\n";
    if (auto written = pf::writeFileAtomically(seenFile(), text); written.isError())
        pf::console("What the cloud folder holds could not be noted: " + written.error().message);
}

void GalleryHandler::tellAboutCloudFolder(CloudFolderNotice notice)
{
    pf::console(notice.title + ": " + notice.message);
    m_cloudFolderNotices.push_back(std::move(notice));
    pf::NotificationCenter::defaultCenter().post(cloudFolderNoticeNotification);
}

std::vector<CloudFolderNotice> GalleryHandler::takeCloudFolderNotices()
{
    return std::exchange(m_cloudFolderNotices, {});
}

void GalleryHandler::checkCloudFolder()
{
    ORV_ASSERT_MAIN_THREAD();
    auto cloud = folderCloud();
    if (!cloud)
        return;
    auto state = cloud->state();
    bool wasUnusable = m_cloudFolderState && *m_cloudFolderState != int(FolderState::usable);
    bool changed = !m_cloudFolderState || *m_cloudFolderState != int(state);
    m_cloudFolderState = int(state);
    if (state != FolderState::usable) {
        m_massDeletionSince.reset();
        if (changed)
            tellAboutCloudFolder({ state == FolderState::missing ? "CLOUD FOLDER GONE" : "CLOUD FOLDER READ-ONLY",
                cloud->stateDescription()
                    + " New shots are kept on this machine, and go into the folder once it is back.",
                { "OK" }, {} });
        return;
    }
    if (wasUnusable) {
        pf::console("The cloud folder " + cloud->folder().string() + " is back.");
        // The records saved meanwhile wait in the store; they go into this machine's journal now.
        if (m_coreDataManager && m_coreDataManager->isMirrored())
            m_coreDataManager->containter()->flushMirroredChanges();
    }
    if (!shell::isCloudEnabled())
        return;
    checkiCloudFolders();
    auto documents = shell::iCloudDocumentsURL();
    if (!documents)
        return;
    loadSeenInCloud(*documents);
    auto present = filesOf(*documents);

    // Most of the shots' files gone at once (the folder emptied, or made again): nothing is followed, or sent,
    // until the user says.
    if (m_askedAboutMassDeletion)
        return;
    std::vector<std::string> vanished;
    for (const auto& name : m_lastListing)
        if (!present.contains(name))
            vanished.push_back(name);
    if (vanished.size() >= massDeletionFiles) {
        auto names = shotFileNames();
        auto trashed = filesOf(mediaTrashFolder());
        std::size_t gone = 0, seen = 0;
        for (const auto& name : vanished)
            gone += names.contains(name) && !trashed.contains(name);
        for (const auto& name : m_lastListing)
            seen += names.contains(name);
        if (gone >= massDeletionFiles && gone * 2 >= seen) {
            double now = pf::RunLoop::main().now();
            // A deletion made on another machine may reach the files before its records: it must last.
            if (!m_massDeletionSince) {
                m_massDeletionSince = now;
                return;
            }
            if (now - *m_massDeletionSince < 10)
                return;
            m_askedAboutMassDeletion = true;
            std::weak_ptr<GalleryHandler> weak = weak_from_this();
            auto folder = cloud->folder().string();
            tellAboutCloudFolder({ "CLOUD FOLDER EMPTIED",
                fmt::format("{} of the files of this gallery's shots have gone from the cloud folder {} since this "
                            "machine last saw them. This machine keeps its shots, and its own copies of them. PUT "
                            "BACK copies them into the folder again, so the other machines get them back; LEAVE "
                            "EMPTY keeps the folder as it is.",
                    gone, folder),
                { "PUT BACK", "LEAVE EMPTY", "LATER" },
                { [weak] {
                     if (auto handler = weak.lock()) {
                         auto sent = handler->sendMissingMedia(true);
                         pf::console(fmt::format("Put back {} files into the cloud folder", sent.size()));
                         handler->m_askedAboutMassDeletion = false;
                         handler->m_massDeletionSince.reset();
                     }
                 },
                    [weak, documents = *documents] {
                        if (auto handler = weak.lock()) {
                            handler->m_lastListing = filesOf(documents);
                            handler->storeSeenInCloud(documents);
                            handler->m_askedAboutMassDeletion = false;
                            handler->m_massDeletionSince.reset();
                        }
                    } } });
            return;
        }
    }
    m_massDeletionSince.reset();

    // What waits here is looked for when the gallery opens, once the folder is back and after each import (which
    // may bring back a shot deleted here); not at every look.
    std::vector<std::string> sent;
    if (std::exchange(m_sendPending, false) || wasUnusable)
        sent = sendMissingMedia();
    std::vector<std::string> arrived;
    for (const auto& name : present)
        if (!m_lastListing.contains(name))
            arrived.push_back(name);
    keepLocalCopies(*documents, arrived);
    makePrintCopiesOfArrivals(*documents, arrived);
    present.insert(sent.begin(), sent.end());
    bool newNames = false;
    for (const auto& name : present)
        newNames = m_everSeen.insert(name).second || newNames;
    if (present != m_lastListing || newNames) {
        m_lastListing = std::move(present);
        storeSeenInCloud(*documents);
    }
}

void GalleryHandler::watchCloudFolder()
{
    if (m_watchingCloudFolder || !folderCloud())
        return;
    m_watchingCloudFolder = true;
    std::weak_ptr<GalleryHandler> weak = weak_from_this();
    auto& center = pf::NotificationCenter::defaultCenter();
    // A shot that another machine's records bring back takes its files from the trash at once.
    m_cloudObservers.push_back(
        center.addObserver(store::Container::didImportChangesNotification, [weak](const pf::Notification&) {
            if (auto handler = weak.lock()) {
                handler->m_sendPending = true;
                handler->checkCloudFolder();
            }
        }));
    // A failed write of the records is looked into at once, so the folder's trouble is said as it happens.
    m_cloudObservers.push_back(center.addObserver(store::MirrorEvent::notification, [weak](const pf::Notification&) {
        mainThread([weak] {
            if (auto handler = weak.lock())
                handler->checkCloudFolder();
        });
    }));
    struct Tick {
        static void next(std::weak_ptr<GalleryHandler> weak)
        {
            delay(cloudFolderCheckSeconds, [weak] {
                auto handler = weak.lock();
                if (!handler)
                    return;
                handler->checkCloudFolder();
                next(weak);
            });
        }
    };
    Tick::next(weak);
}

}
