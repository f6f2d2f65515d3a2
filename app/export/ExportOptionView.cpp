#include "app/export/ExportOptionView.h"

#include "app/export/ExportKinds.h"
#include "app/shell/TextFaces.h"
#include "app/ui/AppFonts.h"
#include "app/ui/Palette.h"
#include "app/ui/PlainIcon.h"
#include "platform/decl/Image.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"

namespace orv {

namespace {

decl::AnyView optionTile(ExportType type)
{
    auto icon = decl::ViewRepresentable::of<PlainIcon>(
        [type] { return PlainIcon::create({ 0, 0, 40, 40 }, iconType(type), appColor()); })
                    .frame(40, 40)
                    .offset(-20, 30)
                    .zIndex(1);
    auto picture = decl::Image(sampleImage(type)).resizable().scaledToFit();
    auto name = decl::Text(title(type)).font(uiFont(shell::defaultFont(12))).foregroundColor(appColor());
    auto description = decl::Text(desc(type))
                           .font(uiFont(shell::defaultFont(10)))
                           .foregroundColor(gfx::Color::gray())
                           .lineLimit(3);
    return decl::ZStack({ decl::VStack(decl::HorizontalAlignment::leading, std::nullopt,
        { icon, picture, name, description }) });
}

}

ExportOptionView::ExportOptionView(ExportType exportType)
    : AnyView(optionTile(exportType))
{
}

}
