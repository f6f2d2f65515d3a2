/*
 * Shows the export notice as a check mark and a line of text over a "Done" button, whose action
 * closes the presentation and then runs the caller's closure.
 */
#include "app/galleryvideo/VideoExportFinishedView.h"

#include "app/controls/IconView.h"
#include "app/viewkit/Palette.h"
#include "platform/decl/Button.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

decl::AnyView VideoExportFinishedView::body(decl::Context& context) const
{
    auto dismiss = context.environment<decl::DismissKey>();
    // A copy for the button's closure, which may run after this view value is gone.
    auto done = doneAction;
    return decl::VStack(
        { decl::HStack({ decl::AnyView(IconView { goodGreen(), SimpleButtonType::checkMark }).frame(20, 20),
              decl::Text("Your video was exported") }),
            decl::Button("Done", [dismiss, done] {
                dismiss();
                // Calling an empty std::function throws, so a notice without an action just
                // closes.
                if (done)
                    done();
            }) });
}

}
