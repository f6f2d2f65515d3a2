#pragma once
// ImportLUTDialogue: the explanation of how a look graded elsewhere comes into the program, shown in a popup.

#include "platform/ui/ViewController.h"

#include <memory>

namespace orv {

/// 500 points wide: how to send the identity lookup image to a grader, the image itself, and how to bring the
/// graded image back. It holds no state. Main thread only.
class ImportLUTDialogue : public ui::ViewController {
public:
    static std::shared_ptr<ImportLUTDialogue> create();
    /// The width its texts are laid out for.
    static constexpr double contentWidth = 500;

protected:
    ImportLUTDialogue() = default;
    void viewDidLoad() override;
};

}
