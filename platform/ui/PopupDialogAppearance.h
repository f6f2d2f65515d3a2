#pragma once
// PopupDialogAppearance: the look every popup dialog takes, set once by the program at launch.

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Size.h"

namespace ui {

/// Colours and faces of the card, its text, its buttons and the backdrop. The defaults are a light card with grey
/// text and blue button titles; a program sets its own once, before the first dialog. Main thread only.
struct PopupDialogAppearance {
    gfx::Font titleFont = gfx::Font::boldSystemFont(14);
    gfx::Color titleColor = gfx::Color::rgba(0.4, 0.4, 0.4);
    gfx::Font messageFont = gfx::Font::systemFont(14);
    gfx::Color messageColor = gfx::Color::rgba(0.6, 0.6, 0.6);
    /// The card behind the content and between the buttons (the separators show it).
    gfx::Color backgroundColor = gfx::Color::rgba(0.9, 0.9, 0.9);
    /// The content's own background.
    gfx::Color contentColor = gfx::Color::white();
    double cornerRadius = 4;
    gfx::Color shadowColor = gfx::Color::black();
    double shadowOpacity = 0;
    double shadowRadius = 0;
    gfx::Size shadowOffset;
    gfx::Color backdropColor = gfx::Color::black();
    double backdropOpacity = 0.7;
    /// Blurs what lies behind the dialog by this many points; 0 dims it only.
    double backdropBlurRadius = 0;
    gfx::Font buttonFont = gfx::Font::systemFont(14);
    gfx::Color buttonTitleColor = gfx::Color::rgba(0.25, 0.53, 0.91);
    gfx::Color buttonColor = gfx::Color::white();
    gfx::Font cancelButtonFont = gfx::Font::systemFont(14);
    gfx::Color cancelButtonTitleColor = gfx::Color::lightGray();

    /// The look dialogs made from now on take.
    static PopupDialogAppearance& defaults();
};

}
