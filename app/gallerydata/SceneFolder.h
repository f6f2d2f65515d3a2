#pragma once
// SceneFolder: a numbered scene of a project (with its slug-line data) or a plain folder with a title, and the
// shots it holds.

#include "platform/core/Date.h"
#include "platform/graphics/Color.h"
#include "platform/store/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class PhotoMetadata;
class ProjectFolder;
struct SceneTitle;

/// A folder of shots. A positive `sceneNumber` makes it a scene; its identity across devices and backups is `theID`.
/// The shot lists never hold the live-settings template. Saving means saving its context (failures logged).
/// Main thread only.
class SceneFolder : public store::Object {
public:
    enum class TimeOfDay { none = 0, day = 1, night = 2, dusk = 3, dawn = 4, sunrise = 5, sunset = 6 };
    enum class InteriorExterior { none = 0, interior = 1, exterior = 2 };
    static std::optional<TimeOfDay> timeOfDayFromRawValue(long long);
    static std::optional<InteriorExterior> interiorExteriorFromRawValue(long long);
    static const std::vector<TimeOfDay>& allTimesOfDay();
    static const std::vector<InteriorExterior>& allInteriorExterior();
    /// What pickers show: "-" for none.
    static std::string name(TimeOfDay);
    static std::string name(InteriorExterior);
    /// What the scene texts use: none for none.
    static std::optional<std::string> title(TimeOfDay);
    static std::optional<std::string> title(InteriorExterior);

    using Object::Object;

    std::string title() const { return string("title"); }
    void setTitle(const std::string& value) { setValue("title", value); }
    std::int64_t folderOrder() const { return integer("folderOrder"); }
    void setFolderOrder(std::int64_t value) { setValue("folderOrder", value); }
    pf::Date creationDate() const { return date("creationDate").value_or(pf::Date {}); }
    void setCreationDate(pf::Date value) { setValue("creationDate", value); }
    std::string sceneAlphaNumeric() const { return string("sceneAlphaNumeric"); }
    void setSceneAlphaNumeric(const std::string& value) { setValue("sceneAlphaNumeric", value); }
    std::int64_t sceneNumber() const { return integer("sceneNumber"); }
    void setSceneNumber(std::int64_t value) { setValue("sceneNumber", value); }
    /// A stored number outside the enumeration reads as none.
    TimeOfDay tod() const { return timeOfDayFromRawValue(integer("tod")).value_or(TimeOfDay::none); }
    void setTod(TimeOfDay value) { setValue("tod", static_cast<int>(value)); }
    InteriorExterior intExt() const
    {
        return interiorExteriorFromRawValue(integer("intExt")).value_or(InteriorExterior::none);
    }
    void setIntExt(InteriorExterior value) { setValue("intExt", static_cast<int>(value)); }
    /// The stored UUID text; none until given.
    std::optional<std::string> id() const { return optionalString("id"); }
    void setId(std::optional<std::string>);
    std::optional<std::string> location() const { return optionalString("location"); }
    void setLocation(std::optional<std::string>);
    std::optional<std::string> sceneDescription() const { return optionalString("sceneDescription"); }
    void setSceneDescription(std::optional<std::string>);
    std::optional<std::string> folderColor() const { return optionalString("folderColor"); }
    void setFolderColor(std::optional<std::string>);

    std::shared_ptr<ProjectFolder> project() const;
    void setProject(const std::shared_ptr<ProjectFolder>&);
    /// Every shot row of the folder, template and archived ones included.
    std::vector<std::shared_ptr<PhotoMetadata>> photoMetadata() const;

    /// The UUID text, given, stored and saved on the first read when none is stored.
    std::string theID();

    // Derived texts.
    bool isScene() const { return sceneNumber() > 0; }
    std::string folderName() const { return title(); }
    pf::Date prettyDate() const { return creationDate(); }
    /// "Sc. 12A" for a scene (no letter for "-"), else the title.
    std::string fullFolderTitle() const;
    std::string fullFolderTitleNoSpaces() const;
    /// The slug line in capitals ("INT. KITCHEN - DAY"); none when nothing is set.
    std::optional<std::string> scriptLocation() const;
    std::string defaultScriptLocation() const;
    std::optional<std::string> locationAndTimeOfDay() const;
    std::string locationTodOrDefault() const;
    std::optional<std::string> todInt() const;
    std::string fullTitleWithLocationAndTOD() const;
    std::optional<gfx::Color> hilightColor() const;
    bool omitted() const { return folderColor() == std::optional<std::string>("000000"); }
    // Texts that name the project; a folder without a project reads its project title as empty.
    std::string projectAndScene() const;
    std::string projectAndSceneBroken() const;
    std::string projectAndSceneFileName() const;

    // Shots.
    std::vector<std::shared_ptr<PhotoMetadata>> images() const;
    std::vector<std::shared_ptr<PhotoMetadata>> archivedImages() const;
    /// Sorted by shot order, then renumbered from 0 and saved.
    std::vector<std::shared_ptr<PhotoMetadata>> imagesInOrder();
    /// The same order as imagesInOrder(), without renumbering.
    std::vector<std::shared_ptr<PhotoMetadata>> imagesInReverseOrder() const;
    /// Newest first.
    std::vector<std::shared_ptr<PhotoMetadata>> imagesInDateOrder() const;
    /// Oldest first.
    std::vector<std::shared_ptr<PhotoMetadata>> imagesInReverseDateOrder() const;
    std::int64_t count() const { return static_cast<std::int64_t>(images().size()); }
    std::int64_t imagesCount() const;
    std::int64_t videosCount() const;

    // Operations.
    void updateOrder(std::int64_t order);
    void updateOrders();
    /// Stills and movies each numbered from 0, keeping their relative orders.
    void fixImageOrders();
    /// Archived shots leave the folder; not saved.
    void removeArchivedImages();
    void downloadNonArchivedAssetsForFolder();
    void updateCreationDate() { setCreationDate(pf::Date::now()); }
    /// Deletes the listed shots with their files, then the folder, and saves.
    void deleteThisItem();
    /// Writes a backup record into the row; does not save.
    void update(const SceneTitle&);
};

/// Scenes compare by number and letter only: titles, projects and identities are not compared.
bool operator==(const SceneFolder&, const SceneFolder&);
/// By number, then by letter in character-code order.
bool operator<(const SceneFolder&, const SceneFolder&);
inline bool operator>(const SceneFolder& a, const SceneFolder& b)
{
    return b < a;
}
inline bool operator<=(const SceneFolder& a, const SceneFolder& b)
{
    return !(b < a);
}
inline bool operator>=(const SceneFolder& a, const SceneFolder& b)
{
    return !(a < b);
}

/// Whether the text is a UUID in that form (either case).
bool isUUIDString(const std::string&);

}
