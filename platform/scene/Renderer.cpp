#include "platform/scene/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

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
Projection makeProjection(
    const Scene& scene, gfx::Size size, const std::shared_ptr<Node>& pov, bool presented = false)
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

/// One thing to draw, already projected: a triangle in pixels of the supersampled picture (x, y down, 1 / depth),
/// or a line (the first two corners).
struct Command {
    float x[3], y[3], inv[3];
    float r[3], g[3], b[3];
    float alpha;
    float width; // lines only
    bool line;
    bool writeDepth;
    bool readDepth;
    int minY, maxY; // rows touched, inclusive
};

/// Turns camera-space corners into commands: clips against the near plane and projects, keeping the rows each
/// touches and the box of everything drawn.
class CommandList {
public:
    CommandList(int w, int h, const Projection& p)
        : m_w(w)
        , m_h(h)
        , m_p(p)
    {
    }

    void triangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float alpha, bool writeDepth,
        bool readDepth)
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
                    p.b + (q.b - p.b) * t };
            }
        }
        for (int i = 1; i + 1 < n; ++i)
            add(out[0], out[i], out[i + 1], alpha, writeDepth, readDepth, false, 0);
    }

    void line(ClipVertex a, ClipVertex b, float alpha, float width)
    {
        float zn = -float(m_p.zNear);
        if (a.view.z > zn && b.view.z > zn)
            return;
        if (a.view.z > zn || b.view.z > zn) {
            float t = (zn - a.view.z) / (b.view.z - a.view.z);
            ClipVertex m { a.view + (b.view - a.view) * t, a.r, a.g, a.b };
            (a.view.z > zn ? a : b) = m;
        }
        add(a, b, b, alpha, false, true, true, width);
    }

    std::vector<Command>& commands() { return m_commands; }
    /// Rows and columns anything touches; empty when nothing is drawn.
    int minX() const { return m_minX; }
    int maxX() const { return m_maxX; }
    int minY() const { return m_minY; }
    int maxY() const { return m_maxY; }

private:
    void add(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float alpha, bool writeDepth,
        bool readDepth, bool isLine, float width)
    {
        Command cmd;
        const ClipVertex* v[3] = { &a, &b, &c };
        float lo = 1e30f, hi = -1e30f, left = 1e30f, right = -1e30f;
        for (int i = 0; i < 3; ++i) {
            auto clip = m_p.projection.transform4(v[i]->view);
            float w = clip[3];
            cmd.x[i] = (clip[0] / w * 0.5f + 0.5f) * float(m_w);
            cmd.y[i] = (0.5f - clip[1] / w * 0.5f) * float(m_h);
            cmd.inv[i] = 1.0f / -v[i]->view.z;
            cmd.r[i] = v[i]->r;
            cmd.g[i] = v[i]->g;
            cmd.b[i] = v[i]->b;
            if (!std::isfinite(cmd.x[i]) || !std::isfinite(cmd.y[i]))
                return;
            lo = std::min(lo, cmd.y[i]);
            hi = std::max(hi, cmd.y[i]);
            left = std::min(left, cmd.x[i]);
            right = std::max(right, cmd.x[i]);
        }
        float pad = isLine ? width / 2 + 1 : 1;
        cmd.minY = std::max(0, int(std::floor(lo - pad)));
        cmd.maxY = std::min(m_h - 1, int(std::ceil(hi + pad)));
        int l = std::max(0, int(std::floor(left - pad))), r = std::min(m_w - 1, int(std::ceil(right + pad)));
        if (cmd.minY > cmd.maxY || l > r)
            return;
        cmd.alpha = alpha;
        cmd.width = width;
        cmd.line = isLine;
        cmd.writeDepth = writeDepth;
        cmd.readDepth = readDepth;
        if (!isLine) {
            float area = (cmd.x[1] - cmd.x[0]) * (cmd.y[2] - cmd.y[0]) - (cmd.y[1] - cmd.y[0]) * (cmd.x[2] - cmd.x[0]);
            if (area == 0 || !std::isfinite(area))
                return;
        }
        m_minX = std::min(m_minX, l);
        m_maxX = std::max(m_maxX, r);
        m_minY = std::min(m_minY, cmd.minY);
        m_maxY = std::max(m_maxY, cmd.maxY);
        m_commands.push_back(cmd);
    }

    int m_w, m_h;
    Projection m_p;
    std::vector<Command> m_commands;
    int m_minX { 1 << 30 }, m_maxX { -1 }, m_minY { 1 << 30 }, m_maxY { -1 };
};

/// The supersampled pixels of a band of rows of the picture: premultiplied float colour and 1 / depth.
class Band {
public:
    /// The buffers are the caller's, kept from picture to picture so that their memory is not mapped afresh.
    Band(int x0, int x1, int y0, int y1, const gfx::Color& background, std::vector<float>& depth,
        std::vector<float>& color)
        : m_x0(x0)
        , m_w(x1 - x0)
        , m_y0(y0)
        , m_h(y1 - y0)
        , m_depth(depth)
        , m_color(color)
    {
        std::size_t n = std::size_t(m_w) * m_h;
        m_depth.assign(n, 0.0f);
        if (background.alpha() <= 0) {
            m_color.assign(n * 4, 0.0f);
            return;
        }
        m_color.resize(n * 4);
        float c[4] = { float(background.red() * background.alpha()), float(background.green() * background.alpha()),
            float(background.blue() * background.alpha()), float(background.alpha()) };
        for (std::size_t i = 0; i < n; ++i)
            std::copy(c, c + 4, &m_color[i * 4]);
    }

    void draw(const Command& cmd)
    {
        if (cmd.maxY < m_y0 || cmd.minY >= m_y0 + m_h)
            return;
        if (cmd.line)
            drawLine(cmd);
        else
            drawTriangle(cmd);
    }

    /// Averages each factor × factor block into straight RGBA bytes, rows `factor` apart, into `out` (4 bytes a
    /// pixel, `stride` bytes a row).
    void resolve(int factor, std::uint8_t* out, std::size_t stride) const
    {
        int w = m_w / factor, h = m_h / factor;
        float n = float(factor * factor);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s[4] = { 0, 0, 0, 0 };
                for (int sy = 0; sy < factor; ++sy)
                    for (int sx = 0; sx < factor; ++sx) {
                        std::size_t i = (std::size_t(y * factor + sy) * m_w + std::size_t(x * factor + sx)) * 4;
                        for (int k = 0; k < 4; ++k)
                            s[k] += m_color[i + k];
                    }
                float a = s[3] / n;
                auto* px = out + std::size_t(y) * stride + std::size_t(x) * 4;
                if (a <= 0) {
                    px[0] = px[1] = px[2] = px[3] = 0;
                    continue;
                }
                float unpremultiply = 1 / s[3];
                for (int k = 0; k < 3; ++k)
                    px[k] = std::uint8_t(std::clamp(s[k] * unpremultiply, 0.0f, 1.0f) * 255 + 0.5f);
                px[3] = std::uint8_t(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
            }
    }

private:
    void plot(int x, int y, float inv, float r, float g, float b, const Command& cmd)
    {
        x -= m_x0;
        y -= m_y0;
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return;
        std::size_t i = std::size_t(y) * m_w + x;
        if (cmd.readDepth && inv <= m_depth[i])
            return;
        if (cmd.writeDepth)
            m_depth[i] = inv;
        float alpha = cmd.alpha;
        float* px = &m_color[i * 4];
        if (alpha >= 1) {
            px[0] = r;
            px[1] = g;
            px[2] = b;
            px[3] = 1;
            return;
        }
        px[0] = r * alpha + px[0] * (1 - alpha);
        px[1] = g * alpha + px[1] * (1 - alpha);
        px[2] = b * alpha + px[2] * (1 - alpha);
        px[3] = alpha + px[3] * (1 - alpha);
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
                    plot(int(x) + ox, int(y) + oy, inv * 1.0005f, cmd.r[0], cmd.g[0], cmd.b[0], cmd);
        }
    }

    void drawTriangle(const Command& c)
    {
        const float *X = c.x, *Y = c.y;
        float area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
        // Edge functions: w_i(px, py) = (A_i px + B_i py + C_i) / area, the weight of corner i.
        float A[3], B[3], C[3];
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3, k = (i + 2) % 3;
            A[i] = (Y[j] - Y[k]) / area;
            B[i] = (X[k] - X[j]) / area;
            C[i] = (X[j] * Y[k] - X[k] * Y[j]) / area;
        }
        int y0 = std::max(c.minY, m_y0), y1 = std::min(c.maxY, m_y0 + m_h - 1);
        int xMin = std::max(m_x0, int(std::floor(std::min({ X[0], X[1], X[2] }))));
        int xMax = std::min(m_x0 + m_w - 1, int(std::ceil(std::max({ X[0], X[1], X[2] }))));
        for (int y = y0; y <= y1; ++y) {
            float py = float(y) + 0.5f;
            // The span of this row inside all three edges: each weight is linear in x.
            float lo = float(xMin) + 0.5f, hi = float(xMax) + 0.5f;
            bool empty = false;
            float base[3];
            for (int i = 0; i < 3; ++i) {
                base[i] = B[i] * py + C[i];
                if (A[i] > 0)
                    lo = std::max(lo, -base[i] / A[i]);
                else if (A[i] < 0)
                    hi = std::min(hi, -base[i] / A[i]);
                else if (base[i] < 0)
                    empty = true;
            }
            if (empty || lo > hi)
                continue;
            int xs = std::max(xMin, int(std::ceil(lo - 0.5f))), xe = std::min(xMax, int(std::floor(hi - 0.5f)));
            for (int x = xs; x <= xe; ++x) {
                float px = float(x) + 0.5f;
                float w0 = A[0] * px + base[0], w1 = A[1] * px + base[1];
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                float inv = w0 * c.inv[0] + w1 * c.inv[1] + w2 * c.inv[2];
                // Hidden pixels are passed over before any colour is worked out.
                if (c.readDepth && inv <= m_depth[std::size_t(y - m_y0) * m_w + std::size_t(x - m_x0)])
                    continue;
                // Colours interpolate in perspective.
                float depth = 1 / inv;
                float q0 = w0 * c.inv[0] * depth, q1 = w1 * c.inv[1] * depth, q2 = w2 * c.inv[2] * depth;
                plot(x, y, inv, q0 * c.r[0] + q1 * c.r[1] + q2 * c.r[2], q0 * c.g[0] + q1 * c.g[1] + q2 * c.g[2],
                    q0 * c.b[0] + q1 * c.b[1] + q2 * c.b[2], c);
            }
        }
    }

    int m_x0, m_w, m_y0, m_h;
    std::vector<float>& m_depth;
    std::vector<float>& m_color; // premultiplied
};

/// The bands' buffers of the thread that renders, kept between pictures.
struct BandBuffers {
    std::vector<float> depth;
    std::vector<float> color;
};

ClipVertex litVertex(const Matrix4& world, const Matrix4& normalMatrix, const Matrix4& view, Vector3 position,
    Vector3 normal, const Material& material, const LightSet& lights, bool flip)
{
    Vector3 wp = world.transformPoint(position);
    Vector3 n = normalMatrix.transformDirection(normal).normalized();
    if (flip)
        n = -n;
    const gfx::Color& d = material.diffuse();
    float light[3] = { lights.ambient[0], lights.ambient[1], lights.ambient[2] };
    if (material.isConstant())
        light[0] = light[1] = light[2] = 1;
    else {
        for (auto& l : lights.directional) {
            float f = std::max(0.0f, n.dot(l.toLight));
            for (int k = 0; k < 3; ++k)
                light[k] += l.color[k] * f;
        }
        for (auto& l : lights.omni) {
            float f = std::max(0.0f, n.dot((l.position - wp).normalized()));
            for (int k = 0; k < 3; ++k)
                light[k] += l.color[k] * f;
        }
    }
    float glow[3] = { 0, 0, 0 };
    if (material.emission()) {
        glow[0] = float(material.emission()->red());
        glow[1] = float(material.emission()->green());
        glow[2] = float(material.emission()->blue());
    }
    return { view.transformPoint(wp), std::min(1.0f, float(d.red()) * light[0] + glow[0]),
        std::min(1.0f, float(d.green()) * light[1] + glow[1]), std::min(1.0f, float(d.blue()) * light[2] + glow[2]) };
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

gfx::Image Renderer::render(const Scene& scene, gfx::Size size, double scale, std::shared_ptr<Node> pov)
{
    return render(scene, size, scale, std::move(pov), Options {});
}

gfx::Image Renderer::render(
    const Scene& scene, gfx::Size size, double scale, std::shared_ptr<Node> pov, const Options& options)
{
    if (!(scale > 0) || !std::isfinite(size.width * size.height * scale))
        return {};
    auto drawn = renderArea(scene, size, scale, std::move(pov), options);
    int w = int(std::lround(size.width * scale)), h = int(std::lround(size.height * scale));
    if (drawn.image.isNull())
        return w >= 1 && h >= 1 && double(w) * h <= 64e6 ? gfx::Image::blank(w, h, scale) : gfx::Image {};
    if (drawn.image.pixelWidth() == w && drawn.image.pixelHeight() == h)
        return drawn.image;
    // Only part was drawn over a clear background: the rest stays clear.
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4, 0);
    auto part = drawn.image.rgbaBytes();
    int pw = drawn.image.pixelWidth(), ph = drawn.image.pixelHeight();
    int x0 = int(std::lround(drawn.area.origin.x * scale)), y0 = int(std::lround(drawn.area.origin.y * scale));
    for (int y = 0; y < ph && y0 + y < h; ++y)
        std::copy_n(&part[std::size_t(y) * pw * 4], std::size_t(std::min(pw, w - x0)) * 4,
            &rgba[(std::size_t(y0 + y) * w + std::size_t(x0)) * 4]);
    return gfx::Image::fromRGBA(rgba.data(), w, h, w * 4, scale);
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
    CommandList raster(w * ss, h * ss, p);
    if (p.valid) {
        LightSet lights = collectLights(*scene.rootNode());
        double time = scene.time();
        struct Item {
            Matrix4 world;
            const Geometry* geometry;
            float opacity;
            int order;
            float depth { 0 };
        };
        std::vector<Item> items;
        scene.rootNode()->enumerate([&](Node& node) {
            if (node.geometry() && isVisible(node) && node.geometry()->isWellFormed()) {
                float opacity = node.presentationOpacity(time);
                if (opacity > 0)
                    items.push_back(
                        { node.presentationWorldTransform(time), node.geometry().get(), opacity, node.renderingOrder() });
            }
        });
        // Within a rendering order, nearer meshes first: what they hide is then passed over pixel by pixel.
        for (auto& item : items)
            item.depth = -p.view.transformPoint(item.world.transformPoint({})).z;
        std::stable_sort(items.begin(), items.end(),
            [](auto& a, auto& b) { return a.order != b.order ? a.order < b.order : a.depth < b.depth; });
        auto white = Material::create();
        Vector3 eye = p.view.inverted().value_or(Matrix4::identity()).transformPoint({});
        std::vector<Vector3> worldPoints, viewPoints;
        std::vector<std::array<float, 3>> litColors;
        // See-through meshes go over what lies behind them: farther ones first.
        auto farFirst = items;
        std::stable_sort(farFirst.begin(), farFirst.end(),
            [](auto& a, auto& b) { return a.order != b.order ? a.order < b.order : a.depth > b.depth; });
        for (int pass = 0; pass < 2; ++pass)
            for (auto& item : pass == 0 ? items : farFirst) {
                const Geometry* placedFor = nullptr;
                const Geometry* litGeometry = nullptr;
                const Material* litFor = nullptr;
                auto normalMatrix = item.world.inverted().value_or(Matrix4::identity());
                // Normals take the inverse transpose: transposing the inverse.
                Matrix4 nm;
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r)
                        nm.m[c][r] = normalMatrix.m[r][c];
                const auto& g = *item.geometry;
                for (std::size_t e = 0; e < g.elements().size(); ++e) {
                    auto mat = g.materialForElement(e);
                    const Material& m = mat ? *mat : *white;
                    float alpha = float(m.transparency()) * item.opacity;
                    bool transparent = alpha < 1;
                    if (alpha <= 0 || transparent != (pass == 1))
                        continue;
                    bool readsDepth = m.readsFromDepthBuffer();
                    const auto& idx = g.elements()[e].indices;
                    if (m.fillMode() == Material::FillMode::lines) {
                        // Edges shared by two triangles of one plane (the diagonals of a face) are left out.
                        std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<Vector3>> edges;
                        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                            Vector3 a = g.vertices()[idx[t]], b = g.vertices()[idx[t + 1]],
                                    c = g.vertices()[idx[t + 2]];
                            Vector3 n = (b - a).cross(c - a).normalized();
                            for (int k = 0; k < 3; ++k) {
                                auto i0 = idx[t + k], i1 = idx[t + (k + 1) % 3];
                                edges[{ std::min(i0, i1), std::max(i0, i1) }].push_back(n);
                            }
                        }
                        for (auto& [edge, normals] : edges) {
                            if (normals.size() == 2 && normals[0].dot(normals[1]) > 0.999f)
                                continue;
                            auto va = litVertex(item.world, nm, p.view, g.vertices()[edge.first], {}, m, lights, false);
                            auto vb
                                = litVertex(item.world, nm, p.view, g.vertices()[edge.second], {}, m, lights, false);
                            float r = float(m.diffuse().red()), gr = float(m.diffuse().green()),
                                  b = float(m.diffuse().blue());
                            va.r = vb.r = r;
                            va.g = vb.g = gr;
                            va.b = vb.b = b;
                            raster.line(va, vb, alpha, float(ss * scale));
                        }
                        continue;
                    }
                    // Each vertex is placed and lit once for the whole element; faces share their corners.
                    if (placedFor != item.geometry) {
                        placedFor = item.geometry;
                        std::size_t n = g.vertices().size();
                        worldPoints.resize(n);
                        viewPoints.resize(n);
                        for (std::size_t v = 0; v < n; ++v) {
                            worldPoints[v] = item.world.transformPoint(g.vertices()[v]);
                            viewPoints[v] = p.view.transformPoint(worldPoints[v]);
                        }
                    }
                    if (litFor != &m || litGeometry != item.geometry) {
                        litFor = &m;
                        litGeometry = item.geometry;
                        litColors.resize(g.vertices().size());
                        for (std::size_t v = 0; v < g.vertices().size(); ++v) {
                            auto lit = litVertex(item.world, nm, p.view, g.vertices()[v], g.normals()[v], m, lights, false);
                            litColors[v] = { lit.r, lit.g, lit.b };
                        }
                    }
                    auto corner = [&](std::uint32_t v) {
                        return ClipVertex { viewPoints[v], litColors[v][0], litColors[v][1], litColors[v][2] };
                    };
                    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                        const Vector3& wa = worldPoints[idx[t]];
                        const Vector3& wb = worldPoints[idx[t + 1]];
                        const Vector3& wc = worldPoints[idx[t + 2]];
                        // A double-sided face seen from behind is lit from its back.
                        bool back = (wb - wa).cross(wc - wa).dot(eye - wa) < 0;
                        if (back && !m.isDoubleSided())
                            continue;
                        if (back) {
                            auto va = litVertex(
                                item.world, nm, p.view, g.vertices()[idx[t]], g.normals()[idx[t]], m, lights, true);
                            auto vb = litVertex(item.world, nm, p.view, g.vertices()[idx[t + 1]],
                                g.normals()[idx[t + 1]], m, lights, true);
                            auto vc = litVertex(item.world, nm, p.view, g.vertices()[idx[t + 2]],
                                g.normals()[idx[t + 2]], m, lights, true);
                            raster.triangle(va, vb, vc, alpha, !transparent, readsDepth);
                            continue;
                        }
                        raster.triangle(corner(idx[t]), corner(idx[t + 1]), corner(idx[t + 2]), alpha, !transparent,
                            readsDepth);
                    }
                }
            }
    }
    // The part of the picture anything was drawn in; all of it under a background colour.
    int ox0 = 0, oy0 = 0, ox1 = w, oy1 = h;
    if (options.background.alpha() <= 0) {
        if (raster.commands().empty())
            return {};
        ox0 = raster.minX() / ss;
        oy0 = raster.minY() / ss;
        ox1 = std::min(w, raster.maxX() / ss + 1);
        oy1 = std::min(h, raster.maxY() / ss + 1);
    }
    int ow = ox1 - ox0, oh = oy1 - oy0;
    std::vector<std::uint8_t> rgba(std::size_t(ow) * oh * 4);
    // Bands of rows drawn side by side on their own threads, each with every command in the same order.
    constexpr int maximumBands = 4;
    int bands = std::clamp(oh / 32, 1, maximumBands);
    thread_local std::array<BandBuffers, maximumBands> callersBuffers;
    auto& buffers = callersBuffers; // the calling thread's, lent to the band threads while it waits for them
    auto drawBand = [&](int band) {
        int by0 = oy0 + oh * band / bands, by1 = oy0 + oh * (band + 1) / bands;
        if (by1 <= by0)
            return;
        auto& kept = buffers[std::size_t(band)];
        Band pixels(ox0 * ss, ox1 * ss, by0 * ss, by1 * ss, options.background, kept.depth, kept.color);
        for (const auto& command : raster.commands())
            pixels.draw(command);
        pixels.resolve(ss, &rgba[std::size_t(by0 - oy0) * ow * 4], std::size_t(ow) * 4);
    };
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band)
        threads.emplace_back(drawBand, band);
    drawBand(0);
    for (auto& thread : threads)
        thread.join();
    return { gfx::Image::fromRGBA(rgba.data(), ow, oh, ow * 4, scale),
        gfx::Rect { ox0 / scale, oy0 / scale, ow / scale, oh / scale } };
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
