// The check-mark rows of the lens and frame-line lists.

#include "app/ui/LensPickerCell.h"

#include "app/ui/EditAndSelectFrameCell.h"
#include "app/ui/EditDeleteAndSelectFrameCell.h"

#include "app/animation/Cheetah.h"
#include "app/controls/AIFlatSwitch.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/Label.h"

namespace orv {

std::shared_ptr<LensPickerCell> LensPickerCell::create(gfx::Rect frame)
{
    return make<LensPickerCell>(frame);
}

void LensPickerCell::setUp()
{
    OptionsTableCell::setUp();
    double cellWidth = orv::width(*this);
    double middle = orv::height(*this) / 2;
    m_flatSwitch = AIFlatSwitch::create(gfx::Rect(0, 0, 30, 30));
    contentView()->addSubview(m_flatSwitch);
    setRightX(*m_flatSwitch, cellWidth - (isIphoneX() ? 40 : 20));
    setCenterY(*m_flatSwitch, middle);
    gfx::Color stroke = shell::isOrvane() ? appColor() : gfx::Color::black();
    m_flatSwitch->setLineWidth(1);
    m_flatSwitch->setStrokeColor(stroke);
    m_flatSwitch->setTrailStrokeColor(colorByChangingAlphaTo(stroke, 0.5));
    m_flatSwitch->setUserInteractionEnabled(false);

    m_deleteButton = SimpleMenuButton::create(gfx::Rect(0, 0, 30, 30), SimpleButtonType::deleteButton);
    contentView()->addSubview(m_deleteButton);
    m_deleteButton->setColorToUse(warningRed());
    setRightX(*m_deleteButton, x(*m_flatSwitch) - 20);
    m_deleteButton->setHidden(true);
    setCenterY(*m_deleteButton, middle);
}

void LensPickerCell::switchTo(bool on)
{
    m_cellSelected = on;
    m_flatSwitch->setSelected(on, true);
    cheetah(m_flatSwitch)->remove();
    cheetah(m_flatSwitch)->alpha(on ? 1 : 0.2).duration(0.2).run();
}

void LensPickerCell::setCellSelected(bool on)
{
    switchTo(on);
    headerLabel()->setAlpha(on ? 1 : 0.5);
}

void LensPickerCell::setSwitch(bool on)
{
    m_cellSelected = on;
    headerLabel()->setAlpha(on ? 1 : 0.8);
    m_flatSwitch->setSelected(on, false);
    m_flatSwitch->setAlpha(on ? 1 : 0.2);
}

void LensPickerCell::addFrameLineButtons(double editRight)
{
    gfx::Rect switchFrame = m_flatSwitch->frame();
    m_switchButton = StandardButton::create(switchFrame, "");
    addSubview(m_switchButton);
    m_editButton
        = StandardButton::create(switchFrame, "EDIT", appColor(), StandardButton::StandArdButtonType::outlined);
    setWidth(*m_editButton, 60);
    addSubview(m_editButton);
    setRightX(*m_editButton, editRight);
    setX(*headerLabel(), isIphoneX() ? 60 : 40);
}

std::shared_ptr<EditDeleteAndSelectFrameCell> EditDeleteAndSelectFrameCell::create(gfx::Rect frame)
{
    return make<EditDeleteAndSelectFrameCell>(frame);
}

void EditDeleteAndSelectFrameCell::setUp()
{
    LensPickerCell::setUp();
    setRightX(*deleteButton(), x(*flatSwitch()) - 30);
    deleteButton()->setHidden(false);
    addFrameLineButtons(x(*deleteButton()) - 30);
}

std::shared_ptr<EditAndSelectFrameCell> EditAndSelectFrameCell::create(gfx::Rect frame)
{
    return make<EditAndSelectFrameCell>(frame);
}

void EditAndSelectFrameCell::setUp()
{
    LensPickerCell::setUp();
    deleteButton()->setHidden(true);
    addFrameLineButtons(x(*flatSwitch()) - 30);
}

void EditAndSelectFrameCell::setCellSelected(bool on)
{
    switchTo(on);
}

}
