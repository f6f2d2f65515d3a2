// The texts of a shot for screens, captions, title cards and export file names.
#include "app/gallerydata/PhotoMetadata.h"

#include "app/foundation/DateFormats.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/NumberRounding.h"
#include "app/foundation/NumberTexts.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/shell/GlobalSettingsiCloud.h"

#include <cmath>
#include <fmt/core.h>

namespace orv {

namespace {

// Reads the setting at each call, so a change shows in the next text that is built.
bool useWhat3Words()
{
    return shell::GlobalSettingsiCloud::useWhat3Words().get();
}

}

// For display only: the placeholder stands in for a title the user has not set, and notesAndTitle
// and shotNumberAndImageTitle leave such a title out instead.
std::string PhotoMetadata::helpfulTitle() const
{
    return isDefaultTitle() ? "No Title" : savedImageTitle();
}

std::string PhotoMetadata::helpfulShotType() const
{
    return shotType().value_or("No Shot Description");
}

std::string PhotoMetadata::helpfulNotes() const
{
    return notes().empty() ? "No Note" : notes();
}

// A default title is left out, so the result can be the notes alone, or empty when there are none
// either. The blank line appears only between a title and notes that both exist.
std::string PhotoMetadata::notesAndTitle() const
{
    if (isDefaultTitle())
        return notes();
    if (thereAreNotes())
        return savedImageTitle() + "\n\n" + notes();
    return savedImageTitle();
}

// The order is fixed: the PDF first, then the picture or movie, then cancel. A change of order
// must be matched wherever the options are used by position.
std::array<std::string, 3> PhotoMetadata::exportOptions() const
{
    if (recordMovies())
        return { "EXPORT PDF (STILL)", "EXPORT VIDEO", "CANCEL" };
    return { "EXPORT PDF", "EXPORT IMAGE", "CANCEL" };
}

std::string PhotoMetadata::latLongString() const
{
    if (longitude() == 0 || latitude() == 0)
        return "NO LOCATION";
    return "Lat: " + roundTo(latitude(), 4) + "  Lon: " + roundTo(longitude(), 4);
}

// Gives nothing without coordinates, where fullAddressString falls back to the address alone. The
// three words are added only when the setting asks for them.
std::optional<std::string> PhotoMetadata::gpsAndWhat3Words() const
{
    if (noLatLong())
        return std::nullopt;
    if (!useWhat3Words())
        return latLongString();
    return latLongString() + " " + threeWordsString();
}

std::string PhotoMetadata::fullAddressString() const
{
    if (noLatLong())
        return address();
    auto text = address() + " \n" + latLongString();
    if (useWhat3Words())
        text += " " + threeWordsString();
    return text;
}

std::string PhotoMetadata::directionString() const
{
    if (!hasCompassDirection())
        return std::string(unknownDirectionText);
    // Inside this class the plain name finds the member that gives the angle, so the free function
    // that turns the angle into a direction text needs its namespace.
    return roundTo(compassDirection(), 0) + "° (" + orv::compassDirection(compassDirection()) + ")";
}

std::string PhotoMetadata::tiltString() const
{
    if (!hasTilt())
        return std::string(unknownDirectionText);
    return roundToDegrees(tilt(), 0) + " " + (tilt() > 0 ? "(U)" : "(D)");
}

std::string PhotoMetadata::tiltAsWords() const
{
    if (!hasTilt())
        return "Tilt: " + std::string(unknownDirectionText);
    // The direction is told by the word, so the sign is taken off the number first; a tilt of -12
    // reads as 12 degrees down and not as minus 12 down.
    return "Tilt: " + roundToDegrees(std::fabs(tilt()), 0) + (tilt() < 0 ? " Down" : " Up");
}

std::string PhotoMetadata::dateTakenString() const
{
    return toString(dateTaken(), pf::DateFormatterStyle::mediumStyle, pf::DateFormatterStyle::shortStyle,
        pf::RelativeFormatting::off);
}

// Makes the same choice as sunData, so the date shown belongs to the sun data shown: the shot's
// sun date when it has one, otherwise now.
std::string PhotoMetadata::prettySunDate() const
{
    return fullDateString(hasSunInfo() ? sunDate() : pf::Date::now());
}

std::string PhotoMetadata::smartTakenDate() const
{
    return smartDateString(dateTaken());
}

// The name and mail come from the user's settings and not from the shot. One of the two is enough;
// nothing is returned only when both are empty.
std::optional<std::string> PhotoMetadata::userTakenBy() const
{
    auto user = shell::GlobalSettingsiCloud::userName().get();
    auto mail = shell::GlobalSettingsiCloud::emailAddress().get();
    if (user.empty() && mail.empty())
        return std::nullopt;
    return "Taken " + dateTakenString() + " by " + user + " " + mail;
}

std::optional<std::string> PhotoMetadata::sentBy() const
{
    auto user = shell::GlobalSettingsiCloud::userName().get();
    auto mail = shell::GlobalSettingsiCloud::emailAddress().get();
    if (user.empty() && mail.empty())
        return std::nullopt;
    return "Created by " + user + " " + mail;
}

// Unlike userTakenBy this gives a text in every case, with name and mail on lines of their own;
// without both, only the date is left.
std::string PhotoMetadata::pdfUserTakenBy() const
{
    auto user = shell::GlobalSettingsiCloud::userName().get();
    auto mail = shell::GlobalSettingsiCloud::emailAddress().get();
    if (user.empty() && mail.empty())
        return "Taken " + dateTakenString();
    return "Taken " + dateTakenString() + "\n" + user + "\n" + mail;
}

std::string PhotoMetadata::dateTakenByString() const
{
    return userTakenBy().value_or("Taken on: " + dateTakenString());
}

// The folder order counts from zero, so the fifth shot of six has order 4 and reads "5 of 6". A
// shot without a folder has no position.
std::optional<std::string> PhotoMetadata::imagesCount() const
{
    auto holder = folder();
    if (!holder)
        return std::nullopt;
    return fmt::format("{} of {}", folderOrder() + 1, holder->images().size());
}

std::optional<std::string> PhotoMetadata::imagePosition() const
{
    auto count = imagesCount();
    if (!count)
        return std::nullopt;
    return "Shot " + *count;
}

// In a scene the shot's position follows the folder's full title, as in "title / Shot 5 of 6"; in
// other folders the title stands alone. Use simpleSceneName where the position is not wanted.
std::optional<std::string> PhotoMetadata::sceneName() const
{
    auto holder = folder();
    if (!holder)
        return std::nullopt;
    if (holder->isScene())
        return holder->fullFolderTitle() + " / " + imagePosition().value_or("");
    return holder->title();
}

std::optional<std::string> PhotoMetadata::simpleSceneName() const
{
    auto holder = folder();
    if (!holder)
        return std::nullopt;
    return holder->isScene() ? holder->fullFolderTitle() : holder->title();
}

// Collects the parts that exist before joining them, so the dash appears only between two parts.
// Without a folder the text is empty.
std::string PhotoMetadata::sceneAndSceneDescription() const
{
    auto holder = folder();
    std::vector<std::string> parts;
    if (auto name = simpleSceneName())
        parts.push_back(*name);
    if (holder)
        if (auto description = holder->sceneDescription())
            parts.push_back(*description);
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? " - " : "") + parts[i];
    return text;
}

// Either link may be absent: the shot may have no folder, and the folder no project.
std::optional<std::string> PhotoMetadata::projectName() const
{
    auto holder = folder();
    if (!holder)
        return std::nullopt;
    auto project = holder->project();
    if (!project)
        return std::nullopt;
    return project->title();
}

std::string PhotoMetadata::projectAndScene() const
{
    auto scene = sceneName();
    if (!scene)
        return "";
    return projectName().value_or("") + " : " + *scene;
}

// Position and title are each optional: a shot in a folder gives at least "Shot 5 of 6", one
// outside gives its title, and one with neither gives nothing.
std::optional<std::string> PhotoMetadata::shotNumberAndImageTitle() const
{
    if (auto position = imagePosition())
        return isDefaultTitle() ? *position : *position + "     " + savedImageTitle();
    if (isDefaultTitle())
        return std::nullopt;
    return savedImageTitle();
}

std::optional<std::string> PhotoMetadata::slug() const
{
    auto holder = folder();
    if (!holder)
        return std::nullopt;
    return holder->scriptLocation();
}

// Includes the focal length text, which lensManufacturerDescription leaves out; the range extender
// is added only when there is one.
std::string PhotoMetadata::fullLensDescription() const
{
    auto text = lensTitle() + " " + lensMM();
    if (auto extender = rangeExtender())
        text += " " + *extender;
    return text;
}

std::string PhotoMetadata::lensManufacturerDescription() const
{
    auto text = lensTitle();
    if (auto extender = rangeExtender())
        text += " + " + *extender;
    return text;
}

std::string PhotoMetadata::fullCameraLensDecription() const
{
    return cameraTitle() + ", " + lensManufacturerDescription();
}

// A shot without a folder keeps its own file name, whatever the kind. Otherwise the name is
// prefix, number, suffix and extension, and a shot plan is a PDF even when the shot records
// movies.
std::string PhotoMetadata::exportFileNameString(ExportType kind)
{
    auto holder = folder();
    if (!holder)
        return fileName();
    auto prefix = holder->projectAndSceneFileName();
    auto suffix = fileNameSuffix(kind);
    // The shot's number as its page counts it ("Shot 5 of 6" is _5_), so the shot plans of one scene neither read
    // as another shot's nor write over each other.
    auto extension = kind == ExportType::shotplan ? ".pdf" : recordMovies() ? ".m4v" : ".jpg";
    return fmt::format("{}_{}_{}{}", prefix, folderOrder() + 1, suffix, extension);
}

// Stores the formatted text and not the number, so 125.4 seconds is kept as "02:05" and the
// fraction is lost.
void PhotoMetadata::setMeasuredDuration(double seconds)
{
    setValue("videoDuration", prettyTimeCode(seconds));
    (void)save(); // discard: a failed save is told to the user by its store
}

TimeCodeParts TimeCodeParts::of(double seconds)
{
    // Converting a non-finite or too large double to an integer is undefined, so such input gives
    // default parts. The limit also lies below 2^53, up to which doubles hold whole numbers
    // exactly.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 9e15)
        return {};
    TimeCodeParts parts;
    // Rounding comes before the split, so a carry reaches the minutes: 59.6 becomes 60 and gives
    // minute 1, second 0, never a second of 60.
    parts.roundedSeconds = static_cast<long long>(std::round(seconds));
    parts.hours = parts.roundedSeconds / 3600;
    parts.minute = (parts.roundedSeconds % 3600) / 60;
    parts.second = parts.roundedSeconds % 60;
    return parts;
}

std::string prettyTimeCode(double seconds)
{
    auto parts = TimeCodeParts::of(seconds);
    return leftPadding(std::to_string(parts.minute), 2, "0") + ":" + leftPadding(std::to_string(parts.second), 2, "0");
}

}
