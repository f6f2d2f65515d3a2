// The device list of sharing.

#include "app/remote/RemoteDevices.h"

#include "app/remote/DevicePick.h"
#include "app/remote/PairingPrompt.h"
#include "app/remote/RemotePeer.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/StandardButton.h"
#include "app/ui/SpringyCollectionViewFlowLayout.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

namespace orv {

namespace {
// Lays out the device panel and fills its list through the callbacks of the source. The subviews
// are built once, right after construction; from then on setSource and devicesDidUpdate reload the
// list, which asks numberOfItems and cellForItem for its rows. Both fetch the devices afresh, so
// the panel keeps no copy that could go stale. Without a devices callback the list is empty.
constexpr const char* cellIdentifier = "Cell";
constexpr double rowHeight = 46;
}

std::shared_ptr<RemoteDevices> RemoteDevices::create(gfx::Rect frame)
{
    std::shared_ptr<RemoteDevices> panel(new RemoteDevices(frame));
    // Cannot move into the constructor: setUpTable calls shared_from_this, which needs a
    // shared_ptr that already owns the panel.
    panel->setUpTable();
    return panel;
}

RemoteDevices::RemoteDevices(gfx::Rect frame)
    : ui::View(frame)
{
    setBackgroundColor(universalGreyBack());
}

void RemoteDevices::setUpTable()
{
    const double w = bounds().width();
    const double h = bounds().height();
    // In a panel 500 high the list runs from 40, under the title, to 470. The buttons lie from 450
    // to 480 and are added later, so they stay above its end.
    m_table = ui::CollectionView::create({ 0, 40, w, h - 70 }, SpringyCollectionViewFlowLayout::create());
    m_table->registerCell(cellIdentifier, [w] { return DevicePick::create({ 0, 0, w, rowHeight }); });
    m_table->setBackgroundColor(universalGreyBack());
    m_table->dataSource = std::static_pointer_cast<RemoteDevices>(shared_from_this());
    addSubview(m_table);

    m_allDevices = StandardButton::create(
        { 0, 0, 150, 30 }, "All Devices", warningRed(), StandardButton::StandArdButtonType::filled);
    addSubview(m_allDevices);
    horizontallyCenterInSuperView(*m_allDevices);
    // This button must be in place first: the hint and the other two buttons are positioned from
    // its frame.
    setBottomY(*m_allDevices, h - 20);

    m_descriptionLabel = StandardLabel::create({ 0, 0, 400, 300 }, 15, streamHint);
    m_descriptionLabel->setNumberOfLines(0);
    addSubview(m_descriptionLabel);
    showHint();

    m_doneButton = StandardButton::create(
        m_allDevices->frame(), "These Devices", appColor(), StandardButton::StandArdButtonType::filled);
    addSubview(m_doneButton);
    setRightX(*m_doneButton, x(*m_allDevices) - 20);
    setBottomY(*m_doneButton, h - 20);

    m_cancelButton = StandardButton::create(
        m_allDevices->frame(), "Cancel", gfx::Color::lightGray(), StandardButton::StandArdButtonType::filled);
    addSubview(m_cancelButton);
    // Only x is set, since the copied frame already has the right height on the panel.
    setX(*m_cancelButton, rightX(*m_allDevices) + 20);

    // Added last so that it lies above the list.
    auto title = StandardLabel::create({ 0, 0, w, 40 }, 14, "Pick remote devices to stream to");
    title->setBackgroundColor(universalGreyBack());
    addShadow(*title, gfx::Color::black(), 0.5, 0.2);
    addSubview(title);
}

void RemoteDevices::showHint()
{
    auto problem = m_source.problem ? m_source.problem() : std::string();
    auto text = problem.empty() ? std::string(m_hint) : std::string(PairingPrompt::unavailableTitle) + "\n\n" + problem;
    m_descriptionLabel->setText(text);
    // Back to the full width before fitting, or a long text would wrap within the width left by a
    // shorter one. The left edge is that of the centred 400-wide box and is restored after
    // sizeToFit, so it does not shift with the length of the text.
    m_descriptionLabel->setFrame({ 0, 0, 400, 300 });
    horizontallyCenterInSuperView(*m_descriptionLabel);
    auto left = x(*m_descriptionLabel);
    m_descriptionLabel->sizeToFit();
    setX(*m_descriptionLabel, left);
    setBottomY(*m_descriptionLabel, y(*m_allDevices) - 20);
}

void RemoteDevices::setSource(Source source)
{
    m_source = std::move(source);
    showHint();
    m_table->reloadData();
}

void RemoteDevices::switchForSetups()
{
    m_hint = setUpHint;
    showHint();
}

void RemoteDevices::devicesDidUpdate(bool anyDevice)
{
    showHint();
    if (anyDevice)
        fadeOut(*m_descriptionLabel, 0.4);
    else
        fadeIn(*m_descriptionLabel, 0.4);
    m_table->reloadData();
}

int RemoteDevices::numberOfItems(ui::CollectionView&, int)
{
    return m_source.devices ? int(m_source.devices().size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> RemoteDevices::cellForItem(ui::CollectionView& list, const ui::IndexPath& path)
{
    auto cell = std::static_pointer_cast<DevicePick>(list.dequeueReusableCell(cellIdentifier, path));
    auto devices = m_source.devices ? m_source.devices() : std::vector<std::shared_ptr<RemotePeer>> {};
    if (path.item < 0 || size_t(path.item) >= devices.size()) {
        // The count and the rows come from separate calls to the source, so a row may be gone by
        // now. A reused cell could still carry the handler of its former device, which must not
        // change that device's approval.
        cell->switched = nullptr;
        return cell;
    }
    auto peer = devices[size_t(path.item)];
    auto status = m_source.status ? m_source.status(peer) : std::string();
    cell->headerLabel()->setText(status.empty() ? peer->displayName() : peer->displayName() + "  \u00b7  " + status);
    cell->authorised()->setOn(m_source.isApproved && m_source.isApproved(peer));
    // Captures the callback and the peer, not the panel, so a cell does not keep the panel alive.
    // A handler made before setSource keeps the old callback until the reload there replaces it.
    cell->switched = [setApproved = m_source.setApproved, peer](bool on) {
        if (setApproved)
            setApproved(peer, on);
    };
    return cell;
}

}
