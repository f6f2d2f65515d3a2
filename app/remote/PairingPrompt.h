#pragma once
// PairingPrompt: asks this device's user to compare the pairing code with a nearby device, and tells of refusals.

#include "platform/core/NotificationCenter.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace nearcast {
class P2PSessionManager;
struct PairingRequest;
}
namespace ui {
class View;
}

namespace orv {

class AlertView;

/// Over its host view, one alert at a time: for each pairing request of the session manager, "PAIR DEVICE?" (this
/// side asked) or "PAIRING REQUEST" (the other did) with the device's name, the code both devices show, both
/// devices' keys and which attempt of the allowed few this is, "PAIR" (confirms) and "DON'T PAIR" (cancels); while
/// an outgoing request waits for the other device's answer, only "DON'T PAIR" with what it waits for. Each notice of
/// the manager (a device that went away before its pairing was answered, a pairing refused after too many
/// attempts) once; for a device that could not prove its key, "DEVICE REFUSED" once per refusal; when nearby devices
/// cannot be reached (discovery could not start), "CANNOT REACH DEVICES" once, with what failed and what to check.
/// A request that goes away (declined elsewhere, timed out, its device gone) takes its alert with it. Main thread
/// only.
class PairingPrompt : public std::enable_shared_from_this<PairingPrompt> {
public:
    static std::shared_ptr<PairingPrompt> create(
        std::shared_ptr<nearcast::P2PSessionManager>, std::weak_ptr<ui::View> host);

    /// The alert shown now; null when none is.
    std::shared_ptr<AlertView> currentAlert() const;
    /// The request the current alert asks about; 0 for none or a refusal.
    uint64_t currentRequest() const { return m_shownRequest; }
    /// Shows what is waiting, when nothing is shown.
    void update();

    static std::string title(bool incoming);
    static const char* const unavailableTitle;
    /// What the alert of a request says; without a code, what it waits for.
    static std::string message(const nearcast::PairingRequest&);

protected:
    PairingPrompt(std::shared_ptr<nearcast::P2PSessionManager>, std::weak_ptr<ui::View>);

private:
    std::shared_ptr<nearcast::P2PSessionManager> m_manager;
    std::weak_ptr<ui::View> m_host;
    std::weak_ptr<AlertView> m_alert;
    uint64_t m_shownRequest { 0 };
    bool m_shownWithCode { false };
    std::set<uint64_t> m_answered;
    std::set<uint64_t> m_noticesShown;
    std::set<std::string> m_refusalsShown;
    bool m_problemShown { false };
    pf::ObserverToken m_pairingObserver;
    pf::ObserverToken m_stateObserver;
};

}
