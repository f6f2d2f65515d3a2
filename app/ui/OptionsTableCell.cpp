// The list rows: the base row, the set-up rows and the section header.

#include "app/ui/OptionsTableCell.h"

#include "app/ui/OptionsHeader.h"
#include "app/ui/PinEditTableCell.h"
#include "app/ui/RecentCameraCell.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace orv {

namespace {
gfx::Color rowColor()
{
    return shell::isOrvane() ? appColor() : gfx::Color::black();
}
}

OptionsTableCell::OptionsTableCell(gfx::Rect frame)
    : ui::CollectionViewCell(frame)
    , m_highlightColor(rowColor())
    , m_arrowColor(appColor())
{
}

std::shared_ptr<OptionsTableCell> OptionsTableCell::create(gfx::Rect frame)
{
    return make<OptionsTableCell>(frame);
}

void OptionsTableCell::setUp()
{
    double left = std::max(leftInset(), 10.0);
    m_headerLabel = ui::Label::create(gfx::Rect(left, 13, orv::width(*this) - 70, 20));
    m_headerLabel->setTextAlignment(gfx::TextAlignment::left);
    m_headerLabel->setTextColor(rowColor());
    m_headerLabel->setBackgroundColor(gfx::Color::clear());
    m_headerLabel->setFont(uiFont(shell::defaultFont(14)));
    m_headerLabel->setNumberOfLines(0);
    addSubview(m_headerLabel);
    setArrowColor(rowColor());
    setBackgroundColor(shell::isOrvane() ? universalGreyBack() : dravonOffWhite());
}

void OptionsTableCell::setShowArrow(bool show)
{
    m_showArrow = show;
    setNeedsDisplay();
}

void OptionsTableCell::setArrowColor(gfx::Color color)
{
    m_arrowColor = color;
    if (m_headerLabel)
        m_headerLabel->setTextColor(color);
    setNeedsDisplay();
}

void OptionsTableCell::setSelected()
{
    setAlpha(0.5);
    setNeedsDisplay();
}

void OptionsTableCell::unSelect()
{
    setAlpha(1);
    setNeedsDisplay();
}

gfx::Rect OptionsTableCell::arrowRect() const
{
    return gfx::Rect(orv::width(*this) - (isIphoneX() ? 70 : 55), 7, 30, 30);
}

void OptionsTableCell::draw(gfx::GraphicsContext&, gfx::Rect)
{
    if (!m_showArrow)
        return;
    DrawingArguments arguments;
    arguments.frame = arrowRect();
    arguments.fillColor = m_arrowColor;
    drawArt("MenuButtons", "drawMoreArrowWithFrame:fillColor:", arguments);
}

// Set-up rows.

namespace {
std::shared_ptr<SimpleMenuButton> iconButton(SimpleButtonType type)
{
    return SimpleMenuButton::create(30, type, [] {});
}

std::shared_ptr<StandardButton> outlinedButton(const std::string& title)
{
    return StandardButton::create(
        gfx::Rect(0, 0, 100, 30), title, appColor(), StandardButton::StandArdButtonType::outlined);
}

void recolorRow(StandardButton& pinButton, ui::Label& title, const std::optional<gfx::Color>& color)
{
    pinButton.setCustomColor(color);
    if (color)
        title.setTextColor(*color);
}

void placeInRow(ui::View& row, const std::shared_ptr<ui::View>& control, double right)
{
    row.addSubview(control);
    verticallyCenterInSuperView(*control);
    setRightX(*control, right);
}
}

std::shared_ptr<RecentCameraCell> RecentCameraCell::create(gfx::Rect frame)
{
    return make<RecentCameraCell>(frame);
}

void RecentCameraCell::setUp()
{
    OptionsTableCell::setUp();
    m_color = appColor();
    auto& content = *contentView();
    m_pinButton = outlinedButton("SAVE");
    placeInRow(content, m_pinButton, orv::width(*this) - 20);
    m_shareButton = iconButton(SimpleButtonType::exportImageButton);
    placeInRow(content, m_shareButton, x(*m_pinButton) - 20);
    setWidth(*headerLabel(), x(*m_shareButton) - 20);
}

void RecentCameraCell::setColor(std::optional<gfx::Color> color)
{
    m_color = color;
    recolorRow(*m_pinButton, *headerLabel(), color);
}

std::shared_ptr<PinEditTableCell> PinEditTableCell::create(gfx::Rect frame)
{
    return make<PinEditTableCell>(frame);
}

void PinEditTableCell::setUp()
{
    OptionsTableCell::setUp();
    m_color = appColor();
    auto& content = *contentView();
    m_deleteButton = iconButton(SimpleButtonType::deleteButton);
    m_deleteButton->setColorToUse(warningRed());
    placeInRow(content, m_deleteButton, orv::width(*this) - 20);
    m_pinButton = outlinedButton("EDIT");
    placeInRow(content, m_pinButton, x(*m_deleteButton) - 20);
    m_shareButton = iconButton(SimpleButtonType::exportImageButton);
    placeInRow(content, m_shareButton, x(*m_pinButton) - 20);
    setWidth(*headerLabel(), x(*m_shareButton) - 20);
}

void PinEditTableCell::setPinned(bool pinned)
{
    m_isPinned = pinned;
    m_pinButton->setText(pinned ? "EDIT" : "SAVE");
    setWidth(*headerLabel(), x(*m_deleteButton) - 20);
}

void PinEditTableCell::setColor(std::optional<gfx::Color> color)
{
    m_color = color;
    recolorRow(*m_pinButton, *headerLabel(), color);
}

// The section header.

OptionsHeader::OptionsHeader(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<OptionsHeader> OptionsHeader::create(gfx::Rect frame)
{
    std::shared_ptr<OptionsHeader> header(new OptionsHeader(frame));
    header->setUp();
    return header;
}

void OptionsHeader::setUp()
{
    setWidth(*this, longestLengthOfScreen());
    double w = orv::width(*this);
    double h = orv::height(*this);
    m_headerLabel = ui::Label::create(gfx::Rect(isIphoneX() ? 50 : 30, 0, w, h));
    m_headerLabel->setTextAlignment(gfx::TextAlignment::left);
    m_headerLabel->setTextColor(shell::isOrvane() ? gfx::Color::lightGray() : gfx::Color::white());
    m_headerLabel->setBackgroundColor(gfx::Color::clear());
    m_headerLabel->setFont(uiFont(shell::defaultFont(14)));
    addSubview(m_headerLabel);
    setBackgroundColor(shell::isOrvane() ? colorByChangingAlphaTo(gfx::Color::black(), 0.2) : appColor());
    m_addButton = SimpleMenuButton::create(qFrame({ 30, 30 }), SimpleButtonType::addButton);
    placeInRow(*this, m_addButton, w - (isIphoneX() ? 40 : 20));
}

}
