/*
 * Builds the view pieces for the two metadata screens and makes the few writes they need on the
 * shot. leftHandStack() assembles a column from the picture box, the reference area and, for the
 * editor, the camera block; the MetadataScreen handed down through these calls picks sizes and
 * contents at each level. Tap handlers hold the gallery settings weakly and ask them to open
 * another screen. Text edits go through the bindings into the shot in memory, and changeShotSize()
 * is the one function here that saves it.
 */
#include "app/shotmetadata/ShotMetadataParts.h"

#include "app/galleryviews/AsyncThumb.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/GallerySettings.h"

#include "app/controls/IconView.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/NumberTexts.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Image.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "app/foundation/StringHelpers.h"

#include <optional>
#include <vector>

namespace orv {

namespace {

using decl::AnyView;
using Size = MyFont::FontSize;

/// Shot pictures stand in a box of this ratio (not 16/9).
constexpr double pictureRatio = 1.78;

AnyView styled(const std::string& text, Size size, gfx::Color color, bool courier = false)
{
    return titleStyle(decl::Text(text), size, color, false, courier);
}

/// The shot's thumbnail read at once, fitted; black where there is none, so the box keeps its place.
AnyView shotPicture(const PhotoMetadata& meta)
{
    if (auto thumb = meta.imageThumb())
        return decl::Image(*thumb).resizable().scaledToFit();
    return decl::ColorView(gfx::Color::black());
}

// Layers are listed back to front: black ground, picture, then the cross, so the cross must be
// pushed last to stay visible. The page loads its thumbnail through AsyncThumb, while the editor
// reads it during this call.
AnyView pictureBox(const std::shared_ptr<PhotoMetadata>& meta, MetadataScreen screen)
{
    double height = isIpad() ? 200 : 150;
    std::vector<AnyView> layers { decl::ColorView(gfx::Color::black()) };
    // The page gives the thumbnail a fixed height, because the whole box is held to pictureRatio
    // below: 150 high makes it 267 wide, 200 makes it 356. The editor sets just a maximum height
    // and lets the fitted picture decide the rest.
    if (screen == MetadataScreen::page)
        layers.push_back(AnyView(AsyncThumb { meta }).frame(std::nullopt, height));
    else
        layers.push_back(shotPicture(*meta).frame(decl::FrameBounds { .maxHeight = height }));
    // On the page the cross takes the ratio of the box and so spans it; the editor's box has no
    // fixed ratio, so the cross is kept square there.
    if (meta->archived())
        layers.push_back(AnyView(IconView { warningRed(), SimpleButtonType::cross })
                             .aspectRatio(screen == MetadataScreen::page ? pictureRatio : 1, decl::ContentMode::fit));
    AnyView box = decl::ZStack(std::move(layers));
    return screen == MetadataScreen::page ? box.aspectRatio(pictureRatio, decl::ContentMode::fit) : box;
}

AnyView referenceArea(
    const std::shared_ptr<PhotoMetadata>& meta, const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen)
{
    // Read from its file at every drawing, so a removed file shows the add panel next time.
    auto image = meta->theReferenceImage();
    // The same slot shows either the image or the panel that invites one, so the column keeps its
    // arrangement in both cases.
    AnyView member = image ? referenceImage(*image, settings, screen) : editReferenceImage(settings, screen);
    // The single-member stack is there to carry the 5 points of space above, whichever of the two
    // views it holds.
    AnyView area = decl::HStack({ member }).padding(decl::edgeTop, 5);
    if (screen == MetadataScreen::editor)
        return area;
    // On the page the area gets the same height limit and ratio as the picture box, so the two
    // line up one under the other. The editor returned earlier because both of its members bring
    // their own height.
    return area.frame(decl::FrameBounds { .maxHeight = isIpad() ? 200.0 : 150.0 })
        .aspectRatio(pictureRatio, decl::ContentMode::fit);
}

}

AnyView leftHandStack(
    const std::shared_ptr<PhotoMetadata>& meta, const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen)
{
    // A share of the screen and not a fixed width: a useful width of 800 allows the column 320
    // points. It is a maximum, so narrower contents do not get stretched by it.
    double maxWidth = 0.4 * deviceUsefulWidth();
    if (screen == MetadataScreen::page)
        return decl::VStack(
            decl::HorizontalAlignment::center, 0, { pictureBox(meta, screen), referenceArea(meta, settings, screen) })
            .frame(decl::FrameBounds { .maxWidth = maxWidth });
    // The editor's camera lines sit between picture and reference area, aligned to the leading
    // edge, with a gap that shrinks from 20 to 2 on phones to make room for them.
    return decl::VStack(decl::HorizontalAlignment::leading, isIpad() ? 20 : 2,
        { pictureBox(meta, screen), cameraLensMetaData(meta, settings, screen), referenceArea(meta, settings, screen) })
        .frame(decl::FrameBounds { .maxWidth = maxWidth });
}

AnyView referenceImage(const gfx::Image& image, const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen)
{
    // The editor stays at 100 on every device; on the page a tablet doubles that to 200.
    double height = screen == MetadataScreen::editor ? 100 : (isIpad() ? 200 : 100);
    // The handler outlives this call, so it holds the settings weakly: the view does not keep the
    // gallery alive, and a tap after the gallery is gone does nothing.
    std::weak_ptr<GallerySettings> weak = settings;
    return decl::Image(image)
        .resizable()
        .scaledToFit()
        .frame(std::nullopt, height)
        .background(gfx::Color::black())
        .overlay(decl::Rectangle().stroke(gfx::Color::white(), 2).padding(1))
        .shadow(gfx::Color::black().withAlpha(0.33), 2)
        .onTapGesture([weak] {
            if (auto s = weak.lock())
                s->loadReferenceImage();
        });
}

AnyView editReferenceImage(const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen)
{
    // The page's tint has no size of its own and relies on the frame that referenceArea() puts
    // around it. The editor gets no such frame, so its backdrop sets its own limit here: at 100
    // high and 4:3 it is about 133 wide. A caller that uses the page form elsewhere has to size
    // it.
    AnyView backdrop = screen == MetadataScreen::page
        ? AnyView(decl::ColorView(gfx::Color::black().withAlpha(0.1)))
        : decl::ColorView(topBarColor())
              .frame(decl::FrameBounds { .maxHeight = isIpad() ? 200.0 : 100.0 })
              .aspectRatio(4.0 / 3.0, decl::ContentMode::fit);
    std::weak_ptr<GallerySettings> weak = settings;
    return decl::ZStack(
        { backdrop,
            decl::VStack({ AnyView(IconView { appColor(), SimpleButtonType::galleryButton }).frame(30, 30),
                styled("ADD REFERENCE IMAGE", Size::small, gfx::Color::gray()) }) })
        .onTapGesture([weak] {
            if (auto s = weak.lock())
                s->loadReferenceImage();
        });
}

// The angle is a separate text beside the lens text so that it can be grey while the rest is
// white. The page joins the full lens description and the angle on one line; the editor gives the
// description its own line and puts the angle after the focal length.
AnyView cameraLensMetaData(
    const std::shared_ptr<PhotoMetadata>& meta, const std::shared_ptr<GallerySettings>& settings, MetadataScreen screen)
{
    auto white = gfx::Color::white();
    auto grey = gfx::Color::gray();
    std::string angle = roundToDegrees(meta->angleOfView(), 0);
    if (screen == MetadataScreen::editor)
        return decl::VStack(decl::HorizontalAlignment::leading, 5,
            { styled(meta->cameraTitle(), Size::small, white), styled(meta->fullLensDescription(), Size::small, white),
                decl::HStack(decl::VerticalAlignment::center, 0,
                    { styled(meta->lensMM() + " : ", Size::small, white).fixedSize(decl::axisHorizontal),
                        styled(angle, Size::small, grey) }),
                styled(meta->fullTiltAndBearing(), Size::small, white) });

    std::vector<AnyView> lines { styled(meta->cameraTitle(), Size::small, white),
        decl::HStack(decl::VerticalAlignment::center, 0,
            { styled(meta->fullLensDescription() + " : ", Size::small, white).fixedSize(decl::axisHorizontal),
                styled(angle, Size::small, grey) }) };
    auto folder = meta->folder();
    // The slug needs a folder that is a scene; a shot with no folder, or in another kind of
    // folder, ends after the two camera lines.
    if (folder && folder->isScene()) {
        std::vector<AnyView> slug { styled("Slug / Scene Title (common to all shots in one scene)", Size::tiny, grey) };
        // The description is optional and its line is left out when missing, so the block has two
        // or three lines. The script location is shown in both cases, which leaves something to
        // tap below the caption.
        if (auto description = folder->sceneDescription())
            slug.push_back(styled(*description, Size::small, galleryAppColor(), true));
        slug.push_back(styled(uppercased(folder->defaultScriptLocation()), Size::small, galleryAppColor(), true));
        std::weak_ptr<GallerySettings> weak = settings;
        // The tap belongs to the slug block alone; the camera and lens lines above it do not
        // react.
        lines.push_back(decl::VStack(decl::HorizontalAlignment::leading, 0, std::move(slug)).onTapGesture([weak] {
            if (auto s = weak.lock())
                openSceneEditor(*s);
        }));
    }
    return decl::VStack(decl::HorizontalAlignment::leading, 5, std::move(lines));
}

void openSceneEditor(GallerySettings& settings)
{
    // A local copy of the folder pointer is tested and then captured, so the folder that was
    // checked is the one handed to the editor.
    auto folder = *settings.currentFolder;
    if (!folder)
        return;
    // The folder is set before the flag, so whatever reacts to showSceneSettings finds sceneToEdit
    // already in place. Both changes belong inside the animation block.
    decl::withAnimation([&settings, folder] {
        settings.sceneToEdit = folder;
        settings.showSceneSettings = true;
    });
}

int startingShotSize(const PhotoMetadata& meta)
{
    return meta.currentShotType().value_or(0);
}

void changeShotSize(PhotoMetadata& meta, int selected)
{
    auto names = PhotoMetadata::shotTypes();
    // The lower bound is tested before the cast, so a negative index never turns into a huge
    // unsigned one. With n names, 1 to n - 1 write a name; 0, -1 and n all clear the size. Entry 0
    // of the list is therefore never stored as a size.
    if (selected > 0 && selected < static_cast<int>(names.size()))
        meta.setShotType(names[static_cast<std::size_t>(selected)]);
    else
        meta.setShotType(std::nullopt);
    // A failed save is told to the user; the page carries on with the value in memory.
    (void)meta.save(); // discard: a failed save is told to the user by its store
}

decl::Binding<std::string> descriptionBinding(const std::shared_ptr<PhotoMetadata>& meta)
{
    // Both closures share ownership of the shot, so the binding stays usable for as long as a text
    // field holds it. They dereference the pointer without a test, so the shot must not be null.
    return decl::Binding<std::string>(
        [meta] { return meta->savedImageTitle(); }, [meta](std::string value) { meta->setSavedImageTitle(value); });
}

decl::Binding<std::string> notesBinding(const std::shared_ptr<PhotoMetadata>& meta)
{
    // Same ownership and the same non-null rule as descriptionBinding(). Typed notes reach the
    // store with the next save of the shot, for example the one in changeShotSize().
    return decl::Binding<std::string>(
        [meta] { return meta->notes(); }, [meta](std::string value) { meta->setNotes(value); });
}

AnyView metadataCaption(const std::string& text)
{
    return styled(text, Size::tiny, gfx::Color::gray());
}

double metadataColumnSpacing()
{
    return isIpad() ? 20 : 5;
}

}
