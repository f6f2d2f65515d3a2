/*
 * Reads a project's folders and shots from the store and makes, numbers and deletes them. The list
 * methods start from sceneFolders(), which asks the store on every call, so no list is cached and
 * each one shows the rows as they are. New folders come from makeFolder(), which links an unsaved
 * row to the project; its callers fill in the title or number and then save.
 */
#include "app/gallerydata/ProjectFolder.h"

#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallerydata/BackupRecords.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/RowValues.h"
#include "app/gallerydata/SceneFolder.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/store/Context.h"

#include <algorithm>

namespace orv {

void ProjectFolder::setId(std::optional<std::string> value)
{
    setOptionalText(*this, "id", value);
}

// No order is set here, so callers that need one sort the result.
std::vector<std::shared_ptr<SceneFolder>> ProjectFolder::sceneFolders() const
{
    std::vector<std::shared_ptr<SceneFolder>> folders;
    for (auto& object : relatedObjects("sceneFolders"))
        if (auto folder = std::dynamic_pointer_cast<SceneFolder>(object))
            folders.push_back(std::move(folder));
    return folders;
}

// Unlike id(), this can write: a row with no id is given one and saved on the first call, and
// later calls return that same text.
std::string ProjectFolder::theID()
{
    return storedOrNewID(*this);
}

std::vector<std::shared_ptr<SceneFolder>> ProjectFolder::alphabeticalOrder() const
{
    std::vector<std::shared_ptr<SceneFolder>> numbered;
    std::vector<std::shared_ptr<SceneFolder>> plain;
    for (auto& folder : sceneFolders())
        (folder->isScene() ? numbered : plain).push_back(folder);
    // The folders are compared through the pointers; comparing the pointers themselves would sort
    // by address. Stable sorting keeps folders that compare equal in the order sceneFolders() gave
    // them.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return *a < *b; });
    // Character codes put capitals first, so "Zoo" comes before "attic".
    std::stable_sort(plain.begin(), plain.end(), [](const auto& a, const auto& b) { return a->title() < b->title(); });
    numbered.insert(numbered.end(), plain.begin(), plain.end());
    return numbered;
}

std::vector<std::shared_ptr<SceneFolder>> ProjectFolder::scenes() const
{
    // Filtering the sorted list keeps the order by number and letter, so no second sort is needed.
    std::vector<std::shared_ptr<SceneFolder>> result;
    for (auto& folder : alphabeticalOrder())
        if (folder->isScene())
            result.push_back(folder);
    return result;
}

std::vector<std::shared_ptr<SceneFolder>> ProjectFolder::customFolders() const
{
    std::vector<std::shared_ptr<SceneFolder>> result;
    for (auto& folder : alphabeticalOrder())
        if (!folder->isScene())
            result.push_back(folder);
    return result;
}

std::vector<std::shared_ptr<SceneFolder>> ProjectFolder::dateOrder() const
{
    auto folders = sceneFolders();
    std::stable_sort(folders.begin(), folders.end(),
        [](const auto& a, const auto& b) { return a->creationDate() > b->creationDate(); });
    return folders;
}

std::shared_ptr<SceneFolder> ProjectFolder::newOrMostRecentScene()
{
    auto folders = dateOrder();
    if (folders.empty())
        return returnNewScene(std::nullopt);
    // This may be a plain folder, since dateOrder() mixes both kinds.
    return folders.front();
}

std::vector<std::shared_ptr<PhotoMetadata>> ProjectFolder::allMetadataInDateOrder() const
{
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    for (auto& folder : sceneFolders()) {
        auto listed = folder->images();
        shots.insert(shots.end(), listed.begin(), listed.end());
    }
    // The shots were gathered folder by folder, so they are sorted again as a whole to interleave
    // folders by date.
    std::stable_sort(
        shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a->takenDate() > b->takenDate(); });
    return shots;
}

bool ProjectFolder::sceneExists(const std::string& name) const
{
    auto folders = sceneFolders();
    return std::any_of(folders.begin(), folders.end(), [&](const auto& folder) { return folder->title() == name; });
}

std::shared_ptr<SceneFolder> ProjectFolder::folderWithName(const std::string& name)
{
    // When several folders share the title, the first one in sceneFolders() order is returned.
    for (auto& folder : sceneFolders())
        if (folder->title() == name)
            return folder;
    return returnNewScene(name);
}

// Does not save, so createSequence() can make many folders with a single save. The project must
// belong to a context. The creation date set here is what places the folder in dateOrder().
std::shared_ptr<SceneFolder> ProjectFolder::makeFolder()
{
    auto owner = context();
    ORV_ASSERT(owner, "a project outside a store cannot make folders");
    auto inserted = owner->insertObject("SceneFolder");
    ORV_ASSERT(!inserted.isError(), "the gallery model has folders");
    auto folder = std::dynamic_pointer_cast<SceneFolder>(inserted.value());
    folder->setProject(std::static_pointer_cast<ProjectFolder>(shared_from_this()));
    folder->setCreationDate(pf::Date::now());
    return folder;
}

std::shared_ptr<SceneFolder> ProjectFolder::returnNewScene(const std::optional<std::string>& name)
{
    auto folder = makeFolder();
    if (name) {
        folder->setTitle(*name);
    } else {
        folder->setSceneNumber(1);
        // "-" is the letter of a scene that has none, and createSequence() looks for it.
        folder->setSceneAlphaNumeric("-");
    }
    folder->setId(pf::newUUIDString());
    (void)orv::save(*this); // discard: a failed save is told to the user by its store
    return folder;
}

std::shared_ptr<SceneFolder> ProjectFolder::returnNewScene(std::int64_t number, const std::string& letter)
{
    // Number and letter must both match: an existing 12 "A" refuses another 12 "A" but allows 12
    // "B". Callers must be ready for null.
    for (auto& folder : foldersInOrder())
        if (folder->sceneNumber() == number && folder->sceneAlphaNumeric() == letter)
            return nullptr;
    auto folder = makeFolder();
    folder->setSceneNumber(number);
    folder->setSceneAlphaNumeric(letter);
    folder->setId(pf::newUUIDString());
    (void)orv::save(*this); // discard: a failed save is told to the user by its store
    return folder;
}

void ProjectFolder::createSequence(std::int64_t from, std::int64_t to)
{
    auto lower = std::min(from, to);
    auto upper = std::max(from, to);
    // One reading before the loop is enough, because each number comes up once and a folder made
    // here cannot match a later one. From 5 to 3 with scene 4 present, scenes 3 and 5 are made.
    auto existing = foldersInOrder();
    for (auto n = lower; n <= upper; ++n) {
        bool found = std::any_of(existing.begin(), existing.end(),
            [&](const auto& folder) { return folder->sceneNumber() == n && folder->sceneAlphaNumeric() == "-"; });
        if (!found)
            makeFolder()->setSceneNumber(n);
    }
    (void)orv::save(*this); // discard: a failed save is told to the user by its store
}

void ProjectFolder::addNewSceneIfNeccessary()
{
    // A project read from the store always has its set of folders, possibly empty, so there is nothing to add.
}

void ProjectFolder::deleteThisItem()
{
    // Shots go first because they are found through their folders. The loop runs over its own list
    // of shared pointers, so deleting rows does not disturb it.
    for (auto& shot : allMetadataInDateOrder())
        shot->deleteThisItem();
    for (auto& folder : sceneFolders())
        folder->deleteThisItem();
    if (auto owner = context()) {
        owner->deleteObject(shared_from_this());
        auto saved = owner->save();
        if (saved.isError())
            logUnresolvedError(saved.error());
    }
}

void ProjectFolder::update(const ProjectTitle& record)
{
    setTitle(record.title);
    setId(record.id);
    setCreationDate(record.creationDate);
}

}
