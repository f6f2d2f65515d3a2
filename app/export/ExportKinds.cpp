#include "app/export/ExportKinds.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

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

namespace {

/// A small landscape: sky, hills and a sun, in the rectangle.
void drawScene(gfx::GraphicsContext& context, const gfx::Rect& r)
{
    context.setFillColor(gfx::Color::fromHex(0x5a8fc8));
    context.fillRect(r);
    context.setFillColor(gfx::Color::fromHex(0xf2c14e));
    context.fillPath(gfx::BezierPath::oval(
        { r.minX() + r.width() * 0.7, r.minY() + r.height() * 0.15, r.height() * 0.25, r.height() * 0.25 }));
    gfx::BezierPath hills;
    hills.moveTo({ r.minX(), r.maxY() });
    hills.lineTo({ r.minX(), r.minY() + r.height() * 0.65 });
    hills.quadCurveTo(
        { r.midX(), r.minY() + r.height() * 0.6 }, { r.minX() + r.width() * 0.25, r.minY() + r.height() * 0.4 });
    hills.quadCurveTo(
        { r.maxX(), r.minY() + r.height() * 0.55 }, { r.minX() + r.width() * 0.8, r.minY() + r.height() * 0.75 });
    hills.lineTo({ r.maxX(), r.maxY() });
    hills.close();
    context.setFillColor(gfx::Color::fromHex(0x3e6b3a));
    context.fillPath(hills);
}

void drawLines(gfx::GraphicsContext& context, double x, double y, double width, int count, double pitch)
{
    context.setFillColor(gfx::Color::fromHex(0x9a9a9a));
    for (int i = 0; i < count; ++i)
        context.fillRect({ x, y + i * pitch, width * (i % 2 ? 0.7 : 1.0), 2 });
}

}

gfx::Image sampleImage(ExportType type)
{
    // The shot plan is one portrait page; the other kinds show a landscape picture.
    gfx::Size size = type == ExportType::shotplan ? gfx::Size { 150, 200 } : gfx::Size { 300, 200 };
    gfx::ImageRenderer renderer(size, 2, gfx::ImageOpacity::opaque);
    return renderer.image([type, size](gfx::GraphicsContext& context) {
        context.setFillColor(gfx::Color::fromHex(0x212121));
        context.fillRect({ { 0, 0 }, size });
        switch (type) {
        case ExportType::none:
            drawScene(context, { 0, 0, 300, 200 });
            break;
        case ExportType::simple:
            drawScene(context, { 0, 0, 300, 200 });
            context.setFillColor(gfx::Color::black().withAlpha(0.7));
            context.fillRect({ 236, 172, 58, 20 });
            context.setFillColor(appColor());
            context.fillPath(gfx::BezierPath::arc({ 265, 172 }, 14, -2.2, -0.94, true));
            break;
        case ExportType::meta:
            context.setFillColor(gfx::Color::black());
            context.fillRect({ 0, 0, 300, 16 });
            drawScene(context, { 0, 16, 300, 130 });
            context.setFillColor(gfx::Color::white());
            context.fillRect({ 0, 146, 300, 54 });
            drawLines(context, 8, 154, 80, 4, 10);
            context.setFillColor(appColor());
            context.fillPath(gfx::BezierPath::arc({ 150, 180 }, 16, -2.2, -0.94, true));
            break;
        case ExportType::shotplan:
        case ExportType::pdfStoryBoard:
        case ExportType::pdfList: {
            bool landscape = type == ExportType::pdfStoryBoard;
            gfx::Rect page = landscape         ? gfx::Rect(40, 20, 220, 160)
                : type == ExportType::shotplan ? gfx::Rect(12, 10, 126, 180)
                                               : gfx::Rect(90, 10, 120, 180);
            context.setFillColor(gfx::Color::white());
            context.fillRect(page);
            if (type == ExportType::shotplan) {
                context.setFillColor(gfx::Color::black());
                context.fillRect({ page.minX() + 8, page.minY() + 8, page.width() - 16, 12 });
                drawScene(context, { page.minX() + 8, page.minY() + 24, page.width() - 16, 50 });
                drawLines(context, page.minX() + 8, page.minY() + 84, 45, 6, 8);
                context.setFillColor(gfx::Color::fromHex(0xc9c9c9));
                context.fillRect({ page.midX() + 4, page.minY() + 84, page.width() / 2 - 12, 60 });
            } else if (landscape) {
                for (int row = 0; row < 3; ++row)
                    for (int column = 0; column < 3; ++column)
                        drawScene(context, { page.minX() + 10 + column * 68, page.minY() + 24 + row * 44, 62, 34 });
            } else {
                for (int row = 0; row < 4; ++row) {
                    drawScene(context, { page.minX() + 8, page.minY() + 12 + row * 42, 52, 32 });
                    drawLines(context, page.minX() + 66, page.minY() + 14 + row * 42, 44, 3, 8);
                }
            }
            break;
        }
        }
    });
}

SimpleButtonType iconType(ExportType type)
{
    // The badge says what the file is: the clean kind writes a picture, like the two captioned kinds.
    return type == ExportType::simple || type == ExportType::meta || type == ExportType::none
        ? SimpleButtonType::imageIcon
        : SimpleButtonType::pdfIcon;
}

ExportType globalMetadataType()
{
    return exportTypeFromRawValue(shell::GlobalSettingsiCloud::metadataType().get())
        .value_or(ExportType::pdfStoryBoard);
}

}
