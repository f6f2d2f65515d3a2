/*
 * Derives the titles, slug lines, file names and shot lists of a folder from its stored row. The
 * texts are built anew on each call, from the scene number and letter, the location and the two
 * enumerations. photoMetadata() reads the relation; images() and archivedImages() split it by the
 * archived mark, leaving out the live-settings template, and the sorted lists and counts build on
 * images(). imagesInOrder() is more than a read: it renumbers the shots and saves, and so do the
 * operations that call it. A backup record enters through update(), which leaves saving to its
 * caller.
 */
#include "app/gallerydata/SceneFolder.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/BackupRecords.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/RowValues.h"
#include "platform/store/Context.h"

#include <algorithm>
#include <cctype>
#include <fmt/core.h>

namespace orv {

namespace {

std::string upperCased(std::string text)
{
    // Slug lines are ASCII in practice; other letters are left as typed.
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The cast to unsigned char above is needed because toupper is undefined for negative values,
    // which bytes of non-ASCII letters can be where char is signed.
    return text;
}

// The present texts other than "-", joined by the separator (possibly the empty text).
std::string joinedSkippingDashes(const std::vector<std::optional<std::string>>& items, const std::string& separator)
{
    std::string result;
    // A flag rather than a test for an empty result, because a present but empty text counts as an
    // item too.
    bool first = true;
    for (const auto& item : items) {
        if (!item || *item == "-")
            continue;
        if (!first)
            result += separator;
        result += *item;
        first = false;
    }
    return result;
}

std::vector<std::shared_ptr<PhotoMetadata>> sortedByOrder(std::vector<std::shared_ptr<PhotoMetadata>> shots)
{
    // Stable, so shots with equal orders keep the sequence they came in; the list is taken by
    // value and the caller's own stays as it was.
    std::stable_sort(
        shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a->folderOrder() < b->folderOrder(); });
    return shots;
}

}

std::optional<SceneFolder::TimeOfDay> SceneFolder::timeOfDayFromRawValue(long long raw)
{
    // The bounds are the first and last enumerators, so a new case must raise the upper one.
    // Without the check the cast would yield a value that no case names.
    if (raw < 0 || raw > 6)
        return std::nullopt;
    return static_cast<TimeOfDay>(raw);
}

std::optional<SceneFolder::InteriorExterior> SceneFolder::interiorExteriorFromRawValue(long long raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<InteriorExterior>(raw);
}

const std::vector<SceneFolder::TimeOfDay>& SceneFolder::allTimesOfDay()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. A new case must be added here by hand, as well as in title() and the range
    // check.
    static const std::vector<TimeOfDay> all { TimeOfDay::none, TimeOfDay::day, TimeOfDay::night, TimeOfDay::dusk,
        TimeOfDay::dawn, TimeOfDay::sunrise, TimeOfDay::sunset };
    return all;
}

const std::vector<SceneFolder::InteriorExterior>& SceneFolder::allInteriorExterior()
{
    static const std::vector<InteriorExterior> all { InteriorExterior::none, InteriorExterior::interior,
        InteriorExterior::exterior };
    return all;
}

std::string SceneFolder::name(TimeOfDay value)
{
    // The same dash that joinedSkippingDashes() drops, so a picker's text for none never shows up
    // in a slug line.
    return title(value).value_or("-");
}

std::string SceneFolder::name(InteriorExterior value)
{
    return title(value).value_or("-");
}

std::optional<std::string> SceneFolder::title(TimeOfDay value)
{
    switch (value) {
    case TimeOfDay::none:
        return std::nullopt;
    case TimeOfDay::day:
        return "Day";
    case TimeOfDay::night:
        return "Night";
    case TimeOfDay::dusk:
        return "Dusk";
    case TimeOfDay::dawn:
        return "Dawn";
    case TimeOfDay::sunrise:
        return "Sunrise";
    case TimeOfDay::sunset:
        return "Sunset";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return std::nullopt;
}

std::optional<std::string> SceneFolder::title(InteriorExterior value)
{
    switch (value) {
    case InteriorExterior::none:
        return std::nullopt;
    case InteriorExterior::interior:
        return "Int.";
    case InteriorExterior::exterior:
        return "Ext.";
    }
    return std::nullopt;
}

void SceneFolder::setId(std::optional<std::string> value)
{
    setOptionalText(*this, "id", value);
}

void SceneFolder::setLocation(std::optional<std::string> value)
{
    setOptionalText(*this, "location", value);
}

void SceneFolder::setSceneDescription(std::optional<std::string> value)
{
    setOptionalText(*this, "sceneDescription", value);
}

void SceneFolder::setFolderColor(std::optional<std::string> value)
{
    setOptionalText(*this, "folderColor", value);
}

std::shared_ptr<ProjectFolder> SceneFolder::project() const
{
    // Null when no project is related or the related object is of another class, so callers must
    // test it.
    return std::dynamic_pointer_cast<ProjectFolder>(relatedObject("project"));
}

void SceneFolder::setProject(const std::shared_ptr<ProjectFolder>& value)
{
    setRelatedObject("project", value);
}

std::vector<std::shared_ptr<PhotoMetadata>> SceneFolder::photoMetadata() const
{
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    for (auto& object : relatedObjects("photoMetadata"))
        if (auto shot = std::dynamic_pointer_cast<PhotoMetadata>(object))
            shots.push_back(std::move(shot));
    return shots;
}

std::string SceneFolder::theID()
{
    // Not const, because the first read may write the row.
    return storedOrNewID(*this);
}

std::string SceneFolder::fullFolderTitle() const
{
    if (!isScene())
        return title();
    // Number 12 with letter "A" gives "Sc. 12A" and with "-" gives "Sc. 12"; number 0 has already
    // returned the plain title.
    auto letter = sceneAlphaNumeric();
    return fmt::format("Sc. {}{}", sceneNumber(), letter == "-" ? "" : letter);
}

std::string SceneFolder::fullFolderTitleNoSpaces() const
{
    if (!isScene())
        return title();
    auto letter = sceneAlphaNumeric();
    return fmt::format("Sc.{}{}", sceneNumber(), letter == "-" ? "" : letter);
}

std::optional<std::string> SceneFolder::scriptLocation() const
{
    // Joined in two steps because the separators differ: interior and "Kitchen" give "Int.
    // Kitchen", then day makes it "Int. Kitchen - Day", and capitals come last. With nothing set
    // both joins are empty and the result is none.
    auto place = joinedSkippingDashes({ title(intExt()), location() }, " ");
    auto line = joinedSkippingDashes({ place, title(tod()) }, " - ");
    if (line.empty())
        return std::nullopt;
    return upperCased(line);
}

std::string SceneFolder::defaultScriptLocation() const
{
    return scriptLocation().value_or("Add Slug");
}

std::optional<std::string> SceneFolder::locationAndTimeOfDay() const
{
    return combineStrings({ location(), title(tod()), title(intExt()) }, " / ");
}

std::string SceneFolder::locationTodOrDefault() const
{
    return locationAndTimeOfDay().value_or("Location/Time/ In. Ext.");
}

std::optional<std::string> SceneFolder::todInt() const
{
    if (tod() == TimeOfDay::none && intExt() == InteriorExterior::none)
        return std::nullopt;
    // Time comes first here, the reverse of the slug line: day and interior give "Day Int.",
    // interior alone gives "Int.".
    std::string text;
    if (auto time = title(tod()))
        text += *time + " ";
    if (auto inside = title(intExt()))
        text += *inside;
    return text;
}

std::string SceneFolder::fullTitleWithLocationAndTOD() const
{
    return combineStrings({ fullFolderTitle(), scriptLocation() }, ", ").value_or("UNNAMED");
}

std::optional<gfx::Color> SceneFolder::hilightColor() const
{
    auto color = folderColor();
    if (!color)
        return std::nullopt;
    return colorFromHexString(*color);
}

std::string SceneFolder::projectAndScene() const
{
    auto owner = project();
    return (owner ? owner->title() : std::string()) + " : " + fullFolderTitle();
}

std::string SceneFolder::projectAndSceneBroken() const
{
    auto owner = project();
    return (owner ? owner->title() : std::string()) + "\n" + fullFolderTitle();
}

std::string SceneFolder::projectAndSceneFileName() const
{
    auto owner = project();
    auto scene = fullFolderTitleNoSpaces();
    // Only the scene part loses its dots: "Sc.12A" in project "Night" becomes "Night_Sc12A". A
    // plain folder's title loses them as well, so "v1.2" becomes "v12".
    scene.erase(std::remove(scene.begin(), scene.end(), '.'), scene.end());
    return (owner ? owner->title() : std::string()) + "_" + scene;
}

std::vector<std::shared_ptr<PhotoMetadata>> SceneFolder::images() const
{
    // The base of the sorted lists and counts, so a change to this filter changes all of them. The
    // result is a separate vector, and callers may alter the relation while walking it.
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    for (auto& shot : photoMetadata())
        if (!shot->currentSettings() && !shot->archived())
            shots.push_back(shot);
    return shots;
}

std::vector<std::shared_ptr<PhotoMetadata>> SceneFolder::archivedImages() const
{
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    for (auto& shot : photoMetadata())
        if (!shot->currentSettings() && shot->archived())
            shots.push_back(shot);
    return shots;
}

std::vector<std::shared_ptr<PhotoMetadata>> SceneFolder::imagesInOrder()
{
    // Orders 0, 4, 4 become 0, 1, 2, the tie settled by the relation's own sequence. Rows that
    // already hold their position are not written again, though the save is asked for in any case.
    auto shots = sortedByOrder(images());
    for (std::size_t i = 0; i < shots.size(); ++i)
        if (shots[i]->folderOrder() != static_cast<std::int64_t>(i))
            shots[i]->setFolderOrder(static_cast<std::int64_t>(i));
    (void)orv::save(*this); // discard: a failed save is told to the user by its store
    return shots;
}

std::vector<std::shared_ptr<PhotoMetadata>> SceneFolder::imagesInReverseOrder() const
{
    // Ascending like imagesInOrder(), but nothing is stored, so the shots may still carry gaps or
    // repeated numbers.
    return sortedByOrder(images());
}

std::vector<std::shared_ptr<PhotoMetadata>> SceneFolder::imagesInDateOrder() const
{
    auto shots = images();
    // The comparison must stay strict: with >= two shots of the same date would each come before
    // the other, which the sort does not allow.
    std::stable_sort(
        shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a->takenDate() > b->takenDate(); });
    return shots;
}

std::vector<std::shared_ptr<PhotoMetadata>> SceneFolder::imagesInReverseDateOrder() const
{
    auto shots = images();
    std::stable_sort(
        shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a->takenDate() < b->takenDate(); });
    return shots;
}

std::int64_t SceneFolder::imagesCount() const
{
    // The orv:: is needed, since inside the class a bare images() finds the member and hides the
    // free function that picks the stills.
    return static_cast<std::int64_t>(orv::images(images()).size());
}

std::int64_t SceneFolder::videosCount() const
{
    return static_cast<std::int64_t>(orv::videos(images()).size());
}

void SceneFolder::updateOrder(std::int64_t order)
{
    setFolderOrder(order);
    (void)orv::save(*this); // discard: a failed save is told to the user by its store
}

void SceneFolder::updateOrders()
{
    auto shots = imagesInOrder();
    for (std::size_t i = 0; i < shots.size(); ++i)
        shots[i]->updateOrder(static_cast<std::int64_t>(i));
}

void SceneFolder::fixImageOrders()
{
    std::int64_t n = 0;
    for (auto& shot : imagesInOrder())
        if (!shot->recordMovies())
            shot->setFolderOrder(n++);
    n = 0;
    for (auto& shot : imagesInOrder())
        if (shot->recordMovies())
            shot->setFolderOrder(n++);
    (void)orv::save(*this); // discard: a failed save is told to the user by its store
}

void SceneFolder::removeArchivedImages()
{
    // archivedImages() hands over its own list, so unlinking shots from the folder does not
    // disturb the loop.
    for (auto& shot : archivedImages())
        shot->setFolder(nullptr);
}

void SceneFolder::downloadNonArchivedAssetsForFolder()
{
    for (auto& shot : imagesInOrder())
        shot->downloadAssetsIfNeeded();
}

void SceneFolder::deleteThisItem()
{
    // The shots go first, while the folder is still there to list them. Without a context the
    // folder itself is neither deleted nor saved.
    for (auto& shot : imagesInOrder())
        shot->deleteThisItem();
    if (auto owner = context()) {
        owner->deleteObject(shared_from_this());
        auto saved = owner->save();
        if (saved.isError())
            logUnresolvedError(saved.error());
    }
}

void SceneFolder::update(const SceneTitle& record)
{
    setTitle(record.title);
    setFolderOrder(record.folderOrder);
    setCreationDate(record.creationDate);
    setSceneAlphaNumeric(record.sceneAlphaNumeric);
    setSceneNumber(record.sceneNumber);
    setLocation(record.location);
    // A number outside the enumeration leaves the row's present value alone instead of resetting
    // it to none; the time of day below is treated alike. Colour, project and shots are not
    // touched by a record.
    if (auto inside = interiorExteriorFromRawValue(record.intExt))
        setIntExt(*inside);
    if (auto time = timeOfDayFromRawValue(record.tod))
        setTod(*time);
    setSceneDescription(record.sceneDescription);
    setId(record.id);
}

bool operator==(const SceneFolder& a, const SceneFolder& b)
{
    // Must use the same two fields as operator<, so that two scenes are equal exactly when neither
    // comes before the other. Plain folders with the same number and letter are equal too,
    // whatever their titles.
    return a.sceneNumber() == b.sceneNumber() && a.sceneAlphaNumeric() == b.sceneAlphaNumeric();
}

bool operator<(const SceneFolder& a, const SceneFolder& b)
{
    // Numbers compare as numbers, so scene 2 comes before 10. Within a number the letters compare
    // as text: "-" before "A", and "AB" before "B".
    if (a.sceneNumber() != b.sceneNumber())
        return a.sceneNumber() < b.sceneNumber();
    return a.sceneAlphaNumeric() < b.sceneAlphaNumeric();
}

bool isUUIDString(const std::string& text)
{
    // 32 hexadecimal digits and four dashes, in groups of 8, 4, 4, 4 and 12; braces around the
    // text make it too long.
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Works both ways: it refuses a dash among the digits as well as a digit where a dash
        // belongs.
        if (dash != (text[i] == '-'))
            return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

}
