#include "app/export/ExportKinds.h"

#include "app/shell/GlobalSettingsiCloud.h"

namespace orv {

const std::array<ExportType, 6>& allExportTypes()
{
    static const std::array<ExportType, 6> all { ExportType::simple, ExportType::meta, ExportType::shotplan,
        ExportType::pdfStoryBoard, ExportType::pdfList, ExportType::none };
    return all;
}

std::string title(ExportType type)
{
    switch (type) {
    case ExportType::simple:
        return "BASIC";
    case ExportType::meta:
        return "DETAIL";
    case ExportType::shotplan:
        return "SHOT PLAN";
    case ExportType::pdfStoryBoard:
        return "STORYBOARD";
    case ExportType::pdfList:
        return "SHOT LIST";
    case ExportType::none:
        return "CLEAN";
    }
    return {};
}

std::string photoLibraryTitle(ExportType type)
{
    switch (type) {
    case ExportType::simple:
        return "JUST LENS INFO";
    case ExportType::meta:
        return "FULL METADATA";
    case ExportType::shotplan:
        return "PDF";
    case ExportType::pdfStoryBoard:
        return "STORYBOARD";
    case ExportType::pdfList:
        return "SHOT LIST";
    case ExportType::none:
        return "NO METTADTA";
    }
    return {};
}

std::string desc(ExportType type)
{
    switch (type) {
    case ExportType::simple:
        return "Framelines with focal length &\nangle of view indicator";
    case ExportType::meta:
        return "Camera & lens data, notes and\nlocation metadata";
    case ExportType::shotplan:
        return "Camera & lens, notes & location\nmetadata with map, sun position,\n& reference image";
    case ExportType::pdfStoryBoard:
        return "Landscape 9 shot PDF\nstoryboard style.";
    case ExportType::pdfList:
        return "Portrait 4 shot PDF,\nFull Camera & Lens data with notes.";
    case ExportType::none:
        return "Image with no metadata or overlays";
    }
    return {};
}

std::string imageName(ExportType type)
{
    switch (type) {
    case ExportType::simple:
        return "images/SimpleImage.png";
    case ExportType::meta:
        return "images/metaImage.png";
    case ExportType::shotplan:
        return "images/ShotplanIcon.png";
    case ExportType::pdfStoryBoard:
        return "images/landscape.png";
    case ExportType::pdfList:
        return "images/fat.png";
    case ExportType::none:
        return "images/NoImage.png";
    }
    return {};
}

SimpleButtonType iconType(ExportType type)
{
    return type == ExportType::simple || type == ExportType::meta ? SimpleButtonType::imageIcon
                                                                   : SimpleButtonType::pdfIcon;
}

ExportType globalMetadataType()
{
    return exportTypeFromRawValue(shell::GlobalSettingsiCloud::metadataType().get())
        .value_or(ExportType::pdfStoryBoard);
}

}
