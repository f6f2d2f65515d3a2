#pragma once
// Text helpers of the export layouts.

#include <string>

namespace orv {

/// The text with its ASCII letters in capitals; other characters stay as they are.
std::string uppercased(std::string text);

}
