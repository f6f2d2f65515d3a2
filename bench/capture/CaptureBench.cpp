// The live frame chain as the viewfinder runs it: the camera's 1920 by 1440 picture (and a 3840 by 2160 one)
// through the lens scale, the look and the format crop, rendered once at the preview's pixel size and handed to the
// preview, which draws it into the window. Beside it, on the same frames: FFmpeg's filter graph doing the same work
// (crop, scale, lut3d with the same table), and our scale alone against swscale's bilinear one. The synthetic
// camera's own frame time is measured too: camera and chain together must stay well under a frame (33 ms).
// A machine's camera delivers 1920 by 1080 frames in YUYV, NV12 or MJPEG (decoded to planar 4:2:2): the chain
// reading each of them directly, against converting the frame to BGRA first on the camera's thread as swscale does.

#include "app/capture/ThreadSafeImageView.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/ColorLookupFilter.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/SyntheticCamera.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

// The default device profile's preview: 960 by 540 points at scale 2.
constexpr int previewWidth = 1920, previewHeight = 1080;
constexpr double lensScale = 1.32;

// The synthetic camera's picture with a sensor's grain over it (a flat test scene would flatter the look's table
// reads); at 3840 by 2160 the scene is drawn up to that size first.
std::shared_ptr<const gfx::PixelBuffer> cameraFrame(int width, int height)
{
    static std::map<std::pair<int, int>, std::shared_ptr<const gfx::PixelBuffer>> made;
    if (auto found = made.find({ width, height }); found != made.end())
        return found->second;
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    auto picture = camera->nextVideoFrame(1.0);
    auto frame = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    SwsContext* sws = sws_getContext(picture->width(), picture->height(), AV_PIX_FMT_BGRA, width, height,
        AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    const std::uint8_t* from[4] = { picture->planeData(0) };
    int fromStride[4] = { picture->bytesPerRow(0) };
    std::uint8_t* to[4] = { frame->planeData(0) };
    int toStride[4] = { frame->bytesPerRow(0) };
    sws_scale(sws, from, fromStride, 0, picture->height(), to, toStride);
    sws_freeContext(sws);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = frame->planeData(0) + std::ptrdiff_t(y) * frame->bytesPerRow(0);
        for (int x = 0; x < width * 4; ++x) {
            if (x % 4 == 3) {
                row[x] = 255;
                continue;
            }
            seed = seed * 1664525u + 1013904223u;
            int v = row[x] + int(seed >> 29) - 4;
            row[x] = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
    made[{ width, height }] = frame;
    return frame;
}

// A warm look with crossed channels, as 64 levels a channel like the shipped lookup images.
std::vector<float> lookEntries()
{
    std::vector<float> rgb;
    const int n = 64;
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                float fr = r / 63.0f, fg = g / 63.0f, fb = b / 63.0f;
                rgb.push_back(std::min(1.0f, std::pow(fr, 0.9f) * 0.95f + fg * 0.05f));
                rgb.push_back(fg * 0.9f + fr * 0.08f);
                rgb.push_back(fb * 0.85f + fg * 0.05f);
            }
    return rgb;
}

std::shared_ptr<const img::LookupTable> look()
{
    static auto table = img::LookupTable::fromEntries(64, lookEntries()).value();
    return table;
}

// The format crop of a 16:9 picture from the camera's frame, in fractions.
gfx::Rect formatCrop(int width, int height)
{
    double wanted = 16.0 / 9.0, have = double(width) / height;
    if (have > wanted)
        return { (1 - wanted / have) / 2, 0, wanted / have, 1 };
    return { 0, (1 - have / wanted) / 2, 1, have / wanted };
}

// The viewfinder's chain over a frame, stretched to the preview.
img::Image viewfinderPicture(const std::shared_ptr<const gfx::PixelBuffer>& frame, bool withLook)
{
    auto scale = img::TransformFilter::create();
    scale->setScale(lensScale, lensScale);
    auto crop = img::CropFilter::create();
    crop->setRegion(formatCrop(frame->width(), frame->height()));
    img::ImageFunction chain = scale->function();
    if (withLook) {
        auto filter = img::ColorLookupFilter::create();
        filter->setLookupTable(look());
        filter->setIntensity(1.0);
        chain = img::compose(chain, filter->function());
    }
    chain = img::compose(chain, crop->function());
    return chain(img::Image::fromPixelBuffer(frame, img::Alpha::opaque)).stretched(previewWidth, previewHeight);
}

void report(benchmark::State& state, int threads, const char* what = nullptr)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel((what ? std::string(what) + ", " : std::string()) + std::to_string(threads)
        + (threads == 1 ? " thread" : " threads"));
}

// The chain alone: one pass into a reused buffer.
void BM_FrameChain(benchmark::State& state)
{
    int height = int(state.range(0)), width = height == 1440 ? 1920 : 3840, threads = int(state.range(1));
    auto frame = cameraFrame(width, height);
    img::Context context(threads);
    img::FramePool pool;
    for (auto _ : state) {
        auto rendered = context.render(viewfinderPicture(frame, true), pool);
        benchmark::DoNotOptimize(rendered);
    }
    report(state, threads);
}

// The chain and the preview's path to the window's pixels: the frame handed to the preview's video layer through
// its feed, taken in on the main queue, and the window rendered (the layer's area recomposited).
void BM_FrameChainToPreview(benchmark::State& state)
{
    int height = int(state.range(0)), width = height == 1440 ? 1920 : 3840, threads = int(state.range(1));
    auto frame = cameraFrame(width, height);
    img::Context context(threads);
    img::FramePool pool;
    auto window = ui::Window::create({ 1180, 820 }, 2);
    auto root = ui::View::create({ 0, 0, 1180, 820 });
    window->setRootView(root);
    auto preview = orv::ThreadSafeImageView::create({ 110, 100, 960, 540 });
    root->addSubview(preview);
    (void)window->render();
    for (auto _ : state) {
        auto rendered = context.render(viewfinderPicture(frame, true), pool);
        preview->setRenderedFrame(rendered.value());
        pf::RunLoop::main().runUntilIdle();
        auto pixels = window->render();
        benchmark::DoNotOptimize(pixels);
    }
    report(state, threads);
}

// FFmpeg's filter graph doing the same: the source region the preview shows cropped, scaled bilinearly to the
// preview's size, through lut3d with the same table and tetrahedral interpolation.
struct FilterGraph {
    AVFilterGraph* graph { nullptr };
    AVFilterContext* source { nullptr };
    AVFilterContext* sink { nullptr };
    AVFrame* input { nullptr };
    AVFrame* output { nullptr };

    ~FilterGraph()
    {
        av_frame_free(&input);
        av_frame_free(&output);
        avfilter_graph_free(&graph);
    }
};

std::string cubeFile()
{
    auto path = std::filesystem::temp_directory_path() / "orvane-bench-look.cube";
    if (std::filesystem::exists(path))
        return path.string();
    std::FILE* f = std::fopen(path.string().c_str(), "w");
    std::fprintf(f, "LUT_3D_SIZE 64\n");
    // The same bytes our table holds, red varying fastest as both formats order them.
    auto entries = lookEntries();
    for (std::size_t i = 0; i < entries.size(); i += 3)
        std::fprintf(f, "%.6f %.6f %.6f\n", std::lround(entries[i] * 255) / 255.0,
            std::lround(entries[i + 1] * 255) / 255.0, std::lround(entries[i + 2] * 255) / 255.0);
    std::fclose(f);
    return path.string();
}

bool makeGraph(FilterGraph& g, const gfx::PixelBuffer& frame, int threads, bool withLook)
{
    g.graph = avfilter_graph_alloc();
    g.graph->nb_threads = threads;
    char args[256];
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/30:pixel_aspect=1/1", frame.width(),
        frame.height(), int(AV_PIX_FMT_BGRA));
    if (avfilter_graph_create_filter(&g.source, avfilter_get_by_name("buffer"), "in", args, nullptr, g.graph) < 0
        || avfilter_graph_create_filter(&g.sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, g.graph)
            < 0)
        return false;
    // The source rectangle behind the preview: the format crop undone through the lens scale about the centre.
    auto crop = formatCrop(frame.width(), frame.height());
    double cx = frame.width() / 2.0, cy = frame.height() / 2.0;
    int w = int(std::lround(crop.size.width * frame.width() / lensScale));
    int h = int(std::lround(crop.size.height * frame.height() / lensScale));
    int x = int(std::lround((crop.origin.x * frame.width() - cx) / lensScale + cx));
    int y = int(std::lround((crop.origin.y * frame.height() - cy) / lensScale + cy));
    char chain[512];
    std::snprintf(chain, sizeof chain, "crop=%d:%d:%d:%d,scale=%d:%d:flags=bilinear%s%s", w, h, x, y, previewWidth,
        previewHeight, withLook ? ",lut3d=interp=tetrahedral:file=" : "", withLook ? cubeFile().c_str() : "");
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = g.source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = g.sink;
    int parsed = avfilter_graph_parse_ptr(g.graph, chain, &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (parsed < 0 || avfilter_graph_config(g.graph, nullptr) < 0)
        return false;
    g.input = av_frame_alloc();
    g.input->format = AV_PIX_FMT_BGRA;
    g.input->width = frame.width();
    g.input->height = frame.height();
    av_frame_get_buffer(g.input, 32);
    av_image_copy_plane(g.input->data[0], g.input->linesize[0], frame.planeData(0), frame.bytesPerRow(0),
        frame.width() * 4, frame.height());
    g.output = av_frame_alloc();
    return true;
}

void BM_FFmpegFilterGraph(benchmark::State& state)
{
    int height = int(state.range(0)), width = height == 1440 ? 1920 : 3840, threads = int(state.range(1));
    auto frame = cameraFrame(width, height);
    FilterGraph g;
    if (!makeGraph(g, *frame, threads, true)) {
        state.SkipWithError("the filter graph could not be made");
        return;
    }
    for (auto _ : state) {
        if (av_buffersrc_add_frame_flags(g.source, g.input, AV_BUFFERSRC_FLAG_KEEP_REF) < 0
            || av_buffersink_get_frame(g.sink, g.output) < 0) {
            state.SkipWithError("the filter graph failed");
            break;
        }
        benchmark::DoNotOptimize(g.output->data[0]);
        av_frame_unref(g.output);
    }
    report(state, threads);
}

// Our scale alone (lens scale, crop, stretch to the preview) on one thread…
void BM_ScaleOnly(benchmark::State& state)
{
    int height = int(state.range(0)), width = height == 1440 ? 1920 : 3840;
    auto frame = cameraFrame(width, height);
    img::Context context(1);
    img::FramePool pool;
    for (auto _ : state) {
        auto rendered = context.render(viewfinderPicture(frame, false), pool);
        benchmark::DoNotOptimize(rendered);
    }
    report(state, 1);
}

// …and swscale's bilinear scale of the same source rectangle to the same size.
void BM_SwscaleBilinear(benchmark::State& state)
{
    int height = int(state.range(0)), width = height == 1440 ? 1920 : 3840;
    auto frame = cameraFrame(width, height);
    auto crop = formatCrop(width, height);
    double cx = width / 2.0, cy = height / 2.0;
    int w = int(std::lround(crop.size.width * width / lensScale));
    int h = int(std::lround(crop.size.height * height / lensScale));
    int x = int(std::lround((crop.origin.x * width - cx) / lensScale + cx));
    int y = int(std::lround((crop.origin.y * height - cy) / lensScale + cy));
    SwsContext* sws = sws_getContext(
        w, h, AV_PIX_FMT_BGRA, previewWidth, previewHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    auto target = gfx::PixelBuffer::create(previewWidth, previewHeight, gfx::PixelFormat::bgra32);
    const std::uint8_t* from[4] = { frame->planeData(0) + std::ptrdiff_t(y) * frame->bytesPerRow(0) + x * 4 };
    int fromStride[4] = { frame->bytesPerRow(0) };
    std::uint8_t* to[4] = { target->planeData(0) };
    int toStride[4] = { target->bytesPerRow(0) };
    for (auto _ : state) {
        sws_scale(sws, from, fromStride, 0, h, to, toStride);
        benchmark::DoNotOptimize(to[0]);
    }
    sws_freeContext(sws);
    report(state, 1);
}

// A plain copy of the camera's frame: the memory bound the chain is measured against.
void BM_FrameCopy(benchmark::State& state)
{
    auto frame = cameraFrame(1920, 1440);
    auto target = gfx::PixelBuffer::create(1920, 1440, gfx::PixelFormat::bgra32);
    for (auto _ : state) {
        std::memcpy(target->planeData(0), frame->planeData(0), std::size_t(frame->bytesPerRow(0)) * 1440);
        benchmark::DoNotOptimize(target->planeData(0));
    }
}

// The synthetic camera's 1920 by 1440 frame, drawn on the session's frame thread before the chain runs, the last two
// frames held as the preview and the chain hold them: sharp, out of focus (blurred), and with the exposure moving
// every frame (so each frame is drawn whole, as while the automatics settle).
enum class CameraPicture { sharp, defocused, exposureMoving };

void BM_SyntheticCameraFrame(benchmark::State& state)
{
    auto picture = CameraPicture(state.range(0));
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    (void)camera->lockForConfiguration();
    camera->setFocusModeLocked(picture == CameraPicture::defocused ? 0.3 : 0.5);
    camera->unlockForConfiguration();
    double t = 0;
    int frame = 0;
    std::shared_ptr<const gfx::PixelBuffer> held[2];
    for (auto _ : state) {
        if (picture == CameraPicture::exposureMoving) {
            (void)camera->lockForConfiguration();
            camera->setExposureModeCustom(1.0 / (60 + frame % 30), 100);
            camera->unlockForConfiguration();
        }
        held[frame++ % 2] = camera->nextVideoFrame(t += 1.0 / 30);
        benchmark::DoNotOptimize(held);
    }
}

// A machine camera's 1920 by 1080 frame in the layouts V4L2 cameras deliver: YUYV and NV12 as the camera makes
// them, and MJPEG as the decoder gives it back (full-range planar 4:2:2), each wrapped around FFmpeg's frame as the
// decoder hands it on.
// The same frame in BGRA, as the synthetic camera gives its own, is the yardstick of what reading YUV costs.
enum class CameraLayout { yuyv, nv12, mjpeg, bgra };

const char* nameOf(CameraLayout layout)
{
    switch (layout) {
    case CameraLayout::yuyv:
        return "YUYV";
    case CameraLayout::nv12:
        return "NV12";
    case CameraLayout::mjpeg:
        return "MJPEG decoded";
    case CameraLayout::bgra:
        break;
    }
    return "BGRA";
}

std::shared_ptr<const gfx::PixelBuffer> wrapped(AVFrame* f, gfx::PixelFormat format, gfx::YuvRange range)
{
    std::shared_ptr<const void> keeper(f, [](const void* frame) {
        AVFrame* owned = static_cast<AVFrame*>(const_cast<void*>(frame));
        av_frame_free(&owned);
    });
    return gfx::PixelBuffer::wrap(f->width, f->height, format, range, f->data, f->linesize, std::move(keeper));
}

AVFrame* convertedFrame(const gfx::PixelBuffer& bgra, AVPixelFormat to)
{
    AVFrame* f = av_frame_alloc();
    f->format = to;
    f->width = bgra.width();
    f->height = bgra.height();
    av_frame_get_buffer(f, 64);
    SwsContext* sws = sws_getContext(bgra.width(), bgra.height(), AV_PIX_FMT_BGRA, bgra.width(), bgra.height(), to,
        SWS_BICUBIC, nullptr, nullptr, nullptr);
    const std::uint8_t* from[4] = { bgra.planeData(0) };
    int fromStride[4] = { bgra.bytesPerRow(0) };
    sws_scale(sws, from, fromStride, 0, bgra.height(), f->data, f->linesize);
    sws_freeContext(sws);
    return f;
}

std::shared_ptr<const gfx::PixelBuffer> cameraFrameIn(CameraLayout layout)
{
    static std::map<CameraLayout, std::shared_ptr<const gfx::PixelBuffer>> made;
    if (auto found = made.find(layout); found != made.end())
        return found->second;
    auto bgra = cameraFrame(1920, 1080);
    std::shared_ptr<const gfx::PixelBuffer> frame = layout == CameraLayout::bgra ? bgra : nullptr;
    if (layout == CameraLayout::yuyv)
        frame
            = wrapped(convertedFrame(*bgra, AV_PIX_FMT_YUYV422), gfx::PixelFormat::yuv422Packed, gfx::YuvRange::video);
    if (layout == CameraLayout::nv12)
        frame = wrapped(convertedFrame(*bgra, AV_PIX_FMT_NV12), gfx::PixelFormat::yuv420BiPlanar, gfx::YuvRange::video);
    if (layout == CameraLayout::mjpeg) {
        // Through the MJPEG encoder and back, as a camera's JPEG pictures arrive.
        AVFrame* source = convertedFrame(*bgra, AV_PIX_FMT_YUVJ422P);
        const AVCodec* encoderCodec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        AVCodecContext* encoder = avcodec_alloc_context3(encoderCodec);
        encoder->width = 1920;
        encoder->height = 1080;
        encoder->pix_fmt = AV_PIX_FMT_YUVJ422P;
        encoder->time_base = { 1, 30 };
        encoder->global_quality = FF_QP2LAMBDA * 3;
        encoder->flags |= AV_CODEC_FLAG_QSCALE;
        AVPacket* packet = av_packet_alloc();
        AVFrame* decoded = av_frame_alloc();
        const AVCodec* decoderCodec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
        AVCodecContext* decoder = avcodec_alloc_context3(decoderCodec);
        if (avcodec_open2(encoder, encoderCodec, nullptr) == 0 && avcodec_open2(decoder, decoderCodec, nullptr) == 0
            && avcodec_send_frame(encoder, source) == 0 && avcodec_receive_packet(encoder, packet) == 0
            && avcodec_send_packet(decoder, packet) == 0 && avcodec_receive_frame(decoder, decoded) == 0) {
            const bool full = decoded->format == AV_PIX_FMT_YUVJ422P || decoded->color_range == AVCOL_RANGE_JPEG;
            frame = wrapped(av_frame_clone(decoded), gfx::PixelFormat::yuv422Planar,
                full ? gfx::YuvRange::full : gfx::YuvRange::video);
        }
        av_frame_free(&decoded);
        av_frame_free(&source);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        avcodec_free_context(&decoder);
    }
    made[layout] = frame;
    return frame;
}

AVPixelFormat avFormatOf(const gfx::PixelBuffer& frame)
{
    switch (frame.format()) {
    case gfx::PixelFormat::yuv422Packed:
        return AV_PIX_FMT_YUYV422;
    case gfx::PixelFormat::yuv420BiPlanar:
        return AV_PIX_FMT_NV12;
    default:
        return AV_PIX_FMT_YUVJ422P;
    }
}

// What the camera's thread did with each frame before the chain read YUV: swscale's conversion to BGRA, its alpha
// set opaque.
struct ToBgra {
    SwsContext* sws { nullptr };
    std::shared_ptr<gfx::PixelBuffer> target;

    explicit ToBgra(const gfx::PixelBuffer& frame)
        : sws(sws_getContext(frame.width(), frame.height(), avFormatOf(frame), frame.width(), frame.height(),
            AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr))
    {
    }
    ~ToBgra() { sws_freeContext(sws); }

    std::shared_ptr<const gfx::PixelBuffer> operator()(const gfx::PixelBuffer& frame)
    {
        target = gfx::PixelBuffer::create(frame.width(), frame.height(), gfx::PixelFormat::bgra32);
        const std::uint8_t* from[4] = { frame.planeData(0), frame.planeCount() > 1 ? frame.planeData(1) : nullptr,
            frame.planeCount() > 2 ? frame.planeData(2) : nullptr, nullptr };
        int fromStride[4] = { frame.bytesPerRow(0), frame.planeCount() > 1 ? frame.bytesPerRow(1) : 0,
            frame.planeCount() > 2 ? frame.bytesPerRow(2) : 0, 0 };
        std::uint8_t* to[4] = { target->planeData(0) };
        int toStride[4] = { target->bytesPerRow(0) };
        sws_scale(sws, from, fromStride, 0, frame.height(), to, toStride);
        for (int y = 0; y < target->height(); ++y) {
            std::uint8_t* row = target->planeData(0) + std::ptrdiff_t(y) * target->bytesPerRow(0);
            for (int x = 0; x < target->width(); ++x)
                row[x * 4 + 3] = 255;
        }
        return target;
    }
};

// A machine camera's frame through the viewfinder's chain to the preview, in bands over `threads` threads: read in
// its own layout (converted only where the bands sample it)…
void BM_CameraFrameChain(benchmark::State& state)
{
    auto layout = CameraLayout(state.range(0));
    const int threads = int(state.range(1));
    auto frame = cameraFrameIn(layout);
    if (!frame) {
        state.SkipWithError("no frame in this layout");
        return;
    }
    img::Context context(threads);
    img::FramePool pool;
    for (auto _ : state) {
        auto rendered = context.render(viewfinderPicture(frame, true), pool);
        benchmark::DoNotOptimize(rendered);
    }
    report(state, threads, nameOf(layout));
}

// …and converted to BGRA first, whole, on one thread as the camera's thread did, then through the same chain.
void BM_CameraFrameConvertedFirst(benchmark::State& state)
{
    auto layout = CameraLayout(state.range(0));
    const int threads = int(state.range(1));
    auto frame = cameraFrameIn(layout);
    if (!frame) {
        state.SkipWithError("no frame in this layout");
        return;
    }
    ToBgra convert(*frame);
    img::Context context(threads);
    img::FramePool pool;
    for (auto _ : state) {
        auto rendered = context.render(viewfinderPicture(convert(*frame), true), pool);
        benchmark::DoNotOptimize(rendered);
    }
    report(state, threads, nameOf(layout));
}

// Five runs each, reporting the median and the fastest: on a machine shared with other work the fastest run is the
// truest figure of what the code costs.
void repeated(benchmark::internal::Benchmark* b)
{
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void inputsAndThreads(benchmark::internal::Benchmark* b)
{
    repeated(b);
    b->ArgNames({ "input", "threads" });
    for (int height : { 1440, 2160 })
        for (int threads : { 1, 8 })
            b->Args({ height, threads });
}

void layoutsAndThreads(benchmark::internal::Benchmark* b)
{
    repeated(b);
    b->ArgNames({ "layout", "threads" });
    for (auto layout : { CameraLayout::yuyv, CameraLayout::nv12, CameraLayout::mjpeg })
        for (int threads : { 1, 8 })
            b->Args({ int(layout), threads });
}

void layoutsWithBgra(benchmark::internal::Benchmark* b)
{
    layoutsAndThreads(b);
    for (int threads : { 1, 8 })
        b->Args({ int(CameraLayout::bgra), threads });
}

}

BENCHMARK(BM_SyntheticCameraFrame)
    ->Apply(repeated)
    ->ArgName("picture")
    ->Arg(int(CameraPicture::sharp))
    ->Arg(int(CameraPicture::defocused))
    ->Arg(int(CameraPicture::exposureMoving));
BENCHMARK(BM_FrameCopy)->Apply(repeated);
BENCHMARK(BM_FrameChain)->Apply(inputsAndThreads);
BENCHMARK(BM_FrameChainToPreview)->Apply(inputsAndThreads);
BENCHMARK(BM_FFmpegFilterGraph)->Apply(inputsAndThreads);
BENCHMARK(BM_CameraFrameChain)->Apply(layoutsWithBgra);
BENCHMARK(BM_CameraFrameConvertedFirst)->Apply(layoutsAndThreads);
BENCHMARK(BM_ScaleOnly)->Apply(repeated)->ArgName("input")->Arg(1440)->Arg(2160);
BENCHMARK(BM_SwscaleBilinear)->Apply(repeated)->ArgName("input")->Arg(1440)->Arg(2160);

BENCHMARK_MAIN();
