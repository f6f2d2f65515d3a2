#pragma once
// FilterManager: the viewfinder's frame chain (lens scale, colour look, crop to the format), its overlay blend for
// movies, the processing of photos into stills and the start and stop of movies.

#include "app/capture/CaptureEnvironment.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/Rect.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/ImageFunction.h"
#include "platform/media/CaptureOutput.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace img {
class ImageNode;
class ColorLookupFilter;
class CropFilter;
class MultilayerCompositingFilter;
class TransformFilter;
}

namespace orv {

class CaptureManager;
class FilterManagerDelegate;
class GpuImageView;
class MetalCamera;
class Recorder;

/// The chain is built and its parameters changed on the main thread while frames run through it on the video
/// callback queue: a rebuilt chain is published as one value and each frame reads it once, and parameter changes
/// reach the next frame through the filters' own locks. Photos are processed on a background queue from a snapshot
/// of the overlays and settings the main thread takes before each photo (prepareStill()). Main thread only, except
/// captureOutput() and the photo processing.
class FilterManager : public media::SampleBufferDelegate, public std::enable_shared_from_this<FilterManager> {
public:
    static std::shared_ptr<FilterManager> create(std::weak_ptr<CaptureManager>, CaptureEnvironment);
    ~FilterManager() override;
    FilterManager(const FilterManager&) = delete;
    FilterManager& operator=(const FilterManager&) = delete;

    // Fields.
    std::shared_ptr<FilterManagerDelegate> delegate() const;
    void setDelegate(std::weak_ptr<FilterManagerDelegate>);
    std::shared_ptr<Recorder> recorder() const;
    const std::optional<std::filesystem::path>& movieURL() const { return m_movieURL; }
    const std::shared_ptr<img::TransformFilter>& scaleFilter() const { return m_scaleFilter; }
    const std::shared_ptr<img::CropFilter>& cropFilter() const { return m_cropFilter; }
    const std::shared_ptr<img::MultilayerCompositingFilter>& blendFilter() const { return m_blendFilter; }
    const img::Image& overlayImage() const { return m_overlayImage; }
    const std::shared_ptr<img::ColorLookupFilter>& colorLookupFilter() const { return m_colorLookupFilter; }
    std::shared_ptr<CaptureManager> captureManager() const { return m_captureManager.lock(); }
    std::shared_ptr<MetalCamera> videoCamera() const;
    std::shared_ptr<GpuImageView> renderView() const;
    bool forceRegularScaleForVirtualWideAngle() const { return m_forceRegularScale; }
    /// Runs updateFilterScale().
    void setForceRegularScaleForVirtualWideAngle(bool);
    bool recording() const { return m_recording; }
    /// A movie is being recorded, is about to start, or has been stopped and is not yet in the gallery (and the
    /// album). Main thread only.
    bool isSavingMovie() const { return m_recording || m_startPending || m_moviesBeingSaved > 0; }
    /// Pixels of the last chain output; 1920 by 1080 until the first frame.
    gfx::Size currentBufferSize() const;
    /// The live chain (scale, look when chosen, crop) and the same without the crop; empty until built.
    img::ImageFunction currentFilterChain() const;
    img::ImageFunction filterChainWithoutCrop() const;
    const CaptureEnvironment& environment() const { return m_environment; }

    // The frame path, on the callback queues.
    void captureOutput(const media::SampleBuffer&) override;
    /// While not recording, a camera picture is made only when the preview would show it.
    bool wantsVideoFrame() const override;

    // The chain.
    virtual void setUpIntialFilters();
    /// The scale step draws the lens scale (the format's width matched to the camera's) as shell::pictureScale()
    /// gives it for the crop, so the cropped picture spans the format's width and height; 1 while the virtual wide
    /// angle forces the camera's own picture.
    virtual void updateFilterScale();
    /// The same for a lens scale given here (an animated step between two), leaving the crop alone.
    virtual void updateFilterScaleDirectly(double lensScale);
    /// In fractions of the frame; the whole frame before a set-up is loaded.
    virtual gfx::Rect regionToCrop() const;
    virtual void updateCrop();
    virtual bool useLookUpFilter();
    virtual void updateFilterMix(float);

    // Overlay, stills and movies.
    virtual img::ImageFunction blendImage();
    virtual bool needsImageProcessing();
    /// Takes, on the main thread, what the next photo's processing reads: the chains, the overlays, the settings.
    /// The overlays' copies are let go once every photo prepared for has been processed or told not taken.
    void prepareStill();
    /// The processed still; none when the photo cannot be processed, so that nothing is saved.
    virtual std::optional<gfx::Image> processPhoto(const gfx::Image&);
    /// A photo prepared for will not come (the camera failed it): nothing is kept waiting for it.
    void photoNotTaken();
    /// The bytes of the pictures the still processing keeps between photos (the overlays' copies and fittings).
    std::size_t stillPictureBytes() const;
    /// Full size with the high-resolution setting on, else the saved-still width with Lanczos resampling.
    virtual std::optional<gfx::Image> resizeImage(const img::Image&);
    virtual bool shouldAddOverlay();
    virtual img::Image combine(const img::Image& image, const img::Image& overlay);
    /// Lays the still overlays over a processed still as prepareStill() found them.
    virtual img::Image addSilhouette(const img::Image&);
    virtual void askAudioPermission();
    virtual void recordMovieAtLocation(const std::filesystem::path&);
    virtual void setUpOverlayImage(const gfx::Image&);
    virtual void stopRecording();

protected:
    FilterManager(std::weak_ptr<CaptureManager>, CaptureEnvironment);

    struct Chains {
        img::ImageFunction full;
        img::ImageFunction withoutCrop;
    };
    /// What background still processing may read, taken on the main thread.
    struct StillState {
        std::shared_ptr<const Chains> chains;
        bool shouldAddOverlay { false };
        bool scaleBelowOne { false };
        bool highRez { true };
        double savedImageSize { 2000 };
        img::Image currentOverlay;
        img::Image backArrows;
    };
    StillState stillState() const;
    /// The environment's lens scale; 1 without one.
    double lensScale() const;
    /// The scale the picture is drawn at for a lens scale and the crop in force.
    double pictureScale(double lensScale) const;
    std::shared_ptr<const Chains> chains() const;
    /// The photo upright and opaque, as the chains take it.
    static img::Image photoImage(const gfx::Image& photo);
    /// Brings the chain's output of a photo to the saved size: exactly `box` here.
    virtual img::Image sizeStill(const img::Image& chainOutput, gfx::Size box);
    /// The overlay fitted to `size`, made once a size and kept while photos wait.
    img::Image fittedOverlay(const img::Image& overlay, gfx::Size size, bool backArrows);
    /// One photo prepared for is done with: once none waits, the overlays' copies and fittings go.
    void stillDone();

private:
    /// What processPhoto() answers, before the photo counts as done with.
    std::optional<gfx::Image> stillFrom(const gfx::Image&);
    /// The picture rendered at `size` into a buffer of the pool (laid over `backing` when there is one), or
    /// `rendered` itself when it has that size.
    std::shared_ptr<const gfx::PixelBuffer> renderAt(const img::Image&, gfx::Size, img::FramePool&,
        const std::shared_ptr<const gfx::PixelBuffer>& rendered, std::optional<gfx::Color> backing = std::nullopt,
        const img::Yuv420Copy* copy = nullptr);
    /// Hands the movie its picture of a camera frame: the chain's output (or the preview's frame `shown`, when it
    /// has the movie's size) with the overlay over it, in a buffer of the recorder's.
    void recordPicture(Recorder&, const media::SampleBuffer&, const img::Image& output,
        const std::shared_ptr<const gfx::PixelBuffer>& shown);
    /// Ends one movie: the viewfinder hears of it, the gallery gets the file when there is one, and the recorder
    /// goes unless a newer movie has replaced it meanwhile.
    void finishMovie(const pf::Result<void>& outcome, const std::shared_ptr<Recorder>&, const std::filesystem::path&);
    /// Tells the recorder of the pictures the camera's output dropped or missed since it last looked: they never
    /// reached the chain, so they are missing from the movie. On the video callback queue.
    void countCameraDrops(Recorder&);

    std::weak_ptr<CaptureManager> m_captureManager;
    CaptureEnvironment m_environment;
    std::shared_ptr<img::TransformFilter> m_scaleFilter;
    std::shared_ptr<img::CropFilter> m_cropFilter;
    std::shared_ptr<img::MultilayerCompositingFilter> m_blendFilter;
    std::shared_ptr<img::ColorLookupFilter> m_colorLookupFilter;
    img::Image m_overlayImage;
    std::optional<std::filesystem::path> m_movieURL;
    // Used on the video callback queue only (the pools, thread-safe, are also let go on the main thread when a
    // movie ends).
    img::Context m_renderContext;
    img::FramePool m_framePool { 4 };
    img::FramePool m_copyPool { 4 }; // The receiver's copies of the preview's frames.
    bool m_forceRegularScale { false };
    int m_startGeneration { 0 }; // A stop before the delayed start cancels it.
    bool m_startPending { false };
    bool m_toldNoSound { false }; // Main thread only.
    int m_moviesBeingSaved { 0 }; // Main thread only: stopped, not yet in the gallery.

    std::atomic<bool> m_recording { false };
    std::atomic<bool> m_recordSoundInMovie { false };
    std::atomic<int> m_cameraDropsSeen { 0 }; // The camera output's drop count the movie has been told of.
    mutable pf::Mutex m_mutex;
    std::weak_ptr<FilterManagerDelegate> m_delegate ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<Recorder> m_recorder ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<const Chains> m_chains ORV_GUARDED_BY(m_mutex);
    gfx::Size m_currentBufferSize ORV_GUARDED_BY(m_mutex) { 1920, 1080 };
    StillState m_still ORV_GUARDED_BY(m_mutex);
    int m_photosWaiting ORV_GUARDED_BY(m_mutex) { 0 }; // Prepared for and not yet processed.
    struct FittedOverlays {
        std::shared_ptr<const img::ImageNode> source;
        std::map<std::pair<double, double>, img::Image> bySize;
    };
    FittedOverlays m_fitted[2]; // The still overlay and the back arrows.
};

}
