// The live chain's steps (crops, the scale, the stretch to the shown size, the look) gathered into one plan and
// rendered in one pass per output row, reading the frame in place.

#include "platform/imaging/NodesInternal.h"

#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/BandBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/NestedSlot.h"
#include "platform/imaging/PixelKernels.h"
#include "platform/imaging/YuvKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace img {

namespace {

bool within(const Region& inner, int width, int height)
{
    return inner.x >= 0 && inner.y >= 0 && inner.width >= 0 && inner.height >= 0 && inner.x + inner.width <= width
        && inner.y + inner.height <= height;
}

// The most bytes of a node's rows a band holds rendered at once: a few rows of the largest frames, well within the
// cache of one core.
constexpr std::size_t heldBytes = 128 * 1024;

// What the columns a band samples are worked out from: the plan across and the band's columns, never its rows.
struct ColumnKey {
    bool transform, stretch;
    double scaleX, shiftX, stretchX;
    int windowWidth, stretchWidth, innerX, outerX, x, width;
    bool operator==(const ColumnKey&) const = default;
};

// Columns worked out on this thread, kept so that the bands of a picture after the first, and each part of a
// repaint, skip the work.
struct KeptColumns {
    std::optional<ColumnKey> key;
    std::vector<long long> positions;
    kernels::Columns columns;
    int sourceWidth { -1 }; // The source width `columns` was built for; -1 for none yet.
    kernels::PlanesSampler planes; // For a reduced camera frame sampled in its planes.
};

// A few kept for each depth of nesting (a plan rendering its source node may render another plan): a frame's
// bands and the smaller copy made in the same pass take turns on a thread.
struct ColumnShelf {
    static constexpr std::size_t size = 4;
    KeptColumns kept[size];
    std::size_t next { 0 };

    KeptColumns& find(const ColumnKey& key)
    {
        for (auto& entry : kept)
            if (entry.key == key)
                return entry;
        KeptColumns& taken = kept[next];
        next = (next + 1) % size;
        taken.key.reset();
        return taken;
    }
};

// The plan of a node taken whole as the source, when the steps above cannot join what lies under it.
FusedPlan asSource(const std::shared_ptr<const ImageNode>& node)
{
    FusedPlan plan;
    if (auto source = std::dynamic_pointer_cast<const SourceNode>(node))
        plan.buffer = source->buffer();
    else
        plan.node = node;
    plan.opaque = node->isOpaque();
    plan.window = { 0, 0, node->width(), node->height() };
    return plan;
}

// Where the columns of a plan's region sample the source, worked out once for each part of the row a thread renders
// and kept for the next band and the next frame.
KeptColumns& keptColumns(const FusedPlan& plan, ColumnShelf& shelf, const Region& inside)
{
    const ColumnKey key { plan.transform, plan.stretch, plan.scaleX, plan.shiftX, plan.stretchX, plan.window.width,
        plan.stretchWidth, plan.innerX, plan.outerX, inside.x, inside.width };
    KeptColumns& kept = shelf.find(key);
    if (kept.key == key)
        return kept;
    kept.positions.resize(std::size_t(inside.width));
    if (!plan.stretch) {
        // Stepped in fixed point across the row, as the scale has always been.
        const long long first = std::llround(plan.sourceX(plan.stretchedX(inside.x)) * 65536.0);
        const long long step = std::llround(65536.0 / plan.scaleX);
        for (int i = 0; i < inside.width; ++i)
            kept.positions[std::size_t(i)] = first + i * step;
    } else {
        for (int i = 0; i < inside.width; ++i)
            kept.positions[std::size_t(i)] = std::llround(plan.sourceX(plan.stretchedX(inside.x + i)) * 65536.0);
    }
    kept.key = key;
    kept.sourceWidth = -1;
    return kept;
}

// The kept columns built for the source, once for each source width.
const kernels::Columns& builtColumns(KeptColumns& kept, const kernels::Source& source)
{
    if (kept.sourceWidth != source.width) {
        kept.columns.build(source, kept.positions);
        kept.sourceWidth = source.width;
        kept.planes.forget();
    }
    return kept.columns;
}

// The plan's frame read in place, from its window's first pixel.
void readInPlace(const FusedPlan& plan, kernels::Source& source)
{
    source.stride = plan.buffer->bytesPerRow(0);
    source.data
        = plan.buffer->planeData(0) + std::ptrdiff_t(plan.window.y) * source.stride + std::ptrdiff_t(plan.window.x) * 4;
    source.rowPixels = plan.buffer->width() - plan.window.x;
}

}

FusedPlan FusedPlan::of(const std::shared_ptr<const ImageNode>& node)
{
    if (auto n = dynamic_cast<const TransformNode*>(node.get()))
        return n->plan();
    if (auto n = dynamic_cast<const StretchNode*>(node.get()))
        return n->plan();
    if (auto n = dynamic_cast<const CropNode*>(node.get()))
        return n->plan();
    if (auto n = dynamic_cast<const LookupNode*>(node.get()))
        return n->plan();
    if (auto n = dynamic_cast<const FlattenNode*>(node.get()))
        return n->plan();
    return asSource(node);
}

TransformNode::TransformNode(
    std::shared_ptr<const ImageNode> input, double scaleX, double scaleY, double shiftX, double shiftY)
    : ImageNode(input->width(), input->height(), false)
    , m_plan(FusedPlan::of(input))
{
    // Sampling happens before the look and only once: anything already resampled or looked is a source here.
    if (m_plan.resamples() || m_plan.table || m_plan.flattened)
        m_plan = asSource(input);
    m_plan.transform = true;
    m_plan.scaleX = scaleX;
    m_plan.scaleY = scaleY;
    m_plan.shiftX = shiftX;
    m_plan.shiftY = shiftY;
}

void TransformNode::render(const Region& region, PixelTarget target) const
{
    m_plan.render(*this, region, target);
}

StretchNode::StretchNode(std::shared_ptr<const ImageNode> input, int width, int height)
    : ImageNode(width, height, input->isOpaque())
    , m_plan(FusedPlan::of(input))
{
    if (m_plan.stretch || m_plan.flattened)
        m_plan = asSource(input);
    // Crops above the transform now lie between it and the stretch.
    m_plan.innerX = m_plan.outerX;
    m_plan.innerY = m_plan.outerY;
    m_plan.outerX = m_plan.outerY = 0;
    m_plan.stretch = true;
    m_plan.stretchWidth = input->width();
    m_plan.stretchHeight = input->height();
    m_plan.stretchX = double(input->width()) / width;
    m_plan.stretchY = double(input->height()) / height;
}

void StretchNode::render(const Region& region, PixelTarget target) const
{
    m_plan.render(*this, region, target);
}

CropNode::CropNode(std::shared_ptr<const ImageNode> input, Region region)
    : ImageNode(region.width, region.height, input->isOpaque())
    , m_plan(FusedPlan::of(input))
{
    bool inside = within(region, input->width(), input->height());
    if (m_plan.flattened && !inside)
        m_plan = asSource(input); // What lies outside the input stays clear.
    if (m_plan.resamples() && inside) {
        m_plan.outerX += region.x;
        m_plan.outerY += region.y;
        return;
    }
    if (m_plan.resamples() || (!inside && m_plan.buffer))
        m_plan = asSource(input); // A node clears what lies outside it; a frame read in place would not.
    m_plan.window = { m_plan.window.x + region.x, m_plan.window.y + region.y, region.width, region.height };
}

void CropNode::render(const Region& region, PixelTarget target) const
{
    m_plan.render(*this, region, target);
}

LookupNode::LookupNode(std::shared_ptr<const ImageNode> input, std::shared_ptr<const LookupTable> table, int mix)
    : ImageNode(input->width(), input->height(), input->isOpaque())
    , m_plan(FusedPlan::of(input))
{
    if (m_plan.table || m_plan.flattened)
        m_plan = asSource(input);
    m_plan.table = std::move(table);
    m_plan.mix = mix;
}

void LookupNode::render(const Region& region, PixelTarget target) const
{
    m_plan.render(*this, region, target);
}

FlattenNode::FlattenNode(std::shared_ptr<const ImageNode> input, std::uint32_t background)
    : ImageNode(input->width(), input->height(), true)
    , m_plan(FusedPlan::of(input))
{
    // Laid over a colour once already, the picture is opaque: a second colour changes nothing.
    if (m_plan.flattened)
        return;
    m_plan.flattened = true;
    m_plan.background = background;
}

void FlattenNode::render(const Region& region, PixelTarget target) const
{
    m_plan.render(*this, region, target);
}

// Output pixel centre p shows the transform's input position (p - c - shift) / scale + c, in pixel units; the
// stretch maps its output pixels onto its input's, clamped to its edge pixels.
double FusedPlan::sourceX(double u) const
{
    return transform ? (u + 0.5 - window.width / 2.0 - shiftX) / scaleX + window.width / 2.0 - 0.5 : u;
}

double FusedPlan::sourceY(double v) const
{
    return transform ? (v + 0.5 - window.height / 2.0 - shiftY) / scaleY + window.height / 2.0 - 0.5 : v;
}

double FusedPlan::stretchedX(int x) const
{
    if (!stretch)
        return double(x + outerX + innerX);
    return std::clamp((x + outerX + 0.5) * stretchX - 0.5, 0.0, stretchWidth - 1.0) + innerX;
}

double FusedPlan::stretchedY(int y) const
{
    if (!stretch)
        return double(y + outerY + innerY);
    return std::clamp((y + outerY + 0.5) * stretchY - 0.5, 0.0, stretchHeight - 1.0) + innerY;
}

namespace {

// The look, then the colour under whatever is not opaque, on one output row.
void lookAndFlatten(const FusedPlan& plan, std::uint8_t* row, int width)
{
    if (plan.table && plan.mix > 0)
        kernels::lookRow(*plan.table, row, width, plan.mix, false);
    if (plan.flattened)
        kernels::flattenRow(row, width, plan.background);
}

// Whole pixels: a copy of the window (or the node's rendering of it), then the look.
void renderWholePixels(const FusedPlan& plan, const Region& inside, PixelTarget at)
{
    if (plan.node) {
        plan.node->render({ inside.x + plan.window.x, inside.y + plan.window.y, inside.width, inside.height }, at);
        for (int row = 0; row < inside.height; ++row)
            lookAndFlatten(plan, at.data + std::ptrdiff_t(row) * at.stride, inside.width);
        return;
    }
    const int stride = plan.buffer->bytesPerRow(0);
    for (int row = 0; row < inside.height; ++row) {
        const std::uint8_t* from = plan.buffer->planeData(0) + std::ptrdiff_t(plan.window.y + inside.y + row) * stride
            + std::ptrdiff_t(plan.window.x + inside.x) * 4;
        std::uint8_t* to = at.data + std::ptrdiff_t(row) * at.stride;
        std::memcpy(to, from, std::size_t(inside.width) * 4);
        if (plan.opaque)
            for (int x = 0; x < inside.width; ++x)
                to[x * 4 + 3] = 255;
        lookAndFlatten(plan, to, inside.width);
    }
}

// Only the source pixels the band samples (of a node rendered as the source), within the window.
Region neededRegion(const FusedPlan& plan, const std::vector<long long>& positions, const Region& inside)
{
    int left = int(positions.front() >> 16), right = int(positions.back() >> 16) + 1;
    int top = int(std::floor(plan.sourceY(plan.stretchedY(inside.y))));
    int bottom = int(std::floor(plan.sourceY(plan.stretchedY(inside.y + inside.height - 1)))) + 1;
    return Region { left, top, right - left + 1, bottom - top + 1 }.intersection(
        { 0, 0, plan.window.width, plan.window.height });
}

// Whether every column of the band lies past the source and its rim (a strip of the clear rim a lens wider than the
// camera leaves, repainted apart from the picture beside it): then each row is the colour it is laid over, or clear,
// filled as sampling would fill it with none of the source read.
bool fillsOutside(const FusedPlan& plan, const kernels::Source& source, const kernels::Columns& columns,
    const Region& inside, PixelTarget at)
{
    if ((plan.table && plan.mix > 0)
        || std::find(columns.transparent.begin(), columns.transparent.end(), 0) != columns.transparent.end())
        return false;
    kernels::RowSample outside;
    outside.transparent = true;
    for (int row = 0; row < inside.height; ++row)
        kernels::sampleColumns(source, columns, outside, at.data + std::ptrdiff_t(row) * at.stride, 0, inside.width,
            plan.flattened ? plan.background : 0);
    return true;
}

// The runs [begin, end) of columns that sample the source, not those outside it.
std::vector<std::pair<int, int>> sampledRuns(const kernels::Columns& columns, int width)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < width;) {
        while (x < width && columns.transparent[std::size_t(x)])
            ++x;
        const int begin = x;
        while (x < width && !columns.transparent[std::size_t(x)])
            ++x;
        if (x > begin)
            runs.emplace_back(begin, x);
    }
    return runs;
}

// The rows of a node rendered as the band's source that the output rows sample. A camera frame converted pixel by
// pixel is rendered a few rows at a time as the output rows come to them, so that they are still in the cache near
// the core when sampled: a band of a large frame rendered whole goes out to memory and back. Any other node is
// rendered whole, once, as pieces of it may cost more than their share.
class HeldRows {
public:
    /// Points `source` at the rows held; `needed` (not empty) is the part of the window the band samples.
    HeldRows(const FusedPlan& plan, const YuvSourceNode* yuv, bool unconverted, const Region& needed,
        kernels::Source& source)
        : m_plan(plan)
        , m_yuv(yuv)
        , m_unconverted(unconverted)
        , m_needed(needed)
        , m_source(source)
        , m_capacity(yuv ? std::clamp(int(heldBytes / rowBytes(needed)), 4, needed.height) : needed.height)
        , m_rendered(rowBytes(needed) * std::size_t(m_capacity))
        , m_top(needed.y)
    {
        source.data = m_rendered.data();
        source.stride = needed.width * 4;
        source.originX = needed.x;
        source.originY = needed.y;
        source.rowPixels = needed.width;
    }

    /// Holds the source rows an output row's sample blends.
    void holdFor(const kernels::RowSample& sample)
    {
        const int neededEnd = m_needed.y + m_needed.height;
        hold(std::clamp(sample.index, m_needed.y, neededEnd - 1),
            std::clamp(sample.index + 1, m_needed.y, neededEnd - 1));
    }

private:
    static std::size_t rowBytes(const Region& needed) { return std::size_t(needed.width) * 4; }

    // Makes source rows first…last (inside `needed`) held, rendering those not held yet: onwards from `first` when
    // the rows go down the source, back from `last` when they go up it; the rows held already that stay are moved.
    void hold(int first, int last)
    {
        if (first >= m_top && last < m_top + m_rows)
            return;
        const int neededEnd = m_needed.y + m_needed.height;
        const int from = first >= m_top ? first : std::max(m_needed.y, last + 1 - m_capacity);
        const int to = first >= m_top ? std::min(neededEnd, from + m_capacity) : last + 1;
        const int keptFrom = std::max(from, m_top), keptTo = std::min(to, m_top + m_rows);
        const std::ptrdiff_t stride = m_source.stride;
        std::uint8_t* data = m_rendered.data();
        if (keptTo > keptFrom) {
            std::memmove(data + (keptFrom - from) * stride, data + (keptFrom - m_top) * stride,
                std::size_t(keptTo - keptFrom) * std::size_t(stride));
            renderRows(from, from, keptFrom);
            renderRows(from, keptTo, to);
        } else {
            renderRows(from, from, to);
        }
        m_top = from;
        m_rows = to - from;
        m_source.originY = from;
    }

    // Source rows [begin, end) rendered into their place among the rows held from source row `from`.
    void renderRows(int from, int begin, int end) const
    {
        if (end <= begin)
            return;
        const std::ptrdiff_t stride = m_source.stride;
        const Region rows { m_needed.x + m_plan.window.x, begin + m_plan.window.y, m_needed.width, end - begin };
        const PixelTarget into { m_rendered.data() + (begin - from) * stride, int(stride) };
        if (m_unconverted)
            m_yuv->renderUnconverted(rows, into);
        else
            m_plan.node->render(rows, into);
    }

    const FusedPlan& m_plan;
    const YuvSourceNode* m_yuv;
    const bool m_unconverted;
    const Region m_needed;
    kernels::Source& m_source;
    const int m_capacity;
    BandBuffer m_rendered;
    int m_top; // The rows held in `m_rendered` start at this source row…
    int m_rows { 0 }; // …and are this many.
};

// Lays a sampled row over the plan's colour: between the columns at the source's edges an opaque source gives
// opaque pixels, so only the rim is laid over it there.
void flattenSampled(const FusedPlan& plan, const kernels::Source& source, const kernels::Columns& columns,
    const kernels::RowSample& sample, std::uint8_t* to, int width)
{
    if (source.opaque && sample.interior && columns.interiorEnd > columns.interiorBegin) {
        kernels::flattenRow(to, columns.interiorBegin, plan.background);
        kernels::flattenRow(to + std::ptrdiff_t(columns.interiorEnd) * 4, width - columns.interiorEnd, plan.background);
    } else {
        kernels::flattenRow(to, width, plan.background);
    }
}

}

void FusedPlan::render(const ImageNode& top, const Region& region, PixelTarget target) const
{
    Region inside = clearOutside(region, { 0, 0, top.width(), top.height() }, target);
    if (inside.isEmpty())
        return;
    PixelTarget at = offsetTarget(target, region.x, region.y, inside.x, inside.y);
    if (!resamples()) {
        renderWholePixels(*this, inside, at);
        return;
    }

    const NestedSlot<ColumnShelf> shelf;
    KeptColumns& kept = keptColumns(*this, *shelf, inside);

    kernels::Source source;
    source.width = window.width;
    source.height = window.height;
    source.opaque = opaque;
    std::optional<HeldRows> held;
    // A camera frame reduced to less than half its pixels (a 4K camera's in the preview) is sampled unconverted and
    // only the samples are converted: the frame's pixels are never all written as BGRA. The two ways differ where
    // the conversion clamps a colour RGB cannot show, which is then blended after the clamp or clamped after the
    // blend; nearer to one the frame is converted first as it always was, the cost of both being about the same.
    const auto* yuv = dynamic_cast<const YuvSourceNode*>(node.get());
    const double reduction = (stretch ? stretchX * stretchY : 1.0) / (transform ? std::fabs(scaleX * scaleY) : 1.0);
    const bool unconverted = yuv && reduction > 2;
    Region needed;
    if (buffer) {
        readInPlace(*this, source);
    } else {
        needed = neededRegion(*this, kept.positions, inside);
        if (needed.isEmpty())
            source.width = source.height = 0; // Nothing of the source is seen: all transparent.
    }

    const kernels::Columns& columns = builtColumns(kept, source);
    if (fillsOutside(*this, source, columns, inside, at))
        return;
    // An unconverted frame's rows blended straight from its planes where the vector kernels take its columns.
    kernels::PlanesSampler* planes = nullptr;
    kernels::YuvPlanes frame;
    if (unconverted && !needed.isEmpty() && kernels::PlanesSampler::covers(columns)) {
        if (!kept.planes.builtFor(columns, window.x, source.width))
            kept.planes.build(columns, window.x, source.width);
        planes = &kept.planes;
        frame = yuv->planes();
    }
    if (!buffer && !needed.isEmpty() && !planes)
        held.emplace(*this, yuv, unconverted, needed, source);
    // Each source row weighted across once for the band, whichever output rows sample it. Where output rows lie two
    // source rows apart or more, no two blend the same rows: a row between two is sampled pixel by pixel (the same
    // bytes, without keeping rows nobody takes again), one on a source row's centre from that row weighted alone.
    BandBuffer rowMemory(kernels::WeightedRows::bytesFor(source, columns));
    kernels::WeightedRows weighted(source, columns, rowMemory.data(), at.stride);
    const bool rowsShared = (stretch ? stretchY : 1.0) / (transform ? std::fabs(scaleY) : 1.0) < 2;
    // With no look between, what lies outside the source is written as the colour it would be laid over.
    const std::uint32_t clear = flattened && !(table && mix > 0) ? background : 0;
    // Samples of an unconverted frame are converted before anything else, in the runs of columns that sample the
    // frame (not those outside it, which hold `clear`).
    const kernels::YuvCoefficients coefficients = unconverted ? yuv->coefficients() : kernels::YuvCoefficients {};
    const std::vector<std::pair<int, int>> runs
        = unconverted && !planes ? sampledRuns(columns, inside.width) : std::vector<std::pair<int, int>> {};
    for (int row = 0; row < inside.height; ++row) {
        std::uint8_t* to = at.data + std::ptrdiff_t(row) * at.stride;
        const auto sample = kernels::RowSample::at(source, sourceY(stretchedY(inside.y + row)));
        if (held && !sample.transparent)
            held->holdFor(sample);
        if (planes) {
            planes->row(frame, window.y, source, sample, to, clear);
        } else {
            const bool alone = sample.weight <= 0 || sample.weight >= 256;
            kernels::sampleRow(source, columns, sample, to, rowsShared || alone ? &weighted : nullptr, clear);
            if (!sample.transparent)
                for (const auto& [begin, end] : runs)
                    kernels::bgraFromYccRow(coefficients, to + std::ptrdiff_t(begin) * 4, end - begin);
        }
        if (table && mix > 0)
            kernels::lookRow(*table, to, inside.width, mix, false);
        if (flattened && !(clear && sample.transparent))
            flattenSampled(*this, source, columns, sample, to, inside.width);
    }
}

bool FusedPlan::rendersYuv420() const
{
    // Nearer to one, a source row is blended by two output rows or more and render weighs it across once for both.
    return buffer && opaque && stretch && stretchY >= 2 && !transform && !(table && mix > 0) && !flattened;
}

void FusedPlan::renderYuv420(const ImageNode& top, int width, int first, int end, const Yuv420Target& into) const
{
    width = std::min(width, top.width());
    end = std::min(end, top.height());
    if (width < 1 || end <= first)
        return;
    const NestedSlot<ColumnShelf> shelf;
    KeptColumns& kept = keptColumns(*this, *shelf, { 0, first, width, end - first });
    kernels::Source source;
    source.width = window.width;
    source.height = window.height;
    source.opaque = opaque;
    readInPlace(*this, source);
    const kernels::Columns& columns = builtColumns(kept, source);
    // Output rows two source rows apart or more blend no source row twice: each is sampled whole in its fours.
    const int quads = columns.quadsWithin(source);
    const std::size_t rowBytes = std::size_t(width) * 4;
    BandBuffer pair(2 * rowBytes);
    auto sample = [&](int y, std::uint8_t* to) {
        kernels::sampleRowInFours(source, columns, quads, kernels::RowSample::at(source, sourceY(stretchedY(y))), to);
    };
    std::uint8_t* upper = pair.data();
    for (int y = first; y < end; y += 2) {
        const bool single = y + 1 >= end;
        std::uint8_t* lower = single ? upper : upper + rowBytes;
        sample(y, upper);
        if (!single)
            sample(y + 1, lower);
        std::uint8_t* luma = into.planes[0] + std::ptrdiff_t(y) * into.strides[0];
        kernels::yuv420FromBgra(upper, lower, width, luma, single ? luma : luma + into.strides[0],
            into.planes[1] + std::ptrdiff_t(y / 2) * into.strides[1],
            into.planes[2] + std::ptrdiff_t(y / 2) * into.strides[2]);
    }
}

}
