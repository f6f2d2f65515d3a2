/*
 * Draws small scenes whose geometry is known by hand and compares pixels, projected points, hits
 * and archive errors with worked-out values. Most tests start from CubeScene, and those about
 * pictures on surfaces from PictureBoard, which puts a flat board into such a scene; a test then
 * changes nodes or materials and renders again. Several tests need no expected picture: they draw
 * one scene two ways, with vector or plain shading, cut or whole, with or without the thread pool,
 * and ask for equal bytes. One test goes below the renderer and compares the rasteriser's rows
 * with the edge equations. The archive tests write a scene and read it back, then decode damaged
 * text.
 */
#include "platform/scene/RasterKernels.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/SceneArchive.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Vectors.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

using scene::Vector3;

/// A unit cube at the origin seen from (0, 0, 5) with a 60-degree field of view, lit from the front.
struct CubeScene {
    std::shared_ptr<scene::Scene> scene = scene::Scene::create();
    std::shared_ptr<scene::Node> camera = scene::Node::create();
    std::shared_ptr<scene::Node> cube = scene::Node::create();
    std::shared_ptr<scene::Node> light = scene::Node::create();
    std::shared_ptr<scene::Material> red = scene::Material::create(gfx::Color::rgba(1, 0, 0));
    gfx::Size size { 200, 200 };

    CubeScene()
    {
        camera->setCamera(scene::Camera { 60, 0.1, 100, false });
        camera->setPosition({ 0, 0, 5 });
        auto geometry = scene::Geometry::box(1, 1, 1);
        geometry->setMaterials({ red });
        cube->setGeometry(geometry);
        // A light that has not been turned shines along −z, the way the camera looks, so the
        // cube's front face takes the full light until a test turns one of them.
        light->setLight(scene::Light { scene::Light::Type::directional, gfx::Color::white(), 1 });
        for (auto& n : { camera, cube, light })
            scene->rootNode()->addChild(n);
    }
};

TEST(SceneProjection, CubeCornersLandWhereThePerspectiveSaysAndBackAgain)
{
    CubeScene s;
    // The front face is at distance 4.5; half the view's height covers tan(30°) × 4.5 units.
    double f = 100 / (std::tan(M_PI / 6) * 4.5);
    // With f about 38.5 pixels per unit at the front face, the corner at +0.5 lands near (119.2,
    // 80.8). The centre of the cube is on the view axis, so it stays at (100, 100) whatever its
    // distance.
    struct Case {
        Vector3 corner;
        double x, y;
        const char* why;
    } cases[] = {
        { { 0.5f, 0.5f, 0.5f }, 100 + 0.5 * f, 100 - 0.5 * f, "up and right goes right and up (y down)" },
        { { -0.5f, -0.5f, 0.5f }, 100 - 0.5 * f, 100 + 0.5 * f, "down and left" },
        { { 0, 0, 0 }, 100, 100, "the centre is on the axis" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto p = scene::Renderer::projectPoint(*s.scene, s.size, c.corner);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
        // The way back needs p.z as well: x and y alone fix a ray from the camera, and the depth
        // picks the point on it.
        auto back = scene::Renderer::unprojectPoint(*s.scene, s.size, p);
        EXPECT_NEAR((back - c.corner).length(), 0, 1e-3);
    }
    // A farther corner comes out deeper and nearer the centre.
    auto nearCorner = scene::Renderer::projectPoint(*s.scene, s.size, { 0.5f, 0.5f, 0.5f });
    // This corner is 5.5 units from the camera, where a unit covers about 31.5 pixels, so its x is
    // near 115.7 against 119.2 for the near one.
    auto farCorner = scene::Renderer::projectPoint(*s.scene, s.size, { 0.5f, 0.5f, -0.5f });
    EXPECT_GT(farCorner.z, nearCorner.z);
    EXPECT_LT(farCorner.x, nearCorner.x);
}

TEST(SceneRendering, FaceTowardTheLightIsLitAndTheOneAsideIsDark)
{
    CubeScene s;
    s.cube->setEulerAngles({ 0, float(M_PI / 4), 0 }); // two faces show, at 45° each
    auto image = scene::Renderer::render(*s.scene, s.size, 1);
    ASSERT_EQ(image.pixelWidth(), 200);
    // The middle of the picture is where the two visible faces meet. Both are turned 45° from the
    // light and so equally bright, about 0.71, and it does not matter which of them the pixel
    // belongs to.
    auto centre = image.pixelColor(100, 100);
    EXPECT_NEAR(centre.alpha(), 1, 0.01);
    EXPECT_GT(centre.red(), 0.6); // cos 45° of full light
    EXPECT_LT(centre.red(), 0.8);
    EXPECT_NEAR(image.pixelColor(2, 2).alpha(), 0, 0.01) << "the background stays clear";

    // Turned to face the light square on, the front face takes all of it; turned away the light misses it.
    s.cube->setEulerAngles({});
    EXPECT_GT(scene::Renderer::render(*s.scene, s.size, 1).pixelColor(100, 100).red(), 0.97);
    s.light->setEulerAngles({ 0, float(M_PI / 2), 0 }); // shining along −x
    auto aside = scene::Renderer::render(*s.scene, s.size, 1).pixelColor(100, 100);
    EXPECT_LT(aside.red(), 0.05);
    EXPECT_NEAR(aside.alpha(), 1, 0.01) << "an unlit face still covers the picture";
}

TEST(SceneRendering, NearerSurfaceHidesFartherOneWhateverTheOrder)
{
    for (bool nearFirst : { true, false }) {
        SCOPED_TRACE(nearFirst ? "near cube added first" : "far cube added first");
        CubeScene s;
        auto blue = scene::Node::create();
        auto g = scene::Geometry::box(1, 1, 1);
        g->setMaterials({ scene::Material::create(gfx::Color::rgba(0, 0, 1)) });
        blue->setGeometry(g);
        // The red cube is always in the tree first, from CubeScene's constructor. Moving blue
        // behind or in front of it therefore changes which of the two, the nearer or the farther,
        // comes first.
        blue->setPosition({ 0, 0, nearFirst ? -2.f : 2.f });
        s.scene->rootNode()->addChild(blue);
        auto c = scene::Renderer::render(*s.scene, s.size, 1).pixelColor(100, 100);
        if (nearFirst)
            EXPECT_GT(c.red(), 0.9) << "the red cube at 0 is in front of the blue one at −2";
        else
            EXPECT_GT(c.blue(), 0.9) << "the blue cube at +2 is in front";
    }
}

TEST(SceneRendering, EdgesAreSmoothedAndTransparencyBlends)
{
    CubeScene s;
    s.cube->setEulerAngles({ 0, 0, 0.3f });
    auto image = scene::Renderer::render(*s.scene, s.size, 1);
    int partial = 0;
    // Every second pixel each way is looked at, 10,000 in all. Alpha strictly between 0.05 and
    // 0.95 counts as partly covered, which leaves out both clear background and solid cube.
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 200; x += 2) {
            double a = image.pixelColor(x, y).alpha();
            partial += a > 0.05 && a < 0.95;
        }
    EXPECT_GE(partial, 1) << "a slanted edge has partly covered pixels";

    // Half transparency has to give alpha 0.5 at the centre. If the cube's back face were blended
    // in as well, the two layers would give 1 − 0.5 × 0.5 = 0.75.
    s.red->setTransparency(0.5);
    EXPECT_NEAR(scene::Renderer::render(*s.scene, s.size, 1).pixelColor(100, 100).alpha(), 0.5, 0.02);
}

/// A 2 × 2 picture: red and green above, blue and white below.
gfx::Image quadrants()
{
    const std::uint8_t rgba[] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
    // The 8 is the length of a row in bytes: two pixels of four bytes.
    return gfx::Image::fromRGBA(rgba, 2, 2, 8);
}

/// An unlit board 2 units square facing the camera of CubeScene, its picture's top left at its top left.
struct PictureBoard {
    CubeScene s;
    std::shared_ptr<scene::Node> board = scene::Node::create();
    std::shared_ptr<scene::Material> material = scene::Material::create(gfx::Color::rgba(0.2, 0.2, 0.2));

    explicit PictureBoard(const gfx::Image& picture, float z = 2)
    {
        // The cube would otherwise cover the middle of any board placed behind the origin, as the
        // fine-picture test does with z = −25.
        s.cube->setHidden(true);
        // Without lighting the colours drawn are the picture's own, so tests can compare them
        // directly. Tests about light switch this off again.
        material->setConstant(true);
        material->diffuseProperty().setContents(picture);
        // The board is a very thin box; half its thickness is the 0.005 that seen() uses to reach
        // the front face.
        auto geometry = scene::Geometry::box(2, 2, 0.01f);
        geometry->setMaterials({ material });
        board->setGeometry(geometry);
        board->setPosition({ 0, 0, z });
        s.scene->rootNode()->addChild(board);
    }
    /// Where a point of the board's face, (0, 0) its top left and (1, 1) its bottom right, is drawn.
    gfx::Color seen(const gfx::Image& image, double u, double v) const
    {
        auto at = scene::Renderer::projectPoint(
            *s.scene, s.size, board->worldTransform().transformPoint({ float(-1 + 2 * u), float(1 - 2 * v), 0.005f }));
        // Cutting off the fraction gives the pixel that contains the point, since pixel n covers n
        // up to n + 1.
        return image.pixelColor(int(at.x), int(at.y));
    }
};

TEST(SceneRendering, PicturesLieWhereTheirCoordinatesPutThemAndRepeatOrClampBeyondThem)
{
    enum Colour { red, green, blue, white };
    // Compares channel by channel with a tolerance of 0.1, so slight filtering or rounding passes
    // while a blend of two quadrants does not.
    auto is = [](const gfx::Color& c, Colour wanted) {
        double want[4][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 1, 1 } };
        return std::abs(c.red() - want[wanted][0]) < 0.1 && std::abs(c.green() - want[wanted][1]) < 0.1
            && std::abs(c.blue() - want[wanted][2]) < 0.1;
    };
    // u and v are places on the board; the picture is looked up at those times `repeats`. For u =
    // 0.625 and two repeats that is 1.25: repeating wraps it to 0.25 (left half), clamping holds
    // it at the right edge, mirroring folds it back to 0.75 (right half). The points chosen fall
    // in the middle of a quadrant, away from the borders where colours could mix.
    struct Case {
        const char* why;
        float repeats;
        scene::WrapMode wrap;
        double u, v;
        Colour expected;
    } cases[] = {
        { "top left", 1, scene::WrapMode::clamp, 0.25, 0.25, red },
        { "top right", 1, scene::WrapMode::clamp, 0.75, 0.25, green },
        { "bottom left", 1, scene::WrapMode::clamp, 0.25, 0.75, blue },
        { "bottom right", 1, scene::WrapMode::clamp, 0.75, 0.75, white },
        { "twice across: the first copy", 2, scene::WrapMode::repeat, 0.375, 0.125, green },
        { "twice across: the second copy starts again", 2, scene::WrapMode::repeat, 0.625, 0.125, red },
        { "twice across: the second copy's last corner", 2, scene::WrapMode::repeat, 0.875, 0.875, white },
        { "clamped: the right edge carries on", 2, scene::WrapMode::clamp, 0.625, 0.125, green },
        { "clamped: the bottom edge carries on", 2, scene::WrapMode::clamp, 0.125, 0.875, blue },
        { "mirrored: the second copy turned round", 2, scene::WrapMode::mirror, 0.625, 0.125, green },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new board for every case, so that no transform or wrap mode carries over from the one
        // before.
        PictureBoard b(quadrants());
        scene::Matrix4 scale;
        scale.m[0][0] = scale.m[1][1] = c.repeats;
        b.material->diffuseProperty().setContentsTransform(scale);
        b.material->diffuseProperty().setWrapS(c.wrap);
        b.material->diffuseProperty().setWrapT(c.wrap);
        auto image = scene::Renderer::render(*b.s.scene, b.s.size, 1);
        auto colour = b.seen(image, c.u, c.v);
        EXPECT_TRUE(is(colour, c.expected)) << colour.red() << " " << colour.green() << " " << colour.blue();
    }

    // A mesh without texture coordinates draws its colour.
    PictureBoard bare(quadrants());
    // The picture stays set on the material, but with no coordinates there is nothing to look it
    // up by. The expected 0.2 is the colour the material was created with.
    bare.board->geometry()->textureCoordinates().clear();
    auto plain = bare.seen(scene::Renderer::render(*bare.s.scene, bare.s.size, 1), 0.25, 0.25);
    EXPECT_NEAR(plain.red(), 0.2, 0.02);
    EXPECT_NEAR(plain.green(), 0.2, 0.02);
}

TEST(SceneRendering, ANormalPictureBendsTheLightAndASpecularOneAddsHighlights)
{
    auto onePixel = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::uint8_t rgba[] = { r, g, b, 255 };
        return gfx::Image::fromRGBA(rgba, 1, 1, 4);
    };
    // Normals as colours: (128, 128, 255) straight out of the surface, more red leaning right, more green up.
    auto brightness = [&](std::optional<gfx::Image> normal, scene::Vector3 lightTurn) {
        // An empty picture leaves the material's own colour in charge. With lighting on and the
        // diffuse colour white, the red channel read at the middle is the share of light the
        // surface takes.
        PictureBoard b(gfx::Image {});
        b.material->setConstant(false);
        b.material->setDiffuse(gfx::Color::white());
        if (normal)
            b.material->normalProperty().setContents(*normal);
        b.s.light->setEulerAngles(lightTurn);
        return b.seen(scene::Renderer::render(*b.s.scene, b.s.size, 1), 0.5, 0.5).red();
    };
    // Each turn swings the light 0.8 radians away from the view axis: about y it comes from the
    // right, about x with a minus sign from above. A straight normal then takes cos 0.8, about
    // 0.70, which leaves room for the tilted ones to be brighter or darker.
    const scene::Vector3 fromTheRight { 0, 0.8f, 0 }, fromAbove { -0.8f, 0, 0 };
    double flat = brightness(onePixel(128, 128, 255), fromTheRight);
    EXPECT_NEAR(flat, brightness(std::nullopt, fromTheRight), 0.02) << "a straight normal changes nothing";
    EXPECT_NEAR(flat, std::cos(0.8), 0.03);
    // A byte b stands for b / 255 × 2 − 1, so (200, 128, 220) is roughly (0.57, 0, 0.73), or
    // (0.62, 0, 0.79) at unit length. Against the light at (0.72, 0, 0.70) that gives about 0.99.
    // The mirrored lean with red 56 gives about 0.11.
    EXPECT_GT(brightness(onePixel(200, 128, 220), fromTheRight), flat + 0.1) << "leaning toward the light";
    EXPECT_LT(brightness(onePixel(56, 128, 220), fromTheRight), flat - 0.1) << "leaning away";
    EXPECT_GT(brightness(onePixel(128, 200, 220), fromAbove), flat + 0.1) << "green leans up";
    EXPECT_LT(brightness(onePixel(128, 56, 220), fromAbove), flat - 0.1);

    // Lit from a little aside and seen from the front: the highlight shows where the specular picture is white.
    PictureBoard shiny(gfx::Image {});
    shiny.material->setConstant(false);
    shiny.material->setDiffuse(gfx::Color::rgba(0.3, 0.3, 0.3));
    // Two pixels side by side, white then black: the left half of the board may shine and the
    // right half may not.
    const std::uint8_t halves[] = { 255, 255, 255, 255, 0, 0, 0, 255 };
    shiny.material->specularProperty().setContents(gfx::Image::fromRGBA(halves, 2, 1, 8));
    shiny.s.light->setEulerAngles({ 0, 0.1f, 0 });
    auto image = scene::Renderer::render(*shiny.s.scene, shiny.s.size, 1);
    // Both points lie at the same height and in the middle of their picture pixel, so the specular
    // picture is the main difference between them. The black side shows the plain diffuse part,
    // 0.3 × cos 0.1, about 0.30.
    double left = shiny.seen(image, 0.25, 0.5).red(), right = shiny.seen(image, 0.75, 0.5).red();
    EXPECT_NEAR(right, 0.3 * std::cos(0.1), 0.03) << "no highlight where the picture is black";
    EXPECT_GT(left, right + 0.3) << "a highlight where it is white";
}

TEST(SceneRendering, AFinePictureSeenSmallReadsAsItsAverageNotAsScatteredPixels)
{
    // Black and white pixels in turn, 256 a side, on a board far enough away to be a few pixels across.
    std::vector<std::uint8_t> rgba(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t v = (x + y) % 2 ? 255 : 0;
            auto* p = &rgba[std::size_t(y * 256 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    auto checker = gfx::Image::fromRGBA(rgba.data(), 256, 256, 256 * 4);
    auto texture = scene::Texture::fromImage(checker);
    // The levels are counted first because the averaging below depends on them: halving 256 down
    // to 1 takes eight steps, nine levels with the full picture.
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->levelCount(), 9) << "256 down to 1";
    // The face is about 30 units from the camera, where the view is some 34.6 units high, so the
    // 2-unit board is about 11.5 pixels wide. One screen pixel then spans some 22 picture pixels,
    // and reading just one of them would give black or white instead of 0.5.
    PictureBoard b(checker, -25);
    for (int supersampling : { 1, 3 }) {
        SCOPED_TRACE(supersampling);
        scene::Renderer::Options options;
        options.supersampling = supersampling;
        auto image = scene::Renderer::render(*b.s.scene, b.s.size, 1, nullptr, options);
        // These places stay three pixels or more inside the board's border, so no background is
        // mixed into the colour.
        for (double u : { 0.3, 0.5, 0.7 })
            for (double v : { 0.3, 0.5, 0.7 }) {
                auto c = b.seen(image, u, v);
                EXPECT_NEAR(c.red(), 0.5, 0.12) << u << ", " << v;
            }
    }
}

TEST(SceneRendering, TheVectorShadingGivesTheSameBytesAsThePlainOne)
{
    // Without the vector form both pictures would come from the plain code and the comparison
    // would prove nothing.
    if (pf::vectorsAvailable() < pf::Vectors::avx2)
        GTEST_SKIP() << "no vector form on this processor";
    CubeScene s;
    s.cube->setEulerAngles({ 0.4f, 0.7f, 0.2f });
    // Nearer and farther boxes across each other, one see-through, and a pictured board behind them all.
    for (int i = 0; i < 5; ++i) {
        auto node = scene::Node::create();
        // Neighbouring boxes are 0.6 apart, less than their width of 0.7, and each stands 0.4
        // farther back than the one before. Their turned sides therefore cross on screen and the
        // depth test has work to do at many pixels.
        auto g = scene::Geometry::box(0.7f, 0.3f + 0.2f * float(i), 0.5f);
        g->setMaterials({ scene::Material::create(gfx::Color::rgba(0.2 * i, 0.5, 1 - 0.2 * i)) });
        if (i == 3)
            g->materials()[0]->setTransparency(0.5);
        node->setGeometry(g);
        node->setPosition({ -1.2f + 0.6f * float(i), 0.3f * float(i % 2), -0.4f * float(i) });
        node->setEulerAngles({ 0.3f * float(i), 0.5f, 0 });
        s.scene->rootNode()->addChild(node);
    }
    // Only the board's node is wanted here; the camera, light and cube that come with PictureBoard
    // belong to a scene that is not drawn in this test.
    PictureBoard board(quadrants());
    board.board->setPosition({ 0, 0, -3 });
    s.scene->rootNode()->addChild(board.board);
    // A finely divided sphere: rows of a few pixels that start and end anywhere in a group of eight, and
    // neighbouring triangles drawn over each other's groups.
    auto ball = scene::Node::create();
    auto sphere = scene::Geometry::sphere(0.8f, 96);
    sphere->setMaterials({ scene::Material::create(gfx::Color::rgba(0.3, 0.6, 0.9)) });
    ball->setGeometry(sphere);
    ball->setPosition({ 0.9f, -0.5f, 0.5f });
    s.scene->rootNode()->addChild(ball);
    for (int supersampling : { 1, 2 }) {
        SCOPED_TRACE(supersampling);
        scene::Renderer::Options options;
        options.supersampling = supersampling;
        options.background = gfx::Color::rgba(0.1, 0.1, 0.1);
        // Odd sizes leave rows that end part-way through a group of eight.
        gfx::Size size { 203, 157 };
        auto vector = scene::Renderer::render(*s.scene, size, 1, nullptr, options);
        // The limit to plain shading is a local object of the lambda and ends when it returns. The
        // vector picture of the next round depends on that, as it has to be drawn without the
        // limit.
        auto plain = [&] {
            pf::VectorsUpTo plainForm(pf::Vectors::plain);
            return scene::Renderer::render(*s.scene, size, 1, nullptr, options);
        }();
        ASSERT_EQ(vector.pixelWidth(), plain.pixelWidth());
        ASSERT_EQ(vector.pixelHeight(), plain.pixelHeight());
        // Equal bytes are asked for, with no tolerance: which form runs depends on the processor,
        // and a scene should not look different because of it.
        EXPECT_EQ(test::differentRows(vector, plain), 0) << "rows that differ";
    }
}

TEST(SceneRendering, APictureCutToItsDrawingHoldsTheWholePicturesPixelsThere)
{
    // Cut to the part anything is drawn in, over a clear background and under an opaque one: the cut picture's
    // pixels are the whole picture's there, and the whole picture holds only the background outside it.
    CubeScene s;
    s.cube->setEulerAngles({ 0.4f, 0.7f, 0.2f });
    // The first case can tell drawn from undrawn by alpha. The other two are opaque, so there the
    // cut cannot be found from the alpha of the finished picture.
    for (auto background : { gfx::Color::clear(), gfx::Color::black(), gfx::Color::rgba(0.2, 0.4, 0.6) })
        for (int supersampling : { 1, 2 }) {
            SCOPED_TRACE(testing::Message() << "alpha " << background.alpha() << ", supersampling " << supersampling);
            scene::Renderer::Options options;
            options.background = background;
            options.supersampling = supersampling;
            options.cutToDrawing = true;
            constexpr double scale = 2;
            auto cut = scene::Renderer::renderArea(*s.scene, s.size, scale, nullptr, options);
            // Takes the same options, cutToDrawing included, yet has to come out at the full 200 ×
            // 2 = 400 pixels a side; the next assertions hold it to that before any pixel is read.
            auto whole = scene::Renderer::render(*s.scene, s.size, scale, nullptr, options);
            ASSERT_FALSE(cut.image.isNull());
            ASSERT_EQ(whole.pixelWidth(), 400);
            // The area is given in the scene's units, not pixels, so its corner is scaled up to
            // pixels. Rounding to the nearest whole number keeps a tiny floating-point error from
            // moving the corner by one.
            int x0 = int(std::lround(cut.area.minX() * scale)), y0 = int(std::lround(cut.area.minY() * scale));
            EXPECT_LT(cut.image.pixelWidth() * cut.image.pixelHeight(), 400 * 400 / 2) << "cut to the cube";
            // Reads a pixel's four bytes as one number so that one comparison covers all the
            // channels. The copy avoids reading the byte buffer through a pointer of another type.
            auto word = [](const gfx::Image& image, int x, int y) {
                std::uint32_t w;
                std::memcpy(&w, image.pixelBytes() + std::size_t(y) * image.bytesPerRow() + std::size_t(x) * 4, 4);
                return w;
            };
            // The corner pixel serves as the background's stored value. The cube sits in the
            // middle of the view and comes nowhere near it, and taking the value from the picture
            // avoids assuming how a colour is stored.
            std::uint32_t outside = word(whole, 0, 0);
            int different = 0, notBackground = 0;
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 400; ++x) {
                    bool inCut
                        = x >= x0 && y >= y0 && x < x0 + cut.image.pixelWidth() && y < y0 + cut.image.pixelHeight();
                    // Inside the cut, (x, y) of the whole picture is (x − x0, y − y0) of the cut
                    // one. Every pixel falls under one of the two counts, so a cut too small shows
                    // up as `notBackground` and a misplaced one as `different`.
                    if (inCut)
                        different += word(cut.image, x - x0, y - y0) != word(whole, x, y);
                    else
                        notBackground += word(whole, x, y) != outside;
                }
            EXPECT_EQ(different, 0) << "pixels of the cut picture unlike the whole one's";
            EXPECT_EQ(notBackground, 0) << "pixels drawn outside the cut";
        }
}

/// Turns the cube and sets a see-through ball in front of it.
void addTurnedCubeBehindGlass(CubeScene& s)
{
    s.cube->setEulerAngles({ 0.4f, 0.7f, 0.2f });
    auto glass = scene::Node::create();
    auto ball = scene::Geometry::sphere(0.6f, 48);
    ball->setMaterials({ scene::Material::create(gfx::Color::rgba(0.3, 0.6, 0.9)) });
    ball->materials()[0]->setTransparency(0.5);
    glass->setGeometry(ball);
    glass->setPosition({ 0.5f, 0.3f, 0.8f });
    s.scene->rootNode()->addChild(glass);
}

TEST(SceneRendering, APictureDrawnWithThePoolBusyHasTheBytesOfOneDrawnWithItsHelp)
{
    // Bands are shared out over the background pool; with every pool thread held the caller draws them all alone.
    // Either way each band is drawn the same, whatever thread took it.
    CubeScene s;
    addTurnedCubeBehindGlass(s);
    for (int supersampling : { 1, 2 }) {
        SCOPED_TRACE(supersampling);
        scene::Renderer::Options options;
        options.supersampling = supersampling;
        gfx::Size size { 211, 301 }; // many bands, the last one short
        gfx::Image alone;
        {
            std::mutex mutex;
            std::condition_variable changed;
            int held = 0;
            bool release = false;
            // One blocking task is queued for each thread the pool is expected to have. Should the
            // pool run fewer at once, the wait for `held` to reach this number would not end, so
            // the two must stay in step.
            int poolThreads = std::max(2, pf::DispatchQueue::processorCount());
            for (int i = 0; i < poolThreads; ++i)
                pf::DispatchQueue::global().async([&] {
                    std::unique_lock lock(mutex);
                    ++held;
                    changed.notify_all();
                    // Waiting gives up the mutex, so the remaining tasks can enter and count
                    // themselves while this one keeps its thread occupied.
                    changed.wait(lock, [&] { return release; });
                    --held;
                    changed.notify_all();
                });
            {
                std::unique_lock lock(mutex);
                // Rendering before all tasks have arrived would leave free threads that could
                // still take bands.
                changed.wait(lock, [&] { return held == poolThreads; });
            }
            // The mutex is not held here, only the pool's threads are. The render has to finish on
            // the calling thread alone; if it waited for a pool task to run, the test would hang.
            alone = scene::Renderer::render(*s.scene, size, 1, nullptr, options);
            std::unique_lock lock(mutex);
            release = true;
            changed.notify_all();
            // The tasks use the mutex, the condition variable and both flags by reference. Leaving
            // this block before the last one has counted itself out would destroy them while still
            // in use. It also frees the threads for the second render.
            changed.wait(lock, [&] { return held == 0; });
        }
        auto helped = scene::Renderer::render(*s.scene, size, 1, nullptr, options);
        ASSERT_EQ(alone.pixelWidth(), helped.pixelWidth());
        ASSERT_EQ(alone.pixelHeight(), helped.pixelHeight());
        EXPECT_EQ(test::differentRows(alone, helped), 0) << "rows that differ";
    }
}

TEST(SceneRendering, ASupersampledPictureIsTheRoundedMeanOfEachBlockOfTheFinerOne)
{
    // Drawn at twice the resolution and averaged down, or drawn at twice the scale: each pixel of the first is the
    // rounded mean of its two by two block of the second, for widths that end part-way through a group of four.
    CubeScene s;
    addTurnedCubeBehindGlass(s);
    // Widths 101 and 203 leave one and three pixels over after the groups of four, and 64 leaves
    // none.
    for (gfx::Size size : { gfx::Size { 101, 77 }, gfx::Size { 64, 64 }, gfx::Size { 203, 150 } }) {
        SCOPED_TRACE(testing::Message() << size.width << " by " << size.height);
        scene::Renderer::Options fine, averaged;
        fine.supersampling = 1;
        averaged.supersampling = 2;
        // Scale 2 without supersampling and scale 1 with supersampling 2 put their samples at the
        // same places, so the blocks can be compared byte for byte.
        auto twice = scene::Renderer::render(*s.scene, size, 2, nullptr, fine);
        auto down = scene::Renderer::render(*s.scene, size, 1, nullptr, averaged);
        ASSERT_EQ(twice.pixelWidth(), 2 * down.pixelWidth());
        int different = 0;
        for (int y = 0; y < down.pixelHeight(); ++y)
            for (int x = 0; x < down.pixelWidth(); ++x)
                for (int k = 0; k < 4; ++k) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += twice.pixelBytes()[std::size_t(2 * y + dy) * twice.bytesPerRow()
                                + std::size_t(2 * x + dx) * 4 + std::size_t(k)];
                    // Adding 2 before dividing by 4 rounds to nearest, with halves going up: bytes
                    // 10, 10, 11 and 11 sum to 42, and 44 / 4 is 11. The fourth byte is averaged
                    // like the other three.
                    different
                        += down.pixelBytes()[std::size_t(y) * down.bytesPerRow() + std::size_t(x) * 4 + std::size_t(k)]
                        != (sum + 2) / 4;
                }
        EXPECT_EQ(different, 0) << "bytes unlike their block's mean";
    }
}

TEST(SceneRendering, APixelOnAnEdgeTwoTrianglesShareIsDrawnOnce)
{
    // A see-through ball shows a pixel drawn by neither triangle beside an edge as a hole and one drawn by both as
    // a darker speck: inside its outline every pixel is covered exactly once, in the vector form and the plain.
    CubeScene s;
    // An opaque cube showing through the ball would hide the alpha differences this test looks
    // for.
    s.cube->removeFromParent();
    auto ball = scene::Node::create();
    auto sphere = scene::Geometry::sphere(1.5f, 96);
    auto glass = scene::Material::create(gfx::Color::rgba(0.3, 0.6, 0.9));
    glass->setTransparency(0.5);
    sphere->setMaterials({ glass });
    ball->setGeometry(sphere);
    ball->setEulerAngles({ 0.3f, 0.9f, 0.1f });
    s.scene->rootNode()->addChild(ball);
    // A sphere seen in perspective looks wider than its radius. The line of sight that just
    // touches it makes an angle of asin(1.5 / 5) with the axis and crosses the plane through the
    // centre at about 1.57, not 1.5. Projecting that point gives an outline radius of about 54.5
    // pixels.
    double eye = 5, rim = eye * std::tan(std::asin(1.5 / eye));
    auto centre = scene::Renderer::projectPoint(*s.scene, s.size, { 0, 0, 0 });
    double radius = scene::Renderer::projectPoint(*s.scene, s.size, { float(rim), 0, 0 }).x - centre.x;
    // If the radius came out too small, the loop below would look at few pixels or none and pass
    // without testing much.
    ASSERT_GT(radius, 50);
    scene::Renderer::Options options;
    options.supersampling = 1;
    for (pf::Vectors form : { pf::Vectors::avx2, pf::Vectors::plain }) {
        SCOPED_TRACE(form);
        auto image = [&] {
            pf::VectorsUpTo upTo(form);
            return scene::Renderer::render(*s.scene, s.size, 1, nullptr, options);
        }();
        ASSERT_FALSE(image.isNull());
        auto alphaAt = [&](int x, int y) {
            return image.pixelBytes()[std::size_t(y) * image.bytesPerRow() + std::size_t(x) * 4 + 3];
        };
        // The centre pixel sets the value for a single layer at half transparency, near 128. The
        // bounds make sure it is one layer: none would give 0 and two about 191.
        int once = alphaAt(int(centre.x), int(centre.y)), otherwise = 0;
        EXPECT_GT(once, 100);
        EXPECT_LT(once, 160);
        // Distances are measured from pixel centres, hence the added 0.5. Staying two pixels
        // inside the outline leaves out the rim, where a pixel may be rightly empty.
        for (int y = 0; y < image.pixelHeight(); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x)
                if (std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) < radius - 2)
                    otherwise += alphaAt(x, y) != once;
        EXPECT_EQ(otherwise, 0) << "pixels drawn by no triangle or by two";
    }
}

TEST(SceneRendering, ATrianglesRowsHoldExactlyThePixelsInsideItsEdges)
{
    // Each row's first and last pixel are found from where the edges cross it; the pixels between must be exactly
    // those whose exact edge values are all at least 0, for slivers, level and upright edges, corners on pixel
    // centres and triangles reaching past the area.
    std::uint32_t seed = 12345;
    auto next = [&] {
        // The arithmetic wraps at 32 bits and the seed is fixed, so every run tests the same
        // triangles and a failure can be repeated. Keeping the top 24 bits gives numbers from 0 up
        // to but not including 1 that a float holds exactly.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    struct Corners {
        float x[3], y[3];
    };
    std::vector<Corners> triangles = {
        { { 0.5f, 40.5f, 0.5f }, { 0.5f, 0.5f, 30.5f } }, // edges through pixel centres
        { { 3, 60, 3.25f }, { 2, 2.5f, 50 } }, // a sliver and an upright edge
        { { -20, 90, 30 }, { -5, 20, 70 } }, // past the area on three sides
        { { 10, 10.01f, 50 }, { 10, 50, 30 } },
    };
    for (int i = 0; i < 800; ++i) {
        Corners c;
        // A quarter of the triangles spread over up to 60 pixels, a quarter over 8 and half over
        // 2. Small ones often hold only a pixel or none, which is where a wrong first or last
        // pixel is likeliest to show.
        float size = i % 4 == 0 ? 60 : i % 4 == 1 ? 8 : 2;
        float cx = next() * 64, cy = next() * 64;
        for (int k = 0; k < 3; ++k) {
            c.x[k] = cx + (next() - 0.5f) * size;
            c.y[k] = cy + (next() - 0.5f) * size;
            // Half of them with corners on pixel centres, whose edges run through the centres of other pixels.
            if (i % 2) {
                c.x[k] = std::floor(c.x[k]) + 0.5f;
                c.y[k] = std::floor(c.y[k]) + 0.5f;
            }
        }
        triangles.push_back(c);
    }
    std::vector<std::uint32_t> color(64 * 64);
    std::vector<float> depth(64 * 64);
    std::vector<scene::raster::Row> rows;
    int checked = 0;
    for (const auto& t : triangles) {
        scene::raster::Edges e;
        // Triangles that setExact turns down are passed over; the count after the loop makes sure
        // enough of the others were tested.
        if (!e.setExact(t.x, t.y))
            continue;
        // The area ends a few pixels short of the 64 by 64 buffers on every side, so triangles
        // that reach past it must be clipped to it and not to the buffers.
        scene::raster::Area area { 4, 59, 3, 61, 0, 0, color.data(), 64, depth.data(), 64 };
        scene::raster::findRows(e, area, rows);
        // The range from 0 to −1 is empty, so a line for which no row was reported expects no
        // pixel inside. A row left out by mistake then fails like a wrong one.
        std::vector<std::pair<int, int>> found(64, { 0, -1 });
        // A row does not carry its line number here; it is recovered from how far its colour
        // pointer lies into the buffer, at 64 pixels a line.
        for (const auto& row : rows)
            found[std::size_t((row.color - color.data()) / 64)] = { row.xs, row.xe };
        for (int y = area.ya; y <= area.yb; ++y)
            for (int x = area.xMin; x <= area.xMax; ++x) {
                // The slow but plain answer: a pixel belongs to the triangle when none of the
                // three edge values is negative. Zero counts as inside.
                bool inside = true;
                for (int k = 0; k < 3; ++k)
                    inside = inside && e.X[k] * x + e.Y[k] * y + e.K[k] >= 0;
                auto [xs, xe] = found[std::size_t(y)];
                // Both ends of a row are included, so xs equal to xe means one pixel.
                ASSERT_EQ(inside, x >= xs && x <= xe)
                    << "pixel " << x << ", " << y << " of triangle (" << t.x[0] << ", " << t.y[0] << ") (" << t.x[1]
                    << ", " << t.y[1] << ") (" << t.x[2] << ", " << t.y[2] << ")";
                checked += inside;
            }
    }
    // Counts pixels found inside, so the test cannot pass by skipping its triangles or by
    // comparing only empty lines.
    EXPECT_GT(checked, 10000);
}

TEST(SceneHitTest, NearestMeshFirstHiddenAndMissedOnesLeftOut)
{
    CubeScene s;
    auto behind = scene::Node::create();
    behind->setGeometry(scene::Geometry::box(3, 3, 0.1f));
    behind->setPosition({ 0, 0, -3 });
    s.scene->rootNode()->addChild(behind);

    // The ray through the middle meets the cube's front face at z = 0.5, which is 4.5 from the
    // camera, and the board's face at z = −2.95, which is 7.95 away. Each node appears once
    // although the ray also leaves through its back.
    auto hits = scene::Renderer::hitTest(*s.scene, s.size, { 100, 100 });
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node, s.cube);
    EXPECT_NEAR(hits[0].distance, 4.5, 1e-3);
    EXPECT_NEAR(hits[0].worldCoordinates.z, 0.5, 1e-3);
    EXPECT_EQ(hits[1].node, behind);

    // 25 pixels above the middle the ray is 0.65 units up at the cube's front face and passes over
    // its top at 0.5. At the board it is about 1.15 up, still within the board's 1.5.
    auto aside = scene::Renderer::hitTest(*s.scene, s.size, { 100, 75 });
    ASSERT_EQ(aside.size(), 1u) << "above the cube only the wide board is hit";
    EXPECT_EQ(aside[0].node, behind);
    s.cube->setHidden(true);
    EXPECT_EQ(scene::Renderer::hitTest(*s.scene, s.size, { 100, 100 }).front().node, behind);
}

TEST(SceneNode, TransformsBoxesAndAnimations)
{
    auto parent = scene::Node::create();
    auto child = scene::Node::create();
    // The box is 4 high and its node sits at y = 2, so in the parent's space it reaches from 0 to
    // 4. Were the parent's own scale of 2 counted, the height would be 8; the world position of
    // the child's origin does include it, 2 × 2 = 4.
    child->setGeometry(scene::Geometry::box(2, 4, 6));
    child->setPosition({ 0, 2, 0 });
    parent->addChild(child);
    parent->setScale({ 2, 2, 2 });
    Vector3 min, max;
    ASSERT_TRUE(parent->boundingBox(min, max));
    EXPECT_NEAR(max.y - min.y, 4, 1e-5) << "the box is in the parent's own space, unscaled";
    EXPECT_NEAR(min.y, 0, 1e-5);
    EXPECT_NEAR(child->worldTransform().transformPoint({}).y, 4, 1e-5);

    // Euler angles and the quaternion describe one rotation.
    Vector3 angles { 0.3f, -1.1f, 0.7f };
    child->setEulerAngles(angles);
    auto q = child->orientation();
    // Cleared first, so that the angles read back can only come from the quaternion. All three
    // stay under a quarter turn, which keeps the conversion from landing on another set of angles
    // for the same rotation.
    child->setEulerAngles({});
    child->setOrientation(q);
    EXPECT_NEAR((child->eulerAngles() - angles).length(), 0, 1e-4);

    auto s = scene::Scene::create();
    s->rootNode()->addChild(parent);
    // Runs the x scale from 2 to 1 in one second, so the presented scale is 1.5 at half time. The
    // second advance brings the clock to 1.1, past the end, and the animation must then be gone.
    parent->addAnimation({ "transform.scale.x", { 2, 1 }, 1.0, false }, "pop");
    s->advance(0.5);
    EXPECT_NEAR(parent->presentationLocalTransform(s->time()).m[0][0], 1.5, 1e-5);
    s->advance(0.6);
    EXPECT_FALSE(parent->hasAnimations());
    // A turn of 2 radians a second about y adds 1.0 in half a second, starting from the −1.1 set
    // above. It shows in the node's own angles, while the scale animation is read through the
    // presentation transform.
    child->runRotationForever({ 0, 2, 0 });
    s->advance(0.5);
    EXPECT_NEAR(child->eulerAngles().y - (-1.1f), 1.0, 1e-4);
}

TEST(SceneArchiveTests, SceneReadsBackAndDamagedFilesAreRefused)
{
    test::TempHome home;
    CubeScene s;
    s.cube->setName("cube");
    s.cube->setPosition({ 1, 2, 3 });
    s.red->setName("paint");
    auto path = home.path() / "scene.json";
    // The file is written and read through a path in a temporary home. Names serve to find the
    // cube and its paint again, as the scene read back consists of new objects.
    ASSERT_TRUE(scene::SceneArchive::write(*s.scene, path));
    auto read = scene::SceneArchive::read(path);
    ASSERT_TRUE(read);
    auto cube = read.value()->rootNode()->childNode("cube");
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->position(), (Vector3 { 1, 2, 3 }));
    ASSERT_TRUE(cube->geometry());
    EXPECT_EQ(cube->geometry()->materials().at(0)->name(), "paint");
    EXPECT_EQ(cube->geometry()->vertices().size(), s.cube->geometry()->vertices().size());

    // The middle cases have a correct format and version, so a refusal has to come from the
    // content. In the first of them there is one vertex, so 0 is the only valid index and 7 points
    // past the list.
    struct Case {
        std::string text;
        const char* why;
    } damaged[] = {
        { "", "empty" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"meshes\":[{\"vertices\":[0,0,0],\"normals\":[0,0,1],"
          "\"elements\":[[0,0,7]]}],\"root\":{}}",
            "an index past the vertices" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"geometry\":3}}", "a mesh that is not there" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"position\":[1,\"x\",2]}}", "a text for a number" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"children\":[7]}}", "a child that is no node" },
        { "[1,2,3]", "not an object" },
    };
    for (auto& c : damaged) {
        SCOPED_TRACE(c.why);
        std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
        EXPECT_FALSE(scene::SceneArchive::decode(bytes));
    }
    // Every level is sound in itself; only the depth of 100 nodes is wrong. The brackets are
    // closed properly so that broken JSON cannot be the reason for the refusal.
    std::string deep = "{\"format\":\"orvane-scene\",\"version\":1,\"root\":";
    for (int i = 0; i < 100; ++i)
        deep += "{\"children\":[";
    deep += "{}";
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    deep += "}";
    EXPECT_FALSE(scene::SceneArchive::decode(std::vector<std::uint8_t>(deep.begin(), deep.end())))
        << "nesting past the limit";
}

TEST(SceneArchiveTests, WrongTypesAndDeepNestingGiveClearErrorsNeverAnAbort)
{
    // Set up before anything is decoded, so that it catches the warnings of the lenient scene
    // below.
    test::ConsoleCapture console;
    struct Case {
        std::string text;
        const char* message;
    } refused[] = {
        { "{\"format\":[]}", "not a scene file: \"format\" is not a text" },
        { "{\"format\":\"orvane-scene\",\"version\":\"1\"}", "\"version\" is not a whole number" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"materials\":{}}", "the materials are not a list" },
        { "{\"format\":\"orvane-scene\",\"version\":1,\"meshes\":[{\"vertices\":[],\"normals\":[],\"elements\":[],"
          "\"materials\":7}],\"root\":{}}",
            "a mesh's materials are not a list" },
    };
    // Looks for the message within the error text, not for the whole text, so wording around it
    // may change. The success check comes first because only a failed result has an error to read.
    for (auto& c : refused) {
        SCOPED_TRACE(c.text);
        auto decoded = scene::SceneArchive::decode(std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error().message.find(c.message), std::string::npos) << decoded.error().message;
    }

    // A flag or a light kind of the wrong type takes its default and is said once.
    std::string lenient = "{\"format\":\"orvane-scene\",\"version\":1,\"root\":{\"hidden\":\"yes\","
                          "\"light\":{\"type\":[2]},\"camera\":{\"automatic\":3}}}";
    // Unlike the cases above, this scene must load. Its fields have the wrong type but sensible
    // defaults, so they cost a warning and not the file.
    auto read = scene::SceneArchive::decode(std::vector<std::uint8_t>(lenient.begin(), lenient.end()));
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_FALSE(read.value()->rootNode()->isHidden());
    ASSERT_TRUE(read.value()->rootNode()->light());
    EXPECT_EQ(int(read.value()->rootNode()->light()->type), 1);
    EXPECT_TRUE(console.contains("\"hidden\" is not true or false; taken as false"));
    EXPECT_TRUE(console.contains("\"type\" is not a whole number"));

    // 30,000 levels, well under the size cap: refused while parsing, before the stack is at risk.
    std::string deep = "{\"format\":\"orvane-scene\",\"version\":1,\"root\":";
    // Each level takes 15 characters, opening and closing together, so the whole text is only
    // about 450,000 bytes. A parser or node reader that called itself for each level could use up
    // the stack on it.
    for (int i = 0; i < 30000; ++i)
        deep += "{\"children\":[";
    for (int i = 0; i < 30000; ++i)
        deep += "]}";
    deep += "}";
    auto refusedDeep = scene::SceneArchive::decode(std::vector<std::uint8_t>(deep.begin(), deep.end()));
    ASSERT_FALSE(refusedDeep);
    // The text of the error shows that depth was the reason, and not the size of the file or its
    // syntax.
    EXPECT_NE(refusedDeep.error().message.find("nests deeper than"), std::string::npos);
}

}
