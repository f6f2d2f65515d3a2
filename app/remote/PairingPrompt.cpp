/*
 * Turns the session manager's pairing state into alerts on a host view, one at a time. Two
 * notifications lead to update(), which first decides whether the alert on screen still holds and
 * then shows the first thing not yet dealt with: a request, a notice, a refused device or a
 * discovery problem. Sets of ids remember what was answered or shown, so repeated calls do not ask
 * again. What is left over waits for a later update().
 */
#include "app/remote/PairingPrompt.h"

#include "app/alerts/AlertView.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/View.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionManager.h"

#include <fmt/core.h>

namespace orv {

std::shared_ptr<PairingPrompt> PairingPrompt::create(
    std::shared_ptr<nearcast::P2PSessionManager> manager, std::weak_ptr<ui::View> host)
{
    std::shared_ptr<PairingPrompt> prompt(new PairingPrompt(std::move(manager), std::move(host)));
    std::weak_ptr<PairingPrompt> weak = prompt;
    auto& center = pf::NotificationCenter::defaultCenter();
    prompt->m_pairingObserver = center.addObserver(
        nearcast::P2PSessionManager::pairingRequestsDidChangeNotification, [weak](const pf::Notification&) {
            if (auto self = weak.lock())
                self->update();
        });
    // Device changes are told on the sessions' threads.
    prompt->m_stateObserver = center.addObserver(
        nearcast::P2PSessionManager::deviceDidChangeStateNotification, [weak](const pf::Notification&) {
            pf::DispatchQueue::main().async([weak] {
                if (auto self = weak.lock())
                    self->update();
            });
        });
    // Notices from before this screen was up are old news.
    if (prompt->m_manager)
        for (const auto& notice : prompt->m_manager->pairingNotices())
            prompt->m_noticesShown.insert(notice.id);
    // Called here and not in the constructor because update() uses weak_from_this(), which works
    // only once a shared pointer owns the object. Requests already pending are shown at once,
    // unlike old notices.
    prompt->update();
    return prompt;
}

PairingPrompt::PairingPrompt(std::shared_ptr<nearcast::P2PSessionManager> manager, std::weak_ptr<ui::View> host)
    : m_manager(std::move(manager))
    , m_host(std::move(host))
{
}

// The alert is held weakly and belongs to its host view; one that has been taken off the screen
// counts as gone even if something still holds it.
std::shared_ptr<AlertView> PairingPrompt::currentAlert() const
{
    auto alert = m_alert.lock();
    return alert && alert->superview() ? alert : nullptr;
}

const char* const PairingPrompt::unavailableTitle = "CANNOT REACH DEVICES";

std::string PairingPrompt::title(bool incoming)
{
    return incoming ? "PAIRING REQUEST" : "PAIR DEVICE?";
}

std::string PairingPrompt::message(const nearcast::PairingRequest& request)
{
    const bool incoming = request.direction == nearcast::PairingRequest::Direction::incoming;
    const std::string& name = request.peer.displayName();
    std::string opening = incoming ? fmt::format("\u201c{}\u201d asks to pair with this device.", name)
                                   : fmt::format("Pairing lets \u201c{}\u201d watch this device.", name);
    // Kept short: the box has to fit a landscape phone with its buttons.
    std::string details
        = fmt::format("Its key: {}\nThis device: {}\nAttempt {} of {} in {} minutes.", request.fingerprint,
            request.ownFingerprint, request.attempt, nearcast::P2PSessionManager::maximumPairingAttempts,
            int(nearcast::P2PSessionManager::pairingAttemptSeconds / 60));
    // An empty code means that the other device has not answered yet, so there is nothing to
    // compare and the text only asks for patience.
    if (request.code.empty())
        return fmt::format("{} Waiting for it to answer with its part of the code\u2026\n\n{}", opening, details);
    return fmt::format("{} Pair only if it shows the same code:\n{}\n{}", opening, request.code, details);
}

void PairingPrompt::update()
{
    auto host = m_host.lock();
    if (!host || !m_manager)
        return;
    auto requests = m_manager->pairingRequests();
    if (auto shown = currentAlert()) {
        // Zero marks an alert that is not about a request; it stays until dismissed, even if
        // requests are waiting. A request's alert stays only while its id is listed and its code
        // is as empty or as filled as when it was shown. When the code arrives, the waiting box is
        // removed and the loop below opens one with PAIR for the same id.
        bool stillWaiting = m_shownRequest == 0;
        for (const auto& request : requests)
            stillWaiting = stillWaiting || (request.id == m_shownRequest && request.code.empty() != m_shownWithCode);
        if (stillWaiting)
            return;
        // Answered on the other device, timed out or gone (or its code has come): the question no longer stands.
        shown->removeFromSuperview();
    }
    // Reset so that a notice, refusal or problem shown further down is not mistaken for the
    // earlier request.
    m_shownRequest = 0;

    std::weak_ptr<PairingPrompt> weak = weak_from_this();
    for (const auto& request : requests) {
        // An answered request can remain in the manager's list for a while and must not be asked
        // again.
        if (m_answered.count(request.id))
            continue;
        const uint64_t id = request.id;
        const bool incoming = request.direction == nearcast::PairingRequest::Direction::incoming;
        const bool withCode = !request.code.empty();
        auto alert = withCode ? AlertView::create(title(incoming), { "PAIR", "DON'T PAIR" }, message(request),
                         [weak, id] {
                             if (auto self = weak.lock()) {
                                 // Recorded before the manager is told, so an update() set off by
                                 // that call already skips this request.
                                 self->m_answered.insert(id);
                                 self->m_manager->confirmPairing(id);
                             }
                         })
                              : AlertView::create(title(incoming), { "DON'T PAIR" }, message(request));
        // The box without a code has no other handler, so its single button can only cancel.
        alert->completionHandler = [weak, id] {
            if (auto self = weak.lock()) {
                self->m_answered.insert(id);
                self->m_manager->cancelPairing(id);
            }
        };
        host->addSubview(alert);
        m_alert = alert;
        m_shownRequest = id;
        m_shownWithCode = withCode;
        return;
    }

    for (const auto& notice : m_manager->pairingNotices()) {
        // The insert both tests and records: a notice already in the set gives false and is
        // skipped.
        if (!m_noticesShown.insert(notice.id).second)
            continue;
        auto alert = AlertView::create(notice.title, { "OK" }, notice.message);
        host->addSubview(alert);
        m_alert = alert;
        return;
    }

    for (const auto& device : m_manager->devices()) {
        auto refusal = device->refusal();
        // The key joins the device id and the reason, so the same device is reported again only
        // for a different reason. An empty refusal stops the test before anything is recorded.
        if (refusal.empty() || !m_refusalsShown.insert(device->peerID().uniqueID() + refusal).second)
            continue;
        auto alert = AlertView::create("DEVICE REFUSED", { "OK" },
            fmt::format("A device claiming to be \u201c{}\u201d could not prove it is that device, so it was "
                        "refused. The paired \u201c{}\u201d keeps its place.",
                device->name(), device->name()));
        host->addSubview(alert);
        m_alert = alert;
        return;
    }

    // Comes last and shows once in the prompt's lifetime; the flag is not reset when the problem
    // changes.
    if (auto problem = m_manager->discoveryProblem(); !problem.empty() && !m_problemShown) {
        m_problemShown = true;
        auto alert = AlertView::create(unavailableTitle, { "OK" }, problem);
        host->addSubview(alert);
        m_alert = alert;
    }
}

}
