/*
 * Lays out three things over the picture on each pass: the rectangle of the chosen format, the
 * frame lines inside it and the composition guide. The format and the frame lines come from the
 * two source closures, the guide from the synced setting. The rectangle is worked out first,
 * because the other two take their size from it.
 */
#include "app/viewfinder/VideoOverlaysView.h"

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/foundation/ScalarHelpers.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewfinder/FramelinesHolder.h"
#include "app/viewfinder/ThirdsType.h"
#include "app/viewfinder/ThirdsView.h"
#include "platform/core/Assert.h"

namespace orv {

namespace {

// The golden proportion the guides other than the thirds are drawn in.
constexpr double goldenProportion = 1.615;

}

VideoOverlaysView::Sources VideoOverlaysView::standardSources()
{
    Sources sources;
    sources.formatAspectRatio = [] {
        auto package = currentCameraPackage();
        // Without a current camera package the format is taken as 16:9.
        return package ? package->sensorAspectRatio() : 16.0 / 9.0;
    };
    sources.currentFrameMarkings = [] { return CameraServiceAndUpdate::create()->returnCurrentFrameMarkings(); };
    return sources;
}

std::shared_ptr<VideoOverlaysView> VideoOverlaysView::create(gfx::Rect frame, Sources sources)
{
    std::shared_ptr<VideoOverlaysView> view(new VideoOverlaysView(frame, std::move(sources)));
    view->build();
    return view;
}

VideoOverlaysView::VideoOverlaysView(gfx::Rect frame, Sources sources)
    : View(frame)
    , m_sources(std::move(sources))
{
}

void VideoOverlaysView::build()
{
    // Built once the view is owned: a subview added in the constructor would not know its superview, and what
    // lies on the picture (the stand-ins' scene, their shelves and help) could not find the screen it is on.
    m_aspectCroppedView = ui::View::create(bounds());
    m_aspectCroppedView->setClipsToBounds(true);
    addSubview(m_aspectCroppedView);
    m_thirdsView = ThirdsView::create(bounds());
    // Half-black, a point down and right, unblurred.
    m_thirdsView->setLineShadow(GuideShadow { gfx::Color::black(), 0.5, { 1, 1 } });
    addSubview(m_thirdsView);
}

double VideoOverlaysView::currentAspectRatio() const
{
    // A layer without height gives 0 instead of dividing by zero.
    return bounds().height() > 0 ? bounds().width() / bounds().height() : 0;
}

void VideoOverlaysView::layoutSubviews()
{
    // Keep this first: the frame lines use the aspect view's bounds and the guide its frame, so
    // both would otherwise be sized to the previous format.
    upateAspectRatio();
    updateFrameMarkings();
    upddateThirdsView();
}

void VideoOverlaysView::upateAspectRatio()
{
    ORV_ASSERT_MAIN_THREAD();
    double format = m_sources.formatAspectRatio();
    gfx::Rect fitted = bounds();
    double layer = currentAspectRatio();
    if (format > 0 && cgfloat::moreThanGnatsCock(layer, format)) {
        // The side that is too long is cut. A 400 by 200 layer (2.0) with a 1.5 format becomes 300
        // by 200; a 400 by 300 layer (1.33) with a 16:9 format becomes 400 by 225.
        if (layer > format)
            fitted.size.width = fitted.height() * format;
        else
            fitted.size.height = fitted.width() / format;
    }
    m_aspectCroppedView->setFrame(fitted);
    m_aspectCroppedView->setCenter({ bounds().midX(), bounds().midY() });
}

void VideoOverlaysView::updateFrameMarkings()
{
    ORV_ASSERT_MAIN_THREAD();
    auto current = m_sources.currentFrameMarkings();
    // The holders must leave the view tree before the list is cleared, since the aspect view holds
    // them as well and would go on showing the old lines.
    for (auto& holder : m_frameMarkings)
        holder->removeFromSuperview();
    m_frameMarkings.clear();
    shell::setThereAreFrameMarkings(!current.empty());
    for (auto& markings : current) {
        // Sized in the aspect view's own coordinates, so the lines follow its centring and are
        // clipped at its edges.
        auto holder = FramelinesHolder::create(m_aspectCroppedView->bounds(), markings);
        holder->setUserInteractionEnabled(false);
        m_aspectCroppedView->addSubview(holder);
        m_frameMarkings.push_back(holder);
    }
}

void VideoOverlaysView::upddateThirdsView()
{
    ORV_ASSERT_MAIN_THREAD();
    auto type = thirdsOverlayType();
    m_thirdsView->setThirdsType(type);
    gfx::Rect aspect = m_aspectCroppedView->frame();
    gfx::Size size = aspect.size;
    // The box takes the full width unless that makes it too tall. In a 400 by 225 aspect view, 400
    // / 1.615 is about 248, more than 225, so the height becomes 225 and the width about 363.
    if (type != ThirdsType::thirds) {
        size.width = aspect.width();
        size.height = size.width / goldenProportion;
        if (size.height > aspect.height()) {
            size.height = aspect.height();
            size.width = size.height * goldenProportion;
        }
    }
    m_thirdsView->setFrame({ 0, 0, size.width, size.height });
    // The aspect view is centred on the same point, so the guide lies centred within it.
    m_thirdsView->setCenter({ bounds().midX(), bounds().midY() });
}

}
