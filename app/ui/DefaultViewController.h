#pragma once
// DefaultViewController: the base of every code-built screen.

#include "app/ui/TopBarProtocol.h"
#include "app/viewkit/BarHeights.h"

#include "platform/core/Date.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class Image;
}

namespace orv {

class Spinner;

/// A full-screen landscape view with a content holder (`everythingHolder`) sized to the part of the screen free of
/// the notch and home-indicator insets, a progress overlay it can lay over itself, the title bar's back action, PDF
/// and file sharing, support mail, a text dialogue, look import, library recovery, image picking and the disk-space
/// warning. Subclasses call `viewDidLoad()` first and build their content after it. Main thread only.
class DefaultViewController : public ui::ViewController, public TopBarProtocol, public ui::MailComposerDelegate {
public:
    static std::shared_ptr<DefaultViewController> create();
    ~DefaultViewController() override;

    /// A slot in which a screen keeps its export queue alive while it runs; the base never touches it.
    std::shared_ptr<void> dropBoxHandler;
    const std::shared_ptr<Spinner>& spinner() const { return m_spinner; }
    const std::shared_ptr<ui::View>& everythingHolder() const { return m_everythingHolder; }
    const std::shared_ptr<ui::MailComposer>& supportEmail() const { return m_supportEmail; }

    gfx::Rect everythingFrameWithToolBar() const;
    gfx::Rect mainContentFrameWithTopMenu() const;
    double width() const;
    double height() const;

    /// A spinner over the whole view, on top of everything.
    virtual void addSpinner();
    /// Takes the spinner away at once; nothing without one.
    virtual void stopSpinner();
    /// Pops the screen from its navigation stack, or dismisses it.
    void backWasTouched() override;
    /// Hooks for subclasses; empty here.
    virtual void refreshData() { }

    // Files and sharing.
    /// Lays a PDF view over the whole screen.
    virtual void showPDF(const std::filesystem::path&);
    /// Shows the PDF in place when a debugger or shell started the program, else offers it in the share sheet.
    virtual void exportPDF(const std::filesystem::path&);
    /// Offers the file in the share sheet and deletes it when the sheet closes, whatever the outcome.
    virtual void exportFile(const std::filesystem::path&);
    /// Offers the current camera set-up file in the share sheet.
    virtual void shareSetup();
    virtual void shareSetup(const std::optional<std::filesystem::path>&);
    /// A hard link to the file under the name in the temporary folder, replacing one there; none on failure.
    virtual std::optional<std::filesystem::path> createLinkToFile(
        const std::filesystem::path& file, const std::string& name);

    // Support.
    virtual void openFeedBack();
    virtual void bugReport();
    virtual void askAQuestion();
    void mailComposerDidFinish(ui::MailComposer&, ui::MailComposeResult, std::optional<pf::Error>) override;
    /// Asks for a short text; the closure gets a non-empty one.
    virtual void textDialogue(
        const std::string& title, const std::string& message, std::function<void(const std::string&)> closure);
    /// The device report attached to a bug report.
    static std::string deviceReport();

    // Imports and checks.
    /// Names the look file the program was asked to open and stores it.
    virtual void checkImportedFile();
    /// Looks for lost shot files under a spinner and says how many came back.
    virtual void recoverLostImages(std::function<void()> completion = {});
    /// Lets the user pick one image; the closure gets it.
    virtual void openImagePicker(std::function<void(const gfx::Image&)> completion);
    /// Opens a shot's place and date in the sun-position app, or explains that app when it is missing.
    virtual void openInBriselPro(std::optional<pf::Date> sunDate, double latitude, double longitude);
    /// Warns when less than 10 GB are free.
    virtual void checkDiskSpace();

    // Fixed answers to the platform.
    unsigned supportedInterfaceOrientations() const override { return ui::orientationLandscapeRight; }
    bool shouldAutorotate() const override { return false; }
    bool prefersStatusBarHidden() const override { return true; }
    bool prefersHomeIndicatorAutoHidden() const override { return false; }
    unsigned preferredScreenEdgesDeferringSystemGestures() const override { return ui::rectEdgeBottom; }

protected:
    DefaultViewController() = default;
    void viewDidLoad() override;
    /// Ends every observation made through `observe`.
    void viewWillDisappear(bool animated) override;
    /// Observes a notification of the default centre until the screen disappears or goes away.
    void observe(std::string name, pf::NotificationCenter::Handler);
    /// Adds an alert view (or any view) over the screen.
    void addOverView(const std::shared_ptr<ui::View>&);
    void presentShareSheet(const std::filesystem::path&, bool anchorOnTablet, std::function<void()> completion);
    /// The share sheet on the next turn of the main queue, so a background completion may ask for it.
    void presentShareSheetSoon(const std::filesystem::path&);

    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }

private:
    std::shared_ptr<Spinner> m_spinner;
    std::shared_ptr<ui::View> m_everythingHolder;
    std::shared_ptr<ui::MailComposer> m_supportEmail;
    std::vector<pf::ObserverToken> m_observations;
};

/// Pushes the controller and takes the one that was on top out of the stack, so going back skips it.
void replaceCurrentViewController(ui::NavigationController&, const std::shared_ptr<ui::ViewController>&, bool animated);
/// Pops back to the last controller on the stack of type T; nothing when there is none.
template <class T> void popToViewController(ui::NavigationController& navigation, bool animated = true)
{
    const auto& stack = navigation.viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (std::dynamic_pointer_cast<T>(*it)) {
            navigation.popToViewController(*it, animated);
            return;
        }
    }
}
/// Pops `viewsToPop` screens when fewer than the stack holds; nothing otherwise.
void popViewControllers(ui::NavigationController&, int viewsToPop, bool animated);

}
