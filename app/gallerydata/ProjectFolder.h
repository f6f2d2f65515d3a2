#pragma once
// ProjectFolder: one production's project with its scenes and plain folders, their orders and scene numbering.

#include "platform/core/Date.h"
#include "platform/store/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class PhotoMetadata;
class SceneFolder;
struct ProjectTitle;

/// A project of the gallery store. New folders are made in the project's own context. Saving means saving its
/// context (failures logged). Main thread only.
class ProjectFolder : public store::Object {
public:
    using Object::Object;

    std::string title() const { return string("title"); }
    void setTitle(const std::string& value) { setValue("title", value); }
    pf::Date creationDate() const { return date("creationDate").value_or(pf::Date {}); }
    void setCreationDate(pf::Date value) { setValue("creationDate", value); }
    std::optional<std::string> id() const { return optionalString("id"); }
    void setId(std::optional<std::string>);

    std::vector<std::shared_ptr<SceneFolder>> sceneFolders() const;
    std::string theID();

    // Folder lists.
    /// Scenes by number and letter, then plain folders by title in character-code order.
    std::vector<std::shared_ptr<SceneFolder>> alphabeticalOrder() const;
    std::vector<std::shared_ptr<SceneFolder>> scenes() const;
    std::vector<std::shared_ptr<SceneFolder>> customFolders() const;
    std::vector<std::shared_ptr<SceneFolder>> foldersInOrder() const { return alphabeticalOrder(); }
    /// Newest first.
    std::vector<std::shared_ptr<SceneFolder>> dateOrder() const;
    /// The newest folder; a new scene 1 when the project has none.
    std::shared_ptr<SceneFolder> newOrMostRecentScene();
    std::int64_t numberOfFolders() const { return static_cast<std::int64_t>(sceneFolders().size()); }
    std::int64_t numberFolders() const { return numberOfFolders(); }

    // Shots.
    /// The listed shots of every folder, newest first.
    std::vector<std::shared_ptr<PhotoMetadata>> allMetadataInDateOrder() const;
    std::int64_t allImagesCount() const { return static_cast<std::int64_t>(allMetadataInDateOrder().size()); }

    // Look-up and creation.
    bool sceneExists(const std::string& name) const;
    /// A folder of exactly that title, else a new plain folder of that title.
    std::shared_ptr<SceneFolder> folderWithName(const std::string& name);
    /// Always a new folder: a plain one with a name, scene 1 without; saved.
    std::shared_ptr<SceneFolder> returnNewScene(const std::optional<std::string>& name);
    /// A new scene of that number and letter; none when the project has it already.
    std::shared_ptr<SceneFolder> returnNewScene(std::int64_t number, const std::string& letter);
    /// Every missing scene without a letter between the two numbers (either order, both included), saved once.
    void createSequence(std::int64_t from, std::int64_t to);
    void addNewSceneIfNeccessary();

    /// Deletes the shots of every folder with their files, the folders and the project, and saves.
    void deleteThisItem();
    /// Writes a backup record's title, id and creation date into the row; does not save.
    void update(const ProjectTitle&);

private:
    std::shared_ptr<SceneFolder> makeFolder();
};

}
