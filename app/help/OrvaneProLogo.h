#pragma once
// OrvaneProLogo: this edition's wordmark in white on a dark grey panel.

#include "app/help/OrvaneTesselLogo.h"

namespace orv {

/// The panel and the placing of the other edition's logo, with this edition's wordmark. Main thread only.
class OrvaneProLogo : public OrvaneTesselLogo {
public:
    static std::shared_ptr<OrvaneProLogo> create(gfx::Rect frame);

protected:
    explicit OrvaneProLogo(gfx::Rect frame);
    const char* wordmarkSelector() const override;
};

}
