/*
 * Lets the user choose one image file, previews it and reports it when DONE is tapped. `loadView`
 * builds the screen, and `show` then brings the picture and the note in line with the current
 * selection, both at loading and after a choice. The layout delegate styles the bar and adds DONE
 * each time the screen is about to appear. That button leads to `done`, which dismisses the screen
 * and passes on the result.
 */
#include "app/ui/ImagePickerController.h"

#include "app/controls/StandardButton.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewLook.h"

#include "platform/ui/FileChooser.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

#include <algorithm>

namespace orv {

namespace {

/// The picker's screen: the picture or the note in the middle, "CHOOSE IMAGE" at the bottom, laid out at every size.
class PickerScreen : public ui::View {
public:
    static std::shared_ptr<PickerScreen> create() { return std::shared_ptr<PickerScreen>(new PickerScreen()); }
    std::shared_ptr<ui::ImageView> preview = ui::ImageView::create();
    std::shared_ptr<ui::Label> note = ui::Label::create();
    std::shared_ptr<ui::View> choose;

protected:
    PickerScreen()
        : View(gfx::Rect {})
    {
    }
    void layoutSubviews() override
    {
        View::layoutSubviews();
        auto box = bounds();
        double top = ui::NavigationBar::height + 20;
        // The picture ends 90 points above the bottom and the button starts at 65, leaving a gap
        // of 25. The limits at 0 keep a very small screen from producing negative sizes.
        preview->setFrame({ 20, top, std::max(0.0, box.width() - 40), std::max(0.0, box.height() - top - 90) });
        note->setFrame({ 20, box.height() / 2 - 20, std::max(0.0, box.width() - 40), 40 });
        if (choose)
            choose->setFrame({ box.width() / 2 - 90, box.height() - 65, 180, 40 });
    }
};

}

void CustomLayoutUIDelegate::prepareLayout(
    const std::shared_ptr<ImagePickerController>& picker, ui::ViewController& screen)
{
    imagePicker = picker;
    // This appearance is shared rather than owned by the screen, so the colours and title font set
    // here outlast the picker.
    auto& theme = ui::NavigationBar::appearance();
    gfx::Color back = shell::isDravon() ? gfx::Color::white() : universalGreyBack();
    theme.barTintColor = back;
    theme.backgroundColor = back;
    auto button = StandardButton::create({ 0, 0, 100, 30 }, "DONE", appColor());
    makeRounded(*button);
    // `viewWillAppear` passes the picker as the screen too, so a strong reference would make a
    // cycle through its navigation item and the button.
    std::weak_ptr<ImagePickerController> weak = picker;
    button->setDidTouchUpInside([weak] {
        if (auto serving = weak.lock())
            serving->done();
    });
    screen.navigationItem().setRightBarButtonItem(ui::BarButtonItem::create(button));
    theme.titleFont = uiFont(shell::defaultFont(15));
    theme.titleColor = shell::isDravon() ? gfx::Color::black() : gfx::Color::white();
}

std::shared_ptr<ImagePickerController> ImagePickerController::create(
    std::shared_ptr<ImagePickerLayoutDelegate> layoutDelegate, Selection didFinishPicking)
{
    auto picker = std::shared_ptr<ImagePickerController>(new ImagePickerController());
    // A null delegate is replaced by the default one, so `viewWillAppear` can call it without a
    // check.
    picker->m_layoutDelegate
        = layoutDelegate ? std::move(layoutDelegate) : std::make_shared<ImagePickerLayoutDelegate>();
    picker->m_didFinishPicking = std::move(didFinishPicking);
    picker->setTitle("Choose an image");
    return picker;
}

void ImagePickerController::loadView()
{
    auto screen = PickerScreen::create();
    screen->setBackgroundColor(universalGreyBack());
    m_preview = screen->preview;
    m_preview->setContentMode(ui::ContentMode::scaleAspectFit);
    screen->addSubview(m_preview);
    m_note = screen->note;
    m_note->setTextAlignment(gfx::TextAlignment::center);
    m_note->setTextColor(gfx::Color::gray());
    m_note->setFont(uiFont(shell::defaultFont(15)));
    screen->addSubview(m_note);
    auto choose = StandardButton::create({ 0, 0, 180, 40 }, "CHOOSE IMAGE");
    std::weak_ptr<ImagePickerController> weak = self<ImagePickerController>();
    choose->setDidTouchUpInside([weak] {
        if (auto picker = weak.lock())
            picker->choose();
    });
    screen->addSubview(choose);
    screen->choose = choose;
    setView(screen);
}

void ImagePickerController::viewDidLoad()
{
    // The views exist by now, so this first call puts up the note for an empty selection.
    show();
}

void ImagePickerController::viewWillAppear(bool)
{
    m_layoutDelegate->prepareLayout(self<ImagePickerController>(), *this);
}

void ImagePickerController::choose()
{
    std::weak_ptr<ImagePickerController> weak = self<ImagePickerController>();
    ui::FileChooser::chooseImage("Choose an image", [weak](pf::Result<gfx::Image> image) {
        auto picker = weak.lock();
        if (!picker)
            return;
        // A new image replaces the earlier one. Cancelling keeps the selection and just refreshes
        // the screen.
        if (!image.isError()) {
            picker->m_selection = image.value();
        } else if (image.error().code != pf::ErrorCode::cancelled && picker->m_note) {
            picker->m_note->setText("That file could not be read as an image: " + image.error().message);
            picker->m_note->setHidden(false);
            // Returns early because `show` would replace the message with its own text. An earlier
            // picture stays selected.
            return;
        }
        picker->show();
    });
}

void ImagePickerController::done()
{
    // DONE can be tapped again while the screen is being dismissed; the flag keeps the result from
    // being reported twice.
    if (m_finished)
        return;
    m_finished = true;
    // Holds one image, or none when DONE is tapped without a choice, so the receiver must accept
    // an empty list.
    std::vector<gfx::Image> picked;
    if (m_selection)
        picked.push_back(*m_selection);
    auto report = m_didFinishPicking;
    // Keeps the picker alive for as long as the dismissal holds its closure.
    auto keep = self<ImagePickerController>();
    dismiss(true, [report, picked, keep] {
        if (report)
            report(picked);
    });
}

void ImagePickerController::show()
{
    // The preview and the note are set together in `loadView`, so this one check covers both.
    if (!m_preview)
        return;
    if (m_selection)
        m_preview->setImage(*m_selection);
    m_preview->setHidden(!m_selection);
    // With a selection the note is hidden below, so its text matters only without one: then it
    // says either that nothing is chosen or that no chooser is available.
    m_note->setText(ui::FileChooser::isAvailable() || m_selection
            ? "No image chosen yet"
            : "No file chooser here: install zenity to choose files");
    m_note->setHidden(m_selection.has_value());
}

}
