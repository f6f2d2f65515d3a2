#pragma once
// ScriptationRequest: a request from an outside script program, read from a JSON document.

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

/// All six keys are required. Nothing in the program builds or acts on one yet; the model keeps a slot for it. A
/// plain value.
struct ScriptationRequest {
    std::string fileName;
    std::vector<std::string> sceneNames;
    std::string title;
    int64_t pageHeight { 0 };
    int64_t pageWidth { 0 };
    std::string uuid;

    /// Fails with `malformed` for text that is no such document: bad JSON, a missing key or a value of another
    /// kind.
    static pf::Result<ScriptationRequest> decode(std::string_view json);

    bool operator==(const ScriptationRequest&) const = default;
};

}
