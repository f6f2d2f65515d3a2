// One row of the device list.

#include "app/remote/DevicePick.h"

#include "app/viewkit/ArkUI.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

namespace orv {

std::shared_ptr<DevicePick> DevicePick::create(gfx::Rect frame)
{
    return make<DevicePick>(frame);
}

DevicePick::DevicePick(gfx::Rect frame)
    : OptionsTableCell(frame)
{
}

// This cannot move into the constructor, because shared_from_this needs an object that a shared
// pointer already owns. The switch is placed by its right edge: in a row 320 wide with the title
// at 16, that edge is at 304.
void DevicePick::setUp()
{
    OptionsTableCell::setUp();
    m_authorised = ui::Switch::create();
    addSubview(m_authorised);
    // The right margin matches the title's left inset.
    setRightX(*m_authorised, bounds().width() - x(*headerLabel()));
    verticallyCenterInSuperView(*m_authorised);
    makeRounded(*m_authorised);
    m_authorised->setOnTintColor(appColor());
    m_authorised->setBackgroundColor(gfx::Color::darkGray());
    // The row holds the switch and the switch holds this handler, so a strong pointer would keep
    // the row alive forever.
    std::weak_ptr<DevicePick> weak = std::static_pointer_cast<DevicePick>(shared_from_this());
    onValueChanged(m_authorised, [weak](ui::Control& control) {
        auto self = weak.lock();
        if (self && self->switched)
            self->switched(static_cast<ui::Switch&>(control).isOn());
    });
}

}
