#pragma once
// GreyWithBlackBorder: a plain panel view in the program's dark panel grey.

#include "platform/ui/View.h"

namespace orv {

/// Filled with `universalGreyBack`; despite its name it draws no border. Main thread only.
class GreyWithBlackBorder : public ui::View {
public:
    static std::shared_ptr<GreyWithBlackBorder> create(gfx::Rect frame);

protected:
    explicit GreyWithBlackBorder(gfx::Rect frame);
};

}
