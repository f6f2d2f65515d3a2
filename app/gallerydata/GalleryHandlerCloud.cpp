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
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"

#include <fmt/core.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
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
// there at the last look (or a live shot's file gone since without its shot), "=" before one that was there once.
std::filesystem::path seenFile()
{
    return shell::programFolder(shell::ProgramFolder::library) / "Cloud folder seen.txt";
}

// The name of the file a sync engine's conflict copy was taken of ("1700000000.5.sync-conflict-20261229-101010-
// ABCDEFG.png" of "1700000000.5.png"); none for another name.
std::optional<std::string> originalOfConflictCopy(const std::string& name)
{
    constexpr std::string_view marker = ".sync-conflict-";
    auto at = name.find(marker);
    if (at == std::string::npos || at == 0)
        return std::nullopt;
    auto rest = name.substr(at + marker.size());
    auto dot = rest.find('.');
    return name.substr(0, at) + (dot == std::string::npos ? std::string() : rest.substr(dot));
}

// Whether two plain files hold the same bytes, read a piece at a time (a movie may be large).
bool sameContent(const std::filesystem::path& one, const std::filesystem::path& other)
{
    struct Opened {
        int fd { -1 };
        ~Opened()
        {
            if (fd >= 0)
                ::close(fd);
        }
        int get() const { return fd; }
    };
    auto first = pf::openPlainFile(one, O_RDONLY, mediaFileRules);
    auto second = pf::openPlainFile(other, O_RDONLY, mediaFileRules);
    Opened a { first.isError() ? -1 : first.value() }, b { second.isError() ? -1 : second.value() };
    if (a.fd < 0 || b.fd < 0)
        return false;
    struct stat infoA {
    }, infoB {};
    if (::fstat(a.get(), &infoA) != 0 || ::fstat(b.get(), &infoB) != 0 || infoA.st_size != infoB.st_size)
        return false;
    std::vector<char> bufferA(1 << 16), bufferB(1 << 16);
    for (off_t at = 0; at < infoA.st_size;) {
        auto gotA = ::pread(a.get(), bufferA.data(), bufferA.size(), at);
        auto gotB = ::pread(b.get(), bufferB.data(), bufferB.size(), at);
        if (gotA <= 0 || gotA != gotB || std::memcmp(bufferA.data(), bufferB.data(), std::size_t(gotA)) != 0)
            return false;
        at += gotA;
    }
    return true;
}

// Puts the file under the new name, never over a file there.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    (void)::unlink(from.c_str()); // discard: an old name left behind holds the same file and costs no space
    return true;
}

// Eight hex digits of a text, the same on every machine.
std::string digestText(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return fmt::format("{:08x}", hash);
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
        // A second name for the same file costs no space, and outlives the engine's removal of the first. A link
        // put there since the look above is linked as a link (never followed), and that second name goes again.
        if (::link((documents / name).c_str(), (local / name).c_str()) != 0) {
            if (errno != EEXIST)
                copies.push_back(name);
        } else if (!isPlainFile(local / name)) {
            // discard: the name was made just now in our own folder, and fails to go only with the folder itself
            (void)::unlink((local / name).c_str());
        }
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

void GalleryHandler::reconcileConflictCopies(const std::filesystem::path& documents, std::set<std::string>& present)
{
    std::vector<std::pair<std::string, std::string>> copies;
    for (const auto& name : present)
        if (auto original = originalOfConflictCopy(name))
            copies.emplace_back(name, *original);
    if (copies.empty())
        return;
    // Each shot's files by name, with the stem they share.
    std::map<std::string, std::vector<std::shared_ptr<PhotoMetadata>>> shotsOfStem;
    std::map<std::string, std::string> stemOfFile;
    for (const auto& shot : allImages()) {
        auto stem = shot->rawStem();
        auto& shots = shotsOfStem[stem];
        shots.push_back(shot);
        if (shots.size() == 1)
            for (const auto& name : shot->mediaFileNames())
                if (name.starts_with(stem))
                    stemOfFile[name] = stem;
    }
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> differing;
    for (const auto& [copy, original] : copies) {
        auto stem = stemOfFile.find(original);
        if (stem == stemOfFile.end() || !isPlainFile(documents / copy))
            continue; // No shot's file: the user's, or another program's.
        std::error_code error;
        if (shell::isAwaitingDelivery(documents / original))
            continue; // The engine is bringing the original: the copy is looked at once it is here.
        if (!std::filesystem::exists(std::filesystem::symlink_status(documents / original, error))) {
            // The copy holds the only version there is: it becomes the shot's file.
            if (moveWithoutReplacing(documents / copy, documents / original)) {
                pf::console("The cloud folder's conflict copy " + copy + " is " + original + " now");
                present.erase(copy);
                present.insert(original);
            }
            continue;
        }
        if (sameContent(documents / copy, documents / original)) {
            if (::unlink((documents / copy).c_str()) == 0)
                present.erase(copy);
            continue;
        }
        differing[stem->second].emplace_back(copy, original);
    }
    for (auto& [stem, versions] : differing) {
        auto& shots = shotsOfStem[stem];
        if (shots.size() < 2) {
            // One shot only: a property list is written again from the records, which hold all it held; another
            // file waits for the records of the shot it may belong to.
            for (const auto& [copy, original] : versions)
                if (original.ends_with(".plist")) {
                    if (::unlink((documents / copy).c_str()) == 0)
                        present.erase(copy);
                } else if (m_conflictCopiesWaiting.insert(copy).second) {
                    pf::console("The cloud folder's conflict copy " + copy + " of " + original
                        + " waits for the records of its shot");
                }
            continue;
        }
        // Shots that an older version gave one name on two machines. Every machine orders them alike (by what they
        // hold) and gives the second and later the conflict copies in the order of their names, each under a name
        // made from its copy's, so that the machines rename alike and the engine carries no new conflict.
        auto fields = [](const std::shared_ptr<PhotoMetadata>& shot) {
            std::ostringstream text;
            text << pf::PropertyList(shot->plistDictionary());
            return text.str();
        };
        std::vector<std::pair<std::string, std::shared_ptr<PhotoMetadata>>> ordered;
        for (const auto& shot : shots)
            ordered.emplace_back(fields(shot), shot);
        std::stable_sort(
            ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::sort(versions.begin(), versions.end());
        std::map<std::string, std::vector<std::string>> copiesOfFile;
        for (const auto& [copy, original] : versions)
            copiesOfFile[original].push_back(copy);
        auto main = ordered.front().second->fileName();
        auto& mains = copiesOfFile[main];
        for (std::size_t k = 0; k + 1 < ordered.size() && k < mains.size(); ++k) {
            auto& shot = ordered[k + 1].second;
            auto newStem = stem + "-" + digestText(mains[k]);
            for (auto& [original, names] : copiesOfFile) {
                if (k >= names.size())
                    continue;
                auto renamed = newStem + original.substr(stem.size());
                if (moveWithoutReplacing(documents / names[k], documents / renamed)) {
                    present.erase(names[k]);
                    present.insert(renamed);
                }
            }
            shot->setValue("fileStem", newStem);
            (void)shot->save(); // discard: a failed save is told to the user by its store
            pf::console("Two shots were named " + stem + "; the second is " + newStem + " now, with its own picture");
        }
    }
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

    // Most of the shots' files gone (the folder emptied, or made again): nothing is followed, or sent, until the
    // user says. A file of a live shot that went without its shot being deleted stays in the listing as gone, so
    // files taken a few at a time add up against what the folder held, however many looks it takes.
    if (m_askedAboutMassDeletion)
        return;
    std::vector<std::string> vanished;
    for (const auto& name : m_lastListing)
        if (!present.contains(name))
            vanished.push_back(name);
    std::vector<std::string> unexplained;
    if (!vanished.empty()) {
        auto names = shotFileNames();
        auto trashed = filesOf(mediaTrashFolder());
        for (const auto& name : vanished)
            if (names.contains(name) && !trashed.contains(name))
                unexplained.push_back(name);
        std::size_t gone = unexplained.size(), seen = 0;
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
    reconcileConflictCopies(*documents, present);
    std::vector<std::string> arrived;
    for (const auto& name : present)
        if (!m_lastListing.contains(name))
            arrived.push_back(name);
    keepLocalCopies(*documents, arrived);
    makePrintCopiesOfArrivals(*documents, arrived);
    present.insert(sent.begin(), sent.end());
    present.insert(unexplained.begin(), unexplained.end());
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
