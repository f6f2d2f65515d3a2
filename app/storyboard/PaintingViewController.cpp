// PaintingViewController: building the screen, its answer to the canvas, the tools and the saving.

#include "app/storyboard/PaintingViewController.h"
#include "app/foundation/LaunchHooks.h"

#include "app/storyboard/ChooseArrowsView.h"
#include "app/storyboard/MultiLineText.h"
#include "app/storyboard/StoryBoardView.h"
#include "app/storyboard/TextBoxEditor.h"

#include "app/animation/ViewMotion.h"
#include "app/help/OrvaneInstructions.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/BarHeights.h"
#include "platform/core/Console.h"

#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/AppConstants.h"
#include "app/shell/GlobalFlags.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewSnapshots.h"

#include "platform/core/Bundle.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

namespace orv {

namespace {

// The resources' fallback picture, or a plain dark frame when the resources lack it.
gfx::Image fallbackPicture()
{
    auto picture = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/largeGorilla.jpg"));
    if (picture && !picture.value().isNull())
        return picture.value();
    return gfx::ImageRenderer({ 1024, 576 }, 1).image([](gfx::GraphicsContext& context) {
        context.setFillColor(gfx::Color::fromHex(0x3a3a3a));
        context.fillRect({ 0, 0, 1024, 576 });
    });
}

}

// Each path leaves m_image set, and viewDidLoad and flattenedImage depend on that because they
// dereference it without a check. m_meta stays set even when the picture was unreadable.
std::shared_ptr<PaintingViewController> PaintingViewController::create(std::shared_ptr<PhotoMetadata> metaData)
{
    auto screen = std::shared_ptr<PaintingViewController>(new PaintingViewController());
    if (metaData) {
        screen->m_meta = metaData;
        screen->m_image = metaData->savedImage();
    }
    // A picture that cannot be read (a file still in the cloud, a damaged one) leaves the canvas nothing to size
    // itself by: the fallback stands in, and saving still copies the shot.
    if (!screen->m_image || screen->m_image->isNull())
        screen->m_image = fallbackPicture();
    return screen;
}

// Builds the canvas first, since the tool bar is created with it, and then the top menu, because
// the canvas can only be placed between the two bars once both exist.
void PaintingViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    ui::View& root = *view();
    root.setBackgroundColor(shell::isDravon() ? gfx::Color::white() : universalGreyBack());
    ui::View& holder = *everythingHolder();

    gfx::Size picture = m_image->size();
    // A picture without height counts as square, which avoids a division by zero.
    double aspect = picture.height > 0 ? picture.width / picture.height : 1;
    double canvasHeight = height() - shell::topMenuHeight - 50;
    double canvasWidth = canvasHeight * aspect;
    // Height leads unless the result is too wide. With 300 points of free height and a 16:9
    // picture the width would be 533; on a screen 480 wide the canvas becomes 480 by 270 instead,
    // with the same aspect.
    if (width() < canvasWidth) {
        canvasWidth = width();
        canvasHeight = width() / aspect;
    }
    // Only the size is final here; the position is replaced by the centring calls below.
    m_canvas = Canvas::create({ 0, 37, canvasWidth, canvasHeight }, m_image);
    m_canvas->setDelegate(self<PaintingViewController>());
    m_canvas->brush()->color = gfx::Color::white();
    holder.addSubview(m_canvas);

    m_toolbar = DrawingToolBar::create({ 0, 0, deviceUsefulWidth(), 50 }, m_canvas);
    holder.addSubview(m_toolbar);
    m_toolbar->setBackgroundColor(root.backgroundColor());
    setBottomY(*m_toolbar, deviceUsefulHeight());
    horizontallyCenterInSuperView(*m_canvas);
    m_toolbar->setDelegate(self<PaintingViewController>());

    m_topMenu = TopMenuBar::create("STORYBOARDING TOOLS");
    m_topMenu->delegate = self<PaintingViewController>();
    root.addSubview(m_topMenu);
    centerVerticallyBetween(*m_canvas, *m_topMenu, *m_toolbar);

    m_saveButton = StandardButton::create(
        { 0, 0, 150, 30 }, "SAVE NEW SHOT", appColor(), StandardButton::StandArdButtonType::outlined);
    m_topMenu->addSubview(m_saveButton);
    verticallyCenterInSuperView(*m_saveButton);
    // The free function needs its namespace because the controller's own width() hides it. In a
    // root 800 wide the button ends at 780, or at 740 with a notch.
    setRightX(*m_saveButton, orv::width(root) - (isIphoneX() ? 60 : 20));
    // The screen owns the button and the button owns the closure, so a strong pointer here would
    // keep the screen alive for good.
    std::weak_ptr<PaintingViewController> weak = self<PaintingViewController>();
    m_saveButton->setDidTouchUpInside([weak] {
        if (auto screen = weak.lock())
            screen->saveNewShot();
    });
}

// The arguments go unused: a change on the canvas is just the signal to bring the tool bar in line
// with the brush.
void PaintingViewController::didUpdateDrawing(Canvas&, const std::shared_ptr<Drawing>&, const gfx::Image&)
{
    m_toolbar->updateFromBrush();
}

// MARK: Tools

void PaintingViewController::addTypeTool()
{
    // Works in two stages. The text entry passes its non-empty text to the closure, which opens an
    // editor in the same holder, and the editor's image is then added to the canvas. Closing the
    // entry by a tap ends the tool before the second stage.
    auto holder = everythingHolder();
    std::weak_ptr<PaintingViewController> weak = self<PaintingViewController>();
    auto entry = MultiLineText::create(holder->bounds(), [weak](const std::string& text) {
        auto screen = weak.lock();
        if (!screen)
            return;
        auto holder = screen->everythingHolder();
        std::weak_ptr<Canvas> canvas = screen->m_canvas;
        auto editor = TextBoxEditor::create(
            holder->bounds(), text, screen->m_canvas->frame(), [canvas](const gfx::Image& image) {
                if (auto target = canvas.lock())
                    target->addImage(image);
            });
        holder->addSubview(editor);
        // The first use of the text tool, on any device sharing the settings, tours the editor once.
        const auto& shown = shell::GlobalSettingsiCloud::drawingHelpShown();
        if (!shown.get()) {
            auto tour = OrvaneInstructions::create();
            // Views and texts are matched by position, so both lists must keep the same order and
            // length.
            tour->coachMarksViews = { editor->marchingAnts(), editor->dragHandle(), editor->textBox() };
            tour->coachMarkText = { "Drag this text box to position it.", "Drag this handle to resize box and text.",
                "Press and hold text to edit." };
            // The local pointer ends with this closure, so the screen keeps the tour.
            screen->m_orvaneInstructions = tour;
            tour->start();
            // Set as soon as the tour starts, so a tour that is cut short does not come back.
            shown.set(true);
        }
    });
    holder->addSubview(entry);
}

namespace {

// A static inside a function is made at its first use, so the maker can be set or queried during
// static initialisation without depending on the order of source files.
StoryboardFiguresMaker& figuresMaker()
{
    static StoryboardFiguresMaker s_maker;
    return s_maker;
}

}

void PaintingViewController::setFiguresMaker(StoryboardFiguresMaker maker)
{
    figuresMaker() = std::move(maker);
}

bool PaintingViewController::hasFiguresMaker()
{
    return bool(figuresMaker());
}

namespace {
// The constant exists for its initialiser, which registers the hook before launch code runs. The
// lambda reads the maker when the hook is called, so a maker installed after registration still
// counts.
[[maybe_unused]] const bool standInsSceneHook
    = registerLaunchHook("PaintingViewController: stand-ins scene", [] { return bool(figuresMaker()); });
}

void PaintingViewController::addModel()
{
    auto holder = everythingHolder();
    if (!figuresMaker()) {
        pf::console("The stand-ins are not part of this program.");
        return;
    }
    // The scene is added to the holder, so the canvas area must be expressed in the holder's
    // coordinates.
    gfx::Rect area = m_canvas->convertRectTo(m_canvas->bounds(), holder.get());
    std::weak_ptr<PaintingViewController> weak = self<PaintingViewController>();
    auto figures = figuresMaker()(area, bottomBarHeight(), holder, [weak](const gfx::Image& image) {
        if (auto screen = weak.lock())
            screen->returnImaged(image);
    });
    // Without a scene the chooser is not opened either, as it would have nothing to add figures
    // to.
    if (!figures.scene)
        return;
    // Kept so that returnImaged can find the scene and fade it out.
    m_silhouetteHolder = figures.scene;
    holder->addSubview(figures.scene);
    if (figures.chooser)
        view()->addSubview(figures.chooser(view()->bounds()));
}

void PaintingViewController::returnImaged(const gfx::Image& image)
{
    m_canvas->addImage(image);
    if (m_silhouetteHolder)
        fadeOutAndRemove(m_silhouetteHolder);
}

void PaintingViewController::addBoardOptions()
{
    auto picker = ChooseArrowsView::create(view()->bounds(), m_canvas->brush()->color);
    // This form of shared_ptr shares ownership with the screen while pointing at its
    // ChooseArrowDelegate base, so no second owner count is created for the same object.
    picker->setDelegate(std::shared_ptr<ChooseArrowDelegate>(self<PaintingViewController>(), this));
    view()->addSubview(picker);
}

// The board is never added to a view. It is built at the canvas's size in the brush colour with
// its opacity, and only its snapshot goes onto the canvas.
void PaintingViewController::addArrows(StoryBoardView::StoryboardType type)
{
    auto board = StoryBoardView::create(m_canvas->bounds(), type, m_canvas->brush()->colorWithOpacity());
    m_canvas->addImage(imageFromRetinaView(*board));
}

// MARK: Saving

gfx::Image PaintingViewController::flattenedImage()
{
    // Needs the canvas, so viewDidLoad must have run.
    gfx::Image drawing = imageFromRetinaView(*m_canvas->mainImageView());
    gfx::Size picture = m_image->size();
    gfx::Size drawn = drawing.size();
    return gfx::ImageRenderer(picture, 1).image([&](gfx::GraphicsContext& context) {
        context.drawImage(*m_image, { 0, 0, picture.width, picture.height });
        // With no usable drawing the result is the picture alone, and the divisions below never
        // see a zero size.
        if (drawing.isNull() || drawn.width <= 0 || drawn.height <= 0)
            return;
        // The smaller ratio keeps the whole drawing inside the picture. For a picture of 1920 by
        // 1080, a drawing of 480 by 270 scales by 4 and fills it; one of 480 by 300 scales by 3.6
        // to 1728 by 1080 and leaves 96 points on each side.
        double ratio = std::min(picture.width / drawn.width, picture.height / drawn.height);
        double w = drawn.width * ratio;
        double h = drawn.height * ratio;
        context.drawImage(drawing, { (picture.width - w) / 2, (picture.height - h) / 2, w, h });
    });
}

void PaintingViewController::saveNewShot()
{
    gfx::Image flattened = flattenedImage();
    if (m_meta) {
        if (auto gallery = GalleryHandler::fromModel()) {
            // The clone comes first because the file is stored under the clone's image name.
            // Without a shot, a gallery or a clone no file is written here, yet the screen still
            // closes below.
            if (auto shot = gallery->saveAndReturnClone(*m_meta, flattened))
                gallery->saveImageToDocumentsDirectory(flattened, shot->imageName());
        }
    }
    std::weak_ptr<PaintingViewController> weak = self<PaintingViewController>();
    // The weak pointer lets the screen go away during the delay, in which case neither call is
    // made. Otherwise the gallery is told to update before the screen closes.
    delay(0.4, [weak] {
        auto screen = weak.lock();
        if (!screen)
            return;
        if (screen->m_delegate)
            screen->m_delegate->updateGallery();
        screen->backWasTouched();
    });
}

}
