#include "platform/scene/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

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

class Raster {
public:
    Raster(int w, int h, const Projection& p)
        : m_w(w)
        , m_h(h)
        , m_p(p)
        , m_depth(std::size_t(w) * h, 0)
        , m_color(std::size_t(w) * h * 4, 0)
    {
    }

    void fill(const gfx::Color& c)
    {
        for (std::size_t i = 0; i < std::size_t(m_w) * m_h; ++i) {
            m_color[i * 4] = float(c.red() * c.alpha());
            m_color[i * 4 + 1] = float(c.green() * c.alpha());
            m_color[i * 4 + 2] = float(c.blue() * c.alpha());
            m_color[i * 4 + 3] = float(c.alpha());
        }
    }

    /// Clips against the near plane, then fills. `cull` drops triangles facing away.
    void setReadsDepth(bool value) { m_readsDepth = value; }

    void triangle(ClipVertex a, ClipVertex b, ClipVertex c, float alpha, bool cull, bool writeDepth)
    {
        std::vector<ClipVertex> poly { a, b, c }, out;
        float zn = -float(m_p.zNear);
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const ClipVertex& p = poly[i];
            const ClipVertex& q = poly[(i + 1) % poly.size()];
            bool pin = p.view.z <= zn, qin = q.view.z <= zn;
            if (pin)
                out.push_back(p);
            if (pin != qin) {
                float t = (zn - p.view.z) / (q.view.z - p.view.z);
                out.push_back({ p.view + (q.view - p.view) * t, p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t,
                    p.b + (q.b - p.b) * t });
            }
        }
        for (std::size_t i = 1; i + 1 < out.size(); ++i)
            fillClipped(out[0], out[i], out[i + 1], alpha, cull, writeDepth);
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
        auto sa = toScreen(a.view), sb = toScreen(b.view);
        float dx = sb[0] - sa[0], dy = sb[1] - sa[1];
        int steps = int(std::ceil(std::max(std::abs(dx), std::abs(dy)))) + 1;
        int r = std::max(int(width / 2), 0);
        for (int s = 0; s <= steps; ++s) {
            float t = float(s) / float(steps);
            float x = sa[0] + dx * t, y = sa[1] + dy * t;
            float inv = sa[2] + (sb[2] - sa[2]) * t;
            for (int oy = -r; oy <= r; ++oy)
                for (int ox = -r; ox <= r; ++ox)
                    plot(int(x) + ox, int(y) + oy, inv * 1.0005f, a.r, a.g, a.b, alpha, false);
        }
    }

    gfx::Image resolve(int factor, double scale) const
    {
        int w = m_w / factor, h = m_h / factor;
        std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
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
                auto* px = &rgba[(std::size_t(y) * w + x) * 4];
                for (int k = 0; k < 3; ++k) {
                    float v = a > 0 ? s[k] / s[3] : 0;
                    px[k] = std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
                }
                px[3] = std::uint8_t(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
            }
        return gfx::Image::fromRGBA(rgba.data(), w, h, w * 4, scale);
    }

private:
    /// Pixel x, pixel y (down), and 1 / depth for the depth test.
    std::array<float, 3> toScreen(Vector3 v) const
    {
        auto c = m_p.projection.transform4(v);
        float w = c[3];
        return { (c[0] / w * 0.5f + 0.5f) * float(m_w), (0.5f - c[1] / w * 0.5f) * float(m_h), 1.0f / -v.z };
    }

    void plot(int x, int y, float inv, float r, float g, float b, float alpha, bool writeDepth)
    {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return;
        std::size_t i = std::size_t(y) * m_w + x;
        if (m_readsDepth && inv <= m_depth[i])
            return;
        if (writeDepth)
            m_depth[i] = inv;
        float* px = &m_color[i * 4];
        px[0] = r * alpha + px[0] * (1 - alpha);
        px[1] = g * alpha + px[1] * (1 - alpha);
        px[2] = b * alpha + px[2] * (1 - alpha);
        px[3] = alpha + px[3] * (1 - alpha);
    }

    void fillClipped(
        const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float alpha, bool cull, bool writeDepth)
    {
        auto p0 = toScreen(a.view), p1 = toScreen(b.view), p2 = toScreen(c.view);
        float area = (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p1[1] - p0[1]) * (p2[0] - p0[0]);
        // y points down, so a counter-clockwise front face has a negative area here.
        if (area == 0 || !std::isfinite(area) || (cull && area > 0))
            return;
        int x0 = std::max(0, int(std::floor(std::min({ p0[0], p1[0], p2[0] }))));
        int x1 = std::min(m_w - 1, int(std::ceil(std::max({ p0[0], p1[0], p2[0] }))));
        int y0 = std::max(0, int(std::floor(std::min({ p0[1], p1[1], p2[1] }))));
        int y1 = std::min(m_h - 1, int(std::ceil(std::max({ p0[1], p1[1], p2[1] }))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = float(x) + 0.5f, py = float(y) + 0.5f;
                float w0 = ((p1[0] - px) * (p2[1] - py) - (p1[1] - py) * (p2[0] - px)) / area;
                float w1 = ((p2[0] - px) * (p0[1] - py) - (p2[1] - py) * (p0[0] - px)) / area;
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                float inv = w0 * p0[2] + w1 * p1[2] + w2 * p2[2];
                // Colours interpolate in perspective.
                float q0 = w0 * p0[2] / inv, q1 = w1 * p1[2] / inv, q2 = w2 * p2[2] / inv;
                plot(x, y, inv, q0 * a.r + q1 * b.r + q2 * c.r, q0 * a.g + q1 * b.g + q2 * c.g,
                    q0 * a.b + q1 * b.b + q2 * c.b, alpha, writeDepth);
            }
    }

    int m_w, m_h;
    Projection m_p;
    std::vector<float> m_depth;
    std::vector<float> m_color; // premultiplied
    bool m_readsDepth { true };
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
    int w = int(std::lround(size.width * scale)), h = int(std::lround(size.height * scale));
    // A picture far past any screen is refused rather than allocated.
    if (w < 1 || h < 1 || double(w) * h > 64e6)
        return {};
    int ss = std::clamp(options.supersampling, 1, 4);
    while (ss > 1 && double(w) * h * ss * ss > 64e6)
        --ss;
    Projection p = makeProjection(scene, size, pointOfView(scene, pov), true);
    Raster raster(w * ss, h * ss, p);
    raster.fill(options.background);
    if (p.valid) {
        LightSet lights = collectLights(*scene.rootNode());
        double time = scene.time();
        struct Item {
            Matrix4 world;
            const Geometry* geometry;
            float opacity;
            int order;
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
        std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.order < b.order; });
        auto white = Material::create();
        Vector3 eye = p.view.inverted().value_or(Matrix4::identity()).transformPoint({});
        for (int pass = 0; pass < 2; ++pass)
            for (auto& item : items) {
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
                    raster.setReadsDepth(m.readsFromDepthBuffer());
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
                    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
                        Vector3 wa = item.world.transformPoint(g.vertices()[idx[t]]);
                        Vector3 wb = item.world.transformPoint(g.vertices()[idx[t + 1]]);
                        Vector3 wc = item.world.transformPoint(g.vertices()[idx[t + 2]]);
                        // A double-sided face seen from behind is lit from its back.
                        bool back = (wb - wa).cross(wc - wa).dot(eye - wa) < 0;
                        if (back && !m.isDoubleSided())
                            continue;
                        bool flip = back;
                        auto va = litVertex(
                            item.world, nm, p.view, g.vertices()[idx[t]], g.normals()[idx[t]], m, lights, flip);
                        auto vb = litVertex(
                            item.world, nm, p.view, g.vertices()[idx[t + 1]], g.normals()[idx[t + 1]], m, lights, flip);
                        auto vc = litVertex(
                            item.world, nm, p.view, g.vertices()[idx[t + 2]], g.normals()[idx[t + 2]], m, lights, flip);
                        raster.triangle(va, vb, vc, alpha, false, !transparent);
                    }
                }
            }
    }
    return raster.resolve(ss, scale);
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
