/*
 * Shows two tiles side by side and stores which one was tapped as a synced yes-or-no setting.
 * Creation has two stages: the object is first put in a shared pointer, then its contents are
 * built, since the close button and the tap handlers need that pointer. A tap leads from the
 * tile's picture to the choice, which saves, notifies and fades the panel out.
 */
#include "app/export/SimpleExportChoices.h"

#include "app/animation/ViewMotion.h"
#include "app/export/ExportChoice.h"
#include "app/export/ExportPanelParts.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/ExportType.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

#include <algorithm>

namespace orv {

std::shared_ptr<SimpleExportChoices> SimpleExportChoices::create(gfx::Rect frame, std::function<void()> completion)
{
    auto panel = std::shared_ptr<SimpleExportChoices>(new SimpleExportChoices(frame, std::move(completion)));
    // Cannot move into the constructor: shared_from_this has no owner to refer to until the shared
    // pointer exists.
    panel->build();
    return panel;
}

SimpleExportChoices::SimpleExportChoices(gfx::Rect frame, std::function<void()> completion)
    : View(frame)
    , m_completion(std::move(completion))
{
}

void SimpleExportChoices::build()
{
    m_exclamation = StandardLabel::create({ 0, 0, width(*this), 30 }, 18, "METADATA ON IMAGES SAVED TO PHOTO LIBRARY");
    addSubview(m_exclamation);
    setBottomY(*m_exclamation, height(*this) - 20);
    m_exclamation->setTextColor(appColor());

    setAlpha(0);
    fadeIn(*this);
    setBackgroundColor(universalGreyBack());

    // A third of the width up to 300 points: a panel 600 wide gets tiles of 200, one 1200 wide
    // gets 300.
    double w = std::min(width(*this) / 3, 300.0);
    m_rightChoice = addType({ 0, 0, w, height(*this) / 2 }, ExportType::meta, 0.2);
    verticallyCenterInSuperView(*m_rightChoice);
    setX(*m_rightChoice, width(*this) / 2 + 20);
    // The right tile is made first and lends its frame to the left one, so m_all holds right
    // before left, while the shorter delay lets the left appear first.
    m_leftChoice = addType(m_rightChoice->frame(), ExportType::simple, 0.1);
    // Adding the tile centred it in both directions, so just its horizontal place is changed,
    // leaving 40 points between the two.
    setRightX(*m_leftChoice, width(*this) / 2 - 20);

    addPanelCloseButton(shared_from_this());

    m_descLabel = StandardLabel::create(
        { 0, 0, width(*this) * 0.4, 200 }, isIphone6OrSmaller() ? 13 : 15, gfx::TextAlignment::left, "");
    m_descLabel->setTextColor(gfx::Color::white());
    m_descLabel->setNumberOfLines(0);
    addSubview(m_descLabel);
    horizontallyCenterInSuperView(*m_descLabel);
    setY(*m_descLabel, height(*this) / 2 + 20);
}

std::shared_ptr<ExportChoice> SimpleExportChoices::addType(gfx::Rect frame, ExportType type, double theDelay)
{
    auto tile = ExportChoice::create(frame, type, true);
    addSubview(tile);
    centerInSuperView(*tile);
    m_all.push_back(tile);
    // The panel holds its tiles, so the handler takes weak pointers to avoid keeping both alive
    // through each other; a tap after either is gone does nothing.
    std::weak_ptr<SimpleExportChoices> weakPanel = std::static_pointer_cast<SimpleExportChoices>(shared_from_this());
    std::weak_ptr<ExportChoice> weakTile = tile;
    onPanelTap(tile->thumbImage(), tile, [weakPanel, weakTile] {
        auto panel = weakPanel.lock();
        auto chosen = weakTile.lock();
        if (panel && chosen)
            panel->choose(chosen);
    });
    appearAfter(tile, theDelay);
    return tile;
}

void SimpleExportChoices::choose(const std::shared_ptr<ExportChoice>& tile)
{
    // Stored before the completion runs, so the completion can already read the new style.
    shell::GlobalSettingsiCloud::twoPercentFat().set(tile->type() == ExportType::meta);
    if (m_completion)
        m_completion();
    fadeOutAndRemove(shared_from_this());
}

}
