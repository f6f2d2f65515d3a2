/*
 * Converts a raw number to an export kind, and a kind to its file name suffix.
 */
#include "app/gallerydata/ExportType.h"

namespace orv {

std::optional<ExportType> exportTypeFromRawValue(long long rawValue)
{
    // The bounds are the enum's first and last values; a kind added after 5 is refused until the
    // upper one is raised.
    if (rawValue < 0 || rawValue > 5)
        return std::nullopt;
    return static_cast<ExportType>(rawValue);
}

std::string fileNameSuffix(ExportType type)
{
    switch (type) {
    case ExportType::simple:
        return "S1";
    case ExportType::meta:
        return "S2";
    case ExportType::shotplan:
        return "S3";
    case ExportType::pdfStoryBoard:
        return "SB";
    case ExportType::pdfList:
        return "SL";
    case ExportType::none:
        return "RAW";
    }
    return "RAW";
}

}
