// The show-projects strip.

#include "app/galleryscreens/HideProjectsBar.h"

#include "app/controls/IconView.h"
#include "app/galleryviews/BrowserLook.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

decl::AnyView HideProjectsBar::body(decl::Context&) const
{
    bool shown = showProjects.get();
    auto arrow = [shown] {
        return decl::AnyView(IconView { appColor(), SimpleButtonType::backButton })
            .frame(width, width)
            .rotationEffect(decl::Angle::degrees(shown ? 0 : 180));
    };
    // The caption is turned a quarter to the left, so its slot is the strip's width across and
    // `captionLength` down: 30 by 150.
    decl::AnyView caption
        = titleStyle(decl::Text(shown ? "HIDE PROJECTS" : "SHOW PROJECTS"), MyFont::FontSize::small, galleryAppColor())
              .rotationEffect(decl::Angle::degrees(-90))
              .fixedSize()
              .frame(width, captionLength);
    auto binding = showProjects;
    // The tap handler copies the binding and reads the flag when the tap comes, so it flips the
    // current value and not the one this pass was drawn with.
    decl::AnyView strip
        = decl::AnyView(decl::Rectangle().fill(mainViewBack())).frame(width, std::nullopt).onTapGesture([binding] {
              decl::withAnimation([&] { binding.set(!binding.get()); });
          });
    // Arrows and caption lie above the strip and refuse hits, so a tap on them reaches the strip,
    // which holds the gesture.
    decl::AnyView column
        = decl::VStack(decl::HorizontalAlignment::center, 0, { arrow(), caption, arrow() }).allowsHitTesting(false);
    return decl::ZStack({ strip, column });
}

}
