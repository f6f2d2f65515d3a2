#pragma once
// ExportType: the kinds of export of a shot, with the suffix each gives its file names.

#include <optional>
#include <string>

namespace orv {

enum class ExportType { simple = 0, meta = 1, shotplan = 2, pdfStoryBoard = 3, pdfList = 4, none = 5 };

std::optional<ExportType> exportTypeFromRawValue(long long);
/// "S1", "S2", "S3", "SB", "SL" and "RAW".
std::string fileNameSuffix(ExportType);

}
