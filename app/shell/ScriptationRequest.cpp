/*
 * Parses the text and tests it in stages: a JSON object, the six keys, the kinds of their values,
 * then each scene name. The first test that fails ends the decode with a malformed error, so the
 * caller gets either a complete request or none.
 */
#include "app/shell/ScriptationRequest.h"

#include <nlohmann/json.hpp>

namespace shell {

pf::Result<ScriptationRequest> ScriptationRequest::decode(std::string_view json)
{
    // With exceptions turned off by the false argument, bad text comes back as a discarded value,
    // which is tested below.
    auto document = nlohmann::json::parse(json, nullptr, false);
    auto malformed = [](std::string what) { return pf::Error { pf::ErrorCode::malformed, std::move(what) }; };
    if (document.is_discarded() || !document.is_object())
        return malformed("a script request is a JSON object");
    // Presence comes first because operator[] on this non-const document would insert a null for a
    // missing key. Keys beyond these six are ignored.
    for (const char* key : { "fileName", "sceneNames", "title", "pageHeight", "pageWidth", "uuid" }) {
        if (!document.contains(key))
            return malformed(std::string("a script request needs \"") + key + "\"");
    }
    const auto& scenes = document["sceneNames"];
    bool textsAreTexts = document["fileName"].is_string() && document["title"].is_string()
        && document["uuid"].is_string() && scenes.is_array();
    // Sizes must be written as integers: 612 passes, while 612.0 is parsed as a floating-point
    // number and is refused.
    if (!textsAreTexts || !document["pageHeight"].is_number_integer() || !document["pageWidth"].is_number_integer())
        return malformed("a script request holds a value of another kind");
    ScriptationRequest request;
    for (const auto& scene : scenes) {
        if (!scene.is_string())
            return malformed("a script request's scene names are texts");
        request.sceneNames.push_back(scene.get<std::string>());
    }
    request.fileName = document["fileName"].get<std::string>();
    request.title = document["title"].get<std::string>();
    request.uuid = document["uuid"].get<std::string>();
    request.pageHeight = document["pageHeight"].get<int64_t>();
    request.pageWidth = document["pageWidth"].get<int64_t>();
    return request;
}

}
