/*
 * Assembles the room from boxes and cylinders in code. Y is up, the floor's top is at 0 and ahead
 * is negative z. The frame, outline and markers are placed from the four constants below, so
 * changing one of those carries them along. Parts added to the phone node move with it, the second
 * camera included, while the tripod is a separate node and stays.
 */
#include "app/calibration/FovScene.h"

#include "app/viewkit/Palette.h"
#include "platform/scene/Material.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr float pictureZ = -4;
constexpr float eyeHeight = 1.4f;
constexpr float pictureWidth = 1.2f;
constexpr float pictureHeight = 0.8f;

// Gives each geometry a material of its own, so recolouring one part leaves the others alone.
// Unlit parts keep their full colour whatever the lights do.
std::shared_ptr<scene::Node> solid(std::shared_ptr<scene::Geometry> geometry, gfx::Color color, bool unlit = false)
{
    auto material = scene::Material::create(color);
    material->setConstant(unlit);
    geometry->setMaterials({ material });
    auto node = scene::Node::create();
    node->setGeometry(std::move(geometry));
    return node;
}

/// A camera node at `eye` looking at `target`, y up.
std::shared_ptr<scene::Node> lookingCamera(scene::Vector3 eye, scene::Vector3 target, double fieldOfView)
{
    auto node = scene::Node::create();
    node->setCamera(scene::Camera { fieldOfView, 0.05, 50, false });
    // A camera looks along its own negative z, so its z axis points from the target back to the
    // eye. Crossing world up with it gives a right axis with no y part, which keeps the horizon
    // level; a view straight up or down would make that product zero.
    scene::Vector3 back = (eye - target).normalized();
    scene::Vector3 right = scene::Vector3 { 0, 1, 0 }.cross(back).normalized();
    // Both inputs are perpendicular unit vectors, so this needs no normalizing.
    scene::Vector3 up = back.cross(right);
    scene::Matrix4 m;
    m.m[0] = { right.x, right.y, right.z, 0 };
    m.m[1] = { up.x, up.y, up.z, 0 };
    m.m[2] = { back.x, back.y, back.z, 0 };
    m.m[3] = { eye.x, eye.y, eye.z, 1 };
    node->setTransform(m);
    return node;
}

}

std::shared_ptr<scene::Scene> makeFovScene()
{
    auto fovScene = scene::Scene::create();
    auto root = fovScene->rootNode();
    const float pi = std::numbers::pi_v<float>;

    auto floor = solid(scene::Geometry::box(24, 0.1f, 24), gfx::Color::fromHex(0xd9d4cb));
    floor->setPosition({ 0, -0.05f, -2 });
    root->addChild(floor);
    // The layers step towards the viewer so that their front faces do not coincide: the wall's is
    // at z -4.05, the frame's at -4.00, the picture's at -3.98, and the outline starts at about
    // -3.97.
    auto wall = solid(scene::Geometry::box(24, 6, 0.1f), gfx::Color::fromHex(0xf1efe9));
    wall->setPosition({ 0, 3.0f, pictureZ - 0.1f });
    root->addChild(wall);

    auto frame
        = solid(scene::Geometry::box(pictureWidth + 0.1f, pictureHeight + 0.1f, 0.04f), gfx::Color::fromHex(0x5a3b24));
    frame->setPosition({ 0, eyeHeight, pictureZ - 0.02f });
    root->addChild(frame);
    auto picture = solid(scene::Geometry::box(pictureWidth, pictureHeight, 0.02f), gfx::Color::fromHex(0x6d9fc7));
    picture->setName("picture");
    picture->setPosition({ 0, eyeHeight, pictureZ + 0.01f });
    root->addChild(picture);

    // The corners found: an unlit outline just in front of the picture.
    auto lines = scene::Node::create();
    lines->setName("lines");
    lines->setPosition({ 0, eyeHeight, pictureZ + 0.04f });
    // The extra t closes the corners: the top bar is 1.225 wide and reaches x 0.6125, exactly the
    // outer edge of the side bar centred at 0.6.
    const float t = 0.025f;
    for (auto [w, h, x, y] : { std::tuple { pictureWidth + t, t, 0.0f, pictureHeight / 2 },
             { pictureWidth + t, t, 0.0f, -pictureHeight / 2 }, { t, pictureHeight + t, pictureWidth / 2, 0.0f },
             { t, pictureHeight + t, -pictureWidth / 2, 0.0f } }) {
        auto edge = solid(scene::Geometry::box(w, h, t), gfx::Color::fromHex(0x3ee06b), true);
        edge->setPosition({ x, y, 0 });
        lines->addChild(edge);
    }
    root->addChild(lines);

    // The device stands landscape on its tripod, its back camera looking at the picture.
    auto tripod = scene::Node::create();
    for (int leg = 0; leg < 3; ++leg) {
        auto node = solid(scene::Geometry::cylinder(0.015f, eyeHeight + 0.05f, 8), gfx::Color::fromHex(0x2b2b2b));
        // The legs stand 120 degrees apart. Each is centred 0.1 out, and half its 1.45 length
        // times the sine of 0.14 is also about 0.1, so the tops meet on the device's axis and the
        // feet spread to about 0.2.
        float angle = float(leg) * 2 * pi / 3;
        node->setPosition({ 0.1f * std::sin(angle), (eyeHeight - 0.08f) / 2, 0.1f * std::cos(angle) });
        // Each leg leans out from under the device.
        node->setEulerAngles({ -0.14f * std::cos(angle), 0, 0.14f * std::sin(angle) });
        tripod->addChild(node);
    }
    root->addChild(tripod);
    auto phone = scene::Node::create();
    phone->setName("phone");
    phone->setPosition({ 0, eyeHeight, 0 });
    auto body = solid(scene::Geometry::box(0.3f, 0.15f, 0.02f), gfx::Color::fromHex(0x303236));
    phone->addChild(body);
    auto screen = solid(scene::Geometry::box(0.28f, 0.13f, 0.004f), gfx::Color::fromHex(0x10151c));
    screen->setPosition({ 0, 0, 0.011f });
    phone->addChild(screen);
    auto lens = solid(scene::Geometry::cylinder(0.018f, 0.012f, 12), gfx::Color::black());
    // The cylinder's axis is y; the quarter turn lays it along z, pointing out of the device's
    // back.
    lens->setEulerAngles({ pi / 2, 0, 0 });
    lens->setPosition({ -0.11f, 0.04f, -0.014f });
    phone->addChild(lens);
    auto camera2 = scene::Node::create();
    camera2->setName("camera2");
    camera2->setCamera(scene::Camera { 32, 0.05, 50, false });
    // Beyond the body's back face at -0.01, so the device does not block its own view.
    camera2->setPosition({ 0, 0, -0.02f });
    phone->addChild(camera2);
    root->addChild(phone);

    // The markers: each a bar along its own y axis, grown by its y scale to the length it measures.
    auto distance = solid(scene::Geometry::cylinder(0.02f, (-pictureZ) / 0.33f, 12), puffinBeak(), true);
    distance->setName("distance");
    distance->setPosition({ 0, eyeHeight - 0.25f, pictureZ / 2 });
    distance->setEulerAngles({ pi / 2, 0, 0 });
    root->addChild(distance);
    // By the same rule 2.67 long, or 1.2 at scale 0.45. At y 0.88 it hangs clear of the frame,
    // whose lower edge is at 0.95.
    auto width = solid(scene::Geometry::cylinder(0.02f, pictureWidth / 0.45f, 12), puffinBeak(), true);
    width->setName("width");
    width->setPosition({ 0, eyeHeight - pictureHeight / 2 - 0.12f, pictureZ + 0.08f });
    width->setEulerAngles({ 0, 0, pi / 2 });
    root->addChild(width);

    auto ambient = scene::Node::create();
    ambient->setLight(scene::Light { scene::Light::Type::ambient, gfx::Color::white(), 0.45 });
    root->addChild(ambient);
    auto sun = scene::Node::create();
    // A directional light needs only a turn, no position; the ambient one keeps faces turned away
    // from it from going black.
    sun->setLight(scene::Light { scene::Light::Type::directional, gfx::Color::white(), 0.7 });
    sun->setEulerAngles({ -0.7f, 0.5f, 0 });
    root->addChild(sun);

    auto camera = lookingCamera({ 2.9f, 2.5f, 3.0f }, { -0.2f, 1.0f, -1.7f }, 50);
    camera->setName("camera");
    root->addChild(camera);
    return fovScene;
}

}
