#pragma once
// The look shared by the shutter and the recording plate while a movie records: the time code text and the pulse.

#include <memory>
#include <string>

namespace ui {
class View;
}

namespace orv {

/// Minutes and seconds of a recording, each two digits ("01:15"); hours are dropped, so an hour reads "00:00" again.
/// A negative or unreadable time reads as no time at all.
std::string timeString(double time);

/// Fades the view between full and half opacity, a second each way, until its animations are removed or it leaves
/// its window. The view is held weakly.
void pulseAlpha(const std::shared_ptr<ui::View>&);

}
