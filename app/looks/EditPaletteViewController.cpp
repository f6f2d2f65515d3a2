// EditPaletteViewController: the layout, saving the palette, the title dialogue and the palette page.

#include "app/looks/EditPaletteViewController.h"
#include "app/looks/PantoneColors.h"

#include "app/help/OrvaneInstructions.h"
#include "app/shell/GlobalSettingsiCloud.h"

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/export/PalettePDFCreator.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/AppConstants.h"
#include "app/ui/ShareReport.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"

namespace orv {

// A given shot supplies m_image through savedImage(), which may be empty; without a shot the
// bundled picture is read, and a failed read leaves m_image empty too. The constructor is
// protected, so std::make_shared could not reach it and the object is made with new.
std::shared_ptr<EditPaletteViewController> EditPaletteViewController::create(std::shared_ptr<PhotoMetadata> metaData)
{
    auto screen = std::shared_ptr<EditPaletteViewController>(new EditPaletteViewController());
    if (metaData) {
        screen->m_meta = metaData;
        screen->m_image = metaData->savedImage();
    } else {
        auto picture = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/largeGorilla.jpg"));
        if (picture)
            screen->m_image = picture.value();
    }
    return screen;
}

void EditPaletteViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    ui::View& root = *view();
    root.setBackgroundColor(universalGreyBack());
    double W = width();
    double H = height();
    // The 50 points kept free at the bottom are the height of the strip that updateWithImage()
    // builds.
    m_imageView = ImageColorPicker::create({ 0, shell::topMenuHeight, W, H - shell::topMenuHeight - 50 });
    everythingHolder()->addSubview(m_imageView);
    // Comes after the sampler is created, because updateWithImage() uses m_imageView without a
    // null check.
    if (m_meta)
        if (auto picture = m_meta->savedImage())
            updateWithImage(*picture);

    m_topMenu = TopMenuBar::create("EDIT PALETTE");
    m_topMenu->delegate = self<EditPaletteViewController>();
    root.addSubview(m_topMenu);

    // The screen owns the buttons and the buttons own their closures, so a strong pointer in a
    // closure would form a cycle and keep the screen alive for good.
    std::weak_ptr<EditPaletteViewController> weak = self<EditPaletteViewController>();
    m_saveButton = StandardButton::create(
        { 0, 0, 150, 30 }, "SAVE PALETTE", appColor(), StandardButton::StandArdButtonType::outlined);
    m_topMenu->addSubview(m_saveButton);
    verticallyCenterInSuperView(*m_saveButton);
    // The inset is 60 points on an iPhone X shape and 20 elsewhere: on a root 812 wide the right
    // edge lands at 752 or 792. The orv:: prefix is needed because the member width() hides the
    // free function of that name.
    setRightX(*m_saveButton, orv::width(root) - (isIphoneX() ? 60 : 20));
    m_saveButton->setDidTouchUpInside([weak] {
        if (auto screen = weak.lock())
            screen->savePalette();
    });

    m_exportButton = SimpleMenuButton::create(orv::height(*m_topMenu), SimpleButtonType::exportImageButton, [weak] {
        if (auto screen = weak.lock())
            screen->exportTouched();
    });
    m_topMenu->addSubview(m_exportButton);
    // Measured from the save button's left edge, so that button must already be in place. With the
    // save button from 602 to 752, the export button ends at 592.
    setRightX(*m_exportButton, x(*m_saveButton) - 10);
}

void EditPaletteViewController::viewDidAppear(bool animated)
{
    DefaultViewController::viewDidAppear(animated);
    // When there is no strip the method returns without setting the flag, so the tour still waits
    // for a shot that has a palette.
    const auto& shown = shell::GlobalSettingsiCloud::paletteChoiceHelpShown();
    if (!m_paletteView || shown.get())
        return;
    auto tour = OrvaneInstructions::create();
    tour->coachMarksViews = { m_paletteView };
    tour->coachMarkText = { "Choose a color and drag the dropper to select your preferred color from the image" };
    tour->coachMarksArrowPosition = { CoachMark::ArrowOrientation::bottom };
    m_orvaneInstructions = tour;
    tour->start();
    shown.set(true);
}

// The sampler takes the new picture in every case; a strip is built only for a shot with at least
// one stored colour. Otherwise m_paletteView stays as it was, which on a fresh screen means null,
// and storePalette() and the tour both test for that.
void EditPaletteViewController::updateWithImage(const gfx::Image& picture)
{
    m_imageView->updateForImage(picture);
    if (!m_meta)
        return;
    auto colors = m_meta->paletteColors();
    if (!colors || colors->empty())
        return;
    m_paletteView = PaletteView::create({ 0, 0, orv::width(*view()), 50 }, *colors);
    everythingHolder()->addSubview(m_paletteView);
    // The strip is 50 high and ends 2 points above the holder's bottom, so in a holder 375 high it
    // runs from 323 to 373.
    setBottomY(*m_paletteView, orv::height(*everythingHolder()) - 2);
    // This constructor shares ownership with m_imageView while pointing at its PaletteProtocol
    // part, so strip and sampler talk through the protocol without a second reference count.
    m_paletteView->setDelegate(std::shared_ptr<PaletteProtocol>(m_imageView, m_imageView.get()));
}

bool EditPaletteViewController::storePalette()
{
    // Without a strip there is nothing to read, and the stored palette must stay as it is.
    if (!m_meta || !m_paletteView)
        return false;
    m_meta->setPaletteColors(m_paletteView->colors());
    return true;
}

// Without a shot the button does nothing and the screen stays open. With a shot but no strip,
// storePalette() changes nothing and the screen still goes back.
void EditPaletteViewController::savePalette()
{
    if (!m_meta)
        return;
    storePalette();
    backWasTouched();
}

void EditPaletteViewController::exportTouched()
{
    if (!m_meta)
        return;
    // Must precede the export: exportPalette() hands over the shot, not the strip, so colours not
    // yet stored would be missing from the page.
    storePalette();
    // A title of two characters or more exports at once; an empty title or a single character such
    // as "A" opens the dialogue first.
    if (characterCount(m_meta->savedImageTitle()) >= 2)
        exportPalette();
    else
        editTitle();
}

void EditPaletteViewController::editTitle()
{
    std::weak_ptr<EditPaletteViewController> weak = self<EditPaletteViewController>();
    // Answers false for empty text only, before anything is stored or exported. If the screen or
    // its shot is gone by then, it answers true and does nothing.
    auto dialog = AlertViewWithTextInput::create("EDIT TITLE", { "SAVE", "CANCEL" }, [weak](const std::string& text) {
        if (text.empty())
            return false;
        auto screen = weak.lock();
        if (!screen || !screen->m_meta)
            return true;
        screen->m_meta->setSavedImageTitle(text);
        // A failed save is only logged; the export goes on, since the shot in memory already
        // carries the new title.
        if (auto saved = screen->m_meta->save(); !saved)
            pf::console("Unresolved error " + saved.error().message);
        screen->exportPalette();
        return true;
    });
    view()->addSubview(dialog);
}

void EditPaletteViewController::exportPalette()
{
    if (!m_meta)
        return;
    std::weak_ptr<EditPaletteViewController> weak = self<EditPaletteViewController>();
    // Turns the palette's colours into Pantone names, in the order pantones() returns them. The
    // optional always holds a list, even if that list is empty.
    auto book = [](const std::vector<gfx::Color>& colors) {
        std::vector<std::string> names;
        for (const auto& entry : PantoneColors().pantones(colors))
            names.push_back(entry.name);
        return std::optional<std::vector<std::string>>(std::move(names));
    };
    auto written = PalettePDFCreator::create(
        "", *m_meta,
        [weak](const std::filesystem::path& file) {
            // The share sheet is opened from a block queued on the main queue, so it runs there
            // whichever thread calls back. By then the screen may be gone, and the file is simply
            // not offered.
            pf::DispatchQueue::main().async([weak, file] {
                if (auto screen = weak.lock())
                    screen->exportPDF(file);
            });
        },
        book);
    // Success arrives through the callback above, failure through this return value, which is both
    // logged and shown to the user.
    if (!written) {
        pf::console("The palette page could not be written: " + written.error().message);
        showMessageAlert(exportFailedAlert(notWrittenReason("The palette page", written.error())));
    }
}

}
