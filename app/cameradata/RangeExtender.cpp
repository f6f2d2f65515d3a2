/*
 * Builds an extender's title, appending the squeeze only when it exceeds 1.
 */
#include "app/cameradata/RangeExtender.h"

#include "app/foundation/NumberTexts.h"

namespace orv {

std::string RangeExtender::fullTitle() const
{
    if (squeeze() > 1.0)
        return model() + " squeeze " + roundTo(squeeze(), 1);
    return model();
}

}
