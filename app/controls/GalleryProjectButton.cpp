// The project and scene button's labels and titles.

#include "app/controls/GalleryProjectButton.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

GalleryProjectButton::GalleryProjectButton(gfx::Rect frame)
    : StandardButton(frame)
{
}

// Builds the whole button here and returns it with its placeholder texts; the real names appear
// only once updateTitles() is called.
std::shared_ptr<GalleryProjectButton> GalleryProjectButton::create(gfx::Rect frame)
{
    // The constructor is protected, which std::make_shared could not call, hence the plain new.
    std::shared_ptr<GalleryProjectButton> button(new GalleryProjectButton(frame));
    button->prepare();
    // A button of 200 by 44 gives each label 170 by 22, which leaves 15 points free at either side
    // once centred.
    const double w = frame.width(), halfHeight = frame.height() / 2;
    const gfx::Color textColor = shell::isDravon() ? gfx::Color::black() : appColor();

    button->m_projectLabel = StandardLabel::create({ 0, 0, w - 30, halfHeight });
    button->addSubview(button->m_projectLabel);
    button->m_projectLabel->setFont(uiFont(shell::courierBold(isIpad() ? 17 : 14)));
    button->m_projectLabel->setTextAlignment(gfx::TextAlignment::left);
    button->m_projectLabel->setText("Project");
    button->m_projectLabel->setTextColor(textColor);
    setY(*button->m_projectLabel, 2);
    // Centring refers to the superview, so the label has to be added to the button first.
    horizontallyCenterInSuperView(*button->m_projectLabel);

    button->m_sceneLabel = StandardLabel::create({ 0, 0, w - 30, halfHeight });
    button->addSubview(button->m_sceneLabel);
    // The lines stand closer than their halves: at a height of 44 the upper frame spans 2 to 24
    // and the lower 20 to 42.
    setY(*button->m_sceneLabel, halfHeight - 2);
    button->m_sceneLabel->setFont(uiFont(shell::courier(isIpad() ? 16 : 13)));
    button->m_sceneLabel->setTextAlignment(gfx::TextAlignment::left);
    button->m_sceneLabel->setText("Scene");
    button->m_sceneLabel->setTextColor(textColor);
    horizontallyCenterInSuperView(*button->m_sceneLabel);

    makeRounded(*button);
    addBorder(*button, colorByChangingAlphaTo(gfx::Color::lightGray(), 0.5), 0.5);
    return button;
}

// A scene folder of no project shows an empty project name beside its own title.
void GalleryProjectButton::updateTitles()
{
    // Calling an empty std::function throws, so a button not yet connected keeps its texts.
    if (!currentScene)
        return;
    // Asked once for both labels, so they always show the same scene.
    auto titles = currentScene();
    if (!titles)
        return;
    m_projectLabel->setText(titles->projectTitle.value_or(std::string {}));
    m_sceneLabel->setText(titles->fullFolderTitle);
}

}
