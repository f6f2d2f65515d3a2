/*
 * Shows an export panel with two faces, one for separate images and one for PDFs, and passes the
 * user's choice to a delegate. The segmented control picks the face and stores it in the settings;
 * each switch empties the holder and builds its tiles anew. On the image face the tiles only set
 * an option and the icons below start the export, while on the PDF face a tap on a tile starts it
 * at once. Both routes end in reportAndClose, which tells the delegate and fades the panel out.
 */
#include "app/export/MultipleExport.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AIFlatSwitch.h"
#include "app/controls/XMSegmentedControl.h"
#include "app/export/ExportChoice.h"
#include "app/export/ExportChoiceProtocol.h"
#include "app/export/ExportPanelParts.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/GalleryDataType.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Bundle.h"

namespace orv {

namespace {

/// Passes the control's presses on to the panel without keeping it alive.
class SegmentForwarder : public XMSegmentedControlDelegate {
public:
    explicit SegmentForwarder(std::weak_ptr<MultipleExport> panel)
        : m_panel(std::move(panel))
    {
    }
    void xmSegmentedControl(XMSegmentedControl& control, int selectedSegment) override
    {
        // A press that arrives after the panel is gone is dropped.
        if (auto panel = m_panel.lock())
            panel->xmSegmentedControl(control, selectedSegment);
    }

private:
    std::weak_ptr<MultipleExport> m_panel;
};

}

std::shared_ptr<MultipleExport> MultipleExport::create(gfx::Rect frame, GalleryDataType galleryDataType)
{
    // Building is a second step because it calls shared_from_this(), which works only once a
    // shared pointer owns the panel; in the constructor it would throw.
    auto panel = std::shared_ptr<MultipleExport>(new MultipleExport(frame, galleryDataType));
    panel->build();
    return panel;
}

MultipleExport::MultipleExport(gfx::Rect frame, GalleryDataType galleryDataType)
    : View(frame)
    , m_galleryDataType(galleryDataType)
{
}

void MultipleExport::build()
{
    bool images = shell::GlobalSettingsiCloud::imageExport().get();
    m_segmentedControl = XMSegmentedControl::create({ 0, 0, 320, 30 },
        std::vector<std::string> { "SEPARATE IMAGES", "PDF SHOT LIST" }, XMSelectedItemHighlightStyle::background);
    addSubview(m_segmentedControl);
    horizontallyCenterInSuperView(*m_segmentedControl);
    setY(*m_segmentedControl, 20);
    m_segmentedControl->setFont(uiFont(shell::defaultFont(13)));
    m_segmentedControl->setHighlightColor(appColor());
    m_segmentedControl->setTint(appColor());
    m_segmentedControl->setHighlightTint(gfx::Color::black());
    m_segmentedControl->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::darkGray(), 0.5));
    makeRounded(*m_segmentedControl);
    // Set before the delegate is attached, so this first selection cannot reach the panel's
    // handler, whose layout needs the holder made further down.
    m_segmentedControl->setSelectedSegment(images ? 0 : 1);
    m_segmentedControl->delegate
        = std::make_shared<SegmentForwarder>(std::static_pointer_cast<MultipleExport>(shared_from_this()));

    addPanelCloseButton(shared_from_this());
    setAlpha(0);
    fadeIn(*this);

    double controlHeight = height(*m_segmentedControl);
    // The control starts at 20, so its height plus 40 puts the holder 20 points below it: a
    // control 30 high gives a top of 70. The bottom inset is taken off the height.
    m_holder
        = ui::View::create({ 0, controlHeight + 40, width(*this), height(*this) - bottomInset() - controlHeight - 40 });
    addSubview(m_holder);
    setBackgroundColor(universalGreyBack());
    m_twoPercentFat = shell::GlobalSettingsiCloud::twoPercentFat().get();
    if (images)
        layoutForImages();
    else
        layoutForPDF();
}

// Keeps the member, the stored setting and both switches in step. The two switches act as a pair,
// the right one showing the value and the left one its opposite; on a face without them the checks
// skip the update.
void MultipleExport::setTwoPercentFat(bool value)
{
    m_twoPercentFat = value;
    shell::GlobalSettingsiCloud::twoPercentFat().set(value);
    if (m_rightChoice && m_rightChoice->flatSwitch())
        m_rightChoice->flatSwitch()->setSelected(value);
    if (m_leftChoice && m_leftChoice->flatSwitch())
        m_leftChoice->flatSwitch()->setSelected(!value);
}

void MultipleExport::xmSegmentedControl(XMSegmentedControl&, int selectedSegment)
{
    // Stored at once, so a panel opened later starts on the same face.
    shell::GlobalSettingsiCloud::imageExport().set(selectedSegment == 0);
    if (shell::GlobalSettingsiCloud::imageExport().get())
        layoutForImages();
    else
        layoutForPDF();
}

void MultipleExport::reportAndClose(const std::function<void(ExportChoiceProtocol&)>& report)
{
    // This pointer keeps the panel alive through the delegate's call, even if the delegate lets go
    // of it. Without a delegate the panel still closes.
    auto panel = std::static_pointer_cast<MultipleExport>(shared_from_this());
    if (panel->delegate)
        report(*panel->delegate);
    fadeOutAndRemove(panel);
}

void MultipleExport::layoutForImages()
{
    empty(*m_holder);
    // Must be set before addType, which reads it to decide whether a tap on the tile exports.
    m_pdfExport = false;
    m_leftChoice = nullptr;
    m_rightChoice = nullptr;
    gfx::Rect tile { 0, 0, isIpad() ? 200.0 : 130.0, height(*this) / 2 };
    double middle = width(*m_holder) / 2;
    std::weak_ptr<MultipleExport> weak = std::static_pointer_cast<MultipleExport>(shared_from_this());

    // addType centres the tile, so the positions that follow have to be set after it. In a holder
    // 800 wide the right tile starts at 500 and the left one ends at 300.
    m_rightChoice = addType(tile, ExportType::meta, 0.2);
    setY(*m_rightChoice, 20);
    setX(*m_rightChoice, middle + 100);
    m_rightChoice->addFlatSwitch();
    m_rightChoice->flatSwitch()->setSelected(shell::GlobalSettingsiCloud::twoPercentFat().get());
    // The tap holds the panel weakly: the panel owns the holder and its tiles, and a strong
    // pointer here would keep them all alive in a circle.
    onPanelTap(m_rightChoice, m_rightChoice, [weak] {
        if (auto panel = weak.lock())
            panel->setTwoPercentFat(true);
    });

    m_leftChoice = addType(m_rightChoice->frame(), ExportType::simple, 0.1);
    setRightX(*m_leftChoice, middle - 100);
    setBottomY(*m_leftChoice, bottomY(*m_rightChoice));
    m_leftChoice->addFlatSwitch();
    m_leftChoice->flatSwitch()->setSelected(!shell::GlobalSettingsiCloud::twoPercentFat().get());
    onPanelTap(m_leftChoice, m_leftChoice, [weak] {
        if (auto panel = weak.lock())
            panel->setTwoPercentFat(false);
    });

    auto dropbox = littleImage("dropbox", "DROPBOX");
    // Placed first, as the other two icons are set 50 points from its edges.
    horizontallyCenterInSuperView(*dropbox);
    auto photos = littleImage("photos", "PHOTOS");
    setRightX(*photos, x(*dropbox) - 50);
    auto files = littleImage("folder", "FILES");
    setX(*files, rightX(*dropbox) + 50);
    // Turns a delegate method into a tap handler. The method carries no arguments, so the option
    // chosen on the tiles travels in the stored setting. The handler copies what it needs because
    // this helper is gone by the time of the tap.
    auto destination = [weak](void (ExportChoiceProtocol::*call)()) {
        return [weak, call] {
            if (auto panel = weak.lock())
                panel->reportAndClose([call](ExportChoiceProtocol& delegate) { (delegate.*call)(); });
        };
    };
    onPanelTap(dropbox, dropbox, destination(&ExportChoiceProtocol::saveToDropbox));
    onPanelTap(photos, photos, destination(&ExportChoiceProtocol::saveToPhotos));
    onPanelTap(files, files, destination(&ExportChoiceProtocol::saveToFiles));
}

std::shared_ptr<ui::ImageView> MultipleExport::littleImage(const std::string& name, const std::string& title)
{
    auto view = ui::ImageView::create({ 0, 0, 60, 60 });
    if (auto bundle = pf::Bundle::main()) {
        auto image = gfx::Image::readFile(bundle->resourcesFolder() / "images" / (name + ".png"));
        // If the picture cannot be read the view stays blank, but it still gets its caption and
        // its tap.
        if (!image.isError())
            view->setImage(image.value());
    }
    m_holder->addSubview(view);
    auto caption = StandardLabel::create({ 0, 0, 100, 20 }, 13, title);
    caption->setTextColor(appColor());
    view->addSubview(caption);
    // Half the view's width of 60. The caption starts 5 points below the picture and ends 25
    // points above the holder's bottom.
    setCenterX(*caption, 30);
    setY(*caption, 65);
    setBottomY(*view, height(*m_holder) - 50);
    horizontallyCenterInSuperView(*view);
    view->setUserInteractionEnabled(true);
    return view;
}

void MultipleExport::layoutForPDF()
{
    // Set before any tile is made, so that addType gives each one its exporting tap.
    m_pdfExport = true;
    empty(*m_holder);
    m_leftChoice = nullptr;
    m_rightChoice = nullptr;
    // Other kinds of gallery get the message alone, with both choices left null.
    if (!normalFolder(m_galleryDataType)) {
        auto message
            = StandardLabel::create({ 0, 0, width(*this), 40 }, 20, "YOU CAN ONLY EXPORT PDFS FROM A PROJECT FOLDER");
        message->setTextColor(gfx::Color::white());
        m_holder->addSubview(message);
        centerInSuperView(*message);
        return;
    }
    gfx::Rect tile { 0, 0, isIpad() ? 200.0 : 130.0, height(*this) / 2 };
    double middle = width(*m_holder) / 2;
    m_rightChoice = addType(tile, ExportType::pdfList, 0.2);
    verticallyCenterInSuperView(*m_rightChoice);
    setX(*m_rightChoice, middle + 50);
    m_leftChoice = addType(m_rightChoice->frame(), ExportType::pdfStoryBoard, 0.1);
    setRightX(*m_leftChoice, middle - 50);
    setBottomY(*m_leftChoice, bottomY(*m_rightChoice));
}

// Adds a centred tile, which the caller then moves into place; centring needs the tile to be in
// the holder already.
std::shared_ptr<ExportChoice> MultipleExport::addType(gfx::Rect frame, ExportType type, double theDelay)
{
    auto tile = ExportChoice::create(frame, type, false);
    m_holder->addSubview(tile);
    centerInSuperView(*tile);
    m_all.push_back(tile);
    if (m_pdfExport) {
        std::weak_ptr<MultipleExport> weak = std::static_pointer_cast<MultipleExport>(shared_from_this());
        // The type is captured by value, so each tile reports its own kind of PDF.
        onPanelTap(tile, tile, [weak, type] {
            if (auto panel = weak.lock())
                panel->reportAndClose([type](ExportChoiceProtocol& delegate) { delegate.exportPDFs(type); });
        });
    }
    // The layouts pass 0.1 for the left tile and 0.2 for the right, so the left one appears first.
    appearAfter(tile, theDelay);
    return tile;
}

}
