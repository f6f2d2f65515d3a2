// The two flattened overlays share their layers; only the back arrows and the picture constructor differ.

#include "app/silhouettes/SilhouetteScreenGrab.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/silhouettes/SimpleOverlayImage.h"

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/FramelinesHolder.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/core/Console.h"
#include "platform/ui/ImageView.h"

namespace orv {

using shell::GlobalSettingsiCloud;
using shell::Model;
using shell::orvanePro;
using shell::thereAreFrameMarkings;

namespace {

std::vector<std::shared_ptr<FramelineMarkings>> currentMarkings()
{
    return CameraServiceAndUpdate::create()->returnCurrentFrameMarkings();
}

bool overlayWanted()
{
    return !currentMarkings().empty() || GlobalSettingsiCloud::showSilhouette().get();
}

bool wantsBackArrows()
{
    return orvanePro() && Model::sharedInstance()->pictureScale() < 1;
}

/// The snapshot stretched over the view, when the silhouettes are on and the file reads as a picture.
void addSnapshot(ui::View& view)
{
    if (!GlobalSettingsiCloud::showSilhouette().get())
        return;
    auto image = gfx::Image::readFile(SilhouettesSceneView::snapshotURL());
    if (!image)
        return;
    auto imageView = ui::ImageView::create(view.bounds());
    imageView->setImage(image.value());
    view.addSubview(imageView);
}

void addFrameMarkings(ui::View& view)
{
    for (auto& markings : currentMarkings()) {
        auto holder = FramelinesHolder::create(view.bounds(), markings);
        holder->setUserInteractionEnabled(false);
        view.addSubview(holder);
    }
}

}

bool FlattenedOverlay::thereIsAnOverlay() const
{
    return overlayWanted();
}

void FlattenedOverlay::addSilhouette()
{
    addSnapshot(*this);
}

void FlattenedOverlay::updateFrameMarkings()
{
    addFrameMarkings(*this);
}

gfx::Image FlattenedOverlay::screenGrabOfSilhouetteView()
{
    return imageFromView(*this);
}

std::shared_ptr<SimpleOverlayImage> SimpleOverlayImage::create(gfx::Rect frame)
{
    std::shared_ptr<SimpleOverlayImage> view(new SimpleOverlayImage(frame));
    view->addSilhouette();
    view->setBackgroundColor(gfx::Color::clear());
    if (thereAreFrameMarkings())
        view->updateFrameMarkings();
    return view;
}

gfx::Image SimpleOverlayImage::paint(gfx::Size size)
{
    return create({ 0, 0, size.width, size.height })->screenGrabOfSilhouetteView();
}

std::shared_ptr<SilhouetteScreenGrab> SilhouetteScreenGrab::create(gfx::Rect frame)
{
    std::shared_ptr<SilhouetteScreenGrab> view(new SilhouetteScreenGrab(frame));
    if (wantsBackArrows())
        view->addSubview(BackArrows::create(view->bounds()));
    view->addSilhouette();
    view->setBackgroundColor(gfx::Color::clear());
    if (thereAreFrameMarkings())
        view->updateFrameMarkings();
    return view;
}

std::shared_ptr<SilhouetteScreenGrab> SilhouetteScreenGrab::create(const gfx::Image& picture)
{
    gfx::Size size = picture.size();
    std::shared_ptr<SilhouetteScreenGrab> view(new SilhouetteScreenGrab({ 0, 0, size.width, size.height }));
    view->setBackgroundColor(gfx::Color::black());
    if (wantsBackArrows()) {
        pf::console("adding arrows");
        view->addSubview(BackArrows::create(view->bounds()));
    }
    view->addSubview(ui::ImageView::create(picture));
    view->addSilhouette();
    view->updateFrameMarkings();
    return view;
}

}
