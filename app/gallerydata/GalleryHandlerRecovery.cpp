// Rebuilding shots from their property lists, importing shot archives and looking after the two media folders.
#include "app/gallerydata/GalleryHandler.h"

#include "app/foundation/DateFormats.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/CloudManager.h"
#include "app/gallerydata/MediaTrash.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/gallerydata/ShotZip.h"
#include "app/gallerydata/StemText.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <sstream>

namespace orv {

namespace {

using Dictionary = pf::PropertyList::Dictionary;

// The pointer refers into the dictionary itself, so it is valid only while that dictionary lives
// and the entry stays in it. A stored null counts as absent, which lets the typed readers below
// treat "missing" and "null" the same way.
const pf::PropertyList* entry(const Dictionary& dict, const std::string& key)
{
    auto found = dict.find(key);
    if (found == dict.end() || found->second.type() == pf::PropertyList::Type::null)
        return nullptr;
    return &found->second;
}

// A value of another type gives none rather than a converted text, so a caller can fall back to a
// second key or keep the default.
std::optional<std::string> textEntry(const Dictionary& dict, const std::string& key)
{
    auto value = entry(dict, key);
    if (!value || !value->asString())
        return std::nullopt;
    return *value->asString();
}

// Booleans are turned away first so that a flag stored under a number's key is never taken for a
// measurement.
std::optional<double> numberEntry(const Dictionary& dict, const std::string& key)
{
    auto value = entry(dict, key);
    if (!value || value->type() == pf::PropertyList::Type::boolean)
        return std::nullopt;
    return value->asReal();
}

// Strict the other way round: a number such as 1 is not accepted as true.
std::optional<bool> flagEntry(const Dictionary& dict, const std::string& key)
{
    auto value = entry(dict, key);
    if (!value || value->type() != pf::PropertyList::Type::boolean)
        return std::nullopt;
    return value->asBool();
}

std::optional<pf::Date> dateEntry(const Dictionary& dict, const std::string& key)
{
    auto value = entry(dict, key);
    if (!value || !value->getIf<pf::Date>())
        return std::nullopt;
    return *value->getIf<pf::Date>();
}

// The media-folder listing, each entry a full path; a failed listing is printed and gives none.
std::optional<std::vector<std::filesystem::path>> listing(const std::filesystem::path& folder)
{
    auto names = pf::listDirectory(folder);
    // A failed listing gives none, not an empty list, so callers can tell "could not look" from
    // "looked and found nothing".
    if (names.isError()) {
        pf::console(names.error().message);
        return std::nullopt;
    }
    std::vector<std::filesystem::path> entries;
    for (const auto& name : names.value())
        entries.push_back(folder / name);
    return entries;
}

// The listing of the cloud documents folder; none when the folder does not resolve or cannot be listed.
std::optional<std::vector<std::filesystem::path>> cloudListing()
{
    auto cloud = shell::iCloudDocumentsURL();
    if (!cloud)
        return std::nullopt;
    return listing(*cloud);
}

bool hasExtension(const std::filesystem::path& path, const char* extension)
{
    // The extension comes with its dot, so "a.plist" gives ".plist" and substr(1) gives "plist".
    // The empty test must come first, because substr(1) on an empty string throws. The comparison
    // is case-sensitive: "a.PNG" is not a "png".
    auto text = path.extension().string();
    return !text.empty() && text.substr(1) == extension;
}

// The file name as a file URL spells it: a space is "%20".
std::string encodedName(const std::filesystem::path& path)
{
    std::string text;
    for (char c : path.filename().string())
        text += c == ' ' ? std::string("%20") : std::string(1, c);
    return text;
}

// Matches the three words anywhere in the name, not just as the extension, so "a.png.tmp" counts
// too. countBackups counts by this test and freeUpSpace deletes by it, so widening it also widens
// what gets deleted.
bool isMediaFile(const std::filesystem::path& path)
{
    auto name = path.filename().string();
    return name.find("m4v") != std::string::npos || name.find("png") != std::string::npos
        || name.find("plist") != std::string::npos;
}

}

// Recovery.

int GalleryHandler::recoverAllFiles()
{
    ORV_ASSERT_MAIN_THREAD();
    loadupProjectsAndScenes();
    auto folder = shell::getCurrentFolderPath();
    auto rows = fetchEntitiesRequest(EntityType::photoMetaData);
    std::vector<double> takenFloors;
    // Only rows that are real shots count as known; rows flagged as current settings are left out,
    // so their date cannot hide a file that needs recovery.
    for (auto& row : rows)
        if (auto shot = std::dynamic_pointer_cast<PhotoMetadata>(row); shot && !shot->currentSettings())
            takenFloors.push_back(std::floor(shot->takenDate()));
    auto entries = listing(folder);
    if (!entries)
        return 0;
    int count = 0;
    for (const auto& file : *entries) {
        if (!hasExtension(file, "plist"))
            continue;
        auto dict = readPlist(file);
        if (!dict)
            continue;
        // The date is what tells known shots from lost ones, so a list without a proper date value
        // is printed and passed over.
        auto taken = dateEntry(*dict, "takenDate");
        if (!taken) {
            std::ostringstream text;
            text << pf::PropertyList(*dict);
            pf::console("bad data " + text.str());
            continue;
        }
        // Dates are compared by whole second: 1000.25 and 1000.75 both become 1000 and count as
        // the same shot. Both sides must be floored alike or the match fails.
        double floorOfFile = std::floor(taken->timeIntervalSinceReferenceDate());
        if (std::find(takenFloors.begin(), takenFloors.end(), floorOfFile) != takenFloors.end())
            continue;
        auto stem = stemOfPropertyListName(file.filename().string());
        // A usable stem has at least six characters and no space: "12345" is refused, "123456"
        // goes on. Refused files are printed and stay where they are.
        if (stem.size() <= 5 || stem.find(' ') != std::string::npos) {
            pf::console(file.string());
            continue;
        }
        // A list without a folder name goes to a scene named after the day's recovery rather than being lost.
        auto name = textEntry(*dict, "folderName").value_or("");
        // Without a cloud manager this check is skipped and the local rows alone decide. With one,
        // a shot whose exact date is among its records is not rebuilt here.
        if (m_cloudManager) {
            auto records = m_cloudManager->allmetaData();
            bool inCloud = std::any_of(
                records.begin(), records.end(), [&](const auto& record) { return record.takenDate == taken; });
            if (inCloud) {
                pf::console("it already exists on icloud, but not locally");
                continue;
            }
        }
        pf::console(stem);
        // The fallback scene is asked for only after every check has passed, so a run with nothing
        // to recover never asks for a recovery project.
        recoverThis(*dict, stem, recoveredItemsFolder(name));
        ++count;
    }
    return count;
}

// Reads a property list in either of two forms: a keyed archive first, then a plain list. Every
// failure gives none, so callers need only test the result.
std::optional<Dictionary> GalleryHandler::readPlist(const std::filesystem::path& url)
{
    if (!hasExtension(url, "plist")) {
        pf::console("problem here not plist");
        return std::nullopt;
    }
    auto data = pf::readPlainFile(url, mediaFileRules);
    if (data.isError()) {
        pf::console("problem here data: " + data.error().message);
        return std::nullopt;
    }
    auto archived = pf::unarchiveRootObject(data.value());
    // Once the data decodes as an archive the answer is final: a root that is not a dictionary
    // gives none, without trying the plain form.
    if (!archived.isError()) {
        if (auto dict = archived.value().asDictionary())
            return *dict;
        return std::nullopt;
    }
    // Reached only when the data is not a keyed archive; the same bytes are parsed again, so the
    // file is not read twice.
    auto plain = pf::PropertyList::parse(std::span<const std::uint8_t>(data.value()));
    pf::console("it's a regular plist");
    if (plain.isError()) {
        pf::console(fmt::format("{}: {}", url.filename().string(), plain.error().message));
        return std::nullopt;
    }
    if (auto dict = plain.value().asDictionary())
        return *dict;
    return std::nullopt;
}

// Builds one shot row from a property list. The taken date comes from the file stem, not from the
// list, and the scene passed in is only a fallback for when the list names no known scene.
void GalleryHandler::recoverThis(
    const Dictionary& dict, const std::string& imageName, const std::shared_ptr<SceneFolder>& scene)
{
    ORV_ASSERT_MAIN_THREAD();
    // Decoded before the row is made, so a stem that holds no date leaves no half-filled row
    // behind.
    auto taken = stemValue(imageName);
    if (!taken) {
        pf::console("Broken " + imageName);
        return;
    }
    auto meta = newMetaData();
    // Defaults go in first because the setters below write only what the list holds; a missing or
    // wrongly typed entry keeps its default.
    meta->setDefaultValues();

    std::shared_ptr<SceneFolder> home;
    // The shot returns to its own scene when the list carries a well-formed identifier that
    // matches a loaded folder. Folders without an identifier are passed over.
    if (auto sceneID = textEntry(dict, "sceneID"); sceneID && isUUIDString(*sceneID)) {
        for (auto& folder : allFolders())
            if (folder->id() && *folder->id() == *sceneID) {
                home = folder;
                break;
            }
    }
    // The identifiers are written along with the folder link so that the two agree. A scene
    // without a project leaves projectID alone.
    if (home) {
        meta->setFolder(home);
        meta->setValue("sceneID", home->theID());
        if (auto project = home->project())
            meta->setValue("projectID", project->theID());
    } else {
        meta->setFolder(scene);
    }

    // These three helpers take the list's key and the row's attribute separately, since the two
    // names differ for some entries.
    auto setText = [&](const char* key, const char* attribute) {
        if (auto text = textEntry(dict, key))
            meta->setValue(attribute, *text);
    };
    auto setNumber = [&](const char* key, const char* attribute) {
        if (auto number = numberEntry(dict, key))
            meta->setValue(attribute, *number);
    };
    auto setFlag = [&](const char* key, const char* attribute) {
        if (auto flag = flagEntry(dict, key))
            meta->setValue(attribute, *flag);
    };
    setText("sunriseSunset", "sunriseSunset");
    setText("customString1", "customString1");
    setText("exposure", "exposure");
    if (auto chosen = dateEntry(dict, "chosenDate"))
        meta->setValue("chosenDate", chosen->timeIntervalSinceReferenceDate());
    setText("shotType", "shotType");
    // The text holds degrees followed by a sign, so "123.5° NW" is cut to "123.5" before it is
    // read as a number. Without the sign, find gives npos and the whole text is tried.
    if (auto direction = textEntry(dict, "direction")) {
        auto degrees = direction->substr(0, direction->find("°"));
        if (auto number = doubleValue(degrees))
            meta->setValue("compassDirection", *number);
    }
    setNumber("aspectRatio", "aspectRatio");
    // Runs after the direction text has been read, so a numeric compassDirection in the list wins
    // over the degrees taken from that text.
    setNumber("compassDirection", "compassDirection");
    // The angle falls back to customDouble2 when the list has no angleOfView of its own. That
    // custom value is also stored under its own name further down.
    if (auto angle = numberEntry(dict, "angleOfView"))
        meta->setValue("angleOfView", *angle);
    else
        setNumber("customDouble2", "angleOfView");
    // Prefers the colours entry and otherwise takes customString2, so lists holding the value
    // under either key fill the same attribute.
    auto setColours = [&] {
        if (auto colours = textEntry(dict, "colours"))
            meta->setValue("colours", *colours);
        else
            setText("customString2", "colours");
    };
    setColours();
    // Same pattern as the colours: customString1 stands in when rangeExtender is absent.
    if (auto extender = textEntry(dict, "rangeExtender"))
        meta->setValue("rangeExtender", *extender);
    else
        setText("customString1", "rangeExtender");
    setNumber("dutchAngle", "dutchAngle");
    setNumber("latitude", "latitude");
    setText("timezone", "timezone");
    setNumber("tilt", "tilt");
    setText("lensMM", "lensMM");
    setNumber("longitude", "longitude");
    setText("notes", "notes");
    setFlag("customBool1", "customBool1");
    setText("folderName", "folderName");
    setText("lensTitle", "lensTitle");
    setText("address", "address");
    setNumber("customDouble1", "customDouble1");
    setNumber("customDouble2", "customDouble2");
    setText("customString2", "customString2");
    setColours();
    // The type is tested before the integer is read, and a raw value that matches no image type
    // leaves the default in place.
    if (auto kind = entry(dict, "imageType"); kind && kind->type() == pf::PropertyList::Type::integer)
        if (auto type = PhotoMetadata::imageTypeFromRawValue(*kind->asInteger()))
            meta->setImageType(*type);
    // Only an integer is taken as the order; a real number or text is ignored.
    if (auto order = entry(dict, "folderOrder"); order && order->type() == pf::PropertyList::Type::integer)
        meta->setFolderOrder(*order->asInteger());
    setText("savedImageTitle", "savedImageTitle");
    setFlag("customBool2", "customBool2");
    setText("cameraTitle", "cameraTitle");

    // Marks the row as a real shot. recoverAllFiles collects the dates of exactly such rows, so
    // without this the next run would not see the shot as known.
    meta->setCurrentSettings(false);
    meta->setTakenDate(*taken);
    (void)meta->save(); // discard: a failed save is told to the user by its store
}

// The project title is built from today's date, so recoveries on one day ask for the same project
// and share it, with one scene per name inside.
std::shared_ptr<SceneFolder> GalleryHandler::recoveredItemsFolder(const std::string& name)
{
    auto project = fetchOrCreateProjectFolderWith("Recovered " + dayAndMonthString(pf::Date::now()));
    return project->folderWithName(name);
}

// The scene gets a fresh identifier before it is saved; recoverThis finds a shot's home by
// comparing that identifier.
std::shared_ptr<SceneFolder> GalleryHandler::createRecovered(const std::string& name)
{
    auto scene = newScene();
    scene->updateCreationDate();
    scene->setTitle(name);
    scene->setId(pf::newUUIDString());
    (void)orv::save(*scene); // discard: a failed save is told to the user by its store
    return scene;
}

// Takes the archive away from the given path, unpacks it, puts its shot files in the media folder
// and then rebuilds a row per property list. Early failures call the completion before this method
// returns; otherwise it runs later, from the last delayed step.
void GalleryHandler::tryUnzipppingThis(const std::filesystem::path& url, std::function<void(bool)> completionBlock)
{
    ORV_ASSERT_MAIN_THREAD();
    // The completion runs exactly once: true when at least one shot was recovered from the archive.
    struct Import {
        std::function<void(bool)> completion;
        // Property lists still to be handled; the step that brings it to zero reports the outcome.
        int waiting { 0 };
        bool recovered { false };
        bool reported { false };
        void finish(bool outcome)
        {
            // Keeps a second call from reaching the completion, whichever path got there first.
            if (reported)
                return;
            reported = true;
            if (completion)
                completion(outcome);
        }
    };
    // Shared, because the delayed steps outlive this call and all of them count down on the same
    // state.
    auto import = std::make_shared<Import>();
    import->completion = std::move(completionBlock);
    pf::console("try unzipping this " + url.string());
    // The archive is unpacked whole into a working folder of its own first, so a damaged or oversized archive
    // leaves nothing in the media folder and its entries never meet the scratch files of other work.
    auto work = shell::tempDirectory() / "shotImport";
    // discard: a working folder that cannot be cleared or made fails the unpacking below, which says so
    (void)pf::removeItem(work);
    // discard: a working folder that cannot be made fails the unpacking below, which says so
    (void)pf::createDirectories(work);
    auto zip = shell::tempDirectory() / "temp.zip";
    (void)shell::removeOldFileIfExist(zip); // discard: the move below fails over a file it cannot replace, and says so
    // This is a move, not a copy: once it succeeds nothing is left at url, even if unpacking then
    // fails.
    if (auto moved = pf::moveItem(url, zip); moved.isError()) {
        pf::console("Ooops! Something went wrong: " + moved.error().message);
        return import->finish(false);
    }
    std::vector<std::string> names;
    // The names gathered here drive the rest of the import; the working folder is not listed
    // again.
    auto unpacked = unzipInto(zip, work, [&](const std::string& name) { names.push_back(name); });
    // discard: the archive's copy in the temporary folder is replaced by the next import
    (void)shell::removeOldFileIfExist(zip);
    if (unpacked.isError()) {
        pf::console("Something went wrong: " + unpacked.error().message);
        (void)pf::removeItem(work); // discard: the working folder is cleared again by the next import
        return import->finish(false);
    }
    auto media = shell::getCurrentFolderPath();
    std::vector<std::string> shotFiles;
    bool anyRecord = false;
    // A slash marks an entry inside a subfolder, so "set/a.png" is left out while "a.png" is kept.
    for (const auto& name : names) {
        // Only a shot's own files, at the top level, go into the media folder.
        bool shotFile = name.find('/') == std::string::npos
            && (hasExtension(name, "png") || hasExtension(name, "plist") || hasExtension(name, "m4v"));
        if (!shotFile) {
            pf::console("Shot import: left out " + name + ", which is no shot file");
            continue;
        }
        shotFiles.push_back(name);
        anyRecord = anyRecord || hasExtension(name, "plist");
    }
    // Images and movies cannot rebuild a shot without a property list, so such an archive is
    // dropped before anything is moved into the media folder.
    if (!anyRecord) {
        pf::console("Shot import: the archive holds no shot");
        (void)pf::removeItem(work); // discard: the working folder is cleared again by the next import
        return import->finish(false);
    }
    std::vector<std::filesystem::path> propertyLists;
    for (const auto& name : shotFiles) {
        if (auto placed = pf::moveItem(work / name, media / name); placed.isError()) {
            // A file already there (the same shot received before) stays; its record still rebuilds the shot.
            pf::console("Ooops! Something went wrong: " + placed.error().message);
            // Any other failure means the file did not arrive, so its list must not be queued.
            // When the name is taken, the list already in the media folder is the one read later,
            // not the archive's copy.
            if (placed.error().code != pf::ErrorCode::alreadyExists)
                continue;
        }
        if (hasExtension(name, "plist"))
            propertyLists.push_back(media / name);
    }
    (void)pf::removeItem(work); // discard: the working folder is cleared again by the next import
    // With no list queued no delayed step would ever run, so the completion has to be called here.
    if (propertyLists.empty())
        return import->finish(false);
    import->waiting = int(propertyLists.size());
    for (const auto& path : propertyLists) {
        // Holds the handler weakly so that a pending import does not keep it alive. The handler
        // must itself be owned by a shared pointer, or the lock below fails and nothing is
        // rebuilt.
        delay(0.1, [weak = weak_from_this(), path, import] {
            auto handler = weak.lock();
            if (handler) {
                if (auto dict = handler->readPlist(path)) {
                    auto stem = stemOfPropertyListName(path.filename().string());
                    // The scene named "REMOTE" is used only when the list's own scene is not among
                    // the loaded folders.
                    handler->recoverThis(*dict, stem, handler->recoveredItemsFolder("REMOTE"));
                    import->recovered = true;
                }
            }
            // Counted down outside the tests above, so an unreadable list or a vanished handler
            // still counts. With three lists the value goes 2, 1, 0 and the third step reports.
            if (--import->waiting == 0)
                import->finish(import->recovered);
        });
    }
}

// Media folders.

void GalleryHandler::checkiCloudFolders()
{
    auto folder = shell::iCloudDocumentsURL();
    if (!folder || pf::fileExists(*folder))
        return;
    auto made = pf::createDirectories(*folder);
    if (made.isError())
        pf::console(made.error().message);
}

// Compares totals, not individual shots: 10 rows against 12 property lists gives true, 12 against
// 12 gives false. An unreadable folder also gives false.
bool GalleryHandler::missingLocalItems()
{
    auto rows = countEntitiesRequest(EntityType::photoMetaData);
    auto entries = listing(shell::localFolderPath());
    if (!entries)
        return false;
    std::size_t files = 0;
    // The test yields a bool, which adds 1 for a property list and 0 for anything else, so a
    // shot's image and movie are not counted.
    for (const auto& file : *entries)
        files += hasExtension(file, "plist");
    pf::console(fmt::format("all Images {} {}", files, rows));
    return rows < files;
}

// The same comparison of totals for the cloud folder. It answers false when the cloud is off, does
// not resolve or cannot be listed, so false does not prove that nothing is missing.
bool GalleryHandler::missingItemsOniCloud()
{
    if (!shell::isCloudEnabled())
        return false;
    auto folder = shell::iCloudDocumentsURL();
    if (!folder)
        return false;
    auto rows = countEntitiesRequest(EntityType::photoMetaData);
    auto entries = listing(*folder);
    if (!entries)
        return false;
    std::size_t files = 0;
    for (const auto& file : *entries)
        files += hasExtension(file, "plist");
    return rows < files;
}

// One property list in the local folder is enough for true; images or movies alone are not.
bool GalleryHandler::itemsToMoveToiCloud()
{
    if (!shell::isCloudEnabled())
        return false;
    auto entries = listing(shell::localFolderPath());
    if (!entries)
        return false;
    return std::any_of(entries->begin(), entries->end(), [](const auto& file) { return hasExtension(file, "plist"); });
}

// Passes every file of one folder to the matching function below. Those copy, so the source folder
// keeps its files.
int GalleryHandler::shiftGalleryLocation(bool toiCloud)
{
    auto cloud = shell::iCloudDocumentsURL();
    if (!cloud)
        return 0;
    auto entries = listing(toiCloud ? shell::localFolderPath() : *cloud);
    if (!entries)
        return 0;
    int lists = 0;
    for (const auto& file : *entries) {
        if (toiCloud)
            moveFileToCloud(file.filename().string());
        else
            moveFileFromCloud(file.filename().string());
        // Counts the property lists handled, not the copies that succeeded, since the two
        // functions report failures only by printing them.
        lists += hasExtension(file, "plist");
    }
    return lists;
}

// Copies one file by name from the local folder to the cloud folder under the same name; the local
// file stays, and freeUpSpace is what removes it.
void GalleryHandler::moveFileToCloud(const std::string& file)
{
    auto cloud = shell::iCloudDocumentsURL();
    if (!shell::isCloudEnabled() || !cloud)
        return;
    auto source = shell::localFolderPath() / file;
    if (!pf::fileExists(source)) {
        pf::console("FILE NOT AVAILABLE at " + source.string());
        return;
    }
    auto copied = pf::copyItem(source, *cloud / file);
    pf::console(copied.isError() ? "Failed to copy file to Cloud : " + copied.error().message : "Copied to iCloud");
}

// The reverse copy. It asks canAccessCloud where the copy to the cloud asks isCloudEnabled, so the
// two directions can be open at different times.
void GalleryHandler::moveFileFromCloud(const std::string& file)
{
    auto cloud = shell::iCloudDocumentsURL();
    if (!shell::canAccessCloud() || !cloud)
        return;
    auto source = *cloud / file;
    if (!pf::fileExists(source)) {
        pf::console("FILE NOT AVAILABLE at " + source.string());
        return;
    }
    auto copied = pf::copyItem(source, shell::localFolderPath() / file);
    pf::console(copied.isError() ? "Failed to copy file from Cloud : " + copied.error().message : "Copied from iCloud");
}

// Counts the entries whose names the shell recognises as delivery names; an unresolved or
// unreadable cloud folder gives 0.
int GalleryHandler::numberFilesToDownload()
{
    auto entries = cloudListing();
    if (!entries)
        return 0;
    int count = 0;
    for (const auto& file : *entries)
        count += shell::isDeliveryName(file.filename().string());
    return count;
}

// Counts files, not shots: one shot with an image and a property list adds 2.
int GalleryHandler::countBackups()
{
    auto entries = listing(shell::localFolderPath());
    if (!entries)
        return 0;
    return static_cast<int>(std::count_if(entries->begin(), entries->end(), isMediaFile));
}

// Deletes the images, movies and property lists from the local folder and leaves other files
// alone. If the folder cannot be listed, nothing is deleted.
void GalleryHandler::freeUpSpace()
{
    // Only while the cloud holds the gallery: otherwise the local folder has the only copies.
    if (!shell::isCloudEnabled())
        return;
    auto entries = listing(shell::localFolderPath());
    if (!entries)
        return;
    for (const auto& file : *entries)
        if (isMediaFile(file))
            // discard: a backup copy that stays only keeps its space; the cloud holds the shot
            (void)shell::deletefile(file);
}

// Asks only for property lists. Looking for ".plist" inside the name also finds
// ".shot.plist.icloud", the form iCloud gives a file not yet downloaded; hasExtension would see
// only "icloud" there.
void GalleryHandler::forceDownloadOfAllFiles()
{
    auto entries = cloudListing();
    if (!entries)
        return;
    for (const auto& file : *entries)
        if (file.filename().string().find(".plist") != std::string::npos)
            downloadUbiquitiousItem(file);
}

// Looks for the " 2" that marks a second copy: "shot 2.png" is spelt "shot%202.png" and matches,
// while "shot.png" does not. It works on the cloud folder only and leaves the rows alone.
void GalleryHandler::clearUpDuplicates()
{
    auto entries = cloudListing();
    if (!entries)
        return;
    for (const auto& file : *entries)
        if (encodedName(file).find("%202") != std::string::npos)
            (void)shell::removeOldFileIfExist(file); // discard: a duplicate that stays is only a second copy of a shot
}

bool GalleryHandler::removeFile(const std::filesystem::path& url)
{
    // Nothing can be evicted without a cloud drive; property lists never are.
    (void)url;
    return false;
}

// Brings media files from another documents folder into the cloud folder; which folder that is
// depends on the running app. The files are moved, so a second run finds only those that failed
// before.
void GalleryHandler::copyOldMetaDataDocuments()
{
    if (!shell::isCloudEnabled())
        return;
    auto source = shell::isOrvane() ? shell::ProDocumentsURL() : shell::TesselDocumentsUrl();
    if (!source) {
        pf::console("no documents url");
        return;
    }
    auto entries = listing(*source);
    if (!entries)
        return;
    for (const auto& file : *entries) {
        auto extension = file.extension().string();
        if (extension.find("png") != std::string::npos || extension.find("m4v") != std::string::npos
            || extension.find("plist") != std::string::npos) {
            pf::console(file.string());
            moveItemToiCloud(file);
        }
    }
}

// Unlike moveFileToCloud, this removes the source and takes a full path, keeping just its last
// part as the name in the cloud folder. A missing file or an unresolved cloud folder ends it
// silently.
void GalleryHandler::moveItemToiCloud(const std::filesystem::path& url)
{
    auto cloud = shell::iCloudDocumentsURL();
    if (!pf::fileExists(url) || !cloud)
        return;
    auto moved = pf::moveItem(url, *cloud / url.filename());
    if (moved.isError()) {
        // A failed move is posted as a notification as well as printed, so that observers
        // elsewhere in the app learn of it.
        pf::NotificationCenter::defaultCenter().post(savingImageErrorNotification);
        pf::console("Failed to copy file to Cloud : " + moved.error().message);
        return;
    }
    pf::console("Copied to iCloud " + url.string());
}

}
