/*
 * Holds a progress pop-up's state, from the latest status text to its delayed removal.
 */
#include "app/cameradata/UpdateProgressModel.h"

#include "app/foundation/Dispatch.h"

#include <memory>

namespace orv {

UpdateProgressModel::UpdateProgressModel(const gfx::Rect& coveredFrame)
    : m_box(coveredFrame.midX() - 150, coveredFrame.midY() - 50, 300, 100)
{
}

void UpdateProgressModel::updateWithStatus(const std::string& status, double)
{
    m_title = status;
}

void UpdateProgressModel::finished()
{
    m_finished = true;
    // Captures a copy of onRemove, so the delayed call doesn't touch the model, which may be gone
    // by then.
    delay(fadeSeconds, [remove = onRemove] {
        if (remove)
            remove();
    });
}

}
