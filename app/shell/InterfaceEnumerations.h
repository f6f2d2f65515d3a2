#pragma once
// Interface button kinds and anamorphic states kept with the app-wide constants; nothing switches on them yet.

#include "app/shell/RawValue.h"

namespace shell {

enum class ORVANE_BUTTON_TYPE {
    minus = 0,
    menu_BUTTON,
    full_SCREEN,
    middle_BUTTON,
    gallery_BUTTON,
    camera,
    plus,
    pencil,
    cog,
    help,
    orvane_TESSEL_BUTTON,
    no_IPRO,
    super_WIDE_IPRO,
    tele_IPRO,
    about_IPRO,
    lenses_BUTTON,
    cameras_BUTTON,
};
template <> struct RawValueRange<ORVANE_BUTTON_TYPE> {
    static constexpr int count = 17;
};

enum class ANAMORPHIC_STATES { anamorphic_1_1 = 0, anamorphic_2_1 = 1, anamorphic_3_1 = 2 };
template <> struct RawValueRange<ANAMORPHIC_STATES> {
    static constexpr int count = 3;
};

}
