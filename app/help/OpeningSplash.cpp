// The welcome panel of a major update: its picture, its text block and its dismissal.

#include "app/help/OpeningSplash.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/TextFaces.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"

#include <cctype>
#include <string>

namespace orv {

namespace {

constexpr const char* pictureResource = "images/deer.png";
constexpr const char* headlineText = "It's All Very Unfamiliar";
constexpr const char* bodyText
    = "This is a major update to Orvane and there are many wonderful changes.\n\nPlease take some time to explore "
      "the new user interface. (Quick tip, anything in orange leads somewhere else). Pay specific attention to the "
      "new gallery structure and the way images and videos are stored, organized, annotated and exported.\n\nTap ? "
      "for help on any page. If you need more help or advice tap the menu icon and we\u2019ll get back to you "
      "lickety-split.";

// Works byte by byte, which suits the plain ASCII headline. The cast keeps std::toupper from
// getting a negative value.
std::string upperCased(std::string text)
{
    for (auto& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}

std::shared_ptr<OpeningSplash> OpeningSplash::create(gfx::Rect frame)
{
    auto splash = std::shared_ptr<OpeningSplash>(new OpeningSplash(frame));
    // Must wait until the shared_ptr owns the object: build() calls weak_from_this(), which would
    // give an empty pointer inside the constructor and leave the tap without effect.
    splash->build();
    return splash;
}

OpeningSplash::OpeningSplash(gfx::Rect frame)
    : ui::View(frame)
{
}

void OpeningSplash::build()
{
    setBackgroundColor(colorFromHexString("0E7285"));
    double w = bounds().width();
    double h = bounds().height();
    // The assignment inside the condition is meant: the member stays empty when there is no
    // picture, and the text is placed without regard to it.
    if ((m_picture = imageView(pictureResource))) {
        addSubview(m_picture);
        setOrigin(*m_picture, { 0, 0 });
        resizeForHeight(*m_picture, h);
    }

    // The height of 400 is only provisional; it is replaced once the texts have been measured.
    m_textBlock = ui::View::create({ 0, 0, w / 2, 400 });
    addSubview(m_textBlock);
    double blockWidth = width(*m_textBlock);
    bool small = isIphone6OrSmaller();

    m_headline
        = StandardLabel::create({ 0, 0, blockWidth, 50 }, 14, gfx::TextAlignment::center, upperCased(headlineText));
    // The font is set before sizeToFit(), as the measured size depends on it.
    m_headline->setFont(uiFont(shell::defaultFontBold(small ? 20 : 25)));
    m_headline->setTextColor(gfx::Color::black());
    m_textBlock->addSubview(m_headline);
    m_headline->sizeToFit();
    horizontallyCenterInSuperView(*m_headline);

    m_body = StandardLabel::create({ 0, 0, blockWidth, 50 }, small ? 12 : 16, gfx::TextAlignment::center, bodyText);
    m_body->setTextColor(gfx::Color::white());
    // These words are looked up in the body text, so a new wording has to keep them for the
    // highlight to show.
    hilightWords(*m_body, { "orange", "gallery" }, appColor());
    m_body->setNumberOfLines(0);
    m_textBlock->addSubview(m_body);
    // Fitting finds the height of the wrapped text but may also narrow the label. The full width
    // is then restored, so that the lines are centred across the whole block.
    m_body->sizeToFit();
    setWidth(*m_body, blockWidth);
    setY(*m_body, bottomY(*m_headline) + 20);
    horizontallyCenterInSuperView(*m_body);

    // The block ends where the body ends. This has to come before the vertical centring, which
    // would otherwise use the provisional height.
    setHeight(*m_textBlock, bottomY(*m_body));
    verticallyCenterInSuperView(*m_textBlock);
    // Puts the block right of the middle: with a width of 1000 it is 500 wide and centred at 660,
    // so it runs from 410 to 910.
    setCenterX(*m_textBlock, 0.66 * w);

    auto tap = ui::TapGestureRecognizer::create();
    // The view owns the recognizer and the recognizer owns the action, so a strong pointer to the
    // view would keep all three alive.
    std::weak_ptr<ui::View> weak = weak_from_this();
    tap->addAction([weak](ui::GestureRecognizer&) {
        auto self = weak.lock();
        if (!self)
            return;
        fadeOutAndRemove(self);
        shell::GlobalSettings::mainInterfaceHelpSeen().set(true);
    });
    addGestureRecognizer(tap);
}

}
