/*
 * Turns the project tree into JSON text and back. Going out, the record constructors copy the live
 * folders into plain values and encoded() writes them; coming in, decode() walks the same shape
 * through small typed readers. Each reader returns either a value or an error naming its key, and
 * the first error travels straight up, so a caller gets the complete tree or none of it. Keys that
 * the readers do not ask for are ignored.
 */
#include "app/gallerydata/BackupRecords.h"

#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace orv {

using Json = nlohmann::json;

namespace {

pf::Error malformed(std::string message)
{
    return pf::Error { pf::ErrorCode::malformed, std::move(message) };
}

// Null when the key is absent. The pointer leads into the given object, so it must not outlive it.
const Json* member(const Json& object, const char* key)
{
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

pf::Result<std::string> requiredText(const Json& object, const char* key)
{
    auto value = member(object, key);
    if (!value || !value->is_string())
        return malformed(fmt::format("\"{}\" is missing or not a text", key));
    return value->get<std::string>();
}

// A missing key and an explicit null both read as no text; a value of another type, such as a
// number, is still an error.
pf::Result<std::optional<std::string>> optionalText(const Json& object, const char* key)
{
    auto value = member(object, key);
    if (!value || value->is_null())
        return std::optional<std::string>();
    if (!value->is_string())
        return malformed(fmt::format("\"{}\" is not a text", key));
    return std::optional<std::string>(value->get<std::string>());
}

// Takes a number written with a fraction part if it is whole: 3.0 reads as 3, while 3.5 is
// refused. The limit of 9.2e18 lies just under the largest 64-bit integer, about 9.22e18, because
// converting a larger double would be undefined.
pf::Result<std::int64_t> requiredInteger(const Json& object, const char* key)
{
    auto value = member(object, key);
    if (value && value->is_number_integer())
        return value->get<std::int64_t>();
    if (value && value->is_number_float()) {
        double number = value->get<double>();
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.2e18)
            return static_cast<std::int64_t>(number);
    }
    return malformed(fmt::format("\"{}\" is missing or not a whole number", key));
}

// Whole numbers are accepted as well as fractions, since a date at an exact second may be written
// either way.
pf::Result<pf::Date> requiredDate(const Json& object, const char* key)
{
    auto value = member(object, key);
    if (!value || !value->is_number() || !std::isfinite(value->get<double>()))
        return malformed(fmt::format("\"{}\" is missing or not a date", key));
    return pf::Date::fromReferenceDate(value->get<double>());
}

// Lower-case ids are accepted and raised to upper case, so ids that differ in case alone compare
// equal after reading.
pf::Result<std::string> requiredUUID(const Json& object, const char* key)
{
    auto text = requiredText(object, key);
    if (text.isError())
        return text.error();
    if (!isUUIDString(text.value()))
        return malformed(fmt::format("\"{}\" is not a UUID: {}", key, text.value()));
    auto upper = text.value();
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}

// These keys must match the field names in readScene, which looks them up by the names of the
// struct's members.
Json sceneJson(const SceneTitle& scene)
{
    Json object = Json::object();
    object["title"] = scene.title;
    object["folderOrder"] = scene.folderOrder;
    object["creationDate"] = scene.creationDate.timeIntervalSinceReferenceDate();
    object["sceneAlphaNumeric"] = scene.sceneAlphaNumeric;
    object["sceneNumber"] = scene.sceneNumber;
    object["tod"] = scene.tod;
    // An absent text gets no key at all; optionalText reads the missing key back as none, so the
    // record survives the round trip.
    if (scene.location)
        object["location"] = *scene.location;
    if (scene.sceneDescription)
        object["sceneDescription"] = *scene.sceneDescription;
    object["intExt"] = scene.intExt;
    object["id"] = scene.id;
    return object;
}

pf::Result<SceneTitle> readScene(const Json& object)
{
    if (!object.is_object())
        return malformed("a scene is not an object");
    SceneTitle scene;
// The macro uses one name for both the member and, through #field, the JSON key. Renaming a member
// of SceneTitle therefore also changes the key that is looked up, and existing backups would no
// longer match. On an error it returns from readScene itself.
#define ORV_READ(field, reader)                                                                                        \
    {                                                                                                                  \
        auto read = reader(object, #field);                                                                            \
        if (read.isError())                                                                                            \
            return read.error();                                                                                       \
        scene.field = std::move(read.value());                                                                         \
    }
    // The order here decides which defect is reported when a scene has several; the scene ends up
    // the same in any order.
    ORV_READ(title, requiredText)
    ORV_READ(folderOrder, requiredInteger)
    ORV_READ(creationDate, requiredDate)
    ORV_READ(sceneAlphaNumeric, requiredText)
    ORV_READ(sceneNumber, requiredInteger)
    ORV_READ(tod, requiredInteger)
    ORV_READ(location, optionalText)
    ORV_READ(sceneDescription, optionalText)
    ORV_READ(intExt, requiredInteger)
    ORV_READ(id, requiredUUID)
#undef ORV_READ
    return scene;
}

// Reads title, scenes, date and id in turn. One bad scene refuses the whole project, while an
// empty list of scenes is fine.
pf::Result<ProjectTitle> readProject(const Json& object)
{
    if (!object.is_object())
        return malformed("a project is not an object");
    ProjectTitle project;
    auto title = requiredText(object, "title");
    if (title.isError())
        return title.error();
    project.title = title.value();
    auto scenes = member(object, "scenes");
    if (!scenes || !scenes->is_array())
        return malformed("\"scenes\" is missing or not a list");
    for (const auto& entry : *scenes) {
        auto scene = readScene(entry);
        if (scene.isError())
            return scene.error();
        project.scenes.push_back(std::move(scene.value()));
    }
    auto created = requiredDate(object, "creationDate");
    if (created.isError())
        return created.error();
    project.creationDate = created.value();
    auto id = requiredUUID(object, "id");
    if (id.isError())
        return id.error();
    project.id = id.value();
    return project;
}

}

// Takes a snapshot: later changes to the folder do not reach the record. The non-const reference
// is needed because asking for the id may give the folder one.
SceneTitle::SceneTitle(SceneFolder& scene)
    : title(scene.title())
    , folderOrder(scene.folderOrder())
    , creationDate(scene.creationDate())
    , sceneAlphaNumeric(scene.sceneAlphaNumeric())
    , sceneNumber(scene.sceneNumber())
    , tod(scene.integer("tod"))
    , location(scene.location())
    , sceneDescription(scene.sceneDescription())
    , intExt(scene.integer("intExt"))
    , id(scene.theID())
{
}

ProjectTitle::ProjectTitle(ProjectFolder& project)
    : title(project.title())
    , creationDate(project.creationDate())
    , id(project.theID())
{
    // The records follow the order in which the project lists its scenes, and that order is kept
    // in the file's array.
    for (auto& scene : project.scenes())
        scenes.emplace_back(*scene);
}

// Builds the whole tree in memory and then prints it. The JSON library's default object sorts its
// keys, so the text shows them alphabetically and not in the order they are set here. With no
// projects the root still holds an empty list, which decode() accepts.
std::string AllProjects::encoded() const
{
    Json projects = Json::array();
    for (const auto& project : projectTitles) {
        Json scenes = Json::array();
        for (const auto& scene : project.scenes)
            scenes.push_back(sceneJson(scene));
        Json object = Json::object();
        object["title"] = project.title;
        object["scenes"] = std::move(scenes);
        object["creationDate"] = project.creationDate.timeIntervalSinceReferenceDate();
        object["id"] = project.id;
        projects.push_back(std::move(object));
    }
    Json root = Json::object();
    root["projectTitles"] = std::move(projects);
    // Texts typed by the user may hold bytes that are not UTF-8; they are replaced rather than failing the backup.
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

pf::Result<AllProjects> AllProjects::decode(std::string_view text)
{
    // With exceptions turned off, a syntax error yields a discarded value, which is tested before
    // anything else looks at the root.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
        return malformed("the backup is not JSON");
    if (!root.is_object())
        return malformed("the backup is not an object");
    auto projects = member(root, "projectTitles");
    if (!projects || !projects->is_array())
        return malformed("\"projectTitles\" is missing or not a list");
    // Filled locally and returned after the last project has been read, so an error halfway hands
    // out no partial tree.
    AllProjects all;
    for (const auto& entry : *projects) {
        auto project = readProject(entry);
        if (project.isError())
            return project.error();
        all.projectTitles.push_back(std::move(project.value()));
    }
    return all;
}

}
