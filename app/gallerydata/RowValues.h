#pragma once
// Small writers the gallery's records share: optional texts and the identity every folder and project is given.

#include "platform/store/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv {

/// Stores the text, or null for none. Does not save.
inline void setOptionalText(store::Object& row, std::string_view attribute, const std::optional<std::string>& text)
{
    row.setValue(attribute, text ? store::Value(*text) : store::Value());
}

/// The row's "id" text; a new random UUID stored and saved on the first read when it has none. Main thread only.
std::string storedOrNewID(store::Object& row);

}
