/*
 * Draws the lens rows of the picker from the settings' list of lenses. The rows hold no state of
 * their own: the tick works through a binding the settings supply, and the delete button hands its
 * lens back to them. The wedge beside each name is computed from that lens's field of view.
 */
#include "app/pickers/LensPicker.h"

#include "app/cameraviews/FOVOval.h"
#include "app/foundation/NumberTexts.h"
#include "app/pickers/AnimatedCheckmarkView.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/PickerLook.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/Context.h"
#include "platform/decl/Grid.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/graphics/AffineTransform.h"

#include <fmt/core.h>

namespace orv {

gfx::BezierPath fovOvalPath(const gfx::Rect& rect, double fov)
{
    // The wedge depends on the width alone and is built at the origin, then moved into the
    // rectangle, 10 points lower than its top. For a rectangle at (100, 40) and 30 wide the shift
    // is (100, 50), which puts the centre at (115, 65) with radius 15.
    auto path = FOVOval::wedge(rect.width(), fov);
    path.apply(gfx::AffineTransform::translation(rect.minX(), rect.minY() + 10));
    return path;
}

decl::AnyView LensPicker::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto regular = MyFont::FontSize::regular;
    std::vector<AnyView> rows;
    for (const auto& lens : settings->lenses()) {
        std::vector<AnyView> row {
            titleStyle(Text(lens.showLensMM), regular, lens.isViewable ? galleryAppColor() : systemRed)
                .frame(80, std::nullopt),
            Shape([fov = lens.fov](const gfx::Rect& rect) { return fovOvalPath(rect, fov); })
                .fill(gfx::Color::gray())
                .frame(30, 30),
            titleStyle(Text(roundToDegrees(lens.fov, 0)), regular, gfx::Color::gray()),
        };
        // The note needs both flags: it explains a custom lens whose displayed name differs from
        // its real focal length.
        if (lens.needsCustomTitle && lens.iscustomLens) {
            row.push_back(
                HStack({
                           titleStyle(Text("Real Focal Length is"), regular, gfx::Color::gray()),
                           titleStyle(Text(roundTo(lens.rawLens, 2) + " mm"), regular, gfx::Color::white()),
                           titleStyle(Text("but will be displayed as " + lens.showLensMM), regular, gfx::Color::gray()),
                       })
                    .fixedSize(axisHorizontal));
        }
        // Takes up the free width, so the delete button and the tick stay at the trailing edge
        // whether or not the note is there.
        row.push_back(Spacer());
        // The closure keeps its own copy of the lens, as the loop's reference does not outlast
        // this pass.
        if (lens.iscustomLens) {
            row.push_back(
                Button(trashSymbol(), [settings, lens] { withAnimation([&] { settings->deleteCustomlens(lens); }); }));
        }
        row.push_back(
            AnyView(AnimatedCheckmarkView(settings->lensBinding(lens), { 30, 30 })).padding(edgeTrailing, 20));
        // The id joins the focal length and the tick's state, so a row whose tick changes counts
        // as a new row and not as an update of the old one.
        rows.push_back(HStack(VerticalAlignment::center, 20, std::move(row))
                           .frame(std::nullopt, 40)
                           .id(ViewId(fmt::format("{}:{}", lens.rawLens, lens.isincluded))));
    }
    return LazyVStack(HorizontalAlignment::center, std::nullopt, std::move(rows));
}

}
