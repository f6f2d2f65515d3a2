#pragma once
// The look the launch gives the pop-up dialogs and switches of the whole program.

#include "app/shell/TextFaces.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Size.h"

namespace shell {

/// The appearance defaults as values; the ui layer applies them, with the palette's colours where the look names
/// one (the accent colour of switches and bars, the warning red of cancel titles). A plain value.
struct AlertAppearance {
    TextFace titleFont;
    gfx::Color titleColor;
    TextFace messageFont;
    gfx::Color messageColor;
    gfx::Color backgroundColor;
    double cornerRadius { 0 };
    gfx::Color shadowColor;
    double shadowOpacity { 0 };
    double shadowRadius { 0 };
    gfx::Size shadowOffset;
    double backdropBlurRadius { 0 };
    double backdropOpacity { 0 };
    gfx::Color backdropColor;
    TextFace buttonFont;
    gfx::Color buttonTitleColor;
    gfx::Color buttonColor;
    gfx::Color separatorColor;
    /// The cancel button's title takes the palette's warning red, its colours those of the default button.
    TextFace cancelButtonFont;

    /// The program's values: white bold titles on a dark slate, a blurred black backdrop, red cancel titles.
    static AlertAppearance standard();

    bool operator==(const AlertAppearance&) const = default;
};

}
