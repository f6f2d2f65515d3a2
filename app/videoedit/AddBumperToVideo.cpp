// Writing the title-card clip, joining it before the movie and putting the joined movie in the movie's place.

#include "app/videoedit/AddBumperToVideo.h"

#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberRounding.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/FileOperations.h"
#include "app/videoedit/CXEImagesToVideo.h"
#include "app/videoedit/TitleCard.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/media/MovieEditing.h"
#include "platform/media/MovieReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orv {

namespace fs = std::filesystem;

// Runs a chain of asynchronous steps: two short delays, a clip written by CXEImagesToVideo on its
// queue, a join on the work queue, and a return to the main thread. Failed steps lead to
// finish(false), a completed join to finish(true), and finish() lets the handler run only once.
// Each step captures a strong pointer to the builder, so the caller need not hold it. The static
// functions settle sizes and frame rate without any builder state.
int AddBumperToVideo::movieFrameRate(const fs::path& movie)
{
    auto reader = media::MovieReader::open(movie);
    // A movie that cannot be opened counts as rate 0 and so ends in the default of 30.
    double rate = reader.isError() ? 0 : reader.value()->frameRate();
    // A movie that gives no rate of its own gets the recorder's.
    if (!std::isfinite(rate) || rate < 1)
        return 30;
    // Rates are rounded before they are limited: 29.97 gives 30, and 1000 is held to 240.
    return std::clamp(int(std::lround(rate)), 1, 240);
}

fs::path tempVideoPath()
{
    return shell::getTempPath() / tempVideoName;
}

AddBumperToVideo::AddBumperToVideo(fs::path url, Handler handler, std::shared_ptr<pf::DispatchQueue> queue)
    : m_originalURL(std::move(url))
    , m_completionBlock(std::move(handler))
    , m_workQueue(std::move(queue))
{
}

std::shared_ptr<AddBumperToVideo> AddBumperToVideo::create(
    fs::path url, Handler handler, std::shared_ptr<pf::DispatchQueue> workQueue)
{
    ORV_ASSERT_MAIN_THREAD();
    // The movie stays in place until the joined one replaces it, so nothing is parked in the recorder's scratch
    // movie, which a recording started meanwhile writes into.
    return std::shared_ptr<AddBumperToVideo>(
        new AddBumperToVideo(std::move(url), std::move(handler), std::move(workQueue)));
}

std::optional<gfx::Size> AddBumperToVideo::clipSize(double aspectRatio)
{
    if (!std::isfinite(aspectRatio) || aspectRatio <= 0)
        return std::nullopt;
    // A ratio of 1.5 gives 1080, rounded up to 1088, and a height of 1088 / 1.5 = 725 after
    // truncation. The height comes from the rounded width, so the aspect stays close to the
    // shot's.
    double width = roundUpTo(720 * aspectRatio, 16);
    double height = std::trunc(width / aspectRatio);
    // Extreme ratios pass the first check and stop here: 12 asks for a width of 8640, and 0.001
    // gives width 16 with height 16000.
    if (!(width >= 2 && height >= 2 && width <= 8192 && height <= 8192))
        return std::nullopt;
    return gfx::Size { width, height };
}

gfx::Size AddBumperToVideo::joinedSize(int width, int height)
{
    if (width < 2 || height < 2)
        return { 1280, 720 };
    // The 1.0 prevents enlargement; otherwise the tighter limit wins. For 1080 by 1920 the scale
    // is 0.375, giving 405 by 720, and even() lowers 405 to 404.
    double scale = std::min({ 1.0, 1280.0 / width, 720.0 / height });
    auto even = [](double v) { return std::max(2.0, 2 * std::floor(v / 2)); };
    return { even(width * scale), even(height * scale) };
}

void AddBumperToVideo::createPreRoll(const std::shared_ptr<PhotoMetadata>& shot)
{
    ORV_ASSERT_MAIN_THREAD();
    auto self = shared_from_this();
    delay(0.1, [self, shot] {
        // A null shot becomes ratio 0, for which clipSize() returns nothing, so the check in the
        // inner step ends the run before *shot is dereferenced.
        auto size = clipSize(shot ? shot->aspectRatio() : 0);
        delay(0.1, [self, shot, size] {
            if (!size) {
                pf::console("no title card: the shot has no picture size");
                self->finish(false);
                return;
            }
            gfx::Image card = titleCardImage(*shot);
            if (card.isNull()) {
                pf::console("no title card: the shot's card cannot be drawn");
                self->finish(false);
                return;
            }
            self->writeClip(card, *size);
        });
    });
}

void AddBumperToVideo::createPreRoll(gfx::Image titleCard, double aspectRatio)
{
    ORV_ASSERT_MAIN_THREAD();
    auto self = shared_from_this();
    delay(0.1, [self, titleCard = std::move(titleCard), aspectRatio] {
        auto size = clipSize(aspectRatio);
        delay(0.1, [self, titleCard, size] {
            if (!size || titleCard.isNull()) {
                pf::console("no title card: no picture or no size");
                self->finish(false);
                return;
            }
            self->writeClip(titleCard, *size);
        });
    });
}

void AddBumperToVideo::writeClip(const gfx::Image& card, gfx::Size size)
{
    auto settings = CXEImagesToVideo::videoSettings(std::int64_t(size.width), std::int64_t(size.height));
    auto writer = CXEImagesToVideo::create(settings);
    if (writer.isError()) {
        pf::console(writer.error().message);
        finish(false);
        return;
    }
    m_movieMaker = writer.value();
    // The card drawn at the clip's size fills every frame.
    gfx::Image frame = card.pixelWidth() == int(size.width) && card.pixelHeight() == int(size.height)
        ? card
        : card.resized(gfx::Size { size.width / card.scale(), size.height / card.scale() });
    // The card's 1.2 s come at the movie's own frame rate, so the joined movie runs at one rate throughout, the one
    // it declares, with a time of its own for every frame.
    int rate = movieFrameRate(m_originalURL);
    // Set before the start below, since the writer's queue reads it once its job runs.
    m_movieMaker->frameTime = media::Time { 1, rate };
    // At 30 frames a second this is 36 copies of one picture, timed from 0 to 35/30 s; at 1 it is
    // a single frame.
    std::vector<gfx::Image> images(std::size_t(std::lround(titleCardSeconds * rate)), frame);
    auto self = shared_from_this();
    m_movieMaker->createMovieFrom(std::move(images), [self](const fs::path& clip, const pf::Result<void>& written) {
        if (written.isError()) {
            pf::console("the title card clip failed: " + written.error().message);
            self->finish(false);
            return;
        }
        self->combinePreroll(clip);
    });
}

void AddBumperToVideo::combinePreroll(const fs::path& clip)
{
    auto self = shared_from_this();
    auto work = [self, clip] {
        auto reader = media::MovieReader::open(self->m_originalURL);
        pf::Result<void> joined = pf::Error { pf::ErrorCode::notFound, "no movie" };
        if (reader.isError()) {
            joined = reader.error();
        } else {
            gfx::Size size = joinedSize(reader.value()->width(), reader.value()->height());
            // The reader lets go of the movie before joinMovies() reads the same path and then
            // replaces it.
            reader.value().reset();
            // Written beside the movie and moved over it only once complete.
            joined = media::joinMovies(
                { clip, self->m_originalURL }, self->m_originalURL, int(size.width), int(size.height));
        }
        // finish() touches m_finished and m_movieMaker, which have no lock, so the result travels
        // back to the main thread first.
        mainThread([self, joined] {
            if (joined.isError())
                pf::console(fmt::format("the title card was not added: {}", joined.error().message));
            self->finish(!joined.isError());
        });
    };
    if (m_workQueue)
        m_workQueue->async(std::move(work));
    else
        pf::DispatchQueue::global().async(std::move(work));
}

void AddBumperToVideo::finish(bool joined)
{
    if (m_finished)
        return;
    // Set before the handler runs, so a call to finish() from within the handler returns at once.
    m_finished = true;
    m_movieMaker.reset();
    if (m_completionBlock)
        m_completionBlock(joined);
}

}
