// The shot detail cell: its views, filling it from a shot, the notes panel and the embedded movie.

#include "app/galleryviews/DetailCollectionViewCell.h"
#include "app/foundation/LaunchHooks.h"

#include "app/animation/TimingCurves.h"
#include "app/animation/ViewAnimation.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/PhatButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryCellParts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/PaddingLabel.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

namespace orv {

namespace {

DetailCollectionViewCell::PlayerViewMaker& playerViewMaker()
{
    // Built on first use, so code that runs during static initialisation, in whatever order, finds
    // a constructed maker. It is shared by all cells and returned by reference so the setter can
    // replace it.
    static DetailCollectionViewCell::PlayerViewMaker maker;
    return maker;
}

bool notesShown()
{
    return shell::GlobalSettingsiCloud::showNotesDetails().get();
}

}

// Takes effect at the next playVideo; a player already on show stays.
void DetailCollectionViewCell::setPlayerViewMaker(PlayerViewMaker maker)
{
    playerViewMaker() = std::move(maker);
}

namespace {
// Registered during static initialisation. The check is a closure, so it reports whether a maker
// is set at the time it is run, not at registration.
[[maybe_unused]] const bool moviePlayerHook
    = registerLaunchHook("DetailCollectionViewCell: movie player", [] { return bool(playerViewMaker()); });
}

std::shared_ptr<DetailCollectionViewCell> DetailCollectionViewCell::create(gfx::Rect frame)
{
    auto cell = std::shared_ptr<DetailCollectionViewCell>(new DetailCollectionViewCell(frame));
    // Kept out of the constructor because build takes weak_from_this, which is empty until the
    // shared_ptr exists.
    cell->build();
    return cell;
}

DetailCollectionViewCell::DetailCollectionViewCell(gfx::Rect frame)
    : ui::CollectionViewCell(frame)
{
}

// The order of the addSubview calls is the stacking order: the movie at the bottom, the picture
// over it, then the pencil, notes, reference thumbnail and labels, with the archive cross on top.
// Frames are computed from the bounds at creation.
void DetailCollectionViewCell::build()
{
    double w = bounds().width();
    double h = bounds().height();
    auto& content = contentView();
    std::weak_ptr<ui::View> weak = weak_from_this();
    // One action for both the pencil and a tap on the notes. The cell owns those views and they
    // own the action, so it holds the cell weakly.
    auto toggle = [weak] {
        if (auto self = std::static_pointer_cast<DetailCollectionViewCell>(weak.lock()))
            self->toggleShowMetaData();
    };

    m_videoView = ui::View::create(bounds());
    content->addSubview(m_videoView);
    setBackgroundColor(gfx::Color::black());

    m_largeImage = ui::ImageView::create(bounds());
    m_largeImage->setUserInteractionEnabled(true);
    content->addSubview(m_largeImage);
    m_largeImage->setContentMode(ui::ContentMode::scaleAspectFit);

    m_notesIcon = PhatButton::create(50, 30, SimpleButtonType::pencilButton, toggle);
    makeCircle(*m_notesIcon);
    m_notesIcon->setBackgroundColor(gfx::Color::black().withAlpha(0.8));
    content->addSubview(m_notesIcon);
    m_notesIcon->setIconY(10);
    m_notesIcon->setIconX(5);

    double fontSize = isIphone6OrSmaller() ? 10 : 14;
    m_notes = PaddingLabel::create({ 0, 0, 300, h / 2 }, fontSize, "");
    m_notes->setTextAlignment(gfx::TextAlignment::left);
    content->addSubview(m_notes);
    m_notes->setUserInteractionEnabled(true);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([toggle](ui::GestureRecognizer&) { toggle(); });
    m_notes->addGestureRecognizer(tap);
    m_notes->setNumberOfLines(0);
    m_notes->setTextColor(offWhite());
    m_notes->setBackgroundColor(gfx::Color::black().withAlpha(0.8));

    m_referenceImageThumb = ui::ImageView::create({ 0, 0, 178, 100 });
    content->addSubview(m_referenceImageThumb);
    addBorder(*m_referenceImageThumb, gfx::Color::white().withAlpha(0.8), 1);
    placeAtBottom(*m_referenceImageThumb);
    flushRight(*m_referenceImageThumb, 5);
    m_referenceImageThumb->setContentMode(ui::ContentMode::scaleAspectFit);
    m_referenceImageThumb->setBackgroundColor(gfx::Color::black());
    m_referenceImageThumb->setUserInteractionEnabled(true);

    m_lensLabel = StandardLabel::create({ 0, 0, 80, 30 }, 13, gfx::TextAlignment::center);
    m_lensLabel->setBackgroundColor(gfx::Color::black());
    setRightX(*m_lensLabel, w);
    setY(*m_lensLabel, 0);
    m_lensLabel->setTextColor(gfx::Color::white());
    m_lensLabel->setAdjustsFontSizeToFitWidth(true);
    content->addSubview(m_lensLabel);

    m_durationLabel = StandardLabel::create({ 0, 0, 45, 30 }, 12, gfx::TextAlignment::center);
    m_durationLabel->setBackgroundColor(gfx::Color::black());
    setBottomY(*m_durationLabel, h);
    setX(*m_durationLabel, 0);
    m_durationLabel->setTextColor(systemRed);
    content->addSubview(m_durationLabel);
    m_durationLabel->setHidden(true);

    // A square as high as the cell, centred in it. It ignores touches so that the views beneath it
    // still receive them.
    m_cross = PlainIcon::create({ 0, 0, h, h }, SimpleButtonType::cross, warningRed());
    m_cross->setUserInteractionEnabled(false);
    content->addSubview(m_cross);
    m_cross->setCenter(bounds().center());
    m_cross->setHidden(true);
}

void DetailCollectionViewCell::setArchived(bool archived)
{
    m_archived = archived;
    showArchivedCross(*m_cross, *this, archived);
}

// Fills the cell from a shot in dependent steps: the notes are sized first, then the pencil is
// placed beside them, and then the picture or movie is chosen. Without a shot the cell keeps what
// it shows.
void DetailCollectionViewCell::updateForMetaData(const std::shared_ptr<PhotoMetadata>& shot)
{
    if (!shot)
        return;
    // Two separate switches govern the notes: hidden says the shot has nothing to tell, while the
    // opacity set in update() says whether the user wants notes shown. They are visible only when
    // both agree.
    bool nothingToShow = shot->noMetaData();
    m_notesIcon->setHidden(nothingToShow);
    m_notes->setHidden(nothingToShow);

    bool small = isIphone6OrSmaller();
    m_notes->setText(shot->notesAndTitle());
    if (auto title = shot->savedImageTitle(); !title.empty())
        hilightWords(*m_notes, { title }, uiFont(shell::defaultFont(small ? 14 : 18)));
    // The width goes in before sizeToFit so that long text has a width to wrap at. The minimum
    // comes after it: text that fits in 60 points ends up 100 wide, text that fits in 140 keeps
    // 140.
    setWidth(*m_notes, small ? 200 : 300);
    setHeight(*m_notes, bounds().height() / 2);
    m_notes->sizeToFit();
    setWidth(*m_notes, std::max(width(*m_notes), 100.0));
    if (!shot->thereAreNotes())
        m_notes->leftAndRightOnly();
    // Has to follow the sizing above, because it places the pencil by the right edge of the notes.
    update();
    setArchived(shot->archived());

    if (shot->reference()) {
        // A shot that has a reference but whose picture cannot be had shows an empty image, so the
        // black bordered box stays in view.
        m_referenceImageThumb->setImage(shot->theReferenceImage().value_or(gfx::Image()));
        m_referenceImageThumb->setHidden(false);
    } else {
        m_referenceImageThumb->setHidden(true);
    }

    if (shot->imageType() == PhotoMetadata::ImageType::still) {
        if (auto picture = shot->savedImage())
            m_largeImage->setImage(*picture);
        m_largeImage->setHidden(false);
        m_videoView->setHidden(true);
        // The fade needs a transparent start; a picture left opaque by an earlier shot would
        // otherwise appear without one.
        m_largeImage->setAlpha(0);
        fadeIn(*m_largeImage);
    } else if (auto movie = shot->moviePath(); !movie.empty()) {
        // The player is put in place before its container is revealed and faded in.
        playVideo(movie);
        m_largeImage->setHidden(true);
        m_videoView->setHidden(false);
        m_videoView->setAlpha(0);
        fadeIn(*m_videoView);
    }

    // Follows the shot's movie mode, not the kind of image chosen above.
    m_durationLabel->setHidden(!shot->recordMovies());
    auto source = shot->source();
    // A shot without a source counts as one whose details may be shown.
    if (!source || PhotoMetadata::showMetaData(*source)) {
        m_lensLabel->setText(shot->lensMM());
        m_durationLabel->setText(shot->duration());
    } else {
        m_lensLabel->setText("");
    }
}

// Flips the stored setting first and then animates this cell to match. The setting is shared, so
// another cell takes it up at its next update().
void DetailCollectionViewCell::toggleShowMetaData()
{
    bool show = !notesShown();
    shell::GlobalSettingsiCloud::showNotesDetails().set(show);
    auto button = m_notesIcon;
    // With notes ending at x 200 the button goes to 210, clear of them; with the notes away it
    // returns to the left margin at 5.
    double target = show ? rightX(*m_notes) + 10 : 5;
    // The closure owns the button through its own shared pointer and does not touch the cell, so
    // it may outlive the cell.
    orv::animate(*button, 0.2, 0, UIPropertyEasing::easeOutCubic(), [button, target] { button->setIconX(target); });
    // The symbol changes at once, while the button is still sliding.
    button->setSimpleButtonType(show ? SimpleButtonType::closeButton : SimpleButtonType::pencilButton);
    if (show)
        fadeIn(*m_notes);
    else
        fadeOut(*m_notes);
}

// Brings the notes and the button to the state that toggleShowMetaData animates towards, but
// without motion, so a newly filled cell appears settled. Both must use the same offsets, or the
// button would jump at the next toggle.
void DetailCollectionViewCell::update()
{
    bool show = notesShown();
    m_notes->setAlpha(show ? 1 : 0);
    setX(*m_notesIcon, show ? rightX(*m_notes) + 10 : 5);
    m_notesIcon->setSimpleButtonType(show ? SimpleButtonType::closeButton : SimpleButtonType::pencilButton);
}

void DetailCollectionViewCell::playVideo(const std::filesystem::path& movie)
{
    // Clears out the previous shot's player, so that players do not pile up in a cell that is
    // filled again.
    empty(*m_videoView);
    m_player = movie;
    gfx::Rect frame = m_videoView->bounds();
    if (auto& maker = playerViewMaker())
        m_moviePlayer = maker(movie, frame);
    else
        m_moviePlayer = nullptr;
    // Covers both a missing maker and one that returns nothing: a plain black view stands in, so
    // m_moviePlayer is not null from here on.
    if (!m_moviePlayer) {
        m_moviePlayer = ui::View::create(frame);
        m_moviePlayer->setBackgroundColor(gfx::Color::black());
    }
    // Set again because a maker is free to return a view with a frame of its own.
    m_moviePlayer->setFrame(frame);
    m_videoView->addSubview(m_moviePlayer);
}

}
