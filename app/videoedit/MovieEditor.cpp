// The movie editor: loading, playing, scrubbing and trimming a shot's movie.

#include "app/videoedit/MovieEditor.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/FileOperations.h"
#include "app/videoedit/AddBumperToVideo.h"
#include "app/videoedit/GalleryMoviePlayerProtocol.h"
#include "app/videoedit/SAVideoRangeSlider.h"
#include "app/videoedit/VideoEditServices.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/Font.h"
#include "platform/media/MovieEditing.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

namespace orv {

namespace fs = std::filesystem;

// Plays a shot's movie and edits it through a player, a range slider and a gallery handler. A new
// shot asks for a layout, the layout loads the movie, and the slider follows after a delay. From
// then on the player's clock moves the scrubber, and drags on the slider seek the player. A trim
// is cut on a work queue and comes back to the main thread in saveTempFile, which finishes it or
// passes a new shot on to duplicateMovie. m_loading blocks a second load and m_busy a second trim.
MovieEditor::MovieEditor(gfx::Rect frame)
    : ui::View(frame)
{
}

MovieEditor::~MovieEditor() = default;

std::shared_ptr<MovieEditor> MovieEditor::create(gfx::Rect frame)
{
    std::shared_ptr<MovieEditor> editor(new MovieEditor(frame));
    editor->m_spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::large);
    editor->m_playBackView = media::MoviePlayerView::create(editor->bounds());
    editor->addSubview(editor->m_playBackView);
    auto tap = ui::TapGestureRecognizer::create();
    // The editor owns the player that stores these callbacks, so they hold it weakly to avoid a
    // cycle.
    std::weak_ptr<MovieEditor> weak = editor;
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->togglePlaying();
    });
    editor->m_playBackView->addGestureRecognizer(tap);
    editor->m_playBackView->onPlayedToEnd = [weak] {
        if (auto self = weak.lock()) {
            // Played to the end: ready again at the start.
            self->m_isPlaying = false;
            self->m_playBackView->seek(0);
        }
    };
    editor->m_playBackView->onTime = [weak](double seconds) {
        if (auto self = weak.lock())
            self->observeTime(seconds);
    };
    return editor;
}

// Works only once a shared_ptr owns the editor, as it does from the first line of create;
// shared_from_this throws otherwise.
std::shared_ptr<MovieEditor> MovieEditor::self()
{
    return std::static_pointer_cast<MovieEditor>(shared_from_this());
}

void MovieEditor::setMeta(std::shared_ptr<PhotoMetadata> shot)
{
    m_meta = std::move(shot);
    setNeedsLayout();
}

void MovieEditor::setGalleryHandler(std::shared_ptr<GalleryHandler> handler)
{
    m_handler = std::move(handler);
}

std::shared_ptr<GalleryHandler> MovieEditor::handler() const
{
    return m_handler ? m_handler : GalleryHandler::fromModel();
}

void MovieEditor::layoutSubviews()
{
    // One load per shot: layouts while the slider is on its way load nothing more.
    if (!m_slider && m_meta && !m_loading)
        playMovieAtPath(m_meta->moviePath());
    setWidth(*m_playBackView, width(*this));
    // The clamp matters for an editor lower than 55 points: a height of 300 leaves 245 for the
    // picture, while 40 would give -15 and becomes 0.
    setHeight(*m_playBackView, std::max(0.0, height(*this) - sliderHeight - 5));
    setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.5));
}

// Loads the picture at once and leaves the slider to a later step, with the spinner showing in
// between. A failed load is reported, and the slider is still built.
void MovieEditor::playMovieAtPath(const fs::path& url)
{
    if (m_slider)
        m_slider->removeFromSuperview();
    if (auto loaded = m_playBackView->load(url); loaded.isError())
        pf::console(loaded.error().message);
    addSpinner();
    m_loading = true;
    std::weak_ptr<MovieEditor> weak = self();
    delay(0.1, [weak, url] {
        if (auto editor = weak.lock()) {
            editor->loadupSlider(url);
            // Cleared after loadupSlider has set m_slider; the other way round, a layout in
            // between would find neither and load the movie again.
            editor->m_loading = false;
        }
    });
}

void MovieEditor::loadupSlider(const fs::path& url)
{
    m_slider = SAVideoRangeSlider::create({ 10, 0, width(*this) - 20, sliderHeight }, url, appColor());
    m_slider->bubleText()->setFont(gfx::Font::systemFont(12));
    m_slider->setPopoverBubbleSize(200, 60);
    // This shared_ptr shares the editor's ownership but points at its delegate base. The slider
    // locks it for each report, so it does not keep the editor alive.
    m_slider->delegate
        = std::shared_ptr<SAVideoRangeSliderDelegate>(self(), static_cast<SAVideoRangeSliderDelegate*>(this));
    horizontallyCenterInSuperView(*m_slider);
    addSubview(m_slider);
    placeAtBottom(*m_slider);
    scrubbedToTime(1.0f / 24);
    stopSpinner();
}

// Keeps the existing slider and gives it the new file, which puts both handles back at the ends.
// Used after each edit that changes what the movie path holds or which shot is edited.
void MovieEditor::reloadMovie(const fs::path& url)
{
    stopVideoIfNeccessary();
    if (auto loaded = m_playBackView->load(url); loaded.isError())
        pf::console(loaded.error().message);
    if (m_slider)
        m_slider->updateWithVideoURL(url);
}

void MovieEditor::togglePlaying()
{
    if (!m_playBackView->hasMovie())
        return;
    if (m_isPlaying)
        m_playBackView->pause();
    else
        m_playBackView->play();
    m_isPlaying = !m_isPlaying;
}

void MovieEditor::stopVideoIfNeccessary()
{
    if (m_isPlaying)
        m_playBackView->pause();
}

// Follows the player's clock. With the handles at 2 s and 8 s, a time of 7.9 moves the scrubber
// there, while 8.0 pauses the player and returns the scrubber to 2.
void MovieEditor::observeTime(double seconds)
{
    if (!m_slider)
        return;
    if (seconds < m_slider->theRightPosition()) {
        m_slider->positionScrubber(float(seconds));
        return;
    }
    // Played into the right handle: stop there and put the scrubber back at the range's start.
    m_slider->positionScrubber(float(m_slider->theLeftPosition()));
    m_isPlaying = false;
    m_playBackView->pause();
}

void MovieEditor::scrubbedToTime(float seconds)
{
    m_playBackView->seek(double(seconds));
}

void MovieEditor::trimButtonRequired(bool required)
{
    if (auto host = delegate.lock())
        host->setShowTrim(required);
}

void MovieEditor::addSpinner()
{
    // Playback is paused first, so the movie does not run on under the spinner while the file is
    // being worked on.
    stopVideoIfNeccessary();
    m_spinner->setCenter({ width(*this) / 2, height(*this) / 2 });
    m_spinner->startAnimating();
    addSubview(m_spinner);
}

void MovieEditor::stopSpinner()
{
    m_spinner->stopAnimating();
    m_spinner->removeFromSuperview();
}

void MovieEditor::trimVideo(bool overwrite)
{
    // One trim at a time: a second one could write to the same target while the first is still
    // cutting. Without a slider there is no range to read.
    if (!m_meta || !m_slider || m_busy)
        return;
    addSpinner();
    m_busy = true;
    // Read on the main thread before the job starts, so moving a handle during the cut does not
    // change it. Handles at 2 s and 8 s give a start of 2 and a length of 6.
    double start = m_slider->theLeftPosition();
    double length = m_slider->theRightPosition() - start;
    m_newDuration = length;
    fs::path source = m_meta->moviePath();
    // Overwriting cuts straight onto the movie, which is replaced only once the cut is complete; a new shot's
    // cut waits in the scratch movie until the shot exists.
    fs::path target = overwrite ? source : tempVideoPath();
    if (!overwrite)
        // discard: the export replaces what is left at its path, or fails and says so
        (void)shell::removeOldFileIfExist(target);
    // The strong pointer keeps the editor alive until the cut has been reported back. The paths
    // and times travel by value, so the job reads no editor state off the main thread.
    auto editor = self();
    auto work = [editor, overwrite, source, target, start, length] {
        auto cut = media::trimMovie(source, target, start, length);
        // Everything after the cut touches views and the shot, so it goes back to the main thread,
        // whether the cut worked or not.
        mainThread([editor, overwrite, cut, start, length] {
            if (cut.isError())
                pf::console(fmt::format("the movie was not trimmed: {}", cut.error().message));
            else
                pf::console("saving");
            editor->saveTempFile(overwrite, !cut.isError(), start, length);
        });
    };
    if (m_workQueue)
        m_workQueue->async(std::move(work));
    else
        pf::DispatchQueue::global().async(std::move(work));
}

// Second half of a trim. Each way out stops the spinner and clears m_busy after 0.4 s, either here
// or in duplicateMovie; a new exit that skips this would block later trims.
void MovieEditor::saveTempFile(bool overwrite, bool cut, double start, double length)
{
    auto editor = self();
    if (!cut) {
        // Nothing changed: the shot keeps its movie, its thumbnail and its length.
        delay(0.4, [editor] {
            editor->stopSpinner();
            editor->m_busy = false;
        });
        return;
    }
    if (!overwrite) {
        duplicateMovie(start, length);
        return;
    }
    auto shot = m_meta;
    shot->setMeasuredDuration(length);
    // The thumbnail shows the middle of the movie as it now is.
    if (auto gallery = handler()) {
        // Times count from the start of the cut movie, not the old one: a 6 s range taken from 2 s
        // to 8 s gives a thumbnail at 3 s.
        if (auto frame = gallery->extractThumbNail(shot->moviePath(), length / 2)) {
            pf::console("Image");
            gallery->saveImageToDocumentsDirectory(*frame, shot->thumbName());
        }
    }
    delay(0.4, [editor, url = shot->moviePath()] {
        editor->stopSpinner();
        editor->reloadMovie(url);
        editor->m_busy = false;
        // The host hears last, when the thumbnail, the duration and the player have already been
        // brought up to the new movie.
        if (auto host = editor->delegate.lock())
            host->refreshAll();
    });
}

// Turns the scratch movie into a new shot. The order matters: the thumbnail is read from the
// scratch path before the file moves away, and the clone must exist before the move because it
// supplies the destination path.
void MovieEditor::duplicateMovie(double, double length)
{
    auto editor = self();
    auto gallery = handler();
    if (!gallery) {
        pf::console("no gallery to hold a new shot");
        delay(0.4, [editor] {
            editor->stopSpinner();
            editor->m_busy = false;
        });
        return;
    }
    std::optional<gfx::Image> thumb = gallery->extractThumbNail(tempVideoPath(), length / 2);
    // Falls back in steps, from a frame of the cut to the old shot's thumbnail to a blank 16 by 9
    // image, so the clone gets a picture in each case.
    if (!thumb)
        thumb = m_meta->imageThumb();
    if (!thumb)
        thumb = gfx::Image::blank(16, 9);
    auto clone = gallery->saveAndReturnClone(*m_meta, *thumb);
    // The scratch movie stays behind here; the next trim into a new shot removes it before
    // cutting.
    if (!clone) {
        pf::console("the new shot could not be made");
        delay(0.4, [editor] {
            editor->stopSpinner();
            editor->m_busy = false;
        });
        return;
    }
    auto moved = pf::moveItem(tempVideoPath(), clone->moviePath());
    if (moved.isError())
        pf::console("Ooops! Something went wrong: " + moved.error().message);
    delay(0.4, [editor, clone, length] {
        editor->stopSpinner();
        // Switched before the reload, so later trims, thumbnails and title cards act on the new
        // shot and leave the first one alone.
        editor->m_meta = clone;
        editor->reloadMovie(clone->moviePath());
        clone->setMeasuredDuration(length);
        editor->m_busy = false;
        if (auto host = editor->delegate.lock())
            host->refreshAll();
    });
}

// Pauses first, so the player's clock no longer moves the scrubber whose position picks the frame.
// If no frame can be extracted, the old thumbnail stays and the host still relists.
void MovieEditor::makeKeyFrameHere()
{
    stopVideoIfNeccessary();
    if (!m_meta || !m_slider)
        return;
    if (auto gallery = handler()) {
        if (auto frame = gallery->extractThumbNail(m_meta->moviePath(), m_slider->theScrubberPosition()))
            gallery->saveImageToDocumentsDirectory(*frame, m_meta->thumbName());
    }
    if (auto host = delegate.lock())
        host->refreshAll();
}

void MovieEditor::createPreRoll()
{
    stopVideoIfNeccessary();
    if (!m_meta)
        return;
    addSpinner();
    auto editor = self();
    // Holds the editor strongly through the delay and the completion below, so it outlives the
    // work even if its host lets go of it.
    delay(0.1, [editor] {
        auto gallery = editor->handler();
        if (!gallery) {
            editor->stopSpinner();
            return;
        }
        gallery->setCurrentURL(editor->m_meta->moviePath());
        gallery->addVideoBumper(editor->m_meta, [editor] {
            // Hops to the main queue before touching views, so the handler may call its completion
            // on another thread.
            mainQueue([editor] {
                editor->stopSpinner();
                editor->reloadMovie(editor->m_meta->moviePath());
                if (auto host = editor->delegate.lock())
                    host->refreshAll();
            });
        });
    });
}

}
