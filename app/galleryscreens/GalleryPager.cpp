#include "app/galleryscreens/GalleryPager.h"

#include "platform/decl/Animation.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Stack.h"

#include <algorithm>
#include <cmath>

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
        swipe.onEnded = [self, current, width, dragOffset](const decl::DragGestureValue& value) {
            int target = current;
            bool far = std::abs(value.translation.x) > width / 4;
            bool flick = std::abs(value.velocity.x) > flickVelocity;
            if ((far || flick) && value.translation.x < 0)
                target = std::min(self.count - 1, current + 1);
            else if ((far || flick) && value.translation.x > 0)
                target = std::max(0, current - 1);
            decl::withAnimation([&] {
                dragOffset.set(0);
                if (target != current) {
                    self.page.set(target);
                    if (self.onPageChange)
                        self.onPageChange(target);
                }
            });
        };
        return decl::ZStack(decl::Alignment::topLeading, std::move(pages))
            .frame(width, proxy.size.height, decl::Alignment::topLeading)
            .clipped()
            .gesture(std::move(swipe));
    });
}

}
