#pragma once
// PhotoMetadata: one gallery shot, still or movie, with its files, texts and palette; one row of this entity is
// also the template of the live shot settings.

#include "app/location/CurrentSettingsRow.h"
#include "platform/core/Date.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Size.h"
#include "platform/location/Coordinate.h"
#include "platform/store/Object.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class DispatchQueue;
}

namespace orv {

class DaysData;
class SceneFolder;
enum class ExportType;

/// A shot of the gallery store. Its file names all start with the text of its capture time; every file lies in the
/// media folder in use, with copies in the local folder while the cloud is used and local backups are kept.
/// Saving means saving its context; a failed save is logged ("Unresolved error ") and the values stay in memory.
/// Main thread only, except where a member says otherwise.
class PhotoMetadata : public store::Object, public CurrentSettingsRow {
public:
    enum class ImageType { still = 0, movie = 1 };
    enum class Source { captured = 0, spare1 = 1, spare2 = 2, spare3 = 3, imported = 4 };
    static std::optional<ImageType> imageTypeFromRawValue(long long);
    static std::optional<Source> sourceFromRawValue(long long);
    /// Whether a shot of that source shows its camera metadata.
    static bool showMetaData(Source);

    using Object::Object;

    // Stored attributes the program reads and writes by name.
    std::string savedImageTitle() const { return string("savedImageTitle"); }
    void setSavedImageTitle(const std::string& value) { setValue("savedImageTitle", value); }
    std::string notes() const { return string("notes"); }
    void setNotes(const std::string& value) { setValue("notes", value); }
    /// Degrees above the horizon (negative below); 0 when the shot has no tilt (see hasTilt).
    double tilt() const { return real("tilt"); }
    /// Whether a tilt was recorded for the shot: none without a motion sensor, or before it reported.
    bool hasTilt() const { return !value("tilt").isNull(); }
    void setTilt(double value) override { setValue("tilt", value); }
    void clearTilt() override { setValue("tilt", store::Value {}); }
    /// Degrees clockwise from north; 0 when the shot has no heading (see hasCompassDirection).
    double compassDirection() const { return real("compassDirection"); }
    /// Whether a heading was recorded for the shot: none without a compass, or before it reported.
    bool hasCompassDirection() const { return !value("compassDirection").isNull(); }
    void setCompassDirection(double value) override { setValue("compassDirection", value); }
    void clearCompassDirection() override { setValue("compassDirection", store::Value {}); }
    double dutchAngle() const { return real("dutchAngle"); }
    void setDutchAngle(double value) override { setValue("dutchAngle", value); }
    double longitude() const override { return real("longitude"); }
    void setLongitude(double value) override { setValue("longitude", value); }
    double latitude() const override { return real("latitude"); }
    void setLatitude(double value) override { setValue("latitude", value); }
    double angleOfView() const { return real("angleOfView"); }
    void setAngleOfView(double value) { setValue("angleOfView", value); }
    double aspectRatio() const { return real("aspectRatio"); }
    void setAspectRatio(double value) { setValue("aspectRatio", value); }
    std::string address() const override { return string("address"); }
    void setAddress(const std::string& value) override { setValue("address", value); }
    std::string threeWords() const override { return string("threeWords"); }
    void setThreeWords(const std::string& value) override { setValue("threeWords", value); }
    std::optional<std::string> timezone() const { return optionalString("timezone"); }
    void setTimezone(const std::string& value) override { setValue("timezone", value); }
    /// Seconds since 1970; 0 means no planned shoot date.
    double chosenDate() const { return real("chosenDate"); }
    std::optional<ImageType> imageType() const { return imageTypeFromRawValue(integer("imageType")); }
    void setImageType(ImageType value) { setValue("imageType", static_cast<int>(value)); }
    /// Capture time in seconds since 1970, with fraction.
    double takenDate() const { return real("takenDate"); }
    void setTakenDate(double value) { setValue("takenDate", value); }
    /// The stem of the file names when it is not the capture time's text (newFileStem()); none on older shots.
    std::optional<std::string> fileStem() const { return optionalString("fileStem"); }
    bool currentSettings() const { return boolean("currentSettings"); }
    void setCurrentSettings(bool value) { setValue("currentSettings", value); }
    std::string folderName() const { return string("folderName"); }
    void setFolderName(const std::string& value) { setValue("folderName", value); }
    std::string cameraTitle() const { return string("cameraTitle"); }
    void setCameraTitle(const std::string& value) { setValue("cameraTitle", value); }
    std::string lensTitle() const { return string("lensTitle"); }
    void setLensTitle(const std::string& value) { setValue("lensTitle", value); }
    std::string lensMM() const { return string("lensMM"); }
    void setLensMM(const std::string& value) { setValue("lensMM", value); }
    std::int64_t folderOrder() const { return integer("folderOrder"); }
    void setFolderOrder(std::int64_t value) { setValue("folderOrder", value); }
    std::optional<std::string> colours() const { return optionalString("colours"); }
    std::optional<std::string> rangeExtender() const { return optionalString("rangeExtender"); }
    bool archived() const { return boolean("archived"); }
    void setArchived(bool value) { setValue("archived", value); }
    std::optional<std::string> videoDuration() const { return optionalString("videoDuration"); }
    std::optional<std::string> reference() const { return optionalString("reference"); }
    void setReference(std::optional<std::string>);
    std::optional<std::string> projectID() const { return optionalString("projectID"); }
    std::optional<std::string> sceneID() const { return optionalString("sceneID"); }
    std::optional<Source> source() const { return sourceFromRawValue(integer("source")); }
    void setSource(Source value) { setValue("source", static_cast<int>(value)); }
    std::optional<std::string> shotType() const { return optionalString("shotType"); }
    void setShotType(std::optional<std::string>);

    std::shared_ptr<SceneFolder> folder() const;
    void setFolder(const std::shared_ptr<SceneFolder>&);

    // Transient state, never stored.
    /// The title that counts as no title; the empty text unless set.
    const std::string& defaultTitle() const { return m_defaultTitle; }
    void setDefaultTitle(std::string value) { m_defaultTitle = std::move(value); }

    // Construction and lifecycle.
    /// Still, live-settings template, captured. Does not save.
    void setDefaultValues();
    pf::Result<void> save() override;
    void deleteThisItemButLeaveMedia();
    void updateOrder(std::int64_t order);
    /// Last in its folder's shot order (the shot itself counted); does nothing without a folder; does not save.
    void makeLastInFolder();
    void updateChosenDate(pf::Date);
    /// One console line per attribute and relation: name, " = " and the value.
    void printOutMetadata() const;

    // Identity and kind.
    /// The text of the row's store URI.
    std::string id() const { return uriRepresentation(); }
    bool recordMovies() const { return imageType() == ImageType::movie; }
    /// Saves at once.
    void setRecordMovies(bool);
    bool isExternalImage() const { return source() == Source::imported; }

    // Place.
    bool hasNoLocation() const { return longitude() == 0 && latitude() == 0; }
    bool noLatLong() const { return hasNoLocation(); }
    loc::Coordinate location() const { return { latitude(), longitude() }; }
    loc::Coordinate locationCoordinate() const { return location(); }
    /// Does not save.
    void setLocationCoordinate(loc::Coordinate);
    bool noAddress() const { return address().empty(); }

    // Title and notes.
    bool isDefaultTitle() const { return savedImageTitle() == m_defaultTitle; }
    std::optional<std::string> meaningfulTitle() const;
    bool thereAreNotes() const { return !notes().empty(); }
    bool useNotes() const { return !notes().empty(); }
    bool noMetaData() const { return isDefaultTitle() && !thereAreNotes(); }
    std::array<bool, 2> showArray() const { return { !isDefaultTitle(), useNotes() }; }
    std::array<std::string, 2> dataArray() const { return { savedImageTitle(), notes() }; }

    // Shot size.
    static std::vector<std::string> shotTypes();
    bool hasShotDescription() const { return shotType().has_value(); }
    std::optional<int> currentShotType() const;

    // Dates and time zone.
    /// The two times kept as numbers ("takenDate", "chosenDate"), which the shot's files and cloud records tell as
    /// dates whose count from 2001 is the stored number.
    static bool isFileDateAttribute(std::string_view name) { return name == "takenDate" || name == "chosenDate"; }
    pf::Date rawDate() const { return pf::Date::fromSecondsSince1970(takenDate()); }
    pf::Date dateTaken() const { return rawDate(); }
    pf::Date sunDate() const { return pf::Date::fromSecondsSince1970(chosenDate()); }
    bool hasSunInfo() const { return chosenDate() > 0; }
    /// Hours east of UTC the stored zone's clocks keep on the shoot day, daylight saving included (the day's own,
    /// at its noon, though the clocks change in its night); 0 without a zone (or with a name the zone database does
    /// not know).
    double timeZoneOffset() const;

    // Frame geometry.
    /// The thumbnail's width over height, stored (without saving) when it can be read; else 1.78.
    double aspectRatioFromThumb();
    double asp();
    /// Multiples of 16 around 720 points of height.
    gfx::Size videoSize();

    // File names, all relative to a media folder.
    /// The stored capture time, pulled back once by the 1970–2001 difference when it lies in the future.
    double correctedDate();
    std::string takenName();
    std::string rawStem() const;
    std::string imageName();
    std::string thumbName() const;
    std::string movieName();
    std::string plistName();
    std::string refName();
    std::string referenceImageName();
    std::string mapName();
    std::string mapImageName();
    std::string zipName() const;
    std::string icloudName() const;
    std::string fileName();

    // Files and images.
    std::filesystem::path fullPath();
    std::filesystem::path largeImageURL();
    std::filesystem::path moviePath();
    std::optional<gfx::Image> savedImage();
    std::optional<gfx::Image> validFullSize() { return savedImage(); }
    std::optional<gfx::Image> imageThumb() const;
    /// Only while local backups are kept: the thumbnail of the local folder.
    std::optional<gfx::Image> validThumb() const;
    /// A thumbnail read from its file, kept while the file stays as it was then (its size and time of change).
    struct KeptThumb {
        std::filesystem::path path;
        std::filesystem::file_time_type changed {};
        std::uintmax_t size { 0 };
        std::optional<gfx::Image> image;
    };
    /// The same, the picture `kept` holds while the file is the one it was read from (a view drawn again keeps its
    /// picture and reads nothing), read again once the file changed and kept there.
    std::optional<gfx::Image> validThumb(KeptThumb& kept) const;
    std::optional<gfx::Image> theMapImage();
    /// Renames a reference image of the older name (without extension) first.
    std::optional<gfx::Image> theReferenceImage();
    std::optional<gfx::Image> largestImage();

    /// Sets `takenDate` to now, saves, and returns the stem of the files about to be written.
    std::string updateTakenDate();
    /// Every attribute by name, as the property list keeps it: the two times as dates counted from 2001 by their
    /// stored numbers, identities as text, absent values as the archive's null.
    pf::PropertyList::Dictionary plistDictionary() const;
    /// Writes the property list atomically into the media folder in use, and the local copy while the cloud is used
    /// and backups are kept. A failure is printed and returned; the row is unaffected.
    pf::Result<void> saveAsPlist();
    /// The files saveAsPlist() writes, with their bytes: the media folder's first, then the local copy if any.
    pf::Result<std::vector<pf::FileWrite>> plistFiles();
    void updateMetadataAndSave();
    /// Thumbnail, property list and the movie or picture, flat in a zip in the documents folder under the raw
    /// stem; none on failure ("failure" is printed), a missing source file included.
    std::optional<std::filesystem::path> zipUpFiles();

    /// Whether the file is present here. Without a cloud drive, a present file counts as downloaded.
    static bool fileExists(const std::filesystem::path&);
    bool videoFileMissing() { return !fileExists(moviePath()); }
    bool videoFileExists() { return !videoFileMissing(); }
    bool checkIfLargeimgeExists() { return fileExists(largeImageURL()); }
    bool icloudThumb() const;
    /// Whether this shot's missing file is still to come: the cloud drive's placeholder or a sync engine's partial
    /// file is beside it, or the shot's record came from another machine while the cloud is used (its files follow).
    bool fileIsOnItsWay(const std::filesystem::path&) const;
    /// A movie without its movie file but with a picture becomes a still, unless the movie is on its way.
    void correctVideoFiles();
    /// Nothing is ever evicted here, so there is nothing to download.
    void downloadAssetsIfNeeded() { }
    /// The names of every file the shot may have: thumbnail, property list, reference and map pictures, and its
    /// movie or picture.
    std::vector<std::string> mediaFileNames();
    /// Moves the shot's files (and their local copies) into this machine's trash of deleted media, then deletes the
    /// row and saves. A shot that comes back (changed later on another machine) takes its files from there.
    void deleteThisItem();
    void deleteReference();

    // Project and scene identities.
    /// Copies the ids of its folder and that folder's project, saves and rewrites the property list. Without a
    /// folder it prints "no folder"; a folder without a project leaves the shot unchanged.
    void updateIDs();
    /// Copies the ids of its folder and that folder's project, unsaved; false (and unchanged) where updateIDs()
    /// leaves the shot as it is.
    bool takeFolderIDs();

    // Texts for screens, captions and exports.
    std::string helpfulTitle() const;
    std::string helpfulShotType() const;
    std::string helpfulNotes() const;
    std::string notesAndTitle() const;
    std::array<std::string, 3> exportOptions() const;
    std::string threeWordsString() const { return "///" + threeWords(); }
    std::string latLongString() const;
    std::string locationString() const { return address(); }
    std::optional<std::string> gpsAndWhat3Words() const;
    std::string fullAddressString() const;
    /// "123° (SE)", or `unknownDirectionText` for a shot without a heading (and so for the tilt texts of a shot
    /// without a tilt).
    std::string directionString() const;
    static constexpr std::string_view unknownDirectionText = "unknown";
    std::string bearingString() const { return "Bearing: " + directionString(); }
    std::string tiltString() const;
    std::string tiltAndBearing() const
    {
        return tiltString() + (hasCompassDirection() ? " " + directionString() : " Bearing " + directionString());
    }
    std::string tiltAsWords() const;
    std::string fullTiltAndBearing() const { return tiltAsWords() + ", Bearing: " + directionString(); }
    std::string fullTiltAndBearingBroken() const { return tiltAsWords() + "\nBearing: " + directionString(); }
    std::string dateTakenString() const;
    std::string prettySunDate() const;
    std::string sunDateTitle() const { return "Shoot: " + prettySunDate(); }
    std::string smartTakenDate() const;
    std::optional<std::string> userTakenBy() const;
    std::optional<std::string> sentBy() const;
    std::string pdfUserTakenBy() const;
    std::string dateTakenByString() const;
    std::optional<std::string> imagesCount() const;
    std::optional<std::string> imagePosition() const;
    std::optional<std::string> sceneName() const;
    std::optional<std::string> simpleSceneName() const;
    std::string sceneAndSceneDescription() const;
    std::optional<std::string> projectName() const;
    std::string projectAndScene() const;
    std::optional<std::string> shotNumberAndImageTitle() const;
    std::optional<std::string> slug() const;
    std::string fullLensDescription() const;
    std::string lensManufacturerDescription() const;
    std::string fullCameraLensDecription() const;
    /// The name of an export of this shot of that kind.
    std::string exportFileNameString(ExportType);
    /// The cached duration text of a movie; empty until one has been measured.
    std::string duration() const { return videoDuration().value_or(""); }
    /// Stores a measured duration as "mm:ss" and saves.
    void setMeasuredDuration(double seconds);

    // Palette and sun.
    std::optional<std::vector<gfx::Color>> savedColors() const;
    /// The stored palette, else one computed from the picture (not stored).
    std::optional<std::vector<gfx::Color>> paletteColors();
    /// Stores the colours as hex texts joined by ";" and saves.
    void setPaletteColors(const std::vector<gfx::Color>&);
    std::optional<std::vector<gfx::Color>> autoColorPallette();
    /// Computes the palette of the image on a background queue (the global one unless another is given) and
    /// stores it on the main queue. Returns at once.
    void savePalleteFrom(const gfx::Image&, pf::DispatchQueue* queue = nullptr);
    DaysData daysData() const;
    DaysData todaysData() const;
    DaysData sunData() const;

private:
    std::filesystem::path localPathOf(const std::string& name) const;

    std::string m_defaultTitle;
};

/// The stills of a list, in list order.
std::vector<std::shared_ptr<PhotoMetadata>> images(const std::vector<std::shared_ptr<PhotoMetadata>>&);
/// The movies of a list, in list order.
std::vector<std::shared_ptr<PhotoMetadata>> videos(const std::vector<std::shared_ptr<PhotoMetadata>>&);

/// The parts of a media time's time code: the seconds rounded half away from zero, then split.
struct TimeCodeParts {
    long long roundedSeconds { 0 };
    long long hours { 0 };
    long long minute { 0 };
    long long second { 0 };

    /// A time that is not a finite number counts as 0.
    static TimeCodeParts of(double seconds);
    bool operator==(const TimeCodeParts&) const = default;
};

/// Media time texts: "mm:ss" of the time code; hours are not shown.
std::string prettyTimeCode(double seconds);

/// The palette of an image: scaled to 500 points wide, 11 colours by median cut, white pixels ignored. Any thread.
std::optional<std::vector<gfx::Color>> paletteOfImage(const gfx::Image&);

}
