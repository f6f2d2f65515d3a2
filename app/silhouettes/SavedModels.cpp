/*
 * Saved characters pass between memory and one JSON file: reading goes from bytes to a JSON
 * document to one decoded character after another, and writing goes back through a single encoder.
 * Reading is all or nothing, so one bad entry rejects the whole file. Changes made through
 * models() reach the disk when save() runs; remove() saves by itself, and a successful reload()
 * discards whatever was not saved.
 */
#include "app/silhouettes/SavedModels.h"

#include "app/shell/FileOperations.h"
#include "platform/core/Console.h"
#include "platform/core/Date.h"
#include "platform/core/FileSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace orv {

using shell::applicationDocumentsDirectory;
using shell::getTempPath;

using nlohmann::json;

namespace {

// 16 MiB (16 × 1,048,576 bytes). The size is compared before reading, so a larger file is refused
// without being loaded into memory.
constexpr std::size_t maxFileBytes = 16u << 20;

// All four keys must be present with the right type; further keys are ignored. No defaults are
// filled in, because a rejected entry makes decodeJson() give up the list.
std::optional<SavedModel> decodeCharacter(const json& j)
{
    if (!j.is_object())
        return std::nullopt;
    auto colors = j.find("colors");
    auto which = j.find("whichModel");
    auto stamp = j.find("timeStamp");
    auto title = j.find("title");
    if (colors == j.end() || !colors->is_array() || which == j.end() || !which->is_number_integer() || stamp == j.end()
        || !stamp->is_number() || title == j.end() || !title->is_string())
        return std::nullopt;
    SavedModel m;
    for (auto& c : *colors) {
        if (!c.is_string())
            return std::nullopt;
        m.colors.push_back(c.get<std::string>());
    }
    auto number = which->get<std::int64_t>();
    // Checked while still 64 bits wide: 3000000000 is refused here instead of changing its value
    // in the conversion to int.
    if (number < INT32_MIN || number > INT32_MAX)
        return std::nullopt;
    m.whichModel = int(number);
    m.timeStamp = stamp->get<double>();
    m.title = title->get<std::string>();
    return m;
}

}

SavedModels::SavedModels()
{
    reload();
}

std::filesystem::path SavedModels::fileURL()
{
    return applicationDocumentsDirectory() / "savedModels.modelData";
}

void SavedModels::reload()
{
    if (auto models = decodeJson(fileURL()))
        m_models = std::move(*models);
    else
        pf::console("failed");
}

std::optional<std::vector<SavedModel>> SavedModels::decodeJson(const std::filesystem::path& url)
{
    auto size = pf::fileSize(url);
    auto bytes = size && size.value() <= maxFileBytes ? pf::readFile(url)
                                                      : pf::Result<std::vector<std::uint8_t>>(pf::Error {});
    if (!bytes) {
        pf::console("contents could not be loaded");
        return std::nullopt;
    }
    // The final false turns parse exceptions off; malformed text comes back as a discarded value,
    // which the next test catches.
    json doc = json::parse(bytes.value().begin(), bytes.value().end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("models") || !doc["models"].is_array())
        return std::nullopt;
    std::vector<SavedModel> out;
    for (auto& j : doc["models"]) {
        auto m = decodeCharacter(j);
        if (!m)
            return std::nullopt;
        out.push_back(std::move(*m));
    }
    return out;
}

std::string SavedModels::encode(bool pretty) const
{
    json list = json::array();
    // Each inner pair begins with a string, so the library builds an object from the braces rather
    // than an array.
    for (auto& m : m_models)
        list.push_back({ { "colors", m.colors }, { "whichModel", m.whichModel }, { "timeStamp", m.timeStamp },
            { "title", m.title } });
    json doc { { "models", std::move(list) } };
    // Titles are the user's own text: anything not UTF-8 is replaced rather than failing the whole file.
    return doc.dump(pretty ? 2 : -1, ' ', false, json::error_handler_t::replace);
}

bool SavedModels::save() const
{
    std::string text = encode(true);
    std::filesystem::path url = fileURL();
    // Through a temporary file, so a full disk or a crash mid-write cannot leave half a list of characters.
    if (!pf::writeFileAtomically(url, text)) {
        pf::console("failure to save saved models");
        return false;
    }
    return true;
}

bool SavedModels::backUp() const
{
    auto name = fmt::format("{}.savedModels", pf::Date::now().secondsSince1970);
    std::string text = encode(false);
    return bool(pf::writeFile(
        getTempPath() / name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

void SavedModels::remove(const SavedModel& model)
{
    // Exact comparison of doubles works even after a reload, since the JSON library writes a
    // double with enough digits to read back unchanged.
    std::erase_if(m_models, [&](const SavedModel& m) { return m.timeStamp == model.timeStamp; });
    save();
}

}
