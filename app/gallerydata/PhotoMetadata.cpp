/*
 * Turns the stored fields of one gallery shot into typed values and changes them by name in its
 * store row. A setter alters the row in memory only, and the change lasts once the row's context
 * is saved. Some methods save for themselves, while setDefaultValues(), makeLastInFolder() and
 * setLocationCoordinate() leave that to the caller. Reading can write too: the frame geometry
 * methods put the thumbnail's ratio into the row as they work it out.
 */
#include "app/gallerydata/PhotoMetadata.h"

#include "app/foundation/FailureNotices.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/NumberRounding.h"
#include "app/gallerydata/RowValues.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/gallerydata/ShotType.h"
#include "app/location/PlaceTime.h"
#include "platform/core/Console.h"
#include "platform/core/TimeZone.h"
#include "platform/store/Context.h"
#include "platform/store/Model.h"

#include <fmt/core.h>
#include <sstream>

namespace orv {

std::optional<PhotoMetadata::ImageType> PhotoMetadata::imageTypeFromRawValue(long long raw)
{
    // The cast checks nothing, so the range is tested first: 1 gives movie, 2 gives no value.
    // recordMovies() then counts such a shot as a still.
    if (raw < 0 || raw > 1)
        return std::nullopt;
    return static_cast<ImageType>(raw);
}

std::optional<PhotoMetadata::Source> PhotoMetadata::sourceFromRawValue(long long raw)
{
    // The upper bound is the last enumerator, imported = 4. A source added after it reads back as
    // none until this bound is raised.
    if (raw < 0 || raw > 4)
        return std::nullopt;
    return static_cast<Source>(raw);
}

bool PhotoMetadata::showMetaData(Source source)
{
    return source != Source::spare3 && source != Source::imported;
}

void PhotoMetadata::setReference(std::optional<std::string> value)
{
    setOptionalText(*this, "reference", value);
}

void PhotoMetadata::setShotType(std::optional<std::string> value)
{
    setOptionalText(*this, "shotType", value);
}

std::shared_ptr<SceneFolder> PhotoMetadata::folder() const
{
    return std::dynamic_pointer_cast<SceneFolder>(relatedObject("folder"));
}

void PhotoMetadata::setFolder(const std::shared_ptr<SceneFolder>& value)
{
    setRelatedObject("folder", value);
}

void PhotoMetadata::setDefaultValues()
{
    setImageType(ImageType::still);
    setCurrentSettings(true);
    setSource(Source::captured);
}

pf::Result<void> PhotoMetadata::save()
{
    return orv::save(*this);
}

void PhotoMetadata::deleteThisItemButLeaveMedia()
{
    auto owner = context();
    if (!owner)
        return;
    owner->deleteObject(shared_from_this());
    auto saved = owner->save();
    if (saved.isError())
        logUnresolvedError(saved.error());
}

void PhotoMetadata::updateOrder(std::int64_t order)
{
    setFolderOrder(order);
    (void)save(); // discard: a failed save is told to the user by its store
}

void PhotoMetadata::makeLastInFolder()
{
    // Call this after setFolder(), since the count must already include this shot: as the fifth
    // shot it gets order 4, counting from 0.
    if (auto holder = folder())
        setFolderOrder(holder->count() - 1);
}

void PhotoMetadata::updateChosenDate(pf::Date date)
{
    // The date goes into the row first because the property list is built from the row's values.
    // The list is written even when the save fails.
    setValue("chosenDate", date.secondsSince1970);
    (void)save(); // discard: a failed save is told to the user by its store
    tellIfNotWritten(saveAsPlist());
}

void PhotoMetadata::printOutMetadata() const
{
    for (const auto& attribute : entity().attributes()) {
        std::ostringstream text;
        text << value(attribute.name);
        pf::console(fmt::format("{} = {}", attribute.name, text.str()));
    }
    for (const auto& relationship : entity().relationships()) {
        auto target = relatedObject(relationship.name);
        pf::console(fmt::format("{} = {}", relationship.name, target ? target->uriRepresentation() : "nil"));
    }
}

void PhotoMetadata::setRecordMovies(bool movie)
{
    // The kind also selects the file name, so fileName() and fullPath() switch between .m4v and
    // .png here; no file is renamed.
    setImageType(movie ? ImageType::movie : ImageType::still);
    (void)save(); // discard: a failed save is told to the user by its store
}

void PhotoMetadata::setLocationCoordinate(loc::Coordinate coordinate)
{
    setLatitude(coordinate.latitude);
    setLongitude(coordinate.longitude);
}

std::optional<std::string> PhotoMetadata::meaningfulTitle() const
{
    if (isDefaultTitle())
        return std::nullopt;
    return savedImageTitle();
}

std::vector<std::string> PhotoMetadata::shotTypes()
{
    std::vector<std::string> names;
    for (auto type : allShotTypes())
        names.push_back(name(type));
    return names;
}

std::optional<int> PhotoMetadata::currentShotType() const
{
    auto stored = shotType();
    if (!stored)
        return std::nullopt;
    auto names = shotTypes();
    // The position matches the order of shotTypes(). A stored text that equals none of the names
    // exactly gives no value, just like a missing one.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == *stored)
            return static_cast<int>(i);
    return std::nullopt;
}

double PhotoMetadata::timeZoneOffset() const
{
    auto zoneId = timezone();
    if (!zoneId || !pf::TimeZone::isKnownId(*zoneId))
        return 0;
    // Without a planned date, sunDate() is the start of 1970 in UTC, so the offset is looked up
    // for that time.
    return dayOffsetHours(sunDate(), *zoneId).value_or(0);
}

double PhotoMetadata::aspectRatioFromThumb()
{
    auto thumb = imageThumb();
    // The height test also prevents a division by zero. The fallback 1.78 is not stored, so asp()
    // tries the thumbnail again next time.
    if (!thumb || thumb->size().height <= 0)
        return 1.78;
    double ratio = thumb->size().width / thumb->size().height;
    setAspectRatio(ratio);
    return ratio;
}

double PhotoMetadata::asp()
{
    return aspectRatio() > 0 ? aspectRatio() : aspectRatioFromThumb();
}

gfx::Size PhotoMetadata::videoSize()
{
    double ratio = aspectRatioFromThumb();
    double width = roundUpTo(720 * ratio, 16);
    // The height follows from the rounded width, to stay near the ratio: 1.5 gives 1080, rounded
    // up to 1088, then 725.33, rounded up to 736.
    double height = roundUpTo(width / ratio, 16);
    return { width, height };
}

std::vector<std::shared_ptr<PhotoMetadata>> images(const std::vector<std::shared_ptr<PhotoMetadata>>& shots)
{
    std::vector<std::shared_ptr<PhotoMetadata>> stills;
    for (auto& shot : shots)
        if (!shot->recordMovies())
            stills.push_back(shot);
    return stills;
}

std::vector<std::shared_ptr<PhotoMetadata>> videos(const std::vector<std::shared_ptr<PhotoMetadata>>& shots)
{
    std::vector<std::shared_ptr<PhotoMetadata>> movies;
    for (auto& shot : shots)
        if (shot->recordMovies())
            movies.push_back(shot);
    return movies;
}

}
