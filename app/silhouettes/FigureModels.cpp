/*
 * Builds the figures from simple solids instead of loading model files: people, two dogs and nine
 * vehicles. loadScene checks the number, chooses a mesh function and hangs the result in a new
 * scene. Each mesh function fills a list of materials and appends shapes to one geometry, naming
 * for every shape the index of its material in that list, so list order and indices must change
 * together. Looks are computed from the number without randomness, so a number gives the same
 * figure each time.
 */
#include "app/silhouettes/FigureModels.h"

#include "app/foundation/ColorConversions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace orv {

// Refuses anything but 0 and 1, so a damaged or unknown stored value becomes nullopt and not an
// enum value that no case handles.
std::optional<ModelType> modelTypeFromRaw(long long raw)
{
    if (raw == 0 || raw == 1)
        return ModelType(raw);
    return std::nullopt;
}

std::optional<ModelStyle> modelStyleFromRaw(long long raw)
{
    if (raw == 0 || raw == 1)
        return ModelStyle(raw);
    return std::nullopt;
}

// Pads to two digits: person 5 gives "m_05" and vehicle 1 gives "v_01".
std::string figureStem(int number, ModelType type)
{
    return fmt::format("{}{:02d}", type == ModelType::person ? "m_" : "v_", number);
}

namespace {

using scene::Geometry;
using scene::Matrix4;
using scene::Quaternion;
using scene::Vector3;

// The scale acts first, then the turn, then the move, so a shape is stretched along its own axes
// and turned about its own centre before it goes to its place.
Matrix4 place(Vector3 at, Vector3 scale = { 1, 1, 1 }, Quaternion turn = {})
{
    return Matrix4::translation(at) * Matrix4::rotation(turn) * Matrix4::scaling(scale);
}

Quaternion about(Vector3 axis, float radians)
{
    return Quaternion::fromAxisAngle(axis, radians);
}

/// A capsule from one point to another.
void limb(Geometry& g, Vector3 from, Vector3 to, float radius, std::size_t material)
{
    // A capsule is made standing along y, so it is turned from up to the wanted direction, about
    // the axis perpendicular to both.
    Vector3 d = to - from;
    float length = d.length();
    Vector3 up { 0, 1, 0 };
    Vector3 axis = up.cross(d.normalized());
    // Rounding can push the dot product slightly past 1, where acos would return NaN; the clamp
    // prevents that.
    float angle = std::acos(std::clamp(up.dot(d.normalized()), -1.0f, 1.0f));
    // For a vertical limb the cross product vanishes and gives no axis. Pointing up needs no turn;
    // pointing down takes a half turn about x.
    Quaternion q
        = axis.length() > 1e-6f ? about(axis, angle) : (d.y < 0 ? about({ 1, 0, 0 }, float(M_PI)) : Quaternion {});
    // The length includes the round ends, so two radii are added to put the centres of the caps on
    // the two points: a distance of 1 with radius 0.1 makes a capsule of 1.2.
    g.append(*Geometry::capsule(radius, length + 2 * radius, 12), place((from + to) * 0.5f, { 1, 1, 1 }, q), material);
}

std::shared_ptr<scene::Material> material(const char* name, unsigned hex)
{
    auto m = scene::Material::create(colorFromHex(hex));
    m->setName(name);
    return m;
}

// Indices into the list that personMesh builds, in the same order. The dogs have their own list,
// with hair first, and do not use these names.
enum Person : std::size_t { skin, hair, shirt, trousers, shoes };

struct PersonLook {
    float height;
    float build; // shoulder and hip width against an average figure
    bool woman;
    bool longHair;
    bool skirt;
    float armSwing; // radians out from the body
};

// Derives a person's proportions from the number alone. Number 1 is in the women's list: 37 % 23 =
// 14 gives a spread of 0.64, a height of 1.69 and a build of 0.96, with long hair, no skirt and
// arms 0.093 radians out.
PersonLook personLook(int n)
{
    static constexpr int children[] = { 3, 9 };
    static constexpr int women[] = { 1, 2, 4, 6, 10, 11, 18, 23, 27, 28 };
    bool woman = std::find(std::begin(women), std::end(women), n) != std::end(women);
    bool child = std::find(std::begin(children), std::end(children), n) != std::end(children);
    // Heights and builds spread over the numbers without a pattern a viewer would notice.
    float spread = float((n * 37) % 23) / 22.0f;
    PersonLook look;
    look.woman = woman;
    // The two children have fixed heights; women range from 1.55 to 1.77 and the others from 1.68
    // to 1.95.
    look.height = child ? (n == 3 ? 1.12f : 1.35f) : woman ? 1.55f + 0.22f * spread : 1.68f + 0.27f * spread;
    look.build = child ? 0.8f : woman ? 0.9f + 0.1f * spread : 1.0f + 0.15f * float((n * 11) % 7) / 6.0f;
    // Both traits depend on divisibility, so they combine freely: 6 has a skirt and short hair, 1
    // the reverse.
    look.longHair = woman && n % 3 != 0;
    look.skirt = woman && n % 2 == 0;
    look.armSwing = 0.06f + 0.1f * float(n % 4) / 3.0f;
    return look;
}

std::shared_ptr<Geometry> personMesh(int n, std::vector<std::shared_ptr<scene::Material>>& mats)
{
    static constexpr unsigned skins[] = { 0xf1c7a5, 0xe0ac87, 0xc68863, 0x8d5a3c, 0x5e3a26 };
    static constexpr unsigned hairs[] = { 0x2b1d14, 0x5a3a22, 0xb48a4a, 0x1a1a1a, 0x8a8a8a, 0x7b2f1a };
    static constexpr unsigned shirts[] = { 0x3b6ea5, 0xc0392b, 0xe8e3d8, 0x2e7d4f, 0xe0a526, 0x6c4a8e, 0x333333 };
    static constexpr unsigned trousersColours[] = { 0x26324a, 0x4a4036, 0x1f1f1f, 0x6b7b8c, 0x8a6d4b };
    // Each modulus is the length of its colour table and has to change with it. The multipliers
    // share no factor with the lengths, so every entry can be reached. Number 1 takes skin 1, hair
    // 5, shirt 3 and trousers 2.
    mats = { material("skin", skins[n % 5]), material("hair", hairs[(n * 5) % 6]),
        material("shirt", shirts[(n * 3) % 7]), material("trousers", trousersColours[(n * 7) % 5]),
        material("shoes", 0x2a2522) };
    PersonLook look = personLook(n);
    float h = look.height;
    float u = h / 1.8f; // proportions are of a 1.8 figure, scaled
    float b = look.build;
    auto g = Geometry::create();
    // Joints are fractions of the height: at 1.8 the hips are at 0.88, the shoulders at 1.46 and
    // the head's centre at 1.67. The build widens legs, torso and arms but leaves the head alone.
    float hip = 0.49f * h, shoulder = 0.81f * h, headY = 0.93f * h, headR = 0.11f * u;
    float legX = 0.09f * u * b, legR = 0.065f * u * b;
    // Legs and shoes.
    for (float side : { -1.0f, 1.0f }) {
        limb(*g, { side * legX, 0.06f * u, 0 }, { side * legX, hip, 0 }, legR, trousers);
        // Raised by half its own height, so the sole rests on the ground at y = 0. The offset
        // along z makes the toes point to +z, the way the figure faces.
        g->append(*Geometry::box(0.1f * u, 0.06f * u, 0.26f * u), place({ side * legX, 0.03f * u, 0.05f * u }), shoes);
    }
    if (look.skirt)
        g->append(*Geometry::cylinder(0.19f * u * b, 0.22f * h, 16), place({ 0, hip - 0.05f * h, 0 }, { 1, 1, 0.75f }),
            trousers);
    // Body: a broad capsule, flattened front to back.
    float torsoR = 0.16f * u * b;
    g->append(*Geometry::capsule(torsoR, shoulder - hip + 0.12f * u, 16),
        place({ 0, (hip + shoulder) / 2, 0 }, { 1, 1, 0.62f }), shirt);
    // Arms hang a little away from the body; the hands are skin.
    for (float side : { -1.0f, 1.0f }) {
        Vector3 top { side * (torsoR + 0.03f * u), shoulder - 0.02f * u, 0 };
        float length = 0.33f * h;
        // The swing is measured from straight down: 0.093 moves the wrist 0.093 outwards and 0.996
        // down per unit of length. The side mirrors it, and the small z part brings the hand
        // slightly forward.
        Vector3 wrist = top + Vector3 { side * std::sin(look.armSwing), -std::cos(look.armSwing), 0.02f } * length;
        limb(*g, top, wrist, 0.045f * u * b, shirt);
        g->append(
            *Geometry::sphere(0.05f * u, 10), place(wrist + Vector3 { 0, -0.04f * u, 0 }, { 0.8f, 1.2f, 0.9f }), skin);
    }
    // Neck, head and hair.
    g->append(*Geometry::cylinder(0.05f * u, 0.08f * u, 12), place({ 0, shoulder + 0.05f * u, 0 }), skin);
    g->append(*Geometry::sphere(headR, 18), place({ 0, headY, 0 }, { 0.85f, 1.08f, 0.95f }), skin);
    // The hair is a slightly larger ball, raised and set back so that the face stays free: for a
    // 1.8 figure the head reaches 0.104 forward and the hair only 0.089.
    g->append(*Geometry::sphere(headR * 1.04f, 18),
        place({ 0, headY + 0.03f * u, -0.02f * u }, { 0.88f, 0.95f, 0.95f }), hair);
    if (look.longHair)
        g->append(*Geometry::capsule(headR * 0.85f, 0.3f * u, 14),
            place({ 0, headY - 0.08f * u, -0.05f * u }, { 1, 1, 0.6f }), hair);
    g->setMaterials(mats);
    return g;
}

// Number 25 is the large dog; any other number gives the small one. The body lies along z with the
// head at +z, facing the same way as the people.
std::shared_ptr<Geometry> dogMesh(int n, std::vector<std::shared_ptr<scene::Material>>& mats)
{
    mats = { material("hair", n == 25 ? 0xa0703c : 0x2d2a26), material("skin", 0x1a1414) };
    float s = n == 25 ? 1.0f : 0.7f; // a large dog and a small one
    auto g = Geometry::create();
    float legH = 0.35f * s;
    limb(*g, { 0, legH + 0.12f * s, -0.28f * s }, { 0, legH + 0.14f * s, 0.28f * s }, 0.13f * s, 0);
    // The legs end inside the body's capsule, so no gap shows at the joint.
    for (float x : { -0.08f, 0.08f })
        for (float z : { -0.3f, 0.28f })
            limb(*g, { x * s, 0.03f, z * s }, { x * s, legH + 0.08f * s, z * s }, 0.04f * s, 0);
    Vector3 head { 0, legH + 0.33f * s, 0.45f * s };
    limb(*g, { 0, legH + 0.18f * s, 0.34f * s }, head, 0.07f * s, 0);
    g->append(*Geometry::sphere(0.1f * s, 14), place(head), 0);
    // A quarter turn about x lays the upright capsule along z as the muzzle.
    g->append(*Geometry::capsule(0.05f * s, 0.16f * s, 10),
        place(head + Vector3 { 0, -0.02f * s, 0.1f * s }, { 1, 1, 1 }, about({ 1, 0, 0 }, float(M_PI / 2))), 0);
    g->append(*Geometry::sphere(0.025f * s, 8), place(head + Vector3 { 0, 0, 0.19f * s }), 1);
    for (float x : { -0.06f, 0.06f })
        g->append(
            *Geometry::box(0.05f * s, 0.09f * s, 0.02f * s), place(head + Vector3 { x * s, 0.09f * s, -0.02f * s }), 0);
    limb(*g, { 0, legH + 0.18f * s, -0.38f * s }, { 0, legH + 0.35f * s, -0.5f * s }, 0.025f * s, 0);
    g->setMaterials(mats);
    return g;
}

// Indices into the list that vehicleMesh builds, in the same order.
enum Vehicle : std::size_t { body, glass, tyres, lights };

struct VehicleShape {
    float length, width, height; // over all
    // Also selects the form: above 1.2 the vehicle becomes one tall box, and zero on a two-wheeler
    // leaves out engine, tank and lamp.
    float bodyHeight; // the lower box, above the wheels' centres
    float cabinStart, cabinEnd; // along the length, from the front, as fractions
    float wheelRadius;
    int axles;
    unsigned colour;
    bool twoWheels;
};

// Vehicle n is row n - 1. loadScene admits numbers up to vehicleCount, so that count must not
// exceed the rows here.
constexpr VehicleShape vehicleShapes[] = {
    { 4.6f, 1.8f, 1.45f, 0.55f, 0.25f, 0.8f, 0.32f, 2, 0x9c1c1c, false }, // saloon
    { 4.0f, 1.75f, 1.5f, 0.55f, 0.3f, 0.95f, 0.31f, 2, 0x2f5f8f, false }, // hatchback
    { 4.8f, 1.95f, 1.75f, 0.75f, 0.22f, 0.95f, 0.38f, 2, 0x3a3a3a, false }, // off-roader
    { 5.3f, 2.0f, 2.3f, 1.5f, 0.0f, 0.25f, 0.35f, 2, 0xe8e8e8, false }, // van
    { 5.3f, 2.0f, 1.85f, 0.75f, 0.25f, 0.55f, 0.4f, 2, 0x4b5d3a, false }, // pick-up
    { 8.5f, 2.5f, 3.4f, 2.6f, 0.0f, 0.22f, 0.5f, 3, 0xd35400, false }, // lorry
    { 12.0f, 2.55f, 3.2f, 2.4f, 0.0f, 0.95f, 0.5f, 2, 0xf1c40f, false }, // bus
    { 2.1f, 0.8f, 1.2f, 0.3f, 0.0f, 0.0f, 0.31f, 2, 0x111111, true }, // motorbike
    { 1.8f, 0.6f, 1.1f, 0.0f, 0.0f, 0.0f, 0.34f, 2, 0x1e8449, true }, // bicycle
};

// Vehicles lie along x with the front at +x, unlike people and dogs, which face +z.
std::shared_ptr<Geometry> vehicleMesh(int n, std::vector<std::shared_ptr<scene::Material>>& mats)
{
    const VehicleShape& v = vehicleShapes[n - 1];
    mats = { material("body", v.colour), material("glass", 0x22303a), material("tyres", 0x151515),
        material("lights", 0xfff3c4) };
    mats[1]->setTransparency(0.85);
    auto g = Geometry::create();
    float r = v.wheelRadius, front = v.length / 2;
    float tyre = v.twoWheels ? 0.1f : 0.25f;
    // Cylinders stand along y; the quarter turn about x lays the axle across the vehicle, and a
    // centre at height r sets the tyre on the ground.
    auto wheel = [&](float x, float z) {
        g->append(*Geometry::cylinder(r, tyre, 20),
            place({ x, r, z }, { 1, 1, 1 }, about({ 1, 0, 0 }, float(M_PI / 2))), tyres);
    };
    std::vector<float> axleX;
    // On two wheels the tyre's edge is level with the vehicle's end; otherwise the axle moves
    // further in, for the saloon to 2.3 - 0.51 = 1.79.
    float inset = v.twoWheels ? r : r * 1.6f;
    // Axles are added from front to rear, since the two-wheeler's frame takes front() and back()
    // as its wheels. The lorry's extra axle stands 2.2 radii before the last, 1.1 against a tyre
    // diameter of 1.0, so the tyres do not touch.
    axleX.push_back(front - inset);
    if (v.axles == 3)
        axleX.push_back(-front + inset + 2.2f * r);
    axleX.push_back(-front + inset);
    if (v.twoWheels) {
        for (float x : axleX)
            wheel(x, 0);
        // Frame from wheel to wheel, saddle and handlebars; a motorbike has a tank and an engine block.
        float top = v.height * 0.72f;
        limb(*g, { axleX.back(), r, 0 }, { -0.05f, top, 0 }, 0.03f, body);
        limb(*g, { -0.05f, top, 0 }, { axleX.front() - 0.1f, top + 0.05f, 0 }, 0.03f, body);
        limb(*g, { axleX.front(), r, 0 }, { axleX.front() - 0.15f, v.height * 0.92f, 0 }, 0.03f, body);
        limb(*g, { axleX.front() - 0.15f, v.height * 0.92f, -v.width / 2 },
            { axleX.front() - 0.15f, v.height * 0.92f, v.width / 2 }, 0.025f, tyres);
        g->append(*Geometry::box(0.28f, 0.06f, 0.14f), place({ axleX.back() + 0.25f, top + 0.06f, 0 }), tyres);
        if (v.bodyHeight > 0) {
            g->append(*Geometry::box(0.55f, 0.3f, 0.3f), place({ 0.15f, r + 0.1f, 0 }), tyres);
            g->append(*Geometry::capsule(0.17f, 0.6f, 12),
                place({ 0.25f, top, 0 }, { 1, 1, 1 }, about({ 0, 0, 1 }, float(M_PI / 2))), body);
            g->append(*Geometry::sphere(0.08f, 10), place({ axleX.front() - 0.1f, v.height * 0.82f, 0 }), lights);
        }
    } else {
        for (float x : axleX)
            for (float side : { -1.0f, 1.0f })
                wheel(x, side * (v.width / 2 - tyre / 2 + 0.03f)); // proud of the body's sides
        // The body starts a little below the wheels' centres: for the saloon it runs from 0.30 to
        // 0.87.
        float bodyBottom = r * 0.95f, bodyTop = r + v.bodyHeight;
        if (v.cabinEnd > v.cabinStart && v.bodyHeight > 1.2f) {
            // One tall box (van, lorry, bus) with a window band.
            g->append(*Geometry::box(v.length, v.height - bodyBottom, v.width),
                place({ 0, (v.height + bodyBottom) / 2, 0 }), body);
            // The band is 0.3 of the height but at most 0.9: the van gets 0.69, from 1.46 to 2.15,
            // while lorry and bus are held at 0.9.
            float windowTop = v.height - 0.15f, windowBottom = v.height - 0.15f - std::min(0.9f, v.height * 0.3f);
            float from = front - v.cabinStart * v.length, to = front - v.cabinEnd * v.length;
            // Slightly wider than the body, so the glass stands 0.01 out on each side and does not
            // share a plane with the paint.
            g->append(*Geometry::box(from - to, windowTop - windowBottom, v.width + 0.02f),
                place({ (from + to) / 2, (windowTop + windowBottom) / 2, 0 }), glass);
        } else {
            g->append(*Geometry::box(v.length, bodyTop - bodyBottom, v.width),
                place({ 0, (bodyTop + bodyBottom) / 2, 0 }), body);
            // Fractions count back from the front: the saloon's 0.25 and 0.8 of 4.6 put the cabin
            // between x = 1.15 and x = -1.38.
            float from = front - v.cabinStart * v.length, to = front - v.cabinEnd * v.length;
            float cabinH = v.height - bodyTop;
            g->append(*Geometry::box(from - to, cabinH * 0.92f, v.width * 0.9f),
                place({ (from + to) / 2, bodyTop + cabinH * 0.46f, 0 }), glass);
            // A thin roof in body colour closes the cabin; it reaches down into the top of the
            // glass, so no slit is left between them.
            g->append(*Geometry::box((from - to) * 0.94f, cabinH * 0.1f, v.width * 0.92f),
                place({ (from + to) / 2, v.height - cabinH * 0.05f, 0 }), body);
        }
        for (float side : { -1.0f, 1.0f })
            g->append(*Geometry::box(0.05f, 0.12f, 0.3f),
                place({ front + 0.01f, bodyTop - 0.15f, side * (v.width / 2 - 0.25f) }), lights);
    }
    g->setMaterials(mats);
    return g;
}

}

// Returns null for a number outside 1 to the count of its type, so callers must check the result.
std::shared_ptr<scene::Scene> FigureModels::loadScene(int number, ModelType type)
{
    int count = type == ModelType::person ? personCount : vehicleCount;
    if (number < 1 || number > count)
        return nullptr;
    auto s = scene::Scene::create();
    auto node = scene::Node::create();
    std::vector<std::shared_ptr<scene::Material>> mats;
    if (type == ModelType::vehicle) {
        node->setName("vehicle");
        node->setGeometry(vehicleMesh(number, mats));
    } else {
        node->setName("model");
        // Two numbers in the range of persons are dogs; their type and their "m_" name stay those
        // of a person.
        node->setGeometry(number == 25 || number == 31 ? dogMesh(number, mats) : personMesh(number, mats));
    }
    // Every material has its element, also one a figure does not use, so materials and parts stay in step.
    auto& geometry = *node->geometry();
    if (geometry.elements().size() < geometry.materials().size())
        geometry.elements().resize(geometry.materials().size());
    // The figure hangs under a holder as it would in a model file, so callers search for it by name.
    auto holder = scene::Node::create();
    holder->setName(figureStem(number, type));
    holder->addChild(node);
    s->rootNode()->addChild(holder);
    return s;
}

}
