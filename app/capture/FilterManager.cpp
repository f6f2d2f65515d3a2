// The frame chain, its overlay blend, still processing and the movie hand-off.

#include "app/capture/FilterManager.h"

#include "app/capture/CameraControlsDelegate.h"
#include "app/capture/CaptureGallery.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerDelegate.h"
#include "app/capture/GpuImageView.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/Recorder.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/ImageHelpers.h"
#include "app/shell/LensScale.h"
#include "app/shell/Permissions.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/ColorLookupFilter.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/MultilayerCompositingFilter.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/CaptureDataOutput.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orv {

std::shared_ptr<FilterManager> FilterManager::create(
    std::weak_ptr<CaptureManager> captureManager, CaptureEnvironment environment)
{
    return std::shared_ptr<FilterManager>(new FilterManager(std::move(captureManager), std::move(environment)));
}

FilterManager::FilterManager(std::weak_ptr<CaptureManager> captureManager, CaptureEnvironment environment)
    : m_captureManager(std::move(captureManager))
    , m_environment(std::move(environment))
    , m_scaleFilter(img::TransformFilter::create())
    , m_cropFilter(img::CropFilter::create())
    , m_blendFilter(img::MultilayerCompositingFilter::create())
{
}

FilterManager::~FilterManager() = default;

std::shared_ptr<FilterManagerDelegate> FilterManager::delegate() const
{
    pf::MutexLocker lock(m_mutex);
    return m_delegate.lock();
}

void FilterManager::setDelegate(std::weak_ptr<FilterManagerDelegate> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_delegate = std::move(delegate);
}

std::shared_ptr<Recorder> FilterManager::recorder() const
{
    pf::MutexLocker lock(m_mutex);
    return m_recorder;
}

std::shared_ptr<MetalCamera> FilterManager::videoCamera() const
{
    auto manager = captureManager();
    return manager ? manager->videoCamera() : nullptr;
}

std::shared_ptr<GpuImageView> FilterManager::renderView() const
{
    auto manager = captureManager();
    return manager ? manager->previewView() : nullptr;
}

void FilterManager::setForceRegularScaleForVirtualWideAngle(bool force)
{
    m_forceRegularScale = force;
    updateFilterScale();
}

gfx::Size FilterManager::currentBufferSize() const
{
    pf::MutexLocker lock(m_mutex);
    return m_currentBufferSize;
}

std::shared_ptr<const FilterManager::Chains> FilterManager::chains() const
{
    pf::MutexLocker lock(m_mutex);
    return m_chains;
}

img::ImageFunction FilterManager::currentFilterChain() const
{
    auto built = chains();
    return built ? built->full : img::ImageFunction {};
}

img::ImageFunction FilterManager::filterChainWithoutCrop() const
{
    auto built = chains();
    return built ? built->withoutCrop : img::ImageFunction {};
}

void FilterManager::captureOutput(const media::SampleBuffer& buffer)
{
    if (!buffer.isValid())
        return;
    if (buffer.mediaType() == media::MediaType::audio) {
        if (m_recording && m_recordSoundInMovie)
            if (auto writer = recorder())
                writer->appendAudio(buffer);
        return;
    }
    auto built = chains();
    if (!built || !buffer.imageBuffer())
        return;
    auto output = built->full(img::Image::fromPixelBuffer(buffer.imageBuffer(), img::Alpha::opaque));
    if (output.isNull())
        return;
    {
        pf::MutexLocker lock(m_mutex);
        m_currentBufferSize = output.size();
    }
    // Each camera picture is rendered once, straight at the size the preview shows it, in one pass; while recording,
    // once more at the movie's size unless the two agree.
    auto view = renderView();
    gfx::Size shown = view ? view->pixelSize() : gfx::Size {};
    if (!(shown.width >= 1 && shown.height >= 1))
        shown = output.size();
    auto movie = m_recording ? recorder() : nullptr;
    auto receiver = delegate();
    const bool frameWanted = receiver && receiver->wantsFrames();
    const gfx::Size frameSize { std::round(shown.width), std::round(shown.height) };
    // The movie takes the preview's frame when their sizes agree; the frame is then not laid over the preview's own
    // colour, since the movie would read a clear rim as black.
    const bool movieTakesFrame = movie && std::round(movie->size().width) == frameSize.width
        && std::round(movie->size().height) == frameSize.height;
    if (movie) {
        countCameraDrops(*movie);
        // An encoder behind makes the preview give way, keeping its last picture: only the movie's is made.
        const bool previewGivesWay = !frameWanted && movie->isFallingBehind();
        if (!movieTakesFrame || previewGivesWay) {
            // Made first, so the encoder may start on it while the preview's picture is made.
            recordPicture(*movie, buffer, output, nullptr);
            if (previewGivesWay)
                return;
        }
    }
    auto backing = view && !movieTakesFrame ? view->backingColor() : std::nullopt;
    if (view && backing && !frameWanted) {
        // The preview alone shows this picture: it paints it when it draws it, straight into the screen's pixels,
        // with no frame of its own to copy there.
        view->setImage(output);
        return;
    }
    // A copy the receiver wants (the stream's picture) is made in the same pass as the frame.
    std::shared_ptr<gfx::PixelBuffer> copy;
    std::optional<img::Yuv420Copy> copyInto;
    if (auto size = receiver ? receiver->copySize(frameSize) : std::nullopt)
        copy = m_copyPool.take(int(size->width), int(size->height), gfx::PixelFormat::yuv420Planar);
    if (copy)
        copyInto = img::Yuv420Copy::filling(img::Yuv420Target::of(*copy), int(frameSize.width), int(frameSize.height));
    auto frame = renderAt(output, shown, m_framePool, nullptr, backing, copyInto ? &*copyInto : nullptr);
    if (!frame)
        return;
    if (movieTakesFrame)
        recordPicture(*movie, buffer, output, frame);
    // The preview first: the stream may encode the frame on this thread before it returns.
    if (view)
        view->setRenderedFrame(frame);
    if (receiver)
        receiver->filterManager(*this, frame, copy);
}

void FilterManager::countCameraDrops(Recorder& writer)
{
    auto camera = videoCamera();
    auto output = camera ? camera->videoDataOuput() : nullptr;
    if (!output)
        return;
    int dropped = output->droppedCount() + output->missedCount();
    int seen = m_cameraDropsSeen.exchange(dropped);
    if (dropped > seen)
        writer.countDroppedFrames(dropped - seen);
}

bool FilterManager::wantsVideoFrame() const
{
    if (m_recording)
        return true;
    auto view = renderView();
    return !view || view->wantsPicture();
}

std::shared_ptr<const gfx::PixelBuffer> FilterManager::renderAt(const img::Image& picture, gfx::Size size,
    img::FramePool& pool, const std::shared_ptr<const gfx::PixelBuffer>& rendered, std::optional<gfx::Color> backing,
    const img::Yuv420Copy* copy)
{
    int width = int(std::lround(size.width)), height = int(std::lround(size.height));
    if (rendered && rendered->width() == width && rendered->height() == height)
        return rendered;
    auto shownPicture = shownAt(picture, width, height, backing);
    auto done = copy ? m_renderContext.render(shownPicture, pool, *copy) : m_renderContext.render(shownPicture, pool);
    if (done.isError()) {
        pf::console("A camera picture could not be rendered: " + done.error().message);
        return nullptr;
    }
    return done.value();
}

void FilterManager::recordPicture(Recorder& movie, const media::SampleBuffer& buffer, const img::Image& output,
    const std::shared_ptr<const gfx::PixelBuffer>& shown)
{
    auto picture = movie.pictureBuffer();
    if (!picture)
        return;
    // The preview's frame serves when the sizes agree, else the chain's output is drawn at the movie's size; the
    // overlay is laid over it and the movie's planes written in the same pass, a band at a time.
    const int width = picture->width(), height = picture->height();
    auto source = shown && shown->width() == width && shown->height() == height
        ? img::Image::fromPixelBuffer(shown, img::Alpha::opaque)
        : shownAt(output, width, height, std::nullopt);
    if (auto done = m_renderContext.render(blendImage()(source), img::Yuv420Target::of(*picture)); done.isError()) {
        pf::console("A movie picture could not be rendered: " + done.error().message);
        return;
    }
    movie.updateRecorder(buffer, picture);
}

void FilterManager::setUpIntialFilters()
{
    ORV_ASSERT_MAIN_THREAD();
    auto chainsBuilt = std::make_shared<Chains>();
    if (useLookUpFilter())
        chainsBuilt->withoutCrop = img::compose(m_scaleFilter->function(), m_colorLookupFilter->function());
    else
        chainsBuilt->withoutCrop = m_scaleFilter->function();
    chainsBuilt->full = img::compose(chainsBuilt->withoutCrop, m_cropFilter->function());
    {
        pf::MutexLocker lock(m_mutex);
        m_chains = std::move(chainsBuilt);
    }
    updateFilterScale();
}

void FilterManager::updateFilterScale()
{
    ORV_ASSERT_MAIN_THREAD();
    // The virtual wide angle shows the camera's own picture, cut to the format.
    double s = m_forceRegularScale ? 1.0 : pictureScale(lensScale());
    m_scaleFilter->setScale(s, s);
    updateCrop();
}

void FilterManager::updateFilterScaleDirectly(double scale)
{
    double s = pictureScale(scale);
    m_scaleFilter->setScale(s, s);
}

double FilterManager::lensScale() const
{
    return m_environment.lensScale ? m_environment.lensScale() : 1.0;
}

double FilterManager::pictureScale(double lensScale) const
{
    return shell::pictureScale(lensScale, regionToCrop());
}

gfx::Rect FilterManager::regionToCrop() const
{
    auto aspect = m_environment.sensorAspectRatio ? m_environment.sensorAspectRatio() : std::nullopt;
    if (!aspect)
        return { 0, 0, 1, 1 };
    auto camera = videoCamera();
    if (!camera)
        return shell::cropRegion(*aspect);
    return shell::cropRegion(*aspect, camera->cameraAspectRatio(), camera->previewWidth(), camera->previewHeight());
}

void FilterManager::updateCrop()
{
    m_cropFilter->setRegion(regionToCrop());
}

bool FilterManager::useLookUpFilter()
{
    ORV_ASSERT_MAIN_THREAD();
    auto image = m_environment.chosenLookImage ? m_environment.chosenLookImage() : std::nullopt;
    if (!image)
        return false;
    auto table = img::LookupTable::fromLookupImage(*image);
    if (table.isError())
        return false; // A look whose image cannot be read counts as no look.
    m_colorLookupFilter = img::ColorLookupFilter::create();
    m_colorLookupFilter->setLookupTable(table.value());
    updateFilterMix(float(m_environment.filterMix ? m_environment.filterMix() : 1.0));
    return true;
}

void FilterManager::updateFilterMix(float mix)
{
    if (m_colorLookupFilter)
        m_colorLookupFilter->setIntensity(mix);
}

img::ImageFunction FilterManager::blendImage()
{
    return m_blendFilter->function();
}

bool FilterManager::shouldAddOverlay()
{
    ORV_ASSERT_MAIN_THREAD();
    return (m_environment.showSilhouette && m_environment.showSilhouette())
        || (m_environment.thereAreFrameMarkings && m_environment.thereAreFrameMarkings())
        || (m_environment.lensScale && pictureScale(lensScale()) < 1);
}

bool FilterManager::needsImageProcessing()
{
    return shouldAddOverlay();
}

void FilterManager::prepareStill()
{
    ORV_ASSERT_MAIN_THREAD();
    StillState state;
    state.chains = chains();
    state.shouldAddOverlay = shouldAddOverlay();
    state.scaleBelowOne = m_environment.lensScale && pictureScale(lensScale()) < 1;
    state.highRez = !m_environment.highRez || m_environment.highRez();
    state.savedImageSize = m_environment.universalSavedImageSize ? m_environment.universalSavedImageSize() : 2000;
    if (m_environment.currentOverlay)
        state.currentOverlay = img::Image::fromImage(m_environment.currentOverlay(), img::Alpha::asStored);
    if (m_environment.backArrows)
        state.backArrows = img::Image::fromImage(m_environment.backArrows(), img::Alpha::asStored);
    pf::MutexLocker lock(m_mutex);
    m_still = std::move(state);
    ++m_photosWaiting;
}

void FilterManager::photoNotTaken()
{
    stillDone();
}

void FilterManager::stillDone()
{
    pf::MutexLocker lock(m_mutex);
    if (m_photosWaiting > 0 && --m_photosWaiting > 0)
        return;
    // Each photo's overlays are copied anew when it is prepared: between photos a window's worth of pixels each
    // would be kept for nothing.
    m_still.currentOverlay = {};
    m_still.backArrows = {};
    for (auto& fitted : m_fitted)
        fitted = {};
}

std::size_t FilterManager::stillPictureBytes() const
{
    auto bytes = [](const img::Image& image) {
        return image.isNull() ? 0 : std::size_t(image.size().width * image.size().height) * 4;
    };
    pf::MutexLocker lock(m_mutex);
    std::size_t total = bytes(m_still.currentOverlay) + bytes(m_still.backArrows);
    for (const auto& fitted : m_fitted)
        for (const auto& [size, image] : fitted.bySize)
            total += bytes(image);
    return total;
}

FilterManager::StillState FilterManager::stillState() const
{
    pf::MutexLocker lock(m_mutex);
    return m_still;
}

img::Image FilterManager::fittedOverlay(const img::Image& overlay, gfx::Size size, bool backArrows)
{
    if (overlay.size() == size)
        return overlay;
    pf::MutexLocker lock(m_mutex);
    auto& cache = m_fitted[backArrows ? 1 : 0];
    if (cache.source != overlay.node()) {
        cache.source = overlay.node();
        cache.bySize.clear();
    }
    auto key = std::make_pair(size.width, size.height);
    auto found = cache.bySize.find(key);
    if (found != cache.bySize.end())
        return found->second;
    auto fitted = overlay.resizedWithAspectFit(size);
    cache.bySize.emplace(key, fitted);
    return fitted;
}

img::Image FilterManager::combine(const img::Image& image, const img::Image& overlay)
{
    return img::combine(image, overlay);
}

img::Image FilterManager::addSilhouette(const img::Image& image)
{
    auto state = stillState();
    if (!state.shouldAddOverlay)
        return image;
    img::Image result = image;
    if (!state.currentOverlay.isNull())
        result = combine(image, fittedOverlay(state.currentOverlay, image.size(), false));
    if (state.scaleBelowOne && !state.backArrows.isNull())
        return combine(fittedOverlay(state.backArrows, image.size(), true), result);
    return result;
}

img::Image FilterManager::photoImage(const gfx::Image& photo)
{
    return img::Image::fromImage(fixOrientationOrvane(photo), img::Alpha::opaque);
}

img::Image FilterManager::sizeStill(const img::Image& chainOutput, gfx::Size box)
{
    return chainOutput.resized(int(std::lround(box.width)), std::max(1, int(std::lround(box.height))));
}

std::optional<gfx::Image> FilterManager::processPhoto(const gfx::Image& photo)
{
    auto still = stillFrom(photo);
    stillDone();
    return still;
}

std::optional<gfx::Image> FilterManager::stillFrom(const gfx::Image& photo)
{
    auto state = stillState();
    if (!state.chains || photo.isNull())
        return std::nullopt;
    // The box's height follows the photo as delivered, before it is made upright.
    double p = prop(photo);
    auto output = state.chains->full(photoImage(photo));
    if (output.isNull() || !(p > 0))
        return std::nullopt;
    double s = state.savedImageSize;
    auto still = addSilhouette(sizeStill(output, { s, s / p })).toImage();
    if (still.isError()) {
        pf::console(still.error().message);
        return std::nullopt;
    }
    return still.value();
}

std::optional<gfx::Image> FilterManager::resizeImage(const img::Image& image)
{
    if (image.isNull())
        return std::nullopt;
    auto state = stillState();
    img::Image sized = image;
    if (!state.highRez) {
        double scale = state.savedImageSize / image.width();
        sized = image.resized(
            int(std::lround(state.savedImageSize)), std::max(1, int(std::lround(image.height() * scale))));
    }
    auto rendered = sized.toImage();
    if (rendered.isError()) {
        pf::console(rendered.error().message);
        return std::nullopt;
    }
    return rendered.value();
}

void FilterManager::askAudioPermission()
{
    ORV_ASSERT_MAIN_THREAD();
    if (shell::authorizationStatus(shell::Permission::microphone) != shell::AuthorizationStatus::notDetermined)
        return;
    // There is no system question to ask here: a desktop program may record from the microphone, so the request
    // is answered at once with access, and the answer turns the sound on as any answer would.
    shell::setAuthorizationStatus(shell::Permission::microphone, shell::AuthorizationStatus::authorized);
    if (m_environment.setRecordSound)
        m_environment.setRecordSound(true);
}

void FilterManager::recordMovieAtLocation(const std::filesystem::path& url)
{
    ORV_ASSERT_MAIN_THREAD();
    // Recorders share the temporary movie file: a movie still running is finished before the next one begins.
    if (m_recording || m_startPending)
        stopRecording();
    m_movieURL = url;
    auto camera = videoCamera();
    auto device = camera ? camera->videoCaptureDevice() : nullptr;
    double interval = device ? device->activeMinFrameDuration() : 0;
    auto made = Recorder::create(url, currentBufferSize(), interval > 0 ? int(std::lround(1 / interval)) : 30);
    std::weak_ptr<CaptureManager> manager = m_captureManager;
    made->onDroppingFrames = [manager] {
        mainThread([manager] {
            if (auto owner = manager.lock())
                if (auto receiver = owner->delegate())
                    receiver->movieIsDroppingFrames();
        });
    };
    std::weak_ptr<Recorder> weakRecorder = made;
    made->onWriteFailed = [manager, weakRecorder](const std::string& why) {
        auto writer = weakRecorder.lock();
        bool kept = writer && writer->keptFrameCount() > 0;
        mainThread([manager, why, kept] {
            if (auto owner = manager.lock())
                if (auto receiver = owner->delegate())
                    receiver->movieCannotBeWritten(why, kept);
        });
    };
    {
        pf::MutexLocker lock(m_mutex);
        m_recorder = made;
    }
    askAudioPermission();
    int generation = ++m_startGeneration;
    m_startPending = true;
    std::weak_ptr<FilterManager> weak = weak_from_this();
    delay(0.1, [weak, generation] {
        auto self = weak.lock();
        if (!self || generation != self->m_startGeneration)
            return; // A stop came first.
        self->m_startPending = false;
        auto writer = self->recorder();
        if (!writer)
            return;
        auto camera = self->videoCamera();
        // Every camera picture goes into the movie with its own time: none is dropped for being late meanwhile.
        // What the camera's output drops from now on is dropped from the movie.
        if (auto output = camera ? camera->videoDataOuput() : nullptr) {
            output->setAlwaysDiscardsLateVideoFrames(false);
            self->m_cameraDropsSeen = output->droppedCount() + output->missedCount();
        }
        self->m_recording = true;
        if (camera)
            camera->setUpAudio();
        bool permitted = camera && camera->haveAudioPermission();
        bool wanted = permitted && self->m_environment.recordSound && self->m_environment.recordSound();
        // A sound track only when a microphone is heard: a track no sound reaches holds nothing, and the user is
        // told once that the movie has none.
        bool sound = wanted && camera->capturesSound();
        if (wanted && !sound && !std::exchange(self->m_toldNoSound, true)) {
            pf::console("No microphone is capturing: the movie is recorded without sound");
            if (auto owner = self->captureManager())
                if (auto receiver = owner->delegate())
                    receiver->movieHasNoSound();
        }
        writer->setRecordSound(sound);
        self->m_recordSoundInMovie = sound;
        writer->startRecording();
    });
}

void FilterManager::setUpOverlayImage(const gfx::Image& overlay)
{
    ORV_ASSERT_MAIN_THREAD();
    auto size = currentBufferSize();
    auto fitted = imageWithSize(overlay.withScale(1), size);
    // Mostly clear (frame lines, marks): kept as its rows' stretches that are not, not as a whole movie picture.
    m_overlayImage = img::Image::fromOverlay(fitted.withScale(1));
    if (m_overlayImage.isNull()) {
        m_blendFilter->setLayers({});
        return;
    }
    m_blendFilter->setLayers({ img::CompositingLayer::atTopLeft(m_overlayImage) });
}

void FilterManager::stopRecording()
{
    ORV_ASSERT_MAIN_THREAD();
    m_recording = false;
    if (auto camera = videoCamera()) {
        camera->removeAudioInput();
        if (auto output = camera->videoDataOuput())
            output->setAlwaysDiscardsLateVideoFrames(true);
    }
    auto writer = recorder();
    if (!writer)
        return;
    if (m_startPending) {
        // Stopped before the delayed start: cancel the start, so the stop is not lost, and end as a movie that
        // never began.
        ++m_startGeneration;
        m_startPending = false;
        ++m_moviesBeingSaved;
        finishMovie(pf::Error { pf::ErrorCode::cancelled, "the movie was stopped before it started" }, writer,
            writer->outputURL());
        return;
    }
    if (!writer->isRecording())
        return; // Stopped already: nothing comes of a stop now.
    ++m_moviesBeingSaved;
    std::weak_ptr<FilterManager> weak = weak_from_this();
    writer->stopRecording([weak, writer](pf::Result<void> outcome) {
        mainThread([weak, outcome, writer] {
            if (auto self = weak.lock())
                self->finishMovie(outcome, writer, writer->outputURL());
        });
    });
}

void FilterManager::finishMovie(
    const pf::Result<void>& outcome, const std::shared_ptr<Recorder>& finished, const std::filesystem::path& url)
{
    std::weak_ptr<CaptureManager> manager = m_captureManager;
    mainThread([manager] {
        if (auto owner = manager.lock())
            if (auto receiver = owner->delegate())
                receiver->didSaveMovie();
    });
    std::weak_ptr<FilterManager> weak = weak_from_this();
    auto saved = [weak] {
        if (auto self = weak.lock())
            self->m_moviesBeingSaved = std::max(0, self->m_moviesBeingSaved - 1);
    };
    if (outcome.isError()) {
        // Nothing reached the movie's place: there is nothing to hand to the gallery.
        pf::console("The movie was not saved: " + outcome.error().message);
        saved();
    } else if (auto gallery = m_environment.gallery ? m_environment.gallery() : nullptr) {
        gallery->saveMovie(url,
            m_environment.safePlaceToSaveMedia ? m_environment.safePlaceToSaveMedia()
                                               : shell::WhereToSaveMedia::save_Orvane_Gallery,
            saved);
    } else {
        pf::console("No gallery to save the movie to");
        saved();
    }
    // The preview's rendered pictures and their copies are drawn for a take (or a watched stream): between
    // takes the pools would keep a few frames' worth of pixels each for nothing.
    m_framePool.letGo();
    m_copyPool.letGo();
    pf::MutexLocker lock(m_mutex);
    if (m_recorder == finished)
        m_recorder.reset();
}

}
