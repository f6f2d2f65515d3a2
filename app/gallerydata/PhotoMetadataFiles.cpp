// The file names, files, property list and zip of a shot.
#include "app/gallerydata/PhotoMetadata.h"

#include "app/foundation/FailureNotices.h"
#include "app/gallerydata/MediaTrash.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/gallerydata/ShotZip.h"
#include "app/gallerydata/StemText.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyedArchive.h"
#include "platform/store/Context.h"
#include "platform/store/Model.h"

#include <fmt/core.h>

namespace orv {

namespace {

// Each picture of a shot is read within the cap of what it is shown as, since its files may come from another
// device's shot archive.
std::optional<gfx::Image> readImage(
    const std::filesystem::path& path, gfx::ImageLimits limits = gfx::ImageLimits::standard())
{
    if (!pf::fileExists(path))
        return std::nullopt;
    // Never read through a link: the file may come from the synced folder, which anyone on the crew can write.
    auto bytes = pf::readPlainFile(path, mediaFileRules);
    if (bytes.isError()) {
        pf::console(fmt::format("{} is not shown: {}", path.filename().string(), bytes.error().message));
        return std::nullopt;
    }
    auto image = gfx::Image::decode(bytes.value(), 1, limits);
    if (image.isError()) {
        pf::console(fmt::format("{} is not shown: {}", path.filename().string(), image.error().message));
        return std::nullopt;
    }
    return std::move(image.value());
}

bool keepsLocalBackups()
{
    return shell::GlobalSettingsiCloud::saveBackupToLocal().get();
}

}

double PhotoMetadata::correctedDate()
{
    // A time counted from 2001 but read as from 1970 lies decades ahead. A shot from a device whose clock runs a
    // little ahead of this one's (a watcher receiving the shot it fired) is not one: its files keep their names.
    constexpr double clockDifferenceAllowed = 24 * 60 * 60;
    if (rawDate().secondsSince1970 > pf::Date::now().secondsSince1970 + clockDifferenceAllowed)
        setTakenDate(takenDate() - pf::Date::referenceDateOffset);
    return takenDate();
}

std::string PhotoMetadata::takenName()
{
    if (auto stem = fileStem(); stem && !stem->empty())
        return *stem;
    return stemText(correctedDate());
}

std::string PhotoMetadata::rawStem() const
{
    if (auto stem = fileStem(); stem && !stem->empty())
        return *stem;
    return stemText(takenDate());
}

std::string PhotoMetadata::imageName()
{
    return takenName() + ".png";
}

std::string PhotoMetadata::thumbName() const
{
    return rawStem() + "_thumb.png";
}

std::string PhotoMetadata::movieName()
{
    return takenName() + ".m4v";
}

std::string PhotoMetadata::plistName()
{
    return takenName() + ".plist";
}

std::string PhotoMetadata::refName()
{
    return takenName() + "_reference";
}

std::string PhotoMetadata::referenceImageName()
{
    return refName() + ".png";
}

std::string PhotoMetadata::mapName()
{
    return takenName() + "_map";
}

std::string PhotoMetadata::mapImageName()
{
    return mapName() + ".png";
}

std::string PhotoMetadata::zipName() const
{
    return rawStem() + ".zip";
}

std::string PhotoMetadata::icloudName() const
{
    return "." + thumbName() + ".icloud";
}

std::string PhotoMetadata::fileName()
{
    return recordMovies() ? movieName() : imageName();
}

std::filesystem::path PhotoMetadata::fullPath()
{
    return recordMovies() ? moviePath() : shell::fullPathForItem(imageName());
}

std::filesystem::path PhotoMetadata::largeImageURL()
{
    return shell::fullPathForItem(imageName());
}

std::filesystem::path PhotoMetadata::moviePath()
{
    return shell::fullPathForItem(movieName());
}

std::filesystem::path PhotoMetadata::localPathOf(const std::string& name) const
{
    return shell::localPathForItem(name);
}

std::optional<gfx::Image> PhotoMetadata::savedImage()
{
    return readImage(shell::fullPathForItem(imageName()));
}

std::optional<gfx::Image> PhotoMetadata::imageThumb() const
{
    return readImage(shell::fullPathForItem(thumbName()), gfx::ImageLimits::thumbnail());
}

std::optional<gfx::Image> PhotoMetadata::validThumb() const
{
    if (!keepsLocalBackups())
        return std::nullopt;
    return readImage(localPathOf(thumbName()), gfx::ImageLimits::thumbnail());
}

std::optional<gfx::Image> PhotoMetadata::validThumb(KeptThumb& kept) const
{
    if (!keepsLocalBackups())
        return std::nullopt;
    auto path = localPathOf(thumbName());
    std::error_code error;
    auto changed = std::filesystem::last_write_time(path, error);
    auto size = error ? 0 : std::filesystem::file_size(path, error);
    if (error) {
        kept = {};
        return readImage(path, gfx::ImageLimits::thumbnail());
    }
    if (!kept.image || kept.path != path || kept.changed != changed || kept.size != size)
        kept = { path, changed, size, readImage(path, gfx::ImageLimits::thumbnail()) };
    return kept.image;
}

std::optional<gfx::Image> PhotoMetadata::theMapImage()
{
    return readImage(shell::fullPathForItem(mapImageName()), gfx::ImageLimits::mapSnapshot());
}

std::optional<gfx::Image> PhotoMetadata::theReferenceImage()
{
    auto older = shell::fullPathForItem(refName());
    auto current = shell::fullPathForItem(referenceImageName());
    // A reference that cannot take its new name is read where it is; the move is tried again at the next read.
    if (fileExists(older) && !pf::fileExists(current) && pf::moveItem(older, current).isError())
        return readImage(older);
    return readImage(current);
}

std::optional<gfx::Image> PhotoMetadata::largestImage()
{
    return recordMovies() ? imageThumb() : savedImage();
}

std::string PhotoMetadata::updateTakenDate()
{
    setTakenDate(pf::Date::now().secondsSince1970);
    setValue("fileStem", newFileStem(takenDate()));
    (void)save(); // discard: a failed save is told to the user by its store
    return rawStem();
}

pf::PropertyList::Dictionary PhotoMetadata::plistDictionary() const
{
    pf::PropertyList::Dictionary dictionary;
    for (const auto& attribute : entity().attributes()) {
        auto stored = value(attribute.name);
        pf::PropertyList entry = pf::PropertyList::Null {};
        if (isFileDateAttribute(attribute.name)) {
            entry = pf::Date::fromReferenceDate(stored.asReal());
        } else {
            switch (stored.kind()) {
            case store::Value::Kind::null:
                break;
            case store::Value::Kind::boolean:
                entry = stored.asBool();
                break;
            case store::Value::Kind::integer:
                entry = stored.asInteger();
                break;
            case store::Value::Kind::real:
                entry = stored.asReal();
                break;
            case store::Value::Kind::text:
                entry = stored.asText();
                break;
            case store::Value::Kind::date:
                entry = stored.asDate();
                break;
            case store::Value::Kind::binary:
                entry = pf::PropertyList::Data(stored.asBytes());
                break;
            }
        }
        dictionary.emplace(attribute.name, std::move(entry));
    }
    return dictionary;
}

pf::Result<std::vector<pf::FileWrite>> PhotoMetadata::plistFiles()
{
    // The folder and project identifiers are UUID objects in the file, as the platform's own archives keep them.
    static const pf::ArchiveKinds kinds { { "projectID", "sceneID" }, {} };
    auto archive = pf::archiveRootObject(pf::PropertyList(plistDictionary()), pf::PropertyList::Format::binary, kinds);
    if (archive.isError())
        return archive.error();
    auto name = plistName();
    std::vector<pf::FileWrite> files { { shell::fullPathForItem(name), archive.value() } };
    if (shell::isCloudEnabled() && keepsLocalBackups())
        files.push_back({ localPathOf(name), std::move(archive.value()) });
    return files;
}

pf::Result<void> PhotoMetadata::saveAsPlist()
{
    auto files = plistFiles();
    if (files.isError()) {
        pf::console(files.error().message);
        return files.error();
    }
    for (const auto& file : files.value()) {
        auto written = pf::writeFileAtomically(file.path, file.bytes);
        if (written.isError()) {
            pf::console(written.error().message);
            return written.error();
        }
    }
    return {};
}

void PhotoMetadata::updateMetadataAndSave()
{
    (void)save(); // discard: a failed save is told to the user by its store
    tellIfNotWritten(saveAsPlist());
}

std::optional<std::filesystem::path> PhotoMetadata::zipUpFiles()
{
    std::vector<std::filesystem::path> files { shell::fullPathForItem(thumbName()), shell::fullPathForItem(plistName()),
        shell::fullPathForItem(recordMovies() ? movieName() : imageName()) };
    auto archive = shell::applicationDocumentsDirectory() / zipName();
    // The entries carry the shot's own date, as the files they unpack to then do.
    auto zipped = zipFiles(files, archive, dateTaken());
    if (zipped.isError()) {
        pf::console("The shot could not be zipped: " + zipped.error().message);
        return std::nullopt;
    }
    return archive;
}

bool PhotoMetadata::fileExists(const std::filesystem::path& url)
{
    return pf::fileExists(url);
}

bool PhotoMetadata::icloudThumb() const
{
    return fileExists(shell::fullPathForItem(icloudName()));
}

bool PhotoMetadata::fileIsOnItsWay(const std::filesystem::path& file) const
{
    if (pf::fileExists(file))
        return false;
    if (shell::isAwaitingDelivery(file))
        return true;
    auto owner = context();
    return owner && shell::isCloudEnabled() && owner->cameFromAnotherMachine(*this);
}

void PhotoMetadata::correctVideoFiles()
{
    if (videoFileMissing() && checkIfLargeimgeExists() && !fileIsOnItsWay(moviePath())) {
        setRecordMovies(false);
        (void)save(); // discard: a failed save is told to the user by its store
    }
}

std::vector<std::string> PhotoMetadata::mediaFileNames()
{
    return { thumbName(), plistName(), referenceImageName(), refName(), mapImageName(),
        recordMovies() ? movieName() : imageName() };
}

void PhotoMetadata::deleteThisItem()
{
    for (const auto& name : mediaFileNames())
        for (const auto& path : { shell::fullPathForItem(name), localPathOf(name) })
            if (auto trashed = moveToMediaTrash(path); trashed.isError())
                pf::console("The file of a deleted shot could not be kept: " + trashed.error().message);
    if (!recordMovies())
        removePrintCopy(imageName());
    deleteThisItemButLeaveMedia();
}

void PhotoMetadata::deleteReference()
{
    // discard: a reference picture left is no longer named by the shot
    (void)shell::removeOldFileIfExist(shell::fullPathForItem(referenceImageName()));
    setReference(std::nullopt);
    (void)save(); // discard: a failed save is told to the user by its store
}

bool PhotoMetadata::takeFolderIDs()
{
    auto holder = folder();
    if (!holder) {
        pf::console("no folder");
        return false;
    }
    auto project = holder->project();
    if (!project)
        return false;
    setValue("projectID", project->theID());
    setValue("sceneID", holder->theID());
    return true;
}

void PhotoMetadata::updateIDs()
{
    if (!takeFolderIDs())
        return;
    (void)save(); // discard: a failed save is told to the user by its store
    tellIfNotWritten(saveAsPlist());
}

}
