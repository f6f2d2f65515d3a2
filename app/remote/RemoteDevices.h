#pragma once
// RemoteDevices: the panel that lists the nearby devices with a switch each, to pick the ones that may watch.

#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Switch;
}

namespace orv {

class RemotePeer;
class StandardButton;
class StandardLabel;

/// A title bar, the list of every device the streaming library has seen (in the order first seen), the hint shown
/// until the first device update, and the buttons "These Devices", "All Devices" and "Cancel", whose actions the
/// sender sets. The rows come from the source at every reload (the name, then the status when there is one); a
/// switch only changes the approved devices. Main thread only.
class RemoteDevices : public ui::View, public ui::CollectionViewDataSource {
public:
    static constexpr const char* streamHint = "Fire up Orvane Pro on any other devices you want to broadcast to. Then "
                                              "choose Orvane Stream from the menu on that device and then 'Watch "
                                              "Remotely'. That device should then appear in a list here.";
    static constexpr const char* setUpHint = "Fire up Orvane Pro on any other devices you want to send your setup to. "
                                             "Then choose Orvane Stream from the menu on that device and then 'Receive "
                                             "Camera Setup and Framelines'. That device should then appear in a list "
                                             "here.";

    struct Source {
        std::function<std::vector<std::shared_ptr<RemotePeer>>()> devices;
        std::function<bool(const std::shared_ptr<RemotePeer>&)> isApproved;
        std::function<void(const std::shared_ptr<RemotePeer>&, bool on)> setApproved;
        /// What the row says after the name ("not paired: switch on to pair", a refusal); empty for nothing.
        std::function<std::string(const std::shared_ptr<RemotePeer>&)> status;
        /// Why no device can be found (discovery could not start); empty while devices can be.
        std::function<std::string()> problem;
    };

    static std::shared_ptr<RemoteDevices> create(gfx::Rect frame);

    const std::shared_ptr<ui::CollectionView>& table() const { return m_table; }
    const std::shared_ptr<StandardButton>& doneButton() const { return m_doneButton; }
    const std::shared_ptr<StandardButton>& cancelButton() const { return m_cancelButton; }
    const std::shared_ptr<StandardButton>& allDevices() const { return m_allDevices; }
    const std::shared_ptr<StandardLabel>& descriptionLabel() const { return m_descriptionLabel; }

    void setSource(Source);
    /// Puts the set-up text into the hint.
    void switchForSetups();
    /// The hint fades in while no device is known and out otherwise; the list reloads. While the source has a
    /// problem, the hint says it in place of how to make devices appear.
    void devicesDidUpdate(bool anyDevice);

    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, const ui::IndexPath&) override;

protected:
    explicit RemoteDevices(gfx::Rect frame);

private:
    void setUpTable();
    /// The hint's text: the source's problem when it has one, else how to make devices appear; laid out again.
    void showHint();

    Source m_source;
    const char* m_hint { streamHint };
    std::shared_ptr<ui::CollectionView> m_table;
    std::shared_ptr<StandardButton> m_doneButton;
    std::shared_ptr<StandardButton> m_cancelButton;
    std::shared_ptr<StandardButton> m_allDevices;
    std::shared_ptr<StandardLabel> m_descriptionLabel;
};

}
