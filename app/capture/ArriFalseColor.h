#pragma once
// ArriFalseColor: a false-colour exposure view: each level of the picture painted in the colour of its exposure band.

#include "platform/imaging/KernelFilter.h"

#include <atomic>
#include <string>

namespace orv {

/// Its parameters are read afresh each time an output is made. Thread-safe.
class ArriFalseColor final : public img::KernelFilter {
public:
    static std::shared_ptr<ArriFalseColor> create();
    /// The name of the kernel, as the program's filters are known.
    static std::string fragmentFunctionName() { return "arriFalseColor"; }
    /// The values the kernel receives, by name.
    img::KernelParameters parameters() const;

private:
    ArriFalseColor();
};

}
