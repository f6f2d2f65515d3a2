// The shared set-up files of CurrentCameraPackage: writing the set-up in use and taking one over.

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/RangeExtender.h"
#include "app/cameradata/SetupLimits.h"
#include "app/cameradata/UniqueStamp.h"
#include "app/foundation/JsonCoding.h"
#include "app/shell/AppDelegate.h"
#include "platform/core/Console.h"
#include "platform/core/Environment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/KeyedArchive.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace orv {

namespace {

using Plist = pf::PropertyList;

// The top-level sections of a set-up file. One of them is enough for validateSetup to accept the
// file as a set-up, and other keys beside them do not cause a refusal.
constexpr const char* knownKeys[] = { "currentCamera", "cameraMatch", "lensBag", "rangeExtender", "framelines" };

// Converts by the kind the value really holds, so each accessor is called for its own kind alone.
// A null becomes an explicit null entry, which keeps its key in the dictionary.
Plist plistFromValue(const store::Value& value)
{
    switch (value.kind()) {
    case store::Value::Kind::null:
        return Plist::Null {};
    case store::Value::Kind::boolean:
        return value.asBool();
    case store::Value::Kind::integer:
        return value.asInteger();
    case store::Value::Kind::real:
        return value.asReal();
    case store::Value::Kind::text:
        return value.asText();
    case store::Value::Kind::date:
        return value.asDate();
    case store::Value::Kind::binary:
        return Plist::Data(value.asBytes());
    }
    // Reached just for a kind outside the listed ones. The switch has no default, so a compiler
    // that checks enum switches can point out a newly added kind.
    return Plist::Null {};
}

Plist plistFromDictionary(const ObjectDictionary& dictionary)
{
    Plist::Dictionary entries;
    for (const auto& [key, value] : dictionary)
        entries.emplace(key, plistFromValue(value));
    return entries;
}

pf::Error notASetup(const std::string& why)
{
    return pf::Error { pf::ErrorCode::malformed, "The set-up file was not understood: " + why };
}

// A missing entry and one of another kind both give null, so callers treat a section of the wrong
// shape as absent. The pointer is borrowed from `root`, which must outlive its use.
const Plist* dictionaryEntry(const Plist& root, const char* key)
{
    auto entry = root.find(key);
    return entry && entry->asDictionary() ? entry : nullptr;
}

// Accepts a null dictionary, so the result of dictionaryEntry can be passed straight in without a
// check between.
const std::string* textEntry(const Plist* dictionary, const char* key)
{
    auto entry = dictionary ? dictionary->find(key) : nullptr;
    return entry ? entry->asString() : nullptr;
}

/// A list text whose pieces that read as numbers are all finite and positive.
bool focalListIsSound(const std::string& text)
{
    std::size_t start = 0;
    // The bound includes the size itself: after a trailing semicolon `start` equals the size, the
    // last piece is empty, and the loop ends at the break. An empty text takes the same path and
    // passes.
    while (start <= text.size()) {
        auto end = text.find(';', start);
        auto piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string lowered;
        for (char c : piece)
            lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Searched for anywhere in the piece, because strtod stops after the 50 in "50 nan" and
        // the number test below would let it pass. A word that merely contains the letters, such
        // as "info", is refused as well.
        if (lowered.find("nan") != std::string::npos || lowered.find("inf") != std::string::npos)
            return false;
        char* parsedEnd = nullptr;
        double value = std::strtod(piece.c_str(), &parsedEnd);
        // An unmoved end pointer means that the piece does not start with a number, and such a
        // piece is let through. So "35;zoom;50mm" passes, with 50mm read as 50, while "35;0" and
        // "35;-50" fail, and "1e999" fails because it overflows to infinity.
        if (parsedEnd != piece.c_str() && !(std::isfinite(value) && value > 0))
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

/// Checks the whole file before anything is applied.
pf::Result<void> validateSetup(const Plist& root, bool cameraKnownHere)
{
    // `cameraKnownHere` says whether the file's camera was found by its uuid. If so, loadFromURL
    // uses the found camera and not the file's sizes, so the stricter range check is left out.
    auto dictionary = root.asDictionary();
    if (!dictionary)
        return notASetup("its top level is no dictionary");
    // readPlist falls back to plain parsing when unarchiving fails, so a broken keyed archive
    // arrives here as its raw wrapper dictionary, recognised by this key.
    if (dictionary->contains("$archiver"))
        return notASetup("it is an archive that does not decode");
    if (std::none_of(
            std::begin(knownKeys), std::end(knownKeys), [&](const char* key) { return dictionary->contains(key); }))
        return notASetup("it holds no camera, lenses, extender or frame lines");
    // Sizes are optional at this stage, but one that is present must be a finite number above
    // zero, in both cameras.
    for (const char* key : { "currentCamera", "cameraMatch" }) {
        auto camera = dictionaryEntry(root, key);
        if (!camera)
            continue;
        for (const char* size : { "horozontalSize", "verticalSize" }) {
            auto entry = camera->find(size);
            if (!entry)
                continue;
            auto value = entry->asReal();
            if (!value || !std::isfinite(*value) || *value <= 0)
                return notASetup(fmt::format("the camera's {} is no positive size", size));
        }
    }
    // An unknown camera will be turned into a custom camera from the file's own values, so here
    // both sizes must be present and lie from 1 to 100 mm. A size of 120 passes the loop above but
    // is refused here.
    if (auto camera = dictionaryEntry(root, "currentCamera"); camera && textEntry(camera, "uuid") && !cameraKnownHere) {
        for (const char* size : { "horozontalSize", "verticalSize" }) {
            auto entry = camera->find(size);
            auto value = entry ? entry->asReal() : std::nullopt;
            if (!value || !limits::sensorSize(*value))
                return notASetup("the camera's sensor size is missing or out of range");
        }
    }
    if (auto bag = dictionaryEntry(root, "lensBag")) {
        for (const char* key : { "selected", "custom", "customDisplay" }) {
            if (auto text = textEntry(bag, key); text && !focalListIsSound(*text))
                return notASetup("a focal length is not a positive number");
        }
    }
    // 256 entries are accepted and 257 refused. A value that is no array passes, as loadFromURL
    // skips it.
    if (auto lines = root.find("framelines");
        lines && lines->asArray() && lines->asArray()->size() > limits::maximumListEntries)
        return notASetup("it holds too many frame lines");
    return {};
}

}

std::filesystem::path CurrentCameraPackage::plistURL()
{
    return pf::documentsFolder() / "currentSetup.OrvaneData";
}

bool CurrentCameraPackage::isSetupFileExtension(const std::filesystem::path& path)
{
    return shell::isSetupFile(path);
}

std::optional<std::filesystem::path> CurrentCameraPackage::currentSnapshotForSharing()
{
    return currentSnapshotForSharing(pf::temporaryFolder());
}

std::optional<std::filesystem::path> CurrentCameraPackage::currentSnapshotForSharing(
    const std::filesystem::path& folder)
{
    // Sections are gathered in memory first. A section whose object is missing, or a camera that
    // gives no dictionary, is left out of the file.
    Plist::Dictionary root;
    // The two cameras go in by their JSON form, read back as dictionaries.
    if (auto camera = m_currentCamera ? dict(*m_currentCamera) : std::nullopt)
        root.emplace("currentCamera", std::move(*camera));
    if (auto match = m_cameraMatch ? dict(*m_cameraMatch) : std::nullopt)
        root.emplace("cameraMatch", std::move(*match));
    if (m_lensBag)
        root.emplace("lensBag", m_lensBag->returnDictionary());
    if (m_rangeExtender)
        root.emplace("rangeExtender", plistFromDictionary(m_rangeExtender->dictionary()));
    Plist::Array lines;
    for (const auto& marking : m_services.user->returnCurrentFrameMarkings())
        lines.push_back(plistFromDictionary(marking->dictionary()));
    if (!lines.empty())
        root.emplace("framelines", std::move(lines));

    auto archived = pf::archiveRootObject(Plist(std::move(root)));
    if (archived.isError()) {
        pf::console("archivedData failed");
        return std::nullopt;
    }
    std::error_code error;
    // The result is not tested here: if the folder cannot be made, opening the file below fails
    // and the write check reports it.
    std::filesystem::create_directories(folder, error);
    // The callback answers whether a stamp is already taken by a file in the folder. A failed
    // existence check counts as not taken.
    auto name = uniqueTimeStamp(pf::currentTimeSince1970(), [&](const std::string& stamp) {
        std::error_code ignored;
        return std::filesystem::exists(folder / (stamp + ".OrvaneData"), ignored);
    });
    auto url = folder / (name + ".OrvaneData");
    // The bytes go to a dot-named file first and get the final name by a rename, so a half-written
    // file does not appear under the shared name. Both paths lie in one folder, which keeps the
    // rename within one file system.
    auto partial = folder / ("." + name + ".OrvaneData.partial");
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(archived.value().data()),
            static_cast<std::streamsize>(archived.value().size()));
        // Closed before the test because buffered bytes may not reach the disk until then; the
        // destructor would close the file too, but its failure would go unnoticed.
        file.close();
        if (!file) {
            pf::console("The set-up file could not be written: " + partial.string());
            std::filesystem::remove(partial, error);
            return std::nullopt;
        }
    }
    std::filesystem::rename(partial, url, error);
    if (error) {
        pf::console("The set-up file could not be written: " + error.message());
        // Comes after the message, since this call overwrites `error`.
        std::filesystem::remove(partial, error);
        return std::nullopt;
    }
    return url;
}

std::optional<pf::PropertyList> CurrentCameraPackage::readPlist(const std::filesystem::path& url)
{
    auto read = pf::readFile(url, limits::maximumSetupFileBytes);
    if (read.isError()) {
        pf::console("problem here data");
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& bytes = read.value();
    // The archive form is tried first. A keyed archive is itself a property list, so plain parsing
    // could succeed on it and yield the wrapper instead of the set-up.
    auto decoded = pf::unarchiveRootObject(bytes);
    std::optional<Plist> root;
    if (!decoded.isError()) {
        root = std::move(decoded).value();
    } else if (auto plain = Plist::parse(std::span<const std::uint8_t>(bytes)); !plain.isError()) {
        root = std::move(plain).value();
    }
    if (!root || !root->asDictionary())
        return std::nullopt;
    return root;
}

pf::Result<void> CurrentCameraPackage::loadFromURL(const std::filesystem::path& url)
{
    // Both error returns lie ahead of saveSnapShot() and of the first change to a member, so a
    // refused file leaves the set-up in use as it was.
    auto root = readPlist(url);
    if (!root) {
        pf::Error error = notASetup("it does not read as a set-up file");
        pf::console(error.message);
        return error;
    }
    auto camera = dictionaryEntry(*root, "currentCamera");
    auto cameraID = textEntry(camera, "uuid");
    // Looked up before the check, because validateSetup needs to know whether the camera was
    // found.
    std::optional<OrvaneCamera> knownCamera = cameraID ? returnValidCameraForid(*cameraID) : std::nullopt;
    if (auto valid = validateSetup(*root, knownCamera.has_value()); valid.isError()) {
        pf::console(valid.error().message);
        return valid.error();
    }

    // Runs while the members still hold the old set-up; moved further down, it would meet values
    // already taken from the file.
    saveSnapShot();
    // A file whose camera is missing or has no uuid leaves the current camera in place.
    if (cameraID) {
        if (knownCamera) {
            m_currentCamera = std::move(knownCamera);
            pf::console("success");
        } else {
            // `camera` is not null here, since `cameraID` was read out of it.
            auto custom = m_services.user->newCustomCamera();
            custom->setUp(*camera);
            // The file names the camera under its value's keys; a custom camera keeps them as make and label.
            if (auto name = textEntry(camera, "sensorName"); name && !camera->find("customCameraMake"))
                custom->setCustomCameraMake(*name);
            if (auto label = textEntry(camera, "aspectRatio"); label && !camera->find("customCameraAspect"))
                custom->setCustomCameraAspect(*label);
            (void)orv::save(*custom); // discard: a failed save is told to the user by its store
            // Built last, from the custom camera with its make and label already filled in.
            m_currentCamera = OrvaneCamera(*custom);
        }
    }
    // Without a match uuid in the file the present match stays, unlike the extender below.
    if (auto match = dictionaryEntry(*root, "cameraMatch")) {
        if (auto id = textEntry(match, "uuid"))
            loadCameraMatch(*id);
    }
    if (auto bag = dictionaryEntry(*root, "lensBag"); bag && m_lensBag)
        m_lensBag->loadUpFromDict(*bag);
    // Done whether or not the file names an extender, so a file without one ends with none in use.
    removeExtender();
    if (auto extender = dictionaryEntry(*root, "rangeExtender")) {
        if (auto id = textEntry(extender, "uuid"))
            loadExtender(*id);
    }
    // An array, even an empty one, first hides the lines now shown; a file without an array leaves
    // them alone.
    if (auto lines = root->find("framelines"); lines && lines->asArray()) {
        m_services.user->hideAllCurrentFrameLines();
        auto all = m_services.user->returnAllFramelineMarkings();
        for (const auto& entry : *lines->asArray()) {
            if (!entry.asDictionary())
                continue;
            auto stamp = entry.find("timeStamp");
            // The time stamp is the identity of a frame line. An entry without a real date cannot
            // be matched and is skipped, while the rest are still taken.
            auto date = stamp ? stamp->getIf<pf::Date>() : nullptr;
            if (!date)
                continue;
            auto existing = std::find_if(
                all.begin(), all.end(), [&](const auto& marking) { return marking->timeStamp() == *date; });
            // A stamp not found here makes a new marking from the entry. A marking that exists is
            // just made current again and saved, so its own values win over those in the file.
            if (existing == all.end()) {
                m_services.user->newFramelineMarkings()->setUp(entry);
            } else {
                (*existing)->setCurrentMarkings(true);
                (void)orv::save(**existing); // discard: a failed save is told to the user by its store
            }
        }
    }
    // Saved and redrawn once, after all sections are applied. The refresh callback may be unset.
    save();
    if (m_services.refreshScreen)
        m_services.refreshScreen();
    return {};
}

}
