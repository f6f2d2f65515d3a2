/*
 * Fills in the fixed dialog look as a plain value, starting from the struct's defaults; nothing is
 * applied here.
 */
#include "app/shell/AlertAppearance.h"

namespace shell {

AlertAppearance AlertAppearance::standard()
{
    AlertAppearance look;
    look.titleFont = defaultFontBold(15);
    look.titleColor = gfx::Color::white();
    look.messageFont = defaultFont(14);
    look.messageColor = gfx::Color::rgba(0.8, 0.8, 0.8, 1);
    look.backgroundColor = gfx::Color::rgba(0.23, 0.23, 0.27, 1);
    look.cornerRadius = 2;
    look.shadowColor = gfx::Color::black();
    look.shadowOpacity = 0.6;
    look.shadowRadius = 20;
    look.shadowOffset = { 0, 8 };
    look.backdropBlurRadius = 30;
    look.backdropOpacity = 0.7;
    look.backdropColor = gfx::Color::black();
    look.buttonFont = defaultFontBold(14);
    look.buttonTitleColor = gfx::Color::white();
    // Buttons sit a shade above the dialog's slate (0.25 against 0.23 in red and green) and
    // separators a shade below it, so keep the three in step when changing one.
    look.buttonColor = gfx::Color::rgba(0.25, 0.25, 0.29, 1);
    look.separatorColor = gfx::Color::rgba(0.2, 0.2, 0.25, 1);
    look.cancelButtonFont = defaultFontBold(14);
    return look;
}

}
