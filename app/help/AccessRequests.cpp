/*
 * Puts up the program's own permission dialog and stores what the user chooses. `dialogs` fills a
 * struct with two callbacks that hold the presenting screen weakly, so keeping the struct does not
 * keep the screen alive. A request takes its wording from `question`, and either button stores the
 * new status before passing it on, so a caller that reads the stored status in its answer sees the
 * new one.
 */
#include "app/help/AccessRequests.h"

#include "app/help/OptionsViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"

namespace orv {

namespace {

struct Question {
    const char* title;
    const char* message;
};

Question question(shell::Permission permission)
{
    switch (permission) {
    case shell::Permission::camera:
        return { "Allow Orvane to use the camera?", "The viewfinder shows what the camera sees." };
    case shell::Permission::photoLibrary:
        return { "Allow Orvane to save to your photo library?", "Pictures you take can be saved to the library." };
    case shell::Permission::microphone:
        // The microphone leaves the switch for the final return, which gives the function a result
        // on every path.
        break;
    }
    return { "Allow Orvane to use the microphone?", "The microphone records sound and voice notes with movies." };
}

}

AccessRequests AccessRequests::dialogs(std::weak_ptr<ui::ViewController> presenter)
{
    AccessRequests requests;
    requests.request = [presenter](shell::Permission permission, Answer answer) {
        auto screen = presenter.lock();
        if (!screen) {
            answer(shell::authorizationStatus(permission));
            return;
        }
        auto asked = question(permission);
        ui::PopupDialog::Options options;
        // Both ways of dismissing without a button are off, since only the buttons call `record`;
        // the caller would otherwise be left without an answer.
        options.tapOutsideDismisses = false;
        options.panDismisses = false;
        auto dialog = ui::PopupDialog::create(asked.title, asked.message, options);
        auto record = [permission, answer](shell::AuthorizationStatus status) {
            shell::setAuthorizationStatus(permission, status);
            answer(status);
        };
        dialog->addButtons({
            ui::PopupDialogButton::create("Don't Allow", ui::PopupButtonStyle::cancel,
                ui::PopupDialogButton::standardHeight, true, [record] { record(shell::AuthorizationStatus::denied); }),
            ui::PopupDialogButton::create("Allow", ui::PopupButtonStyle::standard,
                ui::PopupDialogButton::standardHeight, true,
                [record] { record(shell::AuthorizationStatus::authorized); }),
        });
        // A refused presentation never reaches the buttons, so the caller is answered here with
        // the status already stored.
        if (!screen->present(dialog, true))
            answer(shell::authorizationStatus(permission));
    };
    requests.openSettings = [presenter] {
        auto screen = presenter.lock();
        if (!screen)
            return;
        auto options = OptionsViewController::createAtAccess();
        if (auto navigation = screen->navigationController())
            navigation->pushViewController(options, true);
        else
            screen->present(options, true);
    };
    return requests;
}

}
