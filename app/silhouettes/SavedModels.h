#pragma once
// SavedModels: the saved characters, kept in the JSON file "savedModels.modelData" in the documents folder.

#include "app/silhouettes/SavedModel.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace orv {

/// The list in file order, oldest first. A missing or damaged file leaves the list as it was (and a damaged file
/// is left in place, never overwritten by a read). Main thread only.
class SavedModels {
public:
    /// Reads the file at once.
    SavedModels();

    std::vector<SavedModel>& models() { return m_models; }
    const std::vector<SavedModel>& models() const { return m_models; }

    /// Removes every character with that time stamp, then saves.
    void remove(const SavedModel&);
    void reload();
    /// The file's characters; none when it cannot be read or does not decode.
    static std::optional<std::vector<SavedModel>> decodeJson(const std::filesystem::path&);
    /// Writes the list, pretty-printed, over the file.
    bool save() const;
    /// A compact copy in the temporary folder, named by the time.
    bool backUp() const;

    static std::filesystem::path fileURL();
    std::string encode(bool pretty) const;

private:
    std::vector<SavedModel> m_models;
};

}
