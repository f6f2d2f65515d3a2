#pragma once
// The records of the project-tree backup "folderStructure.json": every project with its numbered scenes.

#include "platform/core/Date.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class ProjectFolder;
class SceneFolder;

/// One numbered scene. Plain values; any thread.
struct SceneTitle {
    std::string title;
    std::int64_t folderOrder { 0 };
    pf::Date creationDate;
    std::string sceneAlphaNumeric;
    std::int64_t sceneNumber { 0 };
    /// Raw values as stored; a number outside the enumerations is kept and ignored when written back.
    std::int64_t tod { 0 };
    std::optional<std::string> location;
    std::optional<std::string> sceneDescription;
    std::int64_t intExt { 0 };
    /// Upper-case UUID text.
    std::string id;

    SceneTitle() = default;
    /// The scene's record; gives the scene an id (saved) when it has none. Main thread only.
    explicit SceneTitle(SceneFolder&);
    bool operator==(const SceneTitle&) const = default;
};

/// One project and its numbered scenes in scene order.
struct ProjectTitle {
    std::string title;
    std::vector<SceneTitle> scenes;
    pf::Date creationDate;
    std::string id;

    ProjectTitle() = default;
    /// The project's record; gives the project and its scenes ids (saved) where missing. Main thread only.
    explicit ProjectTitle(ProjectFolder&);
    bool operator==(const ProjectTitle&) const = default;
};

/// The root of the file.
struct AllProjects {
    std::vector<ProjectTitle> projectTitles;

    AllProjects() = default;
    explicit AllProjects(std::vector<ProjectTitle> projects)
        : projectTitles(std::move(projects))
    {
    }
    bool operator==(const AllProjects&) const = default;

    /// Pretty-printed JSON: dates as seconds since 1 January 2001, ids as upper-case UUID texts, absent optional
    /// texts left out.
    std::string encoded() const;
    /// Every required key must be there with its JSON type and every id must be a UUID text, or the whole text is
    /// refused with Error{malformed} naming the defect.
    static pf::Result<AllProjects> decode(std::string_view json);
};

}
