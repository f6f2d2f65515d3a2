#include "app/ui/MainBarViewWithTopMenuBar.h"

#include "app/viewkit/GalleryColors.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Stack.h"

namespace orv {

decl::AnyView MainBarViewWithTopMenuBar::body(decl::Context&) const
{
    using namespace decl;
    return ZStack(Alignment::center,
        {
            VStack(HorizontalAlignment::center, 0,
                {
                    ColorView(topBarColor()).frame({ .maxWidth = infinity }).frame(std::nullopt, galleryTopMenuHeight),
                    ColorView(mainViewBack()),
                })
                .ignoresSafeArea(),
            VStack(HorizontalAlignment::center, 0, { menuBar.frame(std::nullopt, galleryTopMenuHeight), mainContent }),
        });
}

}
