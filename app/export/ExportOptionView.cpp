#include "app/export/ExportOptionView.h"

#include "app/export/ExportKinds.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "platform/decl/Image.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

/// The kind's sample picture centred on a landscape card of one size for every kind, so tiles side by side show
/// their pictures at one height whatever the shape of the sample (the shot plan's is a portrait page).
gfx::Image tilePicture(ExportType type)
{
    auto sample = sampleImage(type);
    constexpr gfx::Size card { 300, 200 };
    auto size = sample.size();
    if (size.width <= 0 || size.height <= 0 || std::abs(size.width / size.height - card.width / card.height) < 0.01)
        return sample;
    double scale = std::min(card.width / size.width, card.height / size.height);
    gfx::Size shown { size.width * scale, size.height * scale };
    return gfx::ImageRenderer(card, sample.scale(), gfx::ImageOpacity::opaque)
        .image([&](gfx::GraphicsContext& context) {
            context.setFillColor(mainViewBack());
            context.fillRect({ { 0, 0 }, card });
            context.drawImage(sample,
                { (card.width - shown.width) / 2, (card.height - shown.height) / 2, shown.width, shown.height });
        });
}

/// The height of every tile's picture: a card of 3 by 2 across 140 points.
constexpr double pictureHeight = 140.0 * 2 / 3;

decl::AnyView optionTile(ExportType type)
{
    auto icon = decl::ViewRepresentable::of<PlainIcon>([type] {
        return PlainIcon::create({ 0, 0, 40, 40 }, iconType(type), appColor());
    })
                    .frame(40, 40)
                    .offset(-20, 30)
                    .zIndex(1);
    // The picture has a height of its own, so a long description never shrinks it below its neighbours'.
    auto picture = decl::Image(tilePicture(type)).resizable().scaledToFit().frame(std::nullopt, pictureHeight);
    auto name = decl::Text(title(type)).font(uiFont(shell::defaultFont(12))).foregroundColor(appColor());
    // As many lines as the description takes at the tile's width: a narrow tile wraps its lines, never cuts them.
    auto description = decl::Text(ExportOptionView::shownDescription(type))
                           .font(uiFont(shell::defaultFont(10)))
                           .foregroundColor(gfx::Color::gray())
                           .fixedSize(decl::axisVertical);
    return decl::ZStack(
        { decl::VStack(decl::HorizontalAlignment::leading, std::nullopt, { icon, picture, name, description }) });
}

}

std::string ExportOptionView::shownDescription(ExportType type)
{
    auto text = desc(type);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

ExportOptionView::ExportOptionView(ExportType exportType)
    : AnyView(optionTile(exportType))
{
}

}
