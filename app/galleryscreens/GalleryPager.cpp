#include "app/galleryscreens/GalleryPager.h"

#include "app/ui/KeyTarget.h"

#include "platform/decl/Animation.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Stack.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace orv {

namespace {

/// A flick this fast (points a second) turns the page however short it was.
constexpr double flickVelocity = 600;

}

decl::AnyView GalleryPager::body(decl::Context& context) const
{
    auto dragOffset = context.state(0.0);
    if (count <= 0)
        return decl::EmptyView();
    int current = std::clamp(page.get(), 0, count - 1);
    auto self = *this;
    return decl::GeometryReader([self, current, dragOffset](const decl::GeometryProxy& proxy) {
        double width = proxy.size.width;
        std::vector<decl::AnyView> pages;
        for (int index = std::max(0, current - 1); index <= std::min(self.count - 1, current + 1); ++index) {
            double x = (index - current) * width + *dragOffset;
            pages.push_back(self.content(index)
                                .frame(width, proxy.size.height)
                                .offset(x, 0)
                                .id(self.pageId ? self.pageId(index) : decl::ViewId(index)));
        }
        decl::DragGesture swipe;
        swipe.onChanged = [dragOffset, current, count = self.count](const decl::DragGestureValue& value) {
            double offset = value.translation.x;
            // Beyond the first and the last page the pages follow the finger only a third of the way.
            if ((current == 0 && offset > 0) || (current == count - 1 && offset < 0))
                offset /= 3;
            dragOffset.set(offset);
        };
        // Turns to the page next to the current one, `step` pages along, where there is one.
        auto turn = [self, current, dragOffset](int step) {
            int target = std::clamp(current + step, 0, self.count - 1);
            decl::withAnimation([&] {
                dragOffset.set(0);
                if (target != current) {
                    self.page.set(target);
                    if (self.onPageChange)
                        self.onPageChange(target);
                }
            });
        };
        swipe.onEnded = [turn, width](const decl::DragGestureValue& value) {
            bool far = std::abs(value.translation.x) > width / 4;
            bool flick = std::abs(value.velocity.x) > flickVelocity;
            if ((far || flick) && value.translation.x < 0)
                turn(1);
            else if ((far || flick) && value.translation.x > 0)
                turn(-1);
            else
                turn(0);
        };
        // The arrow keys turn the pages as a swipe does.
        auto keys = [turn](std::string_view chord) {
            if (chord != "Left" && chord != "Right")
                return false;
            turn(chord == "Right" ? 1 : -1);
            return true;
        };
        return decl::ZStack(decl::Alignment::topLeading, std::move(pages))
            .frame(width, proxy.size.height, decl::Alignment::topLeading)
            .clipped()
            .background(keyTarget(std::move(keys)))
            .gesture(std::move(swipe));
    });
}

}
