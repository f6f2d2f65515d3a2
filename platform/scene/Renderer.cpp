#include "platform/scene/Renderer.h"

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/scene/RasterKernels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scene {

namespace {

struct Projection {
    Matrix4 view; // world → camera
    Matrix4 projection; // camera → clip
    double zNear { 1 };
    double zFar { 100 };
    bool valid { false };
};

bool isVisible(const Node& node)
{
    for (auto* n = &node; n;) {
        if (n->isHidden())
            return false;
        auto parent = n->parent();
        n = parent.get();
    }
    return true;
}

void sceneBounds(Node& root, Vector3& min, Vector3& max, bool& any)
{
    root.enumerate([&](Node& node) {
        Vector3 lo, hi;
        if (!node.geometry() || !node.geometry()->boundingBox(lo, hi))
            return;
        Matrix4 w = node.worldTransform();
        for (int i = 0; i < 8; ++i) {
            Vector3 p = w.transformPoint({ i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z });
            if (!any) {
                min = max = p;
                any = true;
            }
            min = { std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z) };
            max = { std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z) };
        }
    });
}

/// `presented` reads the point of view as drawn at the scene's time (with its animations), else its own values.
Projection makeProjection(const Scene& scene, gfx::Size size, const std::shared_ptr<Node>& pov, bool presented = false)
{
    Projection p;
    if (!pov || !pov->camera() || !(size.width > 0) || !(size.height > 0))
        return p;
    auto view = (presented ? pov->presentationWorldTransform(scene.time()) : pov->worldTransform()).inverted();
    if (!view)
        return p;
    p.view = *view;
    const Camera& camera = *pov->camera();
    p.zNear = camera.zNear;
    p.zFar = camera.zFar;
    if (camera.automaticDepthRange) {
        Vector3 min, max;
        bool any = false;
        sceneBounds(*scene.rootNode(), min, max, any);
        if (any) {
            float nearest = -1e30f, farthest = 1e30f;
            for (int i = 0; i < 8; ++i) {
                float z
                    = p.view.transformPoint({ i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z }).z;
                nearest = std::max(nearest, z);
                farthest = std::min(farthest, z);
            }
            p.zFar = std::max(-double(farthest) * 1.05 + 0.1, 1.0);
            p.zNear = std::clamp(-double(nearest) * 0.9, 0.01, p.zFar / 2);
        }
    }
    if (!(p.zNear > 0) || !(p.zFar > p.zNear))
        return p;
    double fov = std::clamp(camera.fieldOfView, 0.1, 179.0);
    p.projection = Matrix4::perspective(fov, size.width / size.height, p.zNear, p.zFar);
    p.valid = true;
    return p;
}

struct ClipVertex {
    Vector3 view; // position in camera space
    float r, g, b; // lit colour, straight
    float u { 0 }, v { 0 }; // texture coordinates, after the contents transform
    // For surfaces lit pixel by pixel: the world position and normal, and the texture coordinates as the mesh has
    // them.
    Vector3 world {}, normal {};
    float s { 0 }, t { 0 };
};

struct LightSet {
    float ambient[3] { 0, 0, 0 };
    struct Directional {
        Vector3 toLight;
        float color[3];
    };
    struct Omni {
        Vector3 position;
        float color[3];
    };
    std::vector<Directional> directional;
    std::vector<Omni> omni;
};

LightSet collectLights(Node& root)
{
    LightSet set;
    root.enumerate([&](Node& node) {
        if (!node.light() || !isVisible(node))
            return;
        const Light& l = *node.light();
        float c[3] = { float(l.color.red() * l.intensity), float(l.color.green() * l.intensity),
            float(l.color.blue() * l.intensity) };
        Matrix4 w = node.worldTransform();
        switch (l.type) {
        case Light::Type::ambient:
            for (int i = 0; i < 3; ++i)
                set.ambient[i] += c[i];
            break;
        case Light::Type::directional:
            set.directional.push_back({ (-w.transformDirection({ 0, 0, -1 })).normalized(), { c[0], c[1], c[2] } });
            break;
        case Light::Type::omni:
            set.omni.push_back({ w.transformPoint({}), { c[0], c[1], c[2] } });
            break;
        }
    });
    return set;
}

/// The light falling on a point of a surface with the given world normal (unit length).
std::array<float, 3> lightAt(Vector3 worldPoint, Vector3 normal, const LightSet& lights)
{
    std::array<float, 3> light = { lights.ambient[0], lights.ambient[1], lights.ambient[2] };
    for (auto& l : lights.directional) {
        float f = std::max(0.0f, normal.dot(l.toLight));
        for (int k = 0; k < 3; ++k)
            light[std::size_t(k)] += l.color[k] * f;
    }
    for (auto& l : lights.omni) {
        float f = std::max(0.0f, normal.dot((l.position - worldPoint).normalized()));
        for (int k = 0; k < 3; ++k)
            light[std::size_t(k)] += l.color[k] * f;
    }
    return light;
}

/// What a material adds to the light it takes: its colour (white under a picture drawn on the surface, which takes
/// the colour's place) and its own glow; unlit materials take full light.
struct Shading {
    float diffuse[3];
    float glow[3] { 0, 0, 0 };
    bool constant;

    explicit Shading(const Material& m, bool picture = false)
        : constant(m.isConstant())
    {
        diffuse[0] = picture ? 1 : float(m.diffuse().red());
        diffuse[1] = picture ? 1 : float(m.diffuse().green());
        diffuse[2] = picture ? 1 : float(m.diffuse().blue());
        if (m.emission()) {
            glow[0] = float(m.emission()->red());
            glow[1] = float(m.emission()->green());
            glow[2] = float(m.emission()->blue());
        }
    }
    void apply(const std::array<float, 3>& light, float& r, float& g, float& b) const
    {
        r = std::min(1.0f, diffuse[0] * (constant ? 1 : light[0]) + glow[0]);
        g = std::min(1.0f, diffuse[1] * (constant ? 1 : light[1]) + glow[1]);
        b = std::min(1.0f, diffuse[2] * (constant ? 1 : light[2]) + glow[2]);
    }
};

/// How a triangle or line is drawn, the same for a whole element.
/// A surface whose normal or specular picture is read: lit pixel by pixel, from the normal its normal picture bends
/// (red, green and blue as the x, y and z of a normal across, up and out of the surface), with highlights where its
/// specular picture is bright.
struct Surface {
    const LightSet* lights;
    Shading shading;
    Vector3 eye;
    const MaterialProperty* normal;
    const MaterialProperty* specular;
};

/// The exponent of the highlights: how tightly they gather round the mirror direction.
constexpr float highlightSharpness = 32;

struct Style {
    float alpha { 1 };
    bool writeDepth { true };
    bool readDepth { true };
    const Texture* texture { nullptr };
    WrapMode wrapS { WrapMode::clamp };
    WrapMode wrapT { WrapMode::clamp };
    const Surface* surface { nullptr };
};

/// The corners of a triangle lit pixel by pixel.
struct SurfaceCorners {
    Vector3 world[3], normal[3];
    float s[3], t[3];
};

/// One thing to draw, already projected: a triangle in pixels of the supersampled picture (x, y down, 1 / depth),
/// or a line (the first two corners).
struct Command {
    float x[3], y[3], inv[3];
    float r[3], g[3], b[3];
    float u[3], v[3];
    Style style;
    float width; // lines only
    bool line;
    int minY, maxY; // rows touched, inclusive: for a triangle, the rows whose pixel centres it may hold
    // Triangles only: the edge functions, and the columns the corners span.
    raster::Edges edges;
    int minX, maxX;
    int surfaceCorners { -1 }; // in the list's surface corners, for a surface lit pixel by pixel
};

/// A corner placed once for all the triangles that share it: in camera space, and in picture pixels when it lies
/// in front of the near plane.
struct PlacedVertex {
    Vector3 view;
    float x, y, inv;
    bool inFront;
};

/// Turns camera-space corners into commands: clips against the near plane and projects, keeping the rows each
/// touches and the box of everything drawn.
class CommandList {
public:
    /// The commands go into `storage`, emptied first: memory kept from picture to picture.
    CommandList(int w, int h, const Projection& p, std::vector<Command>& storage)
        : m_w(w)
        , m_h(h)
        , m_p(p)
        , m_commands(storage)
    {
        m_commands.clear();
    }

    PlacedVertex place(Vector3 view) const
    {
        PlacedVertex v { view, 0, 0, 0, view.z <= -float(m_p.zNear) };
        if (v.inFront)
            project(view, v.x, v.y, v.inv);
        return v;
    }

    /// A triangle of corners placed by place() with their colours and texture coordinates.
    void triangle(const PlacedVertex* p[3], const ClipVertex* c[3], const Style& style)
    {
        if (p[0]->inFront && p[1]->inFront && p[2]->inFront) {
            float x[3] = { p[0]->x, p[1]->x, p[2]->x }, y[3] = { p[0]->y, p[1]->y, p[2]->y },
                  inv[3] = { p[0]->inv, p[1]->inv, p[2]->inv };
            add(x, y, inv, c, style, false, 0);
            return;
        }
        triangle(*c[0], *c[1], *c[2], style);
    }

    void triangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Style& style)
    {
        // Clipping a triangle against one plane leaves at most four corners.
        ClipVertex in[3] = { a, b, c }, out[4];
        int n = 0;
        float zn = -float(m_p.zNear);
        for (int i = 0; i < 3; ++i) {
            const ClipVertex& p = in[i];
            const ClipVertex& q = in[(i + 1) % 3];
            bool pin = p.view.z <= zn, qin = q.view.z <= zn;
            if (pin)
                out[n++] = p;
            if (pin != qin) {
                float t = (zn - p.view.z) / (q.view.z - p.view.z);
                out[n++] = { p.view + (q.view - p.view) * t, p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t,
                    p.b + (q.b - p.b) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t,
                    p.world + (q.world - p.world) * t, p.normal + (q.normal - p.normal) * t, p.s + (q.s - p.s) * t,
                    p.t + (q.t - p.t) * t };
            }
        }
        for (int i = 1; i + 1 < n; ++i)
            projectAndAdd(out[0], out[i], out[i + 1], style, false, 0);
    }

    void line(ClipVertex a, ClipVertex b, const Style& style, float width)
    {
        float zn = -float(m_p.zNear);
        if (a.view.z > zn && b.view.z > zn)
            return;
        if (a.view.z > zn || b.view.z > zn) {
            float t = (zn - a.view.z) / (b.view.z - a.view.z);
            ClipVertex m { a.view + (b.view - a.view) * t, a.r, a.g, a.b };
            (a.view.z > zn ? a : b) = m;
        }
        projectAndAdd(a, b, b, style, true, width);
    }

    const std::vector<Command>& commands() const { return m_commands; }
    const std::vector<SurfaceCorners>& surfaceCorners() const { return m_surfaceCorners; }
    /// Rows and columns anything touches; empty when nothing is drawn.
    int minX() const { return m_minX; }
    int maxX() const { return m_maxX; }
    int minY() const { return m_minY; }
    int maxY() const { return m_maxY; }

private:
    void project(Vector3 view, float& x, float& y, float& inv) const
    {
        auto clip = m_p.projection.transform4(view);
        float w = clip[3];
        x = (clip[0] / w * 0.5f + 0.5f) * float(m_w);
        y = (0.5f - clip[1] / w * 0.5f) * float(m_h);
        inv = 1.0f / -view.z;
    }

    void projectAndAdd(
        const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Style& style, bool isLine, float width)
    {
        const ClipVertex* v[3] = { &a, &b, &c };
        float x[3], y[3], inv[3];
        for (int i = 0; i < 3; ++i)
            project(v[i]->view, x[i], y[i], inv[i]);
        add(x, y, inv, v, style, isLine, width);
    }

    void add(const float x[3], const float y[3], const float inv[3], const ClipVertex* const v[3], const Style& style,
        bool isLine, float width)
    {
        float lo = 1e30f, hi = -1e30f, left = 1e30f, right = -1e30f;
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
                return;
            lo = std::min(lo, y[i]);
            hi = std::max(hi, y[i]);
            left = std::min(left, x[i]);
            right = std::max(right, x[i]);
        }
        float pad = isLine ? width / 2 + 1 : 1;
        int minY = std::max(0, int(std::floor(lo - pad)));
        int maxY = std::min(m_h - 1, int(std::ceil(hi + pad)));
        int l = std::max(0, int(std::floor(left - pad))), r = std::min(m_w - 1, int(std::ceil(right + pad)));
        if (minY > maxY || l > r)
            return;
        Command cmd;
        if (!isLine) {
            float area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
            if (area == 0 || !std::isfinite(area))
                return;
            // Edge functions: w_i(px, py) = (A_i px + B_i py + C_i) / area, the weight of corner i; set up once
            // for every band the triangle is drawn in.
            auto& e = cmd.edges;
            for (int i = 0; i < 3; ++i) {
                int j = (i + 1) % 3, k = (i + 2) % 3;
                e.A[i] = (y[j] - y[k]) / area;
                e.B[i] = (x[k] - x[j]) / area;
                e.C[i] = (x[j] * y[k] - x[k] * y[j]) / area;
            }
            if (!e.setExact(x, y))
                return;
            cmd.minX = int(std::floor(left));
            cmd.maxX = int(std::ceil(right));
        }
        for (int i = 0; i < 3; ++i) {
            cmd.x[i] = x[i];
            cmd.y[i] = y[i];
            cmd.inv[i] = inv[i];
            cmd.r[i] = v[i]->r;
            cmd.g[i] = v[i]->g;
            cmd.b[i] = v[i]->b;
            cmd.u[i] = v[i]->u;
            cmd.v[i] = v[i]->v;
        }
        if (style.surface) {
            SurfaceCorners corners;
            for (int i = 0; i < 3; ++i) {
                corners.world[i] = v[i]->world;
                corners.normal[i] = v[i]->normal;
                corners.s[i] = v[i]->s;
                corners.t[i] = v[i]->t;
            }
            cmd.surfaceCorners = int(m_surfaceCorners.size());
            m_surfaceCorners.push_back(corners);
        }
        cmd.minY = minY;
        cmd.maxY = maxY;
        if (!isLine) {
            // A triangle's pixels are those whose centres it holds: only the rows whose centres lie between its top
            // and bottom corner, with room for the corners' snapping to 1/256 of a pixel.
            constexpr double snap = 1.0 / 128;
            cmd.minY = std::max(minY, int(std::ceil(double(lo) - 0.5 - snap)));
            cmd.maxY = std::min(maxY, int(std::floor(double(hi) - 0.5 + snap)));
        }
        cmd.style = style;
        cmd.width = width;
        cmd.line = isLine;
        m_minX = std::min(m_minX, l);
        m_maxX = std::max(m_maxX, r);
        m_minY = std::min(m_minY, minY);
        m_maxY = std::max(m_maxY, maxY);
        m_commands.push_back(cmd);
    }

    int m_w, m_h;
    Projection m_p;
    std::vector<Command>& m_commands;
    std::vector<SurfaceCorners> m_surfaceCorners;
    int m_minX { 1 << 30 }, m_maxX { -1 }, m_minY { 1 << 30 }, m_maxY { -1 };
};

std::uint32_t byteOf(float v)
{
    return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

/// Premultiplied colour over a premultiplied BGRA word.
std::uint32_t over(std::uint32_t under, float r, float g, float b, float a)
{
    float keep = 1 - a;
    auto part = [&](int shift) { return float((under >> shift) & 0xff) * (1.0f / 255) * keep; };
    return byteOf(a + part(24)) << 24 | byteOf(r + part(16)) << 16 | byteOf(g + part(8)) << 8 | byteOf(b + part(0));
}

/// The pixels a band of rows is drawn into: premultiplied BGRA words (`stride` a row) and 1 / depth (`width` a row),
/// the band's first pixel at (x0, y0) of the supersampled picture.
struct Target {
    std::uint32_t* color;
    std::size_t stride;
    float* depth;
    int x0, y0, width, height;
    std::vector<raster::Row> rows; // the rows of the triangle being drawn, kept for the next one
    const SurfaceCorners* surfaceCorners { nullptr };

    void clear(std::uint32_t background)
    {
        std::fill_n(depth, std::size_t(width) * height, 0.0f);
        for (int y = 0; y < height; ++y) {
            if (background == 0)
                std::memset(color + std::size_t(y) * stride, 0, std::size_t(width) * sizeof *color);
            else
                std::fill_n(color + std::size_t(y) * stride, width, background);
        }
    }

    void plot(int x, int y, float inv, float r, float g, float b, const Style& style)
    {
        x -= x0;
        y -= y0;
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        float& stored = depth[std::size_t(y) * width + x];
        if (style.readDepth && inv <= stored)
            return;
        if (style.writeDepth)
            stored = inv;
        auto& px = color[std::size_t(y) * stride + x];
        float a = style.alpha;
        px = a >= 1 ? raster::opaquePixel(r, g, b) : over(px, r * a, g * a, b * a, a);
    }

    void draw(const Command& cmd)
    {
        if (cmd.maxY < y0 || cmd.minY >= y0 + height)
            return;
        if (cmd.line)
            drawLine(cmd);
        else
            drawTriangle(cmd);
    }

    void drawLine(const Command& cmd)
    {
        float dx = cmd.x[1] - cmd.x[0], dy = cmd.y[1] - cmd.y[0];
        int steps = int(std::ceil(std::max(std::abs(dx), std::abs(dy)))) + 1;
        int r = std::max(int(cmd.width / 2), 0);
        for (int s = 0; s <= steps; ++s) {
            float t = float(s) / float(steps);
            float x = cmd.x[0] + dx * t, y = cmd.y[0] + dy * t;
            float inv = cmd.inv[0] + (cmd.inv[1] - cmd.inv[0]) * t;
            for (int oy = -r; oy <= r; ++oy)
                for (int ox = -r; ox <= r; ++ox)
                    plot(int(x) + ox, int(y) + oy, inv * 1.0005f, cmd.r[0], cmd.g[0], cmd.b[0], cmd.style);
        }
    }

    void drawTriangle(const Command& c)
    {
        const auto& e = c.edges;
        raster::Area area { std::max(c.minY, y0), std::min(c.maxY, y0 + height - 1), std::max(x0, c.minX),
            std::min(x0 + width - 1, c.maxX), x0, y0, color, stride, depth, std::size_t(width) };
        raster::Span span;
        span.a0 = e.A[0];
        span.a1 = e.A[1];
        for (int i = 0; i < 3; ++i) {
            span.inv[i] = c.inv[i];
            span.r[i] = c.r[i] * c.inv[i];
            span.g[i] = c.g[i] * c.inv[i];
            span.b[i] = c.b[i] * c.inv[i];
        }
        span.origin = x0;
        span.width = width;
        span.readDepth = c.style.readDepth;
        span.writeDepth = c.style.writeDepth;
        if (!c.style.texture && !c.style.surface && c.style.alpha >= 1) {
            raster::opaqueTriangle(span, e, area);
            return;
        }
        raster::findRows(e, area, rows);
        for (const auto& row : rows)
            shadedSpan(c, span, e.A, e.B, row);
    }

    /// A row of a see-through or pictured triangle, a pixel at a time.
    void shadedSpan(const Command& c, const raster::Span& s, const float A[3], const float B[3], const raster::Row& row)
    {
        std::uint32_t* rowColor = row.color;
        float* rowDepth = row.depth;
        const Texture* texture = c.style.texture;
        // Texture coordinates times 1 / depth interpolate linearly across the picture, as 1 / depth does; their
        // rates along x and y give how many texels a pixel spans, which picks the halving to read.
        float U[3], V[3], ux = 0, uy = 0, vx = 0, vy = 0, ix = 0, iy = 0;
        for (int i = 0; i < 3; ++i) {
            U[i] = c.u[i] * c.inv[i];
            V[i] = c.v[i] * c.inv[i];
            ux += A[i] * U[i];
            uy += B[i] * U[i];
            vx += A[i] * V[i];
            vy += B[i] * V[i];
            ix += A[i] * c.inv[i];
            iy += B[i] * c.inv[i];
        }
        float tw = texture ? float(texture->width()) : 0, th = texture ? float(texture->height()) : 0;
        for (int x = row.xs; x <= row.xe; ++x) {
            float px = float(x + s.origin) + 0.5f;
            float w0 = s.a0 * px + row.b0, w1 = s.a1 * px + row.b1;
            float w2 = 1 - w0 - w1;
            float inv = w0 * s.inv[0] + w1 * s.inv[1] + w2 * s.inv[2];
            if (s.readDepth && !(inv > rowDepth[x]))
                continue;
            float z = 1 / inv;
            float r = (w0 * s.r[0] + w1 * s.r[1] + w2 * s.r[2]) * z;
            float g = (w0 * s.g[0] + w1 * s.g[1] + w2 * s.g[2]) * z;
            float b = (w0 * s.b[0] + w1 * s.b[1] + w2 * s.b[2]) * z;
            float a = c.style.alpha;
            float highlight[3] = { 0, 0, 0 };
            if (c.style.surface)
                lightPixel(*c.style.surface, surfaceCorners[c.surfaceCorners], w0 * s.inv[0] * z, w1 * s.inv[1] * z,
                    w2 * s.inv[2] * z, r, g, b, highlight);
            if (texture) {
                float u = (w0 * U[0] + w1 * U[1] + w2 * U[2]) * z, v = (w0 * V[0] + w1 * V[1] + w2 * V[2]) * z;
                float dudx = (ux - u * ix) * z * tw, dvdx = (vx - v * ix) * z * th;
                float dudy = (uy - u * iy) * z * tw, dvdy = (vy - v * iy) * z * th;
                float rho = std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
                float lod = rho > 1 ? 0.5f * std::log2(rho) : 0;
                auto t = texture->sample(u, v, lod, c.style.wrapS, c.style.wrapT);
                if (t[3] <= 0)
                    continue;
                r = r * t[0] + highlight[0] * t[3];
                g = g * t[1] + highlight[1] * t[3];
                b = b * t[2] + highlight[2] * t[3];
                if (a * t[3] >= 1) {
                    // An opaque texel stores the lit colour as it is; the word wants it straight.
                    if (s.writeDepth)
                        rowDepth[x] = inv;
                    rowColor[x] = raster::opaquePixel(r, g, b);
                    continue;
                }
                // The texel's colour is premultiplied already.
                if (s.writeDepth)
                    rowDepth[x] = inv;
                rowColor[x] = over(rowColor[x], r * a, g * a, b * a, a * t[3]);
                continue;
            }
            r += highlight[0];
            g += highlight[1];
            b += highlight[2];
            if (s.writeDepth)
                rowDepth[x] = inv;
            rowColor[x] = a >= 1 ? raster::opaquePixel(r, g, b) : over(rowColor[x], r * a, g * a, b * a, a);
        }
    }

    /// The light of a pixel of a surface lit pixel by pixel, at corner weights q (in perspective): its lit colour
    /// (before the diffuse picture) and its highlight.
    static void lightPixel(const Surface& surface, const SurfaceCorners& c, float q0, float q1, float q2, float& r,
        float& g, float& b, float highlight[3])
    {
        Vector3 world = c.world[0] * q0 + c.world[1] * q1 + c.world[2] * q2;
        Vector3 normal = (c.normal[0] * q0 + c.normal[1] * q1 + c.normal[2] * q2).normalized();
        float ts = c.s[0] * q0 + c.s[1] * q1 + c.s[2] * q2, tt = c.t[0] * q0 + c.t[1] * q1 + c.t[2] * q2;
        auto read = [&](const MaterialProperty& property) {
            auto at = property.contentsTransform().transformPoint({ ts, tt, 0 });
            return property.texture()->sample(at.x, at.y, 0, property.wrapS(), property.wrapT());
        };
        if (surface.normal) {
            // Across the surface is where s grows; up is where t falls (t runs down the picture).
            Vector3 e1 = c.world[1] - c.world[0], e2 = c.world[2] - c.world[0];
            float ds1 = c.s[1] - c.s[0], dt1 = c.t[1] - c.t[0], ds2 = c.s[2] - c.s[0], dt2 = c.t[2] - c.t[0];
            float det = ds1 * dt2 - ds2 * dt1;
            if (det != 0 && std::isfinite(det)) {
                Vector3 across = (e1 * dt2 - e2 * dt1) / det, down = (e2 * ds1 - e1 * ds2) / det;
                across = (across - normal * normal.dot(across)).normalized();
                Vector3 up = (-down - normal * normal.dot(-down) - across * across.dot(-down)).normalized();
                auto n = read(*surface.normal);
                float alpha = n[3] > 0 ? n[3] : 1; // the picture's colour is premultiplied
                Vector3 bent
                    = across * (n[0] / alpha * 2 - 1) + up * (n[1] / alpha * 2 - 1) + normal * (n[2] / alpha * 2 - 1);
                if (bent.length() > 0)
                    normal = bent.normalized();
            }
        }
        surface.shading.apply(lightAt(world, normal, *surface.lights), r, g, b);
        if (!surface.specular)
            return;
        auto strength = read(*surface.specular);
        Vector3 toEye = (surface.eye - world).normalized();
        auto add = [&](Vector3 toLight, const float color[3]) {
            if (normal.dot(toLight) <= 0)
                return;
            float f = std::pow(std::max(0.0f, normal.dot((toLight + toEye).normalized())), highlightSharpness);
            for (int k = 0; k < 3; ++k)
                highlight[k] += color[k] * f * strength[std::size_t(k)];
        };
        for (auto& l : surface.lights->directional)
            add(l.toLight, l.color);
        for (auto& l : surface.lights->omni)
            add((l.position - world).normalized(), l.color);
    }
};

#if defined(__SSE2__)
/// The first count / 4 · 4 pixels of an output row, each the rounded mean of its two by two block of the rows
/// `upper` and the one `stride` words below, as the plain loop gives it; the number of pixels done.
int resolveBlocksOfTwo(const std::uint32_t* upper, std::size_t stride, std::uint32_t* out, int count)
{
    const std::uint32_t* lower = upper + stride;
    const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
    auto load = [](const std::uint32_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    // The parts of one output pixel: its block's two columns, each both rows' sum in 16-bit lanes 0-3 and 4-7.
    auto block = [&](__m128i columns) { return _mm_add_epi16(columns, _mm_srli_si128(columns, 8)); };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        __m128i a0 = load(upper + 2 * x), a1 = load(upper + 2 * x + 4);
        __m128i b0 = load(lower + 2 * x), b1 = load(lower + 2 * x + 4);
        __m128i p0 = block(_mm_add_epi16(_mm_unpacklo_epi8(a0, zero), _mm_unpacklo_epi8(b0, zero)));
        __m128i p1 = block(_mm_add_epi16(_mm_unpackhi_epi8(a0, zero), _mm_unpackhi_epi8(b0, zero)));
        __m128i p2 = block(_mm_add_epi16(_mm_unpacklo_epi8(a1, zero), _mm_unpacklo_epi8(b1, zero)));
        __m128i p3 = block(_mm_add_epi16(_mm_unpackhi_epi8(a1, zero), _mm_unpackhi_epi8(b1, zero)));
        __m128i first = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(p0, p1), two), 2);
        __m128i second = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(p2, p3), two), 2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(first, second));
    }
    return x;
}
#endif

/// Averages each factor × factor block of a supersampled band into the picture's premultiplied BGRA words.
void resolve(const Target& band, int factor, std::uint32_t* out, std::size_t stride)
{
    int w = band.width / factor, h = band.height / factor;
    std::uint32_t n = std::uint32_t(factor * factor);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = out + std::size_t(y) * stride;
        int x = 0;
#if defined(__SSE2__)
        if (factor == 2)
            x = resolveBlocksOfTwo(band.color + std::size_t(y * 2) * band.stride, band.stride, row, w);
#endif
        for (; x < w; ++x) {
            std::uint32_t s[4] = { 0, 0, 0, 0 };
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx) {
                    std::uint32_t p
                        = band.color[std::size_t(y * factor + sy) * band.stride + std::size_t(x * factor + sx)];
                    for (int k = 0; k < 4; ++k)
                        s[k] += (p >> (8 * k)) & 0xff;
                }
            std::uint32_t word = 0;
            for (int k = 0; k < 4; ++k)
                word |= ((s[k] + n / 2) / n) << (8 * k);
            row[x] = word;
        }
    }
}

/// What the calling thread keeps from picture to picture so that frame-sized memory is not mapped afresh: the
/// workers' band buffers and the last pictures' pixels, reused once no image holds them.
struct KeptBuffers {
    struct Worker {
        std::vector<float> depth;
        std::vector<std::uint32_t> color;
    };
    std::vector<Worker> workers;
    std::vector<std::shared_ptr<gfx::PixelBuffer>> pictures;
    // The last picture's commands and each band's list of them, emptied for the next; a mesh's placed, lit and
    // coloured corners.
    std::vector<Command> commands;
    std::vector<PlacedVertex> placed;
    std::vector<std::array<float, 3>> light;
    std::vector<ClipVertex> corners;
    std::vector<std::vector<std::uint32_t>> bins;

    std::shared_ptr<gfx::PixelBuffer> picture(int w, int h)
    {
        for (auto& kept : pictures)
            if (kept.use_count() == 1 && kept->width() == w && kept->height() == h)
                return kept;
        auto made = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
        if (!made)
            return nullptr;
        // The oldest one no image holds makes room.
        constexpr std::size_t keep = 3;
        if (pictures.size() >= keep) {
            auto unused = std::find_if(pictures.begin(), pictures.end(), [](auto& p) { return p.use_count() == 1; });
            if (unused != pictures.end())
                pictures.erase(unused);
        }
        if (pictures.size() < keep)
            pictures.push_back(made);
        return made;
    }
};

ClipVertex litVertex(const Matrix4& world, const Matrix4& normalMatrix, const Matrix4& view, Vector3 position,
    Vector3 normal, const Material& material, const LightSet& lights, bool flip, bool pictured = false)
{
    Vector3 wp = world.transformPoint(position);
    Vector3 n = normalMatrix.transformDirection(normal).normalized();
    if (flip)
        n = -n;
    ClipVertex v { view.transformPoint(wp), 0, 0, 0 };
    Shading(material, pictured).apply(lightAt(wp, n, lights), v.r, v.g, v.b);
    return v;
}

constexpr int maximumThreads = 4;

/// A mesh the picture shows, with its place in the drawing order.
struct Item {
    Matrix4 world;
    const Geometry* geometry;
    float opacity;
    int order;
    float depth { 0 };
};

/// The meshes the scene shows at its time, each rendering order's nearer ones first: what they hide is then passed
/// over pixel by pixel.
std::vector<Item> visibleItems(const Scene& scene, const Projection& p)
{
    double time = scene.time();
    std::vector<Item> items;
    scene.rootNode()->enumerate([&](Node& node) {
        if (node.geometry() && isVisible(node) && node.geometry()->isWellFormed()) {
            float opacity = node.presentationOpacity(time);
            if (opacity > 0)
                items.push_back(
                    { node.presentationWorldTransform(time), node.geometry().get(), opacity, node.renderingOrder() });
        }
    });
    for (auto& item : items)
        item.depth = -p.view.transformPoint(item.world.transformPoint({})).z;
    std::stable_sort(items.begin(), items.end(),
        [](auto& a, auto& b) { return a.order != b.order ? a.order < b.order : a.depth < b.depth; });
    return items;
}

/// What the meshes of one picture are turned into commands with, and what the commands point at until the picture
/// is drawn (the lights, the surfaces lit pixel by pixel).
struct MeshDrawing {
    CommandList& raster;
    const Projection& p;
    const LightSet& lights;
    std::deque<Surface>& surfaces;
    KeptBuffers& kept;
    const Material& white;
    Vector3 eye;
    float lineWidth;
};

/// How an element of `item` in material `m` is drawn; false when it is drawn in the other pass (opaque ones first,
/// see-through ones second) or not at all.
bool styleFor(MeshDrawing& drawing, const Item& item, const Material& m, bool hasCoordinates, int pass, Style& style)
{
    style.alpha = float(m.transparency()) * item.opacity;
    bool transparent = style.alpha < 1;
    if (style.alpha <= 0 || transparent != (pass == 1))
        return false;
    style.writeDepth = !transparent;
    style.readDepth = m.readsFromDepthBuffer();
    const auto& picture = m.diffuseProperty();
    if (picture.hasContents() && hasCoordinates) {
        style.texture = picture.texture().get();
        style.wrapS = picture.wrapS();
        style.wrapT = picture.wrapT();
    }
    bool bent = m.normalProperty().hasContents(), shiny = m.specularProperty().hasContents();
    if ((bent || shiny) && hasCoordinates && !m.isConstant() && m.fillMode() == Material::FillMode::fill) {
        drawing.surfaces.push_back({ &drawing.lights, Shading(m, style.texture != nullptr), drawing.eye,
            bent ? &m.normalProperty() : nullptr, shiny ? &m.specularProperty() : nullptr });
        style.surface = &drawing.surfaces.back();
    }
    return true;
}

/// An element drawn as lines in the material's colour: the triangles' edges, less those shared by two triangles of
/// one plane (the diagonals of a face).
void drawEdges(MeshDrawing& drawing, const Item& item, const Matrix4& nm, const Material& m,
    const std::vector<std::uint32_t>& idx, Style style)
{
    const auto& g = *item.geometry;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<Vector3>> edges;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        Vector3 a = g.vertices()[idx[t]], b = g.vertices()[idx[t + 1]], c = g.vertices()[idx[t + 2]];
        Vector3 n = (b - a).cross(c - a).normalized();
        for (int k = 0; k < 3; ++k) {
            auto i0 = idx[t + k], i1 = idx[t + (k + 1) % 3];
            edges[{ std::min(i0, i1), std::max(i0, i1) }].push_back(n);
        }
    }
    style.texture = nullptr;
    for (auto& [edge, normals] : edges) {
        if (normals.size() == 2 && normals[0].dot(normals[1]) > 0.999f)
            continue;
        auto va = litVertex(item.world, nm, drawing.p.view, g.vertices()[edge.first], {}, m, drawing.lights, false);
        auto vb = litVertex(item.world, nm, drawing.p.view, g.vertices()[edge.second], {}, m, drawing.lights, false);
        float r = float(m.diffuse().red()), gr = float(m.diffuse().green()), b = float(m.diffuse().blue());
        va.r = vb.r = r;
        va.g = vb.g = gr;
        va.b = vb.b = b;
        drawing.raster.line(va, vb, style, drawing.lineWidth);
    }
}

/// Each vertex of the mesh placed, projected and lit once, for all its elements: faces share their corners, and each
/// element only adds its material's colour to the light.
void placeVertices(MeshDrawing& drawing, const Item& item, const Matrix4& nm)
{
    const auto& g = *item.geometry;
    std::size_t n = g.vertices().size();
    auto& placed = drawing.kept.placed;
    auto& light = drawing.kept.light;
    placed.resize(n);
    light.resize(n);
    for (std::size_t v = 0; v < n; ++v) {
        Vector3 world = item.world.transformPoint(g.vertices()[v]);
        placed[v] = drawing.raster.place(drawing.p.view.transformPoint(world));
        light[v] = lightAt(world, nm.transformDirection(g.normals()[v]).normalized(), drawing.lights);
    }
}

/// The mesh's corners in one element's material: its colour on the light, where its picture lies, and for a surface
/// lit pixel by pixel where each corner is and faces.
void colourCorners(MeshDrawing& drawing, const Item& item, const Matrix4& nm, const Material& m, const Style& style)
{
    const auto& g = *item.geometry;
    std::size_t n = g.vertices().size();
    const auto& placed = drawing.kept.placed;
    const auto& light = drawing.kept.light;
    auto& corners = drawing.kept.corners;
    Shading shading(m, style.texture != nullptr);
    const Matrix4& uvTransform = m.diffuseProperty().contentsTransform();
    corners.resize(n);
    for (std::size_t v = 0; v < n; ++v) {
        auto& corner = corners[v];
        corner.view = placed[v].view;
        shading.apply(light[v], corner.r, corner.g, corner.b);
        if (style.texture) {
            const auto& tc = g.textureCoordinates()[v];
            auto moved = uvTransform.transformPoint({ tc.s, tc.t, 0 });
            corner.u = moved.x;
            corner.v = moved.y;
        }
        if (style.surface) {
            corner.world = item.world.transformPoint(g.vertices()[v]);
            corner.normal = nm.transformDirection(g.normals()[v]).normalized();
            corner.s = g.textureCoordinates()[v].s;
            corner.t = g.textureCoordinates()[v].t;
        }
    }
}

/// An element's triangles from the coloured corners: faces turned away left out, or lit from their back when the
/// material is double-sided.
void drawTriangles(MeshDrawing& drawing, const Item& item, const Matrix4& nm, const Material& m,
    const std::vector<std::uint32_t>& idx, const Style& style)
{
    const auto& g = *item.geometry;
    const auto& placed = drawing.kept.placed;
    const auto& corners = drawing.kept.corners;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const PlacedVertex* pv[3] = { &placed[idx[t]], &placed[idx[t + 1]], &placed[idx[t + 2]] };
        // Seen from the camera at the origin of its own space, a front face turns counter-clockwise.
        const Vector3& a = pv[0]->view;
        bool back = (pv[1]->view - a).cross(pv[2]->view - a).dot(-a) < 0;
        if (back && !m.isDoubleSided())
            continue;
        if (back) {
            // A double-sided face seen from behind is lit from its back.
            ClipVertex flipped[3];
            for (int k = 0; k < 3; ++k) {
                auto i = idx[t + std::size_t(k)];
                flipped[k] = litVertex(item.world, nm, drawing.p.view, g.vertices()[i], g.normals()[i], m,
                    drawing.lights, true, style.texture != nullptr);
                flipped[k].u = corners[i].u;
                flipped[k].v = corners[i].v;
                flipped[k].world = corners[i].world;
                flipped[k].normal = -corners[i].normal;
                flipped[k].s = corners[i].s;
                flipped[k].t = corners[i].t;
            }
            drawing.raster.triangle(flipped[0], flipped[1], flipped[2], style);
            continue;
        }
        const ClipVertex* cv[3] = { &corners[idx[t]], &corners[idx[t + 1]], &corners[idx[t + 2]] };
        drawing.raster.triangle(pv, cv, style);
    }
}

/// The elements of a mesh that `pass` draws (opaque ones in the first, see-through ones in the second) turned into
/// commands.
void drawItem(MeshDrawing& drawing, const Item& item, int pass)
{
    bool placedItem = false;
    auto normalMatrix = item.world.inverted().value_or(Matrix4::identity());
    // Normals take the inverse transpose: transposing the inverse.
    Matrix4 nm;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            nm.m[c][r] = normalMatrix.m[r][c];
    const auto& g = *item.geometry;
    bool hasCoordinates = g.textureCoordinates().size() == g.vertices().size();
    for (std::size_t e = 0; e < g.elements().size(); ++e) {
        auto mat = g.materialForElement(e);
        const Material& m = mat ? *mat : drawing.white;
        Style style;
        if (!styleFor(drawing, item, m, hasCoordinates, pass, style))
            continue;
        const auto& idx = g.elements()[e].indices;
        if (m.fillMode() == Material::FillMode::lines) {
            drawEdges(drawing, item, nm, m, idx, style);
            continue;
        }
        if (!placedItem) {
            placedItem = true;
            placeVertices(drawing, item, nm);
        }
        colourCorners(drawing, item, nm, m, style);
        drawTriangles(drawing, item, nm, m, idx, style);
    }
}

/// The scene's meshes turned into commands: the opaque ones nearer first, then see-through ones over what lies behind
/// them, farther ones first.
void drawMeshes(MeshDrawing& drawing, const Scene& scene)
{
    auto items = visibleItems(scene, drawing.p);
    auto farFirst = items;
    std::stable_sort(farFirst.begin(), farFirst.end(),
        [](auto& a, auto& b) { return a.order != b.order ? a.order < b.order : a.depth > b.depth; });
    for (int pass = 0; pass < 2; ++pass)
        for (auto& item : pass == 0 ? items : farFirst)
            drawItem(drawing, item, pass);
}

/// Where in the picture (pixels, end exclusive) its image is made.
struct PicturePart {
    int x0, y0, x1, y1;
};

/// The part of the picture anything was drawn in, widened to a grid of 32 pixels so that a picture moving a little
/// keeps its size and its buffer; all of it under a background colour unless `cut`. None when nothing was drawn
/// over a clear background.
std::optional<PicturePart> drawnPart(const CommandList& raster, int w, int h, int ss, bool clearBackground, bool cut)
{
    if (!clearBackground && !cut)
        return PicturePart { 0, 0, w, h };
    if (raster.commands().empty())
        return std::nullopt;
    constexpr int grid = 32;
    return PicturePart { raster.minX() / ss / grid * grid, raster.minY() / ss / grid * grid,
        std::min(w, (raster.maxX() / ss / grid + 1) * grid), std::min(h, (raster.maxY() / ss / grid + 1) * grid) };
}

/// Draws the commands into the picture's pixels (`out`, rows of `outStride` words) over `background`, in bands of
/// rows, each drawn with the commands that touch it in their order, taken in turn by up to four threads; without
/// supersampling a band is drawn straight into the picture.
void drawBands(const CommandList& raster, const PicturePart& part, int ss, std::uint32_t background, std::uint32_t* out,
    std::size_t outStride, KeptBuffers& kept)
{
    const int ox0 = part.x0, oy0 = part.y0, oy1 = part.y1;
    const int ow = part.x1 - part.x0, oh = part.y1 - part.y0;
    const int bandRows = std::max(1, 32 / ss);
    int bandCount = (oh + bandRows - 1) / bandRows;
    auto& bins = kept.bins;
    if (bins.size() < std::size_t(bandCount))
        bins.resize(std::size_t(bandCount));
    for (auto& bin : bins)
        bin.clear();
    const auto& commands = raster.commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        int first = std::max(0, commands[i].minY / ss - oy0) / bandRows;
        int last = std::min(oh - 1, commands[i].maxY / ss - oy0) / bandRows;
        for (int b = first; b <= last && b < bandCount; ++b)
            bins[std::size_t(b)].push_back(std::uint32_t(i));
    }
    int threadCount = std::clamp(std::min(pf::DispatchQueue::processorCount(), bandCount), 1, maximumThreads);
    if (int(kept.workers.size()) < threadCount)
        kept.workers.resize(std::size_t(threadCount));
    std::atomic<int> nextBand { 0 };
    auto work = [&](int worker) {
        auto& buffers = kept.workers[std::size_t(worker)];
        Target target;
        for (int band; (band = nextBand.fetch_add(1)) < bandCount;) {
            int by0 = oy0 + band * bandRows, by1 = std::min(oy1, by0 + bandRows);
            target.x0 = ox0 * ss;
            target.y0 = by0 * ss;
            target.width = ow * ss;
            target.height = (by1 - by0) * ss;
            std::size_t pixels = std::size_t(target.width) * target.height;
            if (buffers.depth.size() < pixels)
                buffers.depth.resize(pixels);
            target.depth = buffers.depth.data();
            auto* rows = out + std::size_t(by0 - oy0) * outStride;
            if (ss == 1) {
                target.color = rows;
                target.stride = outStride;
            } else {
                if (buffers.color.size() < pixels)
                    buffers.color.resize(pixels);
                target.color = buffers.color.data();
                target.stride = std::size_t(target.width);
            }
            target.surfaceCorners = raster.surfaceCorners().data();
            target.clear(background);
            for (auto i : bins[std::size_t(band)])
                target.draw(commands[i]);
            if (ss > 1)
                resolve(target, ss, rows, outStride);
        }
    };
    // Each index is a worker with buffers of its own that takes bands until none is left; with the pool busy the
    // caller runs them all, the first taking every band.
    pf::DispatchQueue::concurrentPerform(threadCount, threadCount - 1, work);
}

}

std::shared_ptr<Node> Renderer::pointOfView(const Scene& scene, std::shared_ptr<Node> preferred)
{
    if (preferred && preferred->camera())
        return preferred;
    std::shared_ptr<Node> found;
    scene.rootNode()->enumerate([&](Node& node) {
        if (!found && node.camera())
            found = node.shared_from_this();
    });
    return found;
}

std::uint32_t Renderer::backgroundWord(const gfx::Color& colour)
{
    return byteOf(float(colour.alpha())) << 24 | byteOf(float(colour.red() * colour.alpha())) << 16
        | byteOf(float(colour.green() * colour.alpha())) << 8 | byteOf(float(colour.blue() * colour.alpha()));
}

gfx::Image Renderer::render(const Scene& scene, gfx::Size size, double scale, std::shared_ptr<Node> pov)
{
    return render(scene, size, scale, std::move(pov), Options {});
}

gfx::Image Renderer::render(
    const Scene& scene, gfx::Size size, double scale, std::shared_ptr<Node> pov, const Options& options)
{
    if (!(scale > 0) || !std::isfinite(size.width * size.height * scale))
        return {};
    Options uncut = options;
    uncut.cutToDrawing = false;
    auto drawn = renderArea(scene, size, scale, std::move(pov), uncut);
    int w = int(std::lround(size.width * scale)), h = int(std::lround(size.height * scale));
    if (drawn.image.isNull())
        return w >= 1 && h >= 1 && double(w) * h <= 64e6 ? gfx::Image::blank(w, h, scale) : gfx::Image {};
    if (drawn.image.pixelWidth() == w && drawn.image.pixelHeight() == h)
        return drawn.image;
    // Only part was drawn over a clear background: the rest stays clear.
    auto whole = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
    if (!whole)
        return {};
    int pw = drawn.image.pixelWidth(), ph = drawn.image.pixelHeight();
    int x0 = int(std::lround(drawn.area.origin.x * scale)), y0 = int(std::lround(drawn.area.origin.y * scale));
    for (int y = 0; y < ph && y0 + y < h; ++y)
        std::copy_n(drawn.image.pixelBytes() + std::size_t(y) * drawn.image.bytesPerRow(),
            std::size_t(std::min(pw, w - x0)) * 4,
            whole->planeData(0) + std::size_t(y0 + y) * whole->bytesPerRow(0) + std::size_t(x0) * 4);
    return gfx::Image::sharingPixels(std::move(whole), scale);
}

Renderer::RenderedArea Renderer::renderArea(
    const Scene& scene, gfx::Size size, double scale, std::shared_ptr<Node> pov, const Options& options)
{
    if (!(scale > 0) || !std::isfinite(size.width * size.height * scale))
        return {};
    int w = int(std::lround(size.width * scale)), h = int(std::lround(size.height * scale));
    // A picture far past any screen is refused rather than allocated.
    if (w < 1 || h < 1 || double(w) * h > 64e6)
        return {};
    int ss = std::clamp(options.supersampling, 1, 4);
    while (ss > 1 && double(w) * h * ss * ss > 64e6)
        --ss;
    Projection p = makeProjection(scene, size, pointOfView(scene, pov), true);
    thread_local KeptBuffers callersBuffers;
    auto& kept = callersBuffers; // the calling thread's, lent to the band threads while it waits for them
    CommandList raster(w * ss, h * ss, p, kept.commands);
    // What commands point at, kept until the picture is drawn.
    LightSet lights;
    std::deque<Surface> surfaces;
    if (p.valid) {
        lights = collectLights(*scene.rootNode());
        auto white = Material::create();
        Vector3 eye = p.view.inverted().value_or(Matrix4::identity()).transformPoint({});
        MeshDrawing drawing { raster, p, lights, surfaces, kept, *white, eye, float(ss * scale) };
        drawMeshes(drawing, scene);
    }
    bool clearBackground = options.background.alpha() <= 0;
    auto part = drawnPart(raster, w, h, ss, clearBackground, options.cutToDrawing);
    if (!part)
        return {};
    int ow = part->x1 - part->x0, oh = part->y1 - part->y0;
    auto picture = kept.picture(ow, oh);
    if (!picture)
        return {};
    auto* out = reinterpret_cast<std::uint32_t*>(picture->planeData(0));
    std::size_t outStride = std::size_t(picture->bytesPerRow(0)) / 4;
    std::uint32_t background = clearBackground ? 0 : backgroundWord(options.background);
    drawBands(raster, *part, ss, background, out, outStride, kept);
    return { gfx::Image::sharingPixels(picture, scale),
        gfx::Rect { part->x0 / scale, part->y0 / scale, ow / scale, oh / scale } };
}

std::vector<HitResult> Renderer::hitTest(
    const Scene& scene, gfx::Size size, gfx::Point point, std::shared_ptr<Node> pov)
{
    std::vector<HitResult> hits;
    auto camera = pointOfView(scene, pov);
    Projection p = makeProjection(scene, size, camera);
    if (!p.valid)
        return hits;
    Vector3 origin = camera->worldTransform().transformPoint({});
    Vector3 far = unprojectPoint(scene, size, { float(point.x), float(point.y), 1 }, camera);
    Vector3 dir = (far - origin).normalized();
    scene.rootNode()->enumerate([&](Node& node) {
        if (!node.geometry() || !isVisible(node) || !node.geometry()->isWellFormed())
            return;
        Matrix4 w = node.worldTransform();
        const auto& g = *node.geometry();
        float best = INFINITY;
        for (auto& e : g.elements())
            for (std::size_t t = 0; t + 2 < e.indices.size(); t += 3) {
                Vector3 a = w.transformPoint(g.vertices()[e.indices[t]]);
                Vector3 b = w.transformPoint(g.vertices()[e.indices[t + 1]]);
                Vector3 c = w.transformPoint(g.vertices()[e.indices[t + 2]]);
                Vector3 e1 = b - a, e2 = c - a, pv = dir.cross(e2);
                float det = e1.dot(pv);
                if (std::abs(det) < 1e-9f)
                    continue;
                Vector3 tv = origin - a;
                float u = tv.dot(pv) / det;
                if (u < 0 || u > 1)
                    continue;
                Vector3 qv = tv.cross(e1);
                float v = dir.dot(qv) / det;
                if (v < 0 || u + v > 1)
                    continue;
                float d = e2.dot(qv) / det;
                if (d > 0 && d < best)
                    best = d;
            }
        if (std::isfinite(best))
            hits.push_back({ node.shared_from_this(), origin + dir * best, best });
    });
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

Vector3 Renderer::projectPoint(const Scene& scene, gfx::Size size, Vector3 world, std::shared_ptr<Node> pov)
{
    Projection p = makeProjection(scene, size, pointOfView(scene, pov));
    if (!p.valid)
        return {};
    auto c = (p.projection * p.view).transform4(world);
    if (c[3] == 0)
        return {};
    return { float((c[0] / c[3] * 0.5 + 0.5) * size.width), float((0.5 - c[1] / c[3] * 0.5) * size.height),
        c[2] / c[3] };
}

Vector3 Renderer::unprojectPoint(const Scene& scene, gfx::Size size, Vector3 point, std::shared_ptr<Node> pov)
{
    Projection p = makeProjection(scene, size, pointOfView(scene, pov));
    if (!p.valid)
        return {};
    auto inverse = (p.projection * p.view).inverted();
    if (!inverse)
        return {};
    Vector3 ndc { float(point.x / size.width * 2 - 1), float(1 - point.y / size.height * 2), point.z };
    return inverse->transformPoint(ndc);
}

}
