// The product logo, the button icons and wordmarks of the editions and the companion apps' logos, with their
// registration.

#include "app/art/ArtGeometry.h"
#include "app/art/ArtInternal.h"
#include "app/art/DrawingRegistry.h"

#include "platform/graphics/BezierPath.h"

#include <cmath>
#include <vector>

namespace orv {

namespace {

constexpr const char* orvaneIcons = "OrvaneIcons";
constexpr const char* menuButtons = "MenuButtons";

using Outline = std::vector<gfx::Point>;

/// Adds closed straight-sided sub-paths: a move to the first corner, lines to the others and back to the first.
void addOutlines(GroupPath& path, const std::vector<Outline>& outlines)
{
    for (const auto& outline : outlines) {
        if (outline.empty())
            continue;
        path.move(outline.front().x, outline.front().y);
        for (size_t i = 1; i < outline.size(); ++i)
            path.line(outline[i].x, outline[i].y);
        path.line(outline.front().x, outline.front().y);
        path.close();
    }
}

// MARK: Product logo

void drawOrvane(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.14667, 0.5, 0 }, { 0.84, 0.5, 0 }, { 0.06667, 0.5, 0 }, { 0.90954, 0.28, 0.22 });
    // The stag's head: its silhouette (counter-clockwise) with the facets (clockwise) cut out, each set in from
    // its neighbours by half a line weight and from the silhouette by a whole one, so every bar is one width.
    static const std::vector<Outline> stag {
        // silhouette
        { { 0.4463, 0.4519 }, { 0.44, 0.36 }, { 0.436, 0.27 }, { 0.4, 0.215 }, { 0.3416, 0.1607 }, { 0.29, 0.2 },
            { 0.288, 0.26 }, { 0.292, 0.32 }, { 0.235, 0.25 }, { 0.18, 0.22 }, { 0.145, 0.2 }, { 0.115, 0.195 },
            { 0.122, 0.13 }, { 0.1179, 0.0699 }, { 0.101, 0.09 }, { 0.071, 0.17 }, { 0.0726, 0.0011 }, { 0.0566, 0 },
            { 0, 0.064 }, { 0.004, 0.205 }, { 0.015, 0.27 }, { 0.022, 0.338 }, { 0.097, 0.338 }, { 0.145, 0.39 },
            { 0.165, 0.42 }, { 0.185, 0.45 }, { 0.222, 0.495 }, { 0.19, 0.465 }, { 0.14, 0.445 }, { 0.095, 0.43 },
            { 0.0596, 0.4217 }, { 0.07, 0.465 }, { 0.2487, 0.6525 }, { 0.365, 0.915 }, { 0.4054, 1 }, { 0.5946, 1 },
            { 0.635, 0.915 }, { 0.7513, 0.6525 }, { 0.93, 0.465 }, { 0.9404, 0.4217 }, { 0.905, 0.43 }, { 0.86, 0.445 },
            { 0.81, 0.465 }, { 0.778, 0.495 }, { 0.815, 0.45 }, { 0.835, 0.42 }, { 0.855, 0.39 }, { 0.903, 0.338 },
            { 0.978, 0.338 }, { 0.985, 0.27 }, { 0.996, 0.205 }, { 1, 0.064 }, { 0.9434, 0 }, { 0.9274, 0.0011 },
            { 0.929, 0.17 }, { 0.899, 0.09 }, { 0.8821, 0.0699 }, { 0.878, 0.13 }, { 0.885, 0.195 }, { 0.855, 0.2 },
            { 0.82, 0.22 }, { 0.765, 0.25 }, { 0.708, 0.32 }, { 0.712, 0.26 }, { 0.71, 0.2 }, { 0.6584, 0.1607 },
            { 0.6, 0.215 }, { 0.564, 0.27 }, { 0.56, 0.36 }, { 0.5537, 0.4519 } },
        // right antler, outer tip
        { { 0.93953, 0.17037 }, { 0.938, 0.00906 }, { 0.93837, 0.00904 }, { 0.98939, 0.06673 }, { 0.98577, 0.19452 } },
        // left antler, outer tip
        { { 0.01423, 0.19452 }, { 0.01061, 0.06673 }, { 0.06163, 0.00904 }, { 0.062, 0.00906 }, { 0.06047, 0.17037 } },
        // right antler, upper beam with the second point
        { { 0.89089, 0.09558 }, { 0.88942, 0.09383 }, { 0.91769, 0.16922 }, { 0.98544, 0.20461 }, { 0.97453, 0.26904 },
            { 0.96832, 0.32934 }, { 0.9072, 0.32934 }, { 0.89286, 0.19439 }, { 0.88856, 0.12986 } },
        // left antler, upper beam with the second point
        { { 0.11144, 0.12986 }, { 0.10714, 0.19439 }, { 0.0928, 0.32934 }, { 0.03168, 0.32934 }, { 0.02547, 0.26904 },
            { 0.01456, 0.20461 }, { 0.08231, 0.16922 }, { 0.11058, 0.09383 }, { 0.10911, 0.09558 } },
        // right inner tine, upper part
        { { 0.6643, 0.177 }, { 0.6996, 0.20388 }, { 0.70146, 0.25988 }, { 0.69759, 0.31792 }, { 0.67005, 0.32433 } },
        // left inner tine, upper part
        { { 0.32995, 0.32433 }, { 0.30241, 0.31792 }, { 0.29854, 0.25988 }, { 0.3004, 0.20388 }, { 0.3357, 0.177 } },
        // right antler, middle of the beam
        { { 0.77066, 0.25731 }, { 0.82591, 0.22717 }, { 0.85922, 0.20813 }, { 0.88091, 0.20452 }, { 0.89676, 0.33044 },
            { 0.84614, 0.38527 }, { 0.83126, 0.4076 }, { 0.806, 0.44548 }, { 0.78218, 0.47446 } },
        // left antler, middle of the beam
        { { 0.21782, 0.47446 }, { 0.194, 0.44548 }, { 0.16874, 0.4076 }, { 0.15386, 0.38527 }, { 0.10324, 0.33044 },
            { 0.11909, 0.20452 }, { 0.14078, 0.20813 }, { 0.17409, 0.22717 }, { 0.22934, 0.25731 } },
        // right inner tine, lower part
        { { 0.56442, 0.44933 }, { 0.57052, 0.3604 }, { 0.57443, 0.27233 }, { 0.60869, 0.21999 }, { 0.65381, 0.17804 },
            { 0.65995, 0.33567 }, { 0.69935, 0.32651 }, { 0.63668, 0.46183 } },
        // left inner tine, lower part
        { { 0.36332, 0.46183 }, { 0.30065, 0.32651 }, { 0.34005, 0.33567 }, { 0.34619, 0.17804 }, { 0.39131, 0.21999 },
            { 0.42557, 0.27233 }, { 0.42948, 0.3604 }, { 0.43558, 0.44933 } },
        // right antler, base of the beam
        { { 0.71493, 0.32705 }, { 0.76083, 0.27069 }, { 0.7724, 0.48869 }, { 0.74963, 0.48179 } },
        // left antler, base of the beam
        { { 0.25037, 0.48179 }, { 0.2276, 0.48869 }, { 0.23917, 0.27069 }, { 0.28507, 0.32705 } },
        // right triangle at the foot of the tine
        { { 0.70623, 0.33598 }, { 0.7384, 0.47943 }, { 0.64711, 0.46364 } },
        // left triangle at the foot of the tine
        { { 0.35289, 0.46364 }, { 0.2616, 0.47943 }, { 0.29377, 0.33598 } },
        // right ear, facet nearer the head
        { { 0.7505, 0.49128 }, { 0.78487, 0.5017 }, { 0.81651, 0.47203 }, { 0.86428, 0.45292 }, { 0.88875, 0.44476 },
            { 0.75598, 0.63696 } },
        // left ear, facet nearer the head
        { { 0.24402, 0.63696 }, { 0.11125, 0.44476 }, { 0.13572, 0.45292 }, { 0.18349, 0.47203 }, { 0.21513, 0.5017 },
            { 0.2495, 0.49128 } },
        // right ear, outer facet
        { { 0.9048, 0.43905 }, { 0.92673, 0.43391 }, { 0.92016, 0.46129 }, { 0.80854, 0.5784 } },
        // left ear, outer facet
        { { 0.19146, 0.5784 }, { 0.07984, 0.46129 }, { 0.07327, 0.43391 }, { 0.0952, 0.43905 } },
        // crown triangle
        { { 0.45687, 0.46056 }, { 0.54313, 0.46056 }, { 0.5, 0.53854 } },
        // right forehead
        { { 0.50597, 0.54866 }, { 0.55674, 0.45685 }, { 0.73987, 0.48854 }, { 0.74587, 0.64809 },
            { 0.58092, 0.64571 } },
        // left forehead
        { { 0.41908, 0.64571 }, { 0.25413, 0.64809 }, { 0.26013, 0.48854 }, { 0.44326, 0.45685 },
            { 0.49403, 0.54866 } },
        // bridge of the nose
        { { 0.5, 0.55708 }, { 0.57247, 0.65092 }, { 0.51954, 0.91067 }, { 0.48046, 0.91067 }, { 0.42753, 0.65092 } },
        // right cheek
        { { 0.58244, 0.6544 }, { 0.73826, 0.65664 }, { 0.62571, 0.91067 }, { 0.53022, 0.91067 } },
        // left cheek
        { { 0.46978, 0.91067 }, { 0.37429, 0.91067 }, { 0.26174, 0.65664 }, { 0.41756, 0.6544 } },
        // right facet of the muzzle
        { { 0.52253, 0.91933 }, { 0.62164, 0.91933 }, { 0.58741, 0.99134 }, { 0.52676, 0.99134 } },
        // middle facet of the muzzle
        { { 0.48802, 0.91933 }, { 0.51198, 0.91933 }, { 0.51622, 0.99134 }, { 0.48378, 0.99134 } },
        // left facet of the muzzle
        { { 0.47324, 0.99134 }, { 0.41259, 0.99134 }, { 0.37836, 0.91933 }, { 0.47747, 0.91933 } },
    };
    GroupPath p(g);
    addOutlines(p, stag);
    fillWith(p.path(), fillColor);
}

// MARK: Sun-position app logo

void drawBrisel(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.09333, 0.5, 0 }, { 0.92, 0.5, 0 }, { 0.09333, 0.5, 0 }, { 0.92147, 0.39, 0.11 });
    // Rays are an outer triangle (clockwise) with an inner one cut out; the disc is an octagon (clockwise) with
    // its twelve facets cut out, set in half a line weight from the facet lines and a whole one from the rim.
    // The five slivers at the facet lines' junctions are cut out too.
    static const std::vector<Outline> sun {
        // top ray, inner
        { { 0.49586, 0.02125 }, { 0.41804, 0.15594 }, { 0.57368, 0.15594 } },
        // top ray, outer
        { { 0.59211, 0.16658 }, { 0.39959, 0.16658 }, { 0.49586, 0 } },
        // top-right ray, inner
        { { 0.83462, 0.1554 }, { 0.68429, 0.19568 }, { 0.79433, 0.30561 } },
        // top-left ray, inner
        { { 0.16538, 0.1554 }, { 0.20566, 0.30561 }, { 0.3157, 0.19568 } },
        // top-right ray, outer
        { { 0.79985, 0.32617 }, { 0.66372, 0.19017 }, { 0.84967, 0.14039 } },
        // top-left ray, outer
        { { 0.15036, 0.14039 }, { 0.33627, 0.19017 }, { 0.20015, 0.32617 } },
        // facet 2 B 3
        { { 0.6317, 0.211 }, { 0.63228, 0.45428 }, { 0.79203, 0.37115 } },
        // facet 1 A 2
        { { 0.37958, 0.19778 }, { 0.40678, 0.37469 }, { 0.60642, 0.201 } },
        // facet 1 8 A
        { { 0.36992, 0.20471 }, { 0.21167, 0.36276 }, { 0.39673, 0.37913 } },
        // facet 2 A B
        { { 0.62108, 0.20229 }, { 0.41337, 0.383 }, { 0.62168, 0.45554 } },
        // junction A
        { { 0.4037, 0.3897 }, { 0.4017, 0.3812 }, { 0.3997, 0.38545 } },
        // junction A
        { { 0.4036, 0.3901 }, { 0.40105, 0.3847 }, { 0.3985, 0.3874 } },
        // junction B
        { { 0.6249, 0.462 }, { 0.6227, 0.4583 }, { 0.6205, 0.46015 } },
        // junction B
        { { 0.6284, 0.4623 }, { 0.6274, 0.46 }, { 0.6264, 0.46115 } },
        // left ray, inner
        { { 0.15608, 0.57273 }, { 0.15608, 0.41723 }, { 0.02127, 0.49498 } },
        // right ray, inner
        { { 0.9787, 0.49497 }, { 0.84392, 0.41722 }, { 0.84392, 0.57274 } },
        // right ray, outer
        { { 0.83327, 0.59116 }, { 0.83327, 0.39881 }, { 1, 0.49497 } },
        // left ray, outer
        { { 0, 0.49498 }, { 0.16673, 0.39879 }, { 0.16673, 0.59117 } },
        // facet 8 7 A
        { { 0.2036, 0.37269 }, { 0.2036, 0.60348 }, { 0.3921, 0.38936 } },
        // facet A C B
        { { 0.40972, 0.39295 }, { 0.4457, 0.60606 }, { 0.61637, 0.46491 } },
        // facet 3 B 4
        { { 0.79522, 0.38144 }, { 0.63624, 0.46417 }, { 0.79522, 0.6069 } },
        // facet A 7 C
        { { 0.39963, 0.39685 }, { 0.20505, 0.61787 }, { 0.43576, 0.61089 } },
        // junction C
        { { 0.4432, 0.6176 }, { 0.4415, 0.6135 }, { 0.4398, 0.61555 } },
        // facet C 7 6
        { { 0.43429, 0.62154 }, { 0.21271, 0.62825 }, { 0.37244, 0.78783 } },
        // facet B C 5
        { { 0.62168, 0.47428 }, { 0.44984, 0.6164 }, { 0.62105, 0.78998 } },
        // facet B 5 4
        { { 0.63228, 0.47486 }, { 0.63166, 0.78255 }, { 0.79417, 0.6202 } },
        // facet C 6 5
        { { 0.44407, 0.62564 }, { 0.3821, 0.79227 }, { 0.60842, 0.79227 } },
        // disc
        { { 0.37257, 0.18708 }, { 0.62635, 0.19068 }, { 0.80582, 0.36995 }, { 0.80582, 0.62354 }, { 0.62632, 0.80287 },
            { 0.3725, 0.80287 }, { 0.193, 0.62354 }, { 0.193, 0.36643 } },
        // bottom-right ray, inner
        { { 0.84528, 0.83217 }, { 0.80496, 0.68195 }, { 0.69492, 0.79192 } },
        // bottom-left ray, inner
        { { 0.30507, 0.79192 }, { 0.19503, 0.68195 }, { 0.15471, 0.83217 } },
        // bottom-right ray, outer
        { { 0.67435, 0.7974 }, { 0.81048, 0.66143 }, { 0.8603, 0.84721 } },
        // bottom-left ray, outer
        { { 0.13969, 0.84721 }, { 0.18952, 0.66143 }, { 0.32564, 0.7974 } },
        // bottom ray, inner
        { { 0.5663, 0.84406 }, { 0.41066, 0.84406 }, { 0.48848, 0.97872 } },
        // bottom ray, outer
        { { 0.48848, 1 }, { 0.39223, 0.83342 }, { 0.58473, 0.83342 } },
    };
    GroupPath p(g);
    addOutlines(p, sun);
    fillWith(p.path(), fillColor);
}

// MARK: Companion app logo

void drawDravon(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.21334, 0.5, 0 }, { 0.78667, 0.5, 0 }, { 0.16, 0.5, 0 }, { 0.88, 0.5, 0 });
    // The cat's head: its outline (counter-clockwise) with twelve facets (clockwise) cut out, set in as the
    // stag's are, so the band along the outline and every bar between facets have one width.
    static const std::vector<Outline> head {
        // outline
        { { 0.3619, 0.1875 }, { 0.0812, 0 }, { 0.0225, 0.0309 }, { 0.07, 0.4314 }, { 0, 0.6772 }, { 0.315, 0.875 },
            { 0.345, 0.8825 }, { 0.375, 0.89 }, { 0.4976, 1 }, { 0.5024, 1 }, { 0.625, 0.89 }, { 0.655, 0.8825 },
            { 0.685, 0.875 }, { 1, 0.6772 }, { 0.93, 0.4314 }, { 0.9775, 0.0309 }, { 0.9188, 0 }, { 0.6381, 0.1875 } },
        // right ear, upper facet
        { { 0.64976, 0.19258 }, { 0.91968, 0.01228 }, { 0.96839, 0.03793 }, { 0.87401, 0.28874 },
            { 0.83717, 0.41768 } },
        // left ear, upper facet
        { { 0.16283, 0.41768 }, { 0.12599, 0.28874 }, { 0.03161, 0.03793 }, { 0.08032, 0.01228 },
            { 0.35024, 0.19258 } },
        // right ear, narrow triangle
        { { 0.95636, 0.10425 }, { 0.9223, 0.39144 }, { 0.88645, 0.29004 } },
        // left ear, narrow triangle
        { { 0.11355, 0.29004 }, { 0.0777, 0.39144 }, { 0.04364, 0.10425 } },
        // forehead
        { { 0.3717, 0.19736 }, { 0.6283, 0.19736 }, { 0.5, 0.57129 } },
        // right temple
        { { 0.64048, 0.19928 }, { 0.83124, 0.4284 }, { 0.51, 0.57957 } },
        // left temple
        { { 0.49, 0.57957 }, { 0.16876, 0.4284 }, { 0.35952, 0.19928 } },
        // right cheek
        { { 0.50619, 0.59281 }, { 0.84545, 0.43316 }, { 0.88064, 0.30999 }, { 0.9234, 0.43093 }, { 0.65431, 0.87234 },
            { 0.61054, 0.88328 }, { 0.50619, 0.87076 } },
        // left cheek
        { { 0.49381, 0.87076 }, { 0.38946, 0.88328 }, { 0.34569, 0.87234 }, { 0.0766, 0.43093 }, { 0.11936, 0.30999 },
            { 0.15455, 0.43316 }, { 0.49381, 0.59281 } },
        // right jaw
        { { 0.92354, 0.45329 }, { 0.98619, 0.67331 }, { 0.67912, 0.86613 }, { 0.67055, 0.86828 } },
        // left jaw
        { { 0.32945, 0.86828 }, { 0.32088, 0.86613 }, { 0.01381, 0.67331 }, { 0.07646, 0.45329 } },
        // muzzle
        { { 0.39451, 0.89265 }, { 0.5, 0.87999 }, { 0.60549, 0.89265 }, { 0.49683, 0.99014 }, { 0.50317, 0.99014 } },
    };
    GroupPath p(g);
    addOutlines(p, head);
    fillWith(p.path(), fillColor);
}

// MARK: Edition wordmarks

/// The product word in light capitals, each letter clockwise and each counter against it, filling its group.
void addProductWord(GroupPath& path)
{
    static const std::vector<PathStep> word {
        // O
        { 'M', 0.079, 0 },
        { 'C', 0.158, 0.5, 0.12263, 0, 0.158, 0.22386 },
        { 'C', 0.079, 1, 0.158, 0.77614, 0.12263, 1 },
        { 'C', 0, 0.5, 0.03537, 1, 0, 0.77614 },
        { 'C', 0.079, 0, 0, 0.22386, 0.03537, 0 },
        { 'Z' },
        { 'M', 0.079, 0.056 },
        { 'C', 0.01, 0.5, 0.04089, 0.056, 0.01, 0.25479 },
        { 'C', 0.079, 0.944, 0.01, 0.74521, 0.04089, 0.944 },
        { 'C', 0.148, 0.5, 0.11711, 0.944, 0.148, 0.74521 },
        { 'C', 0.079, 0.056, 0.148, 0.25479, 0.11711, 0.056 },
        { 'Z' },
        // R
        { 'M', 0.205, 0.0311 },
        { 'L', 0.2575, 0.0311 },
        { 'C', 0.29792, 0.31355, 0.27983, 0.0311, 0.29792, 0.15756 },
        { 'C', 0.2575, 0.596, 0.29792, 0.46954, 0.27983, 0.596 },
        { 'L', 0.31, 0.9689 },
        { 'L', 0.29784, 0.9689 },
        { 'L', 0.24534, 0.596 },
        { 'L', 0.215, 0.596 },
        { 'L', 0.215, 0.9689 },
        { 'L', 0.205, 0.9689 },
        { 'L', 0.205, 0.0311 },
        { 'Z' },
        { 'M', 0.215, 0.0871 },
        { 'L', 0.215, 0.54 },
        { 'L', 0.2575, 0.54 },
        { 'C', 0.28792, 0.31355, 0.2743, 0.54, 0.28792, 0.43861 },
        { 'C', 0.2575, 0.0871, 0.28792, 0.18849, 0.2743, 0.0871 },
        { 'L', 0.215, 0.0871 },
        { 'Z' },
        // V
        { 'M', 0.357, 0.0311 },
        { 'L', 0.36801, 0.0311 },
        { 'L', 0.427, 0.87521 },
        { 'L', 0.48599, 0.0311 },
        { 'L', 0.497, 0.0311 },
        { 'L', 0.42929, 1 },
        { 'L', 0.42471, 1 },
        { 'L', 0.357, 0.0311 },
        { 'Z' },
        // A
        { 'M', 0.61421, 0 },
        { 'L', 0.61879, 0 },
        { 'L', 0.689, 0.9689 },
        { 'L', 0.67799, 0.9689 },
        { 'L', 0.65966, 0.716 },
        { 'L', 0.57334, 0.716 },
        { 'L', 0.55501, 0.9689 },
        { 'L', 0.544, 0.9689 },
        { 'L', 0.61421, 0 },
        { 'Z' },
        { 'M', 0.6165, 0.12034 },
        { 'L', 0.5774, 0.66 },
        { 'L', 0.6556, 0.66 },
        { 'L', 0.6165, 0.12034 },
        { 'Z' },
        // N
        { 'M', 0.736, 0.0311 },
        { 'L', 0.74802, 0.0311 },
        { 'L', 0.851, 0.88589 },
        { 'L', 0.851, 0.0311 },
        { 'L', 0.861, 0.0311 },
        { 'L', 0.861, 0.9689 },
        { 'L', 0.84898, 0.9689 },
        { 'L', 0.746, 0.11411 },
        { 'L', 0.746, 0.9689 },
        { 'L', 0.736, 0.9689 },
        { 'L', 0.736, 0.0311 },
        { 'Z' },
        // E
        { 'M', 0.908, 0.0311 },
        { 'L', 1, 0.0311 },
        { 'L', 1, 0.0871 },
        { 'L', 0.918, 0.0871 },
        { 'L', 0.918, 0.472 },
        { 'L', 0.9908, 0.472 },
        { 'L', 0.9908, 0.528 },
        { 'L', 0.918, 0.528 },
        { 'L', 0.918, 0.9129 },
        { 'L', 1, 0.9129 },
        { 'L', 1, 0.9689 },
        { 'L', 0.908, 0.9689 },
        { 'L', 0.908, 0.0311 },
        { 'Z' },
    };
    path.steps(word);
}

void drawOrvaneLogo(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(
        frame, { 0.08118, -0.09, 0.59 }, { 0.92296, 0.02, 0.48 }, { 0.34, 0.5, 0 }, { 0.61805, -0.01, 0.51 });
    GroupPath p(g);
    addProductWord(p);
    fillWith(p.path(), fillColor);
}

void drawOrvaneTesselLogo(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g
        = snapGroup(frame, { 0.078, 0.5, 0 }, { 0.92012, 0.44, 0.06 }, { 0.16, -0.5, 1 }, { 0.83712, 0.22, 0.28 });
    // The product word, the same letters as the main edition's, set across the top 0.41179 of the group.
    GroupPath first(gfx::Rect { g.minX() + 0.00442 * g.width(), g.minY(), 0.99558 * g.width(), 0.41179 * g.height() });
    addProductWord(first);
    // The edition word in heavy capitals below it, to the same measure.
    static const std::vector<PathStep> edition {
        // T
        { 'M', 0, 0.5197 },
        { 'L', 0.1278, 0.5197 },
        { 'L', 0.1278, 0.6254 },
        { 'L', 0.08915, 0.6254 },
        { 'L', 0.08915, 0.9996 },
        { 'L', 0.03865, 0.9996 },
        { 'L', 0.03865, 0.6254 },
        { 'L', 0, 0.6254 },
        { 'L', 0, 0.5197 },
        { 'Z' },
        // E
        { 'M', 0.1926, 0.5197 },
        { 'L', 0.293, 0.5197 },
        { 'L', 0.293, 0.6254 },
        { 'L', 0.2431, 0.6254 },
        { 'L', 0.2431, 0.7068 },
        { 'L', 0.28597, 0.7068 },
        { 'L', 0.28597, 0.8125 },
        { 'L', 0.2431, 0.8125 },
        { 'L', 0.2431, 0.8939 },
        { 'L', 0.293, 0.8939 },
        { 'L', 0.293, 0.9996 },
        { 'L', 0.1926, 0.9996 },
        { 'L', 0.1926, 0.5197 },
        { 'Z' },
        // S
        { 'M', 0.46748, 0.58627 },
        { 'L', 0.42466, 0.64228 },
        { 'C', 0.41393, 0.62564, 0.4224, 0.62538, 0.41789, 0.61839 },
        { 'C', 0.40845, 0.67192, 0.40997, 0.63289, 0.40767, 0.65233 },
        { 'C', 0.41715, 0.7057, 0.40924, 0.69151, 0.41289, 0.7057 },
        { 'C', 0.47547, 0.82561, 0.44569, 0.7057, 0.47019, 0.75607 },
        { 'C', 0.43874, 0.98992, 0.48076, 0.89516, 0.46533, 0.96417 },
        { 'C', 0.36682, 0.93083, 0.41216, 1.01566, 0.38194, 0.99084 },
        { 'L', 0.40964, 0.87482 },
        { 'C', 0.42037, 0.89146, 0.4119, 0.89172, 0.41641, 0.89871 },
        { 'C', 0.42585, 0.84518, 0.42433, 0.88421, 0.42663, 0.86477 },
        { 'C', 0.41715, 0.8114, 0.42506, 0.82559, 0.42141, 0.8114 },
        { 'C', 0.35883, 0.69149, 0.38861, 0.8114, 0.36411, 0.76103 },
        { 'C', 0.39556, 0.52718, 0.35354, 0.62194, 0.36897, 0.55293 },
        { 'C', 0.46748, 0.58627, 0.42214, 0.50144, 0.45236, 0.52626 },
        { 'Z' },
        // S
        { 'M', 0.65098, 0.58627 },
        { 'L', 0.60816, 0.64228 },
        { 'C', 0.59743, 0.62564, 0.6059, 0.62538, 0.60139, 0.61839 },
        { 'C', 0.59195, 0.67192, 0.59347, 0.63289, 0.59117, 0.65233 },
        { 'C', 0.60065, 0.7057, 0.59274, 0.69151, 0.59639, 0.7057 },
        { 'C', 0.65897, 0.82561, 0.62919, 0.7057, 0.65369, 0.75607 },
        { 'C', 0.62224, 0.98992, 0.66426, 0.89516, 0.64883, 0.96417 },
        { 'C', 0.55032, 0.93083, 0.59566, 1.01566, 0.56544, 0.99084 },
        { 'L', 0.59314, 0.87482 },
        { 'C', 0.60387, 0.89146, 0.5954, 0.89172, 0.59991, 0.89871 },
        { 'C', 0.60935, 0.84518, 0.60783, 0.88421, 0.61013, 0.86477 },
        { 'C', 0.60065, 0.8114, 0.60856, 0.82559, 0.60491, 0.8114 },
        { 'C', 0.54233, 0.69149, 0.57211, 0.8114, 0.54761, 0.76103 },
        { 'C', 0.57906, 0.52718, 0.53704, 0.62194, 0.55247, 0.55293 },
        { 'C', 0.65098, 0.58627, 0.60564, 0.50144, 0.63586, 0.52626 },
        { 'Z' },
        // E
        { 'M', 0.7248, 0.5197 },
        { 'L', 0.8252, 0.5197 },
        { 'L', 0.8252, 0.6254 },
        { 'L', 0.7753, 0.6254 },
        { 'L', 0.7753, 0.7068 },
        { 'L', 0.81817, 0.7068 },
        { 'L', 0.81817, 0.8125 },
        { 'L', 0.7753, 0.8125 },
        { 'L', 0.7753, 0.8939 },
        { 'L', 0.8252, 0.8939 },
        { 'L', 0.8252, 0.9996 },
        { 'L', 0.7248, 0.9996 },
        { 'L', 0.7248, 0.5197 },
        { 'Z' },
        // L
        { 'M', 0.89, 0.5197 },
        { 'L', 0.9405, 0.5197 },
        { 'L', 0.9405, 0.8939 },
        { 'L', 0.9852, 0.8939 },
        { 'L', 0.9852, 0.9996 },
        { 'L', 0.89, 0.9996 },
        { 'L', 0.89, 0.5197 },
        { 'Z' },
    };
    GroupPath p(g);
    p.path().append(first.path());
    p.steps(edition);
    fillWith(p.path(), fillColor);
}

// MARK: Edition button icons

/// Where the parts of the phone lie in its group, as fractions.
struct PhoneLayout {
    double screenLeft, screenRight, screenTop, screenBottom;
    double slotLeft, slotRight, slotTop, slotBottom;
    double buttonLeft, buttonRight, buttonTop, buttonBottom;
    double aspect; // The group's width over its height in a square frame, so round parts come out round.
};

/// The phone on its side: the body (clockwise, from its top edge's left end) with the screen (counter-clockwise,
/// from its top-left corner), the slot and the button (both counter-clockwise, from their tops) cut out. Every
/// segment is a cubic; the straight sides' handles lie on the sides.
void fillPhone(const gfx::Rect& g, const PhoneLayout& l, const gfx::Color& fillColor)
{
    GroupPath p(g);
    const double rx = 0.041, ry = 0.0864;
    p.move(rx, 0);
    p.straight(1 - rx, 0, 3);
    p.arc(1 - rx, ry, rx, ry, -90, 0, 1);
    p.straight(1, 1 - ry, 3);
    p.arc(1 - rx, 1 - ry, rx, ry, 0, 90, 1);
    p.straight(rx, 1, 3);
    p.arc(rx, 1 - ry, rx, ry, 90, 180, 1);
    p.straight(0, ry, 3);
    p.arc(rx, ry, rx, ry, 180, 270, 1);
    p.close();

    // The screen's corners are barely softened.
    const double sx = 0.006, sy = sx * l.aspect;
    p.move(l.screenLeft + sx, l.screenTop);
    p.arc(l.screenLeft + sx, l.screenTop + sy, sx, sy, -90, -180, 1);
    p.straight(l.screenLeft, l.screenBottom - sy, 4);
    p.arc(l.screenLeft + sx, l.screenBottom - sy, sx, sy, 180, 90, 1);
    p.straight(l.screenRight - sx, l.screenBottom, 3);
    p.arc(l.screenRight - sx, l.screenBottom - sy, sx, sy, 90, 0, 1);
    p.straight(l.screenRight, l.screenTop + sy, 3);
    p.arc(l.screenRight - sx, l.screenTop + sy, sx, sy, 0, -90, 1);
    p.straight(l.screenLeft + sx, l.screenTop, 3);
    p.close();

    const double slotRx = (l.slotRight - l.slotLeft) / 2, slotRy = slotRx * l.aspect;
    const double slotX = (l.slotLeft + l.slotRight) / 2;
    p.move(slotX, l.slotTop);
    p.arc(slotX, l.slotTop + slotRy, slotRx, slotRy, -90, -180, 1);
    p.straight(l.slotLeft, l.slotBottom - slotRy, 5);
    p.arc(slotX, l.slotBottom - slotRy, slotRx, slotRy, 180, 0, 2);
    p.straight(l.slotRight, l.slotTop + slotRy, 4);
    p.arc(slotX, l.slotTop + slotRy, slotRx, slotRy, 0, -90, 1);
    p.close();

    const double bx = (l.buttonLeft + l.buttonRight) / 2, by = (l.buttonTop + l.buttonBottom) / 2;
    p.move(bx, l.buttonTop);
    p.arc(bx, by, (l.buttonRight - l.buttonLeft) / 2, (l.buttonBottom - l.buttonTop) / 2, -90, -450, 7);
    p.close();
    fillWith(p.path(), fillColor);
}

/// A heavy capital O in the box: its outline clockwise and its counter counter-clockwise, the counter set in by
/// `stem` at the sides and `bar` at the top and bottom.
void addHeavyO(GroupPath& p, double left, double right, double top, double bottom, double stem, double bar)
{
    using Direction = GroupPath::Direction;
    p.ellipse(left, right, top, bottom, 0, Direction::clockwise, 0.58);
    p.ellipse(left + stem, right - stem, top + bar, bottom - bar, 0, Direction::counterClockwise, 0.56);
}

void drawOrvaneButton(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.1625, 0.5, 0 }, { 0.8375, 0.5, 0 }, { 0.3375, 0.5, 0 }, { 0.6625, 0.5, 0 });
    fillPhone(g,
        { 0.1492, 0.8892, 0.0623, 0.9384, 0.9367, 0.9586, 0.1479, 0.8530, 0.0376, 0.1003, 0.4350, 0.5655,
            0.675 / 0.325 },
        fillColor);
    GroupPath letter(g);
    // Stems of about 0.23 of the letter's height, bars a little lighter.
    addHeavyO(letter, 0.3807, 0.6395, 0.1096, 0.9032, 0.0880, 0.1500);
    fillWith(letter.path(), fillColor);
}

void drawTessel(const gfx::Rect& frame, const gfx::Color& fillColor)
{
    gfx::Rect g = snapGroup(frame, { 0.05, 0.5, 0 }, { 0.9375, 0.5, 0 }, { 0.3, 0.5, 0 }, { 0.725, 0.5, 0 });
    fillPhone(g, { 0.149, 0.889, 0.062, 0.938, 0.937, 0.959, 0.148, 0.852, 0.038, 0.100, 0.435, 0.566, 0.8875 / 0.425 },
        fillColor);
    GroupPath letters(g);
    const double top = 0.182, bottom = 0.780, stem = 0.0659, bar = 0.1140;
    addHeavyO(letters, 0.320, 0.518, top, bottom, stem, bar);
    // The T: its bar across the cap line and its stem down the middle, clockwise.
    const double left = 0.534, right = 0.708, middle = (left + right) / 2;
    letters.polygon({ { left, top }, { right, top }, { right, top + bar }, { middle + stem / 2, top + bar },
        { middle + stem / 2, bottom }, { middle - stem / 2, bottom }, { middle - stem / 2, top + bar },
        { left, top + bar } });
    fillWith(letters.path(), fillColor);
}

// MARK: Registration

}

void registerAppLogoArt(DrawingRegistry& registry)
{
    struct Row {
        const char* className;
        const char* selector;
        DrawingEntry entry;
    };
    const Row rows[] = {
        { orvaneIcons, "drawOrvaneWithFrame:fillColor:", frameEntry<drawOrvane> },
        { orvaneIcons, "drawBriselWithFrame:fillColor:", frameEntry<drawBrisel> },
        { orvaneIcons, "drawDravonWithFrame:fillColor:", frameEntry<drawDravon> },
        { orvaneIcons, "drawOrvaneTesselLogoWithFrame:fillColor:", frameEntry<drawOrvaneTesselLogo> },
        { orvaneIcons, "drawOrvaneLogoWithFrame:fillColor:", frameEntry<drawOrvaneLogo> },
        { menuButtons, "drawOrvaneButtonWithFrame:fillColor:", frameEntry<drawOrvaneButton> },
        { menuButtons, "drawTesselWithFrame:fillColor:", frameEntry<drawTessel> },
    };
    for (const auto& row : rows)
        registry.add(row.className, row.selector, row.entry);
}

}
