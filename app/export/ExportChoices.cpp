/*
 * Builds a row of three export tiles and turns a tap into a report to the delegate. The shot plan
 * tile is made first because its width sets the size and spacing of the others. A tap goes through
 * choose, which waits for the bounce, reports the kind with the panel's shot and then closes the
 * panel. The delegate and shot are read at that moment, so they can be set after create.
 */
#include "app/export/ExportChoices.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/export/ExportChoice.h"
#include "app/export/ExportChoiceProtocol.h"
#include "app/export/ExportPanelParts.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/ExportType.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Console.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

std::shared_ptr<ExportChoices> ExportChoices::create(gfx::Rect frame)
{
    auto panel = std::shared_ptr<ExportChoices>(new ExportChoices(frame));
    // Building happens after construction because it calls shared_from_this, which needs a
    // shared_ptr that already owns the panel.
    panel->build();
    return panel;
}

ExportChoices::ExportChoices(gfx::Rect frame)
    : View(frame)
{
}

void ExportChoices::build()
{
    m_exclamation = StandardLabel::create({ 0, 0, width(*this), 30 }, 18, "SHARE THESE SHOTS");
    addSubview(m_exclamation);
    setY(*m_exclamation, 20);
    m_exclamation->setTextColor(gfx::Color::white());

    setAlpha(0);
    fadeIn(*this);
    setBackgroundColor(universalGreyBack());

    gfx::Rect tile { 0, 0, isIpad() ? 200.0 : 130.0, height(*this) / 2 };
    m_rightChoice = addType(tile, ExportType::shotplan, 0.2);
    verticallyCenterInSuperView(*m_rightChoice);
    // Three equal tiles leave four equal gaps: a panel 700 wide with tiles of 150 gives (700 -
    // 450) / 4 = 62.5.
    double gap = (width(*this) - 3 * width(*m_rightChoice)) / 4;

    // Passing the finished right tile's frame gives this tile the same width. addType centres it,
    // and the outer two are then placed from its edges.
    m_middleChoice = addType(m_rightChoice->frame(), ExportType::meta, 0.15);
    setX(*m_rightChoice, rightX(*m_middleChoice) + gap);
    // Tile heights differ with their pictures and texts, so the row is lined up along the bottom
    // edges.
    setBottomY(*m_middleChoice, bottomY(*m_rightChoice));

    m_leftChoice = addType(m_rightChoice->frame(), ExportType::simple, 0.1);
    setRightX(*m_leftChoice, x(*m_middleChoice) - gap);
    setBottomY(*m_leftChoice, bottomY(*m_rightChoice));

    m_closeButton = addPanelCloseButton(shared_from_this());
}

std::shared_ptr<ExportChoice> ExportChoices::addType(gfx::Rect frame, ExportType type, double theDelay)
{
    auto tile = ExportChoice::create(frame, type);
    addSubview(tile);
    centerInSuperView(*tile);
    m_all.push_back(tile);
    // The tile owns the recognizer and the recognizer owns this action, so strong references here
    // would form a cycle and keep the panel and tile alive after removal.
    std::weak_ptr<ExportChoices> weakPanel = std::static_pointer_cast<ExportChoices>(shared_from_this());
    std::weak_ptr<ExportChoice> weakTile = tile;
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weakPanel, weakTile](ui::GestureRecognizer&) {
        auto panel = weakPanel.lock();
        auto chosen = weakTile.lock();
        if (panel && chosen)
            panel->choose(chosen);
    });
    tile->addGestureRecognizer(tap);
    appearAfter(tile, theDelay);
    return tile;
}

void ExportChoices::choose(const std::shared_ptr<ExportChoice>& tile)
{
    bounceIn(*tile);
    auto panel = std::static_pointer_cast<ExportChoices>(shared_from_this());
    ExportType type = tile->type();
    // The panel is held strongly so that it survives the wait even if it is removed meanwhile.
    delay(0.2, [panel, type] {
        if (panel->delegate) {
            if (panel->meta)
                panel->delegate->exportShot(type, panel->meta);
            else
                pf::console("No shot to export");
        }
        // The panel closes whether or not there was a delegate or a shot to report.
        panel->close();
    });
}

void ExportChoices::close()
{
    fadeOutAndRemove(shared_from_this());
}

}
