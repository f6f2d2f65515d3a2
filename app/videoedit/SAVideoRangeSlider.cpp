// The range slider: its construction, layout, drags, texts and the strip of frames.

#include "app/videoedit/SAVideoRangeSlider.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/videoedit/SAResizibleBubble.h"
#include "app/videoedit/SASliderRight.h"
#include "app/videoedit/SAVideoRangeSliderDelegate.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Console.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <cmath>

namespace orv {

namespace {

/// Thumbnails are decoded for a screen of this scale, so they stay sharp on the desktop's double-density profiles.
constexpr double thumbnailScale = 2;

// Lets the user pick a range of a movie on a strip of its frames. Handle positions are stored in
// points and turned into seconds by the movie's duration when asked for. Pans change leftPosition,
// rightPosition or scrubberPosition and request a layout, which places the handles, lines,
// overlays and scrubber from these three values. Handle and scrubber drags report their time to
// the delegate as they go; a finished range drag sends the scrubber back to the range's start.
// getMovieFrames reads the duration and fills the strip, at construction and again after a change
// of movie.
bool moving(ui::GestureState state)
{
    return state == ui::GestureState::began || state == ui::GestureState::changed;
}

// Gives 0 for a recogniser that is not a pan, so the position it is added to stays put.
double translationX(ui::GestureRecognizer& gesture, const ui::View* in)
{
    auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&gesture);
    return pan ? pan->translation(in).x : 0;
}

// The handlers add each translation to a stored position, so it must restart at zero after every
// step. Without this, a drag reported as 5 and then 8 points would move a handle by 13 instead of
// 8.
void resetTranslation(ui::GestureRecognizer& gesture, const ui::View* in)
{
    if (auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&gesture))
        pan->setTranslation({ 0, 0 }, in);
}

}

SAVideoRangeSlider::SAVideoRangeSlider(gfx::Rect frame, std::filesystem::path videoUrl)
    : ui::View(frame)
    , m_videoUrl(std::move(videoUrl))
{
}

SAVideoRangeSlider::~SAVideoRangeSlider() = default;

std::shared_ptr<SAVideoRangeSlider> SAVideoRangeSlider::create(
    gfx::Rect frame, std::filesystem::path videoUrl, gfx::Color color)
{
    std::shared_ptr<SAVideoRangeSlider> slider(new SAVideoRangeSlider(frame, std::move(videoUrl)));
    // Separate from the constructor because build needs shared_from_this for the weak pointer in
    // its gesture actions.
    slider->build(color);
    return slider;
}

// The order of addSubview calls sets what lies on top: the handles cover the ends of the border
// lines, and the scrubber comes last, above the centre view, so a drag that starts on it moves the
// scrubber and not the range.
void SAVideoRangeSlider::build(gfx::Color color)
{
    double w = bounds().width();
    double h = bounds().height();
    double half = h / 2;
    setBackgroundColor(gfx::Color::clear());

    // The strip leaves one handle's width free at each end and widens by its own border. In a
    // slider of 300 by 50 the frames fill 25 to 275, with the border just outside.
    m_bgView = ui::Control::create({ half - bgViewBordersSize, 0, w - 2 * half + 2 * bgViewBordersSize, h });
    m_bgView->setBorderColor(gfx::Color::gray());
    m_bgView->setBorderWidth(bgViewBordersSize);
    m_bgView->setClipsToBounds(true);
    addSubview(m_bgView);

    scrubbingHandles = false;
    // This width stands for the whole duration in the conversions between handle positions and
    // seconds.
    m_frameWidth = w;

    m_topBorder = ui::View::create({ 0, 0, w, sliderBordersSize });
    m_topBorder->setBackgroundColor(color);
    addSubview(m_topBorder);
    m_bottomBorder = ui::View::create({ 0, h - sliderBordersSize, w, sliderBordersSize });
    m_bottomBorder->setBackgroundColor(color);
    addSubview(m_bottomBorder);

    gfx::Color dim = colorByChangingAlphaTo(gfx::Color::black(), 0.8);
    m_leftOverlay = ui::View::create({ 0, 0, 50, h });
    m_leftOverlay->setBackgroundColor(dim);
    addSubview(m_leftOverlay);
    m_rightOverlay = ui::View::create({ 0, 0, 50, h });
    m_rightOverlay->setBackgroundColor(dim);
    addSubview(m_rightOverlay);

    std::weak_ptr<SAVideoRangeSlider> weak = std::static_pointer_cast<SAVideoRangeSlider>(shared_from_this());
    // One helper wires all four draggable views. The slider owns the views and they own the
    // recognisers, so the action keeps a weak pointer. The helper itself captures by reference,
    // which is fine because it is called only inside build.
    auto attach
        = [&](const std::shared_ptr<ui::View>& view, void (SAVideoRangeSlider::*handler)(ui::GestureRecognizer&)) {
              auto pan = ui::PanGestureRecognizer::create();
              pan->addAction([weak, handler](ui::GestureRecognizer& gesture) {
                  if (auto self = weak.lock())
                      ((*self).*handler)(gesture);
              });
              view->addGestureRecognizer(pan);
          };

    m_leftThumb = SASliderLeft::create({ 0, 0, half, h }, color);
    m_leftThumb->setContentMode(ui::ContentMode::topLeft);
    m_leftThumb->setUserInteractionEnabled(true);
    m_leftThumb->setClipsToBounds(true);
    m_leftThumb->setBorderWidth(0);
    addSubview(m_leftThumb);
    attach(m_leftThumb, &SAVideoRangeSlider::handleLeftPan);

    m_rightThumb = SASliderRight::create({ 0, 0, half, h }, color);
    m_rightThumb->setContentMode(ui::ContentMode::topLeft);
    m_rightThumb->setUserInteractionEnabled(true);
    m_rightThumb->setClipsToBounds(true);
    m_rightThumb->setBorderWidth(0);
    addSubview(m_rightThumb);
    attach(m_rightThumb, &SAVideoRangeSlider::handleRightPan);

    // The range starts as the whole width, which resetColors below recognises as untrimmed.
    rightPosition = w;
    leftPosition = 0;

    m_centerView = ui::View::create(bounds());
    m_centerView->setBackgroundColor(gfx::Color::clear());
    addSubview(m_centerView);
    attach(m_centerView, &SAVideoRangeSlider::handleCenterPan);

    // Sits above the slider's top edge and stays invisible until a drag sets its alpha to 1.
    m_popoverBubble = SAResizibleBubble::create({ 0, -50, 100, 50 });
    m_popoverBubble->setAlpha(0);
    addSubview(m_popoverBubble);
    m_bubleText = ui::Label::create(m_popoverBubble->frame());
    m_bubleText->setFont(gfx::Font::boldSystemFont(20));
    m_bubleText->setBackgroundColor(gfx::Color::clear());
    m_bubleText->setTextColor(gfx::Color::white());
    m_bubleText->setTextAlignment(gfx::TextAlignment::center);
    // The label borrowed the balloon's frame for its size, but that y of -50 is in the slider's
    // coordinates; inside the balloon it needs one of its own.
    setY(*m_bubleText, -5);
    m_popoverBubble->addSubview(m_bubleText);

    m_leftOverlay->setUserInteractionEnabled(false);
    m_rightOverlay->setUserInteractionEnabled(false);

    // Fifteen points wide so it can be grabbed, though just two 1-point lines show: black centred
    // at 6.5 and white at 7.5, which stand out against both light and dark frames.
    m_scrubber = ui::View::create({ 20, 0, 15, h });
    m_scrubber->setBackgroundColor(gfx::Color::clear());
    auto black = ui::View::create(m_scrubber->bounds());
    black->setBackgroundColor(gfx::Color::black());
    setWidth(*black, 1);
    black->setCenter({ m_scrubber->bounds().width() / 2 - 1, black->center().y });
    m_scrubber->addSubview(black);
    auto white = ui::View::create(m_scrubber->bounds());
    white->setBackgroundColor(gfx::Color::white());
    setWidth(*white, 1);
    white->setCenter({ m_scrubber->bounds().width() / 2, white->center().y });
    m_scrubber->addSubview(white);
    addSubview(m_scrubber);
    attach(m_scrubber, &SAVideoRangeSlider::handleScrubberPan);

    // Comes after the strip exists, because its width decides how many frames are needed.
    getMovieFrames();
    // Sets the first look of the handles and lines. No delegate has been assigned yet, so the trim
    // report made along the way reaches nobody.
    resetColors();
}

// In a slider 300 points wide over a 60 s movie, a position of 75 means 15 s. Gives 0 while the
// duration is still 0.
double SAVideoRangeSlider::theLeftPosition() const
{
    return leftPosition * m_durationSeconds / m_frameWidth;
}

double SAVideoRangeSlider::theRightPosition() const
{
    return rightPosition * m_durationSeconds / m_frameWidth;
}

// Divides by the strip's width and not the slider's, because layoutSubviews measures the scrubber
// from the strip's left edge. positionScrubber is the inverse and must use the same width.
double SAVideoRangeSlider::theScrubberPosition() const
{
    return scrubberPosition * m_durationSeconds / m_bgView->frame().width();
}

// Moves the range to the movie's start and makes it as long as the limit: 15 s of a 60 s movie in
// 300 points puts the right handle at 75.
void SAVideoRangeSlider::setMaxGap(double value)
{
    m_maxGap = value;
    leftPosition = 0;
    // Before the length is known there is no place for the limit; the range is the whole strip until then.
    rightPosition = m_durationSeconds > 0 ? m_frameWidth * value / m_durationSeconds : m_frameWidth;
}

void SAVideoRangeSlider::setMinGap(double value)
{
    m_minGap = value;
    leftPosition = 0;
    rightPosition = m_durationSeconds > 0 ? m_frameWidth * value / m_durationSeconds : m_frameWidth;
}

void SAVideoRangeSlider::layoutSubviews()
{
    auto& left = *m_leftThumb;
    auto& right = *m_rightThumb;
    // Positions mark the outer edges of the handles. With 25-point handles and a range from 0 to
    // 300, their centres land at 12.5 and 287.5.
    left.setCenter({ leftPosition + width(left) / 2, height(left) / 2 });
    right.setCenter({ rightPosition - width(left) / 2, height(right) / 2 });

    // The lines begin at the left handle's inner edge and end under the middle of the right one,
    // so no gap shows beside it: from 25 to 287.5 in the same example.
    double lineX = x(left) + width(left);
    double lineWidth = x(right) - x(left) - width(left) / 2;
    m_topBorder->setFrame({ lineX, 0, lineWidth, sliderBordersSize });
    m_bottomBorder->setFrame({ lineX, m_bgView->frame().height() - sliderBordersSize, lineWidth, sliderBordersSize });

    gfx::Rect centre = m_centerView->frame();
    // Covers just the space between the handles, so a drag on a handle is not taken for a drag of
    // the whole range.
    m_centerView->setFrame({ lineX, centre.minY(), x(right) - x(left) - width(left), centre.height() });

    // Must come before the scrubber is placed below, since a handle may have moved past it.
    normaliseScrubberPosition();

    gfx::Rect strip = m_bgView->frame();
    m_leftOverlay->setFrame(
        { strip.minX(), y(*m_leftOverlay), left.center().x - strip.minX(), height(*m_leftOverlay) });
    m_rightOverlay->setFrame(
        { right.center().x, y(*m_rightOverlay), strip.maxX() - right.center().x, height(*m_rightOverlay) });

    m_scrubber->setCenter({ scrubberPosition + strip.minX(), height(*m_scrubber) / 2 });
    // Last, because it centres the balloon between the two overlays, whose frames were set just
    // above.
    centerHorizontallyBetween(*m_popoverBubble, *m_leftOverlay, *m_rightOverlay);
}

void SAVideoRangeSlider::normaliseScrubberPosition()
{
    // Written as a negated comparison so that a NaN position, which compares false with
    // everything, also falls back to the range's start.
    if (!(scrubberPosition > leftPosition))
        scrubberPosition = leftPosition;
    // The right handle's inner edge, measured from the strip's left edge: with a strip starting at
    // 24 and a 25-point handle, a right position of 300 gives 251.
    double limit = rightPosition - m_bgView->frame().minX() - width(*m_rightThumb);
    if (!(limit > scrubberPosition))
        scrubberPosition = limit;
}

// A gap of 0 means no limit. With a maximum of 15 s, a range of 15 s passes and one of 16 s does
// not.
bool SAVideoRangeSlider::outsideGaps() const
{
    double range = theRightPosition() - theLeftPosition();
    return (m_maxGap > 0 && range > m_maxGap) || (m_minGap > 0 && range < m_minGap);
}

void SAVideoRangeSlider::reportScrub(double seconds)
{
    if (auto d = delegate.lock())
        d->scrubbedToTime(float(seconds));
}

void SAVideoRangeSlider::reportTrim(bool required)
{
    if (auto d = delegate.lock())
        d->trimButtonRequired(required);
}

void SAVideoRangeSlider::handleLeftPan(ui::GestureRecognizer& gesture)
{
    if (moving(gesture.state())) {
        // Makes positionScrubber ignore the player's clock until resetPlayPosition clears the flag
        // at the end of the drag.
        scrubbingHandles = true;
        m_scrubber->setHidden(true);
        double tx = translationX(gesture, this);
        leftPosition += tx;
        if (leftPosition < 0)
            leftPosition = 0;
        // The handles may not touch. With 25-point handles and the right one at 300, a step from
        // 200 to 260 leaves 40 points, under the 50 needed, and is taken back.
        if (rightPosition - leftPosition <= width(*m_leftThumb) + width(*m_rightThumb) || outsideGaps())
            leftPosition -= tx;
        resetColors();
        resetTranslation(gesture, this);
        setNeedsLayout();
        reportScrub(theLeftPosition());
    }
    endOfRangeStep(gesture);
}

void SAVideoRangeSlider::handleRightPan(ui::GestureRecognizer& gesture)
{
    if (moving(gesture.state())) {
        m_scrubber->setHidden(true);
        scrubbingHandles = true;
        resetColors();
        double tx = translationX(gesture, this);
        rightPosition += tx;
        if (rightPosition < 0)
            rightPosition = 0;
        if (rightPosition > m_frameWidth)
            rightPosition = m_frameWidth;
        if (rightPosition - leftPosition <= 0)
            rightPosition -= tx;
        if (rightPosition - leftPosition <= width(*m_leftThumb) + width(*m_rightThumb) || outsideGaps())
            rightPosition -= tx;
        resetTranslation(gesture, this);
        setNeedsLayout();
        // Reports the right edge, so the player shows the frame at which the range will end.
        reportScrub(theRightPosition());
    }
    endOfRangeStep(gesture);
}

// Shifts both ends by the same amount, so the length stays as it is and the gap limits need no
// check. Nothing is reported while moving; the new start goes to the delegate when the drag ends.
void SAVideoRangeSlider::handleCenterPan(ui::GestureRecognizer& gesture)
{
    if (moving(gesture.state())) {
        m_scrubber->setHidden(true);
        scrubbingHandles = true;
        double tx = translationX(gesture, this);
        resetColors();
        leftPosition += tx;
        rightPosition += tx;
        // If either end would leave the slider, the whole step is dropped, not shortened: a range
        // from 100 to 290 pushed by 15 in a width of 300 stays where it was.
        if (rightPosition > m_frameWidth || leftPosition < 0) {
            leftPosition -= tx;
            rightPosition -= tx;
        }
        resetTranslation(gesture, this);
        setNeedsLayout();
    }
    endOfRangeStep(gesture);
}

// Shared tail of the three range pans. It runs on each gesture event, so the balloon follows the
// drag, and tidies up once the state is ended.
void SAVideoRangeSlider::endOfRangeStep(ui::GestureRecognizer& gesture)
{
    m_popoverBubble->setAlpha(1);
    setTimeLabel();
    if (gesture.state() == ui::GestureState::ended) {
        resetPlayPosition();
        resetColors();
        hideBubble();
    }
}

void SAVideoRangeSlider::handleScrubberPan(ui::GestureRecognizer& gesture)
{
    if (moving(gesture.state())) {
        double tx = translationX(gesture, this);
        scrubberPosition += tx;
        // Clamped before the time is reported, so the player is not sent to a time past either
        // handle.
        normaliseScrubberPosition();
        resetTranslation(gesture, this);
        setNeedsLayout();
        reportScrub(theScrubberPosition());
        m_bubleText->setText(timeToStr(theScrubberPosition()) + " of " + timeToStr(theRightPosition()));
    }
    m_popoverBubble->setAlpha(1);
    if (gesture.state() == ui::GestureState::ended)
        hideBubble();
}

// Hands the scrubber back to the player after a range drag: it is shown again, accepts the clock
// again and stands at the start of the new range, where the delegate is asked to seek.
void SAVideoRangeSlider::resetPlayPosition()
{
    scrubbingHandles = false;
    m_scrubber->setHidden(false);
    reportScrub(theLeftPosition());
    scrubberPosition = leftPosition;
    layoutSubviews();
}

void SAVideoRangeSlider::resetColors()
{
    // Exact comparison works because a handle pushed against an end is assigned that very value. A
    // right position a fraction short of the width already counts as a trim and brings up the trim
    // button.
    if (rightPosition == m_frameWidth && leftPosition == 0) {
        m_topBorder->setAlpha(0);
        m_bottomBorder->setAlpha(0);
        m_leftThumb->animateToBlack();
        m_rightThumb->animateToBlack();
        reportTrim(false);
    } else {
        m_leftThumb->animateBack();
        m_rightThumb->animateBack();
        m_topBorder->setAlpha(1);
        m_bottomBorder->setAlpha(1);
        reportTrim(true);
    }
}

void SAVideoRangeSlider::positionScrubber(float seconds)
{
    if (scrubbingHandles)
        return;
    // While the duration is 0 this gives NaN or infinity; the layout that follows brings NaN to
    // the range's start and infinity to its right limit.
    scrubberPosition = double(seconds) / m_durationSeconds * m_bgView->frame().width();
    layoutSubviews();
}

void SAVideoRangeSlider::setPopoverBubbleSize(double bubbleWidth, double bubbleHeight)
{
    setWidth(*m_popoverBubble, bubbleWidth);
    setHeight(*m_popoverBubble, bubbleHeight);
    // A y of minus the height keeps the balloon's bottom on the slider's top edge whatever its
    // size: 60 high sits at -60.
    setY(*m_popoverBubble, -bubbleHeight);
    setWidth(*m_bubleText, bubbleWidth);
    verticallyCenterInSuperView(*m_bubleText);
}

void SAVideoRangeSlider::hideBubble()
{
    // The animation holds the balloon itself, so it does not depend on the slider living until the
    // fade ends.
    auto bubble = m_popoverBubble;
    ui::View::animate(0.4, 0, ui::AnimationOptions { ui::AnimationCurve::easeIn }, [bubble] { bubble->setAlpha(0); });
}

void SAVideoRangeSlider::setTimeLabel()
{
    m_bubleText->setText(trimIntervalStr());
}

std::string SAVideoRangeSlider::trimDurationStr() const
{
    return fmt::format("{:.1f}", std::floor(theRightPosition() - theLeftPosition()));
}

std::string SAVideoRangeSlider::trimIntervalStr() const
{
    return timeToStr(theLeftPosition()) + " - " + timeToStr(theRightPosition());
}

// Splits a time into minutes, seconds and frames, each rounded down. At an fps of 24, 75.5 s
// becomes 1 minute, 15 seconds and 12 frames. A NaN or infinite time, as a zero width would give,
// is shown as zero.
std::string SAVideoRangeSlider::timeToStr(double t) const
{
    if (!std::isfinite(t))
        t = 0;
    double minutes = std::floor(t / 60);
    double seconds = std::floor(t - minutes * 60);
    double frames = std::floor((t - minutes * 60 - seconds) * fps);
    return addZero(minutes) + ":" + addZero(seconds) + ":" + addZero(frames);
}

void SAVideoRangeSlider::removeAllVideoFrames()
{
    empty(*m_bgView);
}

void SAVideoRangeSlider::updateWithVideoURL(const std::filesystem::path& url)
{
    m_videoUrl = url;
    leftPosition = 0;
    rightPosition = width(*this);
    removeAllVideoFrames();
    // Each call takes a new number, and a delayed fill runs only if its number is still the
    // latest. Two calls within half a second therefore fill the strip once, with the second movie,
    // instead of twice.
    int generation = ++m_generation;
    std::weak_ptr<SAVideoRangeSlider> weak = std::static_pointer_cast<SAVideoRangeSlider>(shared_from_this());
    delay(0.5, [weak, generation] {
        auto self = weak.lock();
        if (self && self->m_generation == generation)
            self->getMovieFrames();
    });
    layoutSubviews();
}

std::shared_ptr<ui::ImageView> SAVideoRangeSlider::thumbnailOf(const media::SampleBuffer& shown) const
{
    auto image = shown.imageBuffer()->toImage();
    if (image.isError()) {
        pf::console(image.error().message + "error");
        return nullptr;
    }
    // At most the strip's height, and four times that wide, in pixels of the screen's scale.
    double maxHeight = m_bgView->frame().height() * thumbnailScale;
    double maxWidth = maxHeight * 4;
    // The cap of 1 keeps small pictures from being enlarged. For a 50-point strip the limits are
    // 400 by 100 pixels, so a 1920 by 1080 frame shrinks by about 0.093 to 178 by 100 pixels,
    // which is 89 by 50 points.
    double fit = std::min({ 1.0, maxWidth / image.value().pixelWidth(), maxHeight / image.value().pixelHeight() });
    gfx::Size points { image.value().pixelWidth() * fit / thumbnailScale,
        image.value().pixelHeight() * fit / thumbnailScale };
    gfx::Image thumb = image.value().withScale(thumbnailScale).resized(points);
    auto view = ui::ImageView::create(thumb);
    view->setFrame({ 0, 0, points.width, points.height });
    return view;
}

// Opens a reader of its own for a single frame, so it does not disturb a pass over the strip and
// has no use for a pending frame.
std::shared_ptr<ui::ImageView> SAVideoRangeSlider::getImageAtTime(double seconds)
{
    auto reader = media::MovieReader::open(m_videoUrl);
    if (reader.isError()) {
        pf::console(reader.error().message + "error");
        return nullptr;
    }
    return frameAtOrBefore(*reader.value(), seconds, nullptr);
}

// Reads forward until a frame lies past the wanted time, then returns the one before it. With
// frames at 0, 0.04 and 0.08 s, a request for 0.05 shows 0.04 and leaves 0.08 in pending. Calls
// that share a reader must ask for rising times, as it is not rewound.
std::shared_ptr<ui::ImageView> SAVideoRangeSlider::frameAtOrBefore(
    media::MovieReader& reader, double seconds, media::SampleBuffer* pending) const
{
    // `pending` carries the first frame past the previous time from one call to the next, so one pass of the
    // reader serves a whole strip.
    media::SampleBuffer shown;
    while (true) {
        media::SampleBuffer sample;
        if (pending && pending->isValid()) {
            sample = *pending;
            *pending = {};
        } else {
            auto next = reader.nextVideoSample();
            if (next.isError() || !next.value().isValid()) {
                // Past the last frame: later slots show it too.
                if (pending)
                    *pending = shown;
                break;
            }
            sample = next.value();
        }
        // The first frame is accepted whatever its time, so a movie whose picture starts late
        // still yields one. The small tolerance keeps rounding from rejecting a frame that lies
        // exactly at the wanted time.
        if (shown.isValid() && sample.presentationTime().inSeconds() > seconds + 1e-6) {
            if (pending)
                *pending = sample;
            break;
        }
        shown = sample;
    }
    if (!shown.isValid()) {
        pf::console("no frame in the movieerror");
        return nullptr;
    }
    return thumbnailOf(shown);
}

// Reads the duration, decodes one frame to learn the width of a slot, then fills the strip in a
// single forward pass. If the movie cannot be opened, the previous duration stays and no frames
// are added.
void SAVideoRangeSlider::getMovieFrames()
{
    auto reader = media::MovieReader::open(m_videoUrl);
    if (!reader.isError())
        m_durationSeconds = reader.value()->duration();
    // Overwriting the result lets go of the first reader before the movie is opened again.
    reader = pf::Error { pf::ErrorCode::cancelled, "" };
    auto first = getImageAtTime(1.0 / 24);
    if (!first)
        return;
    double thumbWidth = width(*first);
    double stripWidth = m_bgView->frame().width();
    // A width of zero would make the division below meaningless.
    if (thumbWidth <= 0)
        return;
    // Rounded up so the strip has no bare end: 250 points with 89-point thumbnails need 3, and the
    // strip clips what hangs over.
    int count = int(std::ceil(stripWidth / thumbWidth));
    int placed = 0;
    std::weak_ptr<ui::Control> strip = m_bgView;
    auto pass = media::MovieReader::open(m_videoUrl);
    if (pass.isError())
        return;
    // Lives across the whole loop; without it, the frame that ended one slot's search would be
    // lost to the next.
    media::SampleBuffer pending;
    for (int k = 0; k < count; ++k) {
        // The time at the slot's left edge. For a 60 s movie, slot 1 of the example above starts
        // at 89 of 250 points, about 21.4 s. The times rise with k, as the shared reader requires.
        double time = m_durationSeconds * (k * thumbWidth) / stripWidth;
        auto view = frameAtOrBefore(*pass.value(), time, &pending);
        if (!view)
            continue;
        gfx::Rect frame = view->frame();
        // Placed by the number of frames made so far and not by k, so a frame that fails to decode
        // leaves no hole between its neighbours.
        view->setFrame(
            { placed * thumbWidth, frame.minY(), k == count - 1 ? thumbWidth - 6 : thumbWidth, frame.height() });
        ++placed;
        // Holds the strip weakly, so frames still queued when the slider goes away are dropped.
        mainQueue([strip, view, k] {
            auto holder = strip.lock();
            if (!holder)
                return;
            // Made invisible before it is added, so it does not flash up ahead of its fade. The
            // fades start 0.1 s apart, which puts the fourth frame's at 0.3 s.
            view->setAlpha(0);
            holder->addSubview(view);
            delay(0.1 * k, [view] { fadeIn(*view); });
        });
    }
}

}
