#pragma once
// IntroViewController: the first-run walkthrough that asks for camera, photo-library and microphone access in turn
// and then hands over to the viewfinder.

#include "app/help/AccessRequests.h"
#include "app/ui/DefaultViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace orv {

class MonkeyDo;
class StandardButton;
class StandardLabel;

/// One screen whose page changes in place: camera, photo library, microphone. A page whose access is already
/// granted is skipped unseen. The camera and photo-library pages pass only with the access granted (a refusal shows
/// a warning and the page asks again); the microphone page also passes when refused, after its warning. Nothing is
/// stored: the next launch starts again at the first access still missing. Main thread only; answers to the
/// requests may arrive on any thread and move to the main queue first.
class IntroViewController : public DefaultViewController {
public:
    /// `jumpToOrvane` replaces the navigation stack by the viewfinder (the launch gives the application delegate's
    /// own); empty requests ask with the program's dialogs.
    static std::shared_ptr<IntroViewController> create(std::function<void()> jumpToOrvane, AccessRequests = {});

    const std::shared_ptr<MonkeyDo>& currentMonkey() const { return m_currentMonkey; }
    const std::shared_ptr<StandardLabel>& headerLabel() const { return m_headerLabel; }
    const std::shared_ptr<StandardLabel>& mainTextLabel() const { return m_mainTextLabel; }
    const std::shared_ptr<StandardButton>& addDetailButton() const { return m_addDetailButton; }
    /// 20 on a tablet, 15 elsewhere: both labels and the button title.
    double fontSize() const { return m_fontSize; }

    bool videoAuthorized() const;
    bool checkPhotoLibraryPermission() const;
    bool haveAudioPermission() const;
    virtual void openSettings();
    /// The warning shown when an access is refused.
    static std::string popUpWarning(const std::string& action);
    virtual void fadeOutAll();
    virtual void fadeInAll();
    /// Moves on to the photo-library page after `delayLength` seconds, or straight on when it is granted.
    virtual void photoLibraryAccess(double delayLength = 0.5);
    virtual void microphoneAccess(double delayLength = 0.5);
    /// Hands over to the viewfinder, once.
    virtual void jumpToOrvane();

protected:
    IntroViewController(std::function<void()> jumpToOrvane, AccessRequests);
    void viewDidLoad() override;

private:
    enum class Step { camera, photoLibrary, microphone };
    void ask(Step);
    void answered(Step, shell::AuthorizationStatus);
    void showDenial(Step);
    void showPage(Step);
    void changePage(Step, double delayLength);

    std::function<void()> m_jumpToOrvane;
    AccessRequests m_requests;
    std::shared_ptr<MonkeyDo> m_currentMonkey;
    std::shared_ptr<StandardLabel> m_headerLabel;
    std::shared_ptr<StandardLabel> m_mainTextLabel;
    std::shared_ptr<StandardButton> m_addDetailButton;
    double m_fontSize;
    bool m_handedOver { false };
};

}
