#pragma once
// VideoExportFinishedView: the notice that a movie has been exported, closed with "Done".

#include "platform/decl/Context.h"

#include <functional>

namespace orv {

/// "Your video was exported" with a check mark, over a "Done" button that closes the notice where it is
/// presented and then runs `doneAction`. Main thread only.
struct VideoExportFinishedView {
    std::function<void()> doneAction;

    decl::AnyView body(decl::Context&) const;
};

}
