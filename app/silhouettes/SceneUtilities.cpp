/*
 * Helpers over the scene graph that load scene files, walk node trees, build materials and simple
 * geometry, and do vector arithmetic. They keep no state of their own: each works on the nodes,
 * materials or vectors it is given, or returns new ones. Tree helpers recurse from the given node
 * downwards, except isPartOf(), which climbs through the parents. Animated changes go through
 * scene::Transaction, where the duration must be set after begin() and before the changes.
 */
#include "app/silhouettes/SceneUtilities.h"

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/SceneArchive.h"
#include "platform/scene/Transaction.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace orv {

std::shared_ptr<scene::Node> SCNUtils::getNodeFromDAE(const std::string& name)
{
    auto loaded = scene::SceneArchive::read(pf::Bundle::main()->pathForResource(name));
    if (loaded.isError()) {
        pf::console("DAE File not found: " + name + "!!");
        return nullptr;
    }
    auto node = scene::Node::create();
    // Loops over a copy of the child list, because addChild() moves each child out of the old root
    // and would alter the list during the walk.
    for (auto& child : std::vector(loaded.value()->rootNode()->children()))
        node->addChild(child);
    return node;
}

std::shared_ptr<scene::Node> SCNUtils::getStaticNodeFromDAE(const std::string& name)
{
    auto node = getNodeFromDAE(name);
    if (!node)
        return nullptr;
    // The shape is built from the finished node, after the children have been moved in, so that it
    // covers their meshes.
    auto shape = scene::PhysicsShape::fromNode(*node, { scene::PhysicsShape::Type::concavePolyhedron });
    node->setPhysicsBody(scene::PhysicsBody::create(scene::PhysicsBody::Type::staticBody, std::move(shape)));
    return node;
}

namespace {

/// The picture of a file among the resources (in `directory` when given), for one of a material's properties; a
/// missing or unreadable file leaves the property without contents and says so on the console.
void readContents(
    scene::MaterialProperty& property, const std::string& name, const std::optional<std::string>& directory)
{
    // An empty directory counts as none; otherwise the path would start with a slash, as in
    // "/wood.png".
    std::string relative = directory && !directory->empty() ? *directory + "/" + name : name;
    auto path = pf::Bundle::main()->pathForResource(relative);
    auto image = gfx::Image::readFile(path);
    if (image.isError()) {
        pf::console("Material image not read: " + relative + " (" + image.error().message + ")");
        property.setContents({});
        return;
    }
    property.setContents(image.value());
}

}

std::shared_ptr<scene::Material> SCNUtils::getMat(const std::string& diffuseFilename, float ureps, float vreps,
    const std::optional<std::string>& directory, const std::optional<std::string>& normalFilename,
    const std::optional<std::string>& specularFilename)
{
    auto material = scene::Material::create();
    readContents(material->diffuseProperty(), diffuseFilename, directory);
    if (normalFilename)
        readContents(material->normalProperty(), *normalFilename, directory);
    if (specularFilename)
        readContents(material->specularProperty(), *specularFilename, directory);
    // Runs last, but does not depend on the pictures: it sets the transform and wrapping even
    // where a file could not be read.
    repeatMat(*material, ureps, vreps);
    return material;
}

void SCNUtils::repeatMat(scene::Material& material, float wRepeat, float hRepeat)
{
    // Starts from the matrix's default value and sets just the two texture axes. With repeats of 3
    // and 2, coordinates 0 to 1 become 0 to 3 and 0 to 2.
    scene::Matrix4 scale;
    scale.m[0][0] = wRepeat;
    scale.m[1][1] = hRepeat;
    material.diffuseProperty().setContentsTransform(scale);
    // The wrap modes matter as soon as coordinates pass 1: without repeat, the scaled picture
    // would not tile. All three properties get them, whereas the scale above is set on the diffuse
    // one alone.
    for (auto* property : { &material.diffuseProperty(), &material.normalProperty(), &material.specularProperty() }) {
        property->setWrapS(scene::WrapMode::repeat);
        property->setWrapT(scene::WrapMode::repeat);
    }
}

void SCNUtils::debugNode(const scene::Node& node)
{
    pf::console("node: " + (node.name().empty() ? std::string("nil") : node.name()));
    for (auto& child : node.children())
        debugNode(*child);
}

scene::Vector3 SCNUtils::getNormal(scene::Vector3 v0, scene::Vector3 v1, scene::Vector3 v2)
{
    // The order of the points decides the side: (0,0,0), (1,0,0), (1,1,0) run anticlockwise seen
    // from +z and give (0,0,1); reversed, they give (0,0,−1). The length is twice the triangle's
    // area.
    return (v1 - v0).cross(v2 - v1);
}

void cleanup(scene::Node& node)
{
    for (auto& child : node.children())
        cleanup(*child);
    node.setGeometry(nullptr);
}

void proportionalScale(scene::Node& node, float scale)
{
    node.setScale({ scale, scale, scale });
}

void empty(scene::Node& node)
{
    // Detaching the direct children is enough, as each takes its own subtree along. The copy keeps
    // the loop valid while the node's child list shrinks.
    for (auto& child : std::vector(node.children()))
        child->removeFromParent();
}

bool isPartOf(const scene::Node& node, const scene::Node& other)
{
    if (&node == &other)
        return true;
    // Climbs one parent at a time until it meets `other` or runs out of parents, so the cost
    // depends on the node's depth and not on the size of the tree.
    auto parent = node.parent();
    return parent ? isPartOf(*parent, other) : false;
}

namespace {

void populateMaterialIndex(std::map<std::string, std::shared_ptr<scene::Material>>& index, scene::Node& node)
{
    // The node's own materials are entered before its children's, and plain assignment replaces an
    // earlier entry; together these decide which of two equal names remains.
    if (node.geometry())
        for (auto& material : node.geometry()->materials())
            if (material && !material->name().empty())
                index[material->name()] = material;
    for (auto& child : node.children())
        populateMaterialIndex(index, *child);
}

}

std::map<std::string, std::shared_ptr<scene::Material>> buildMaterialIndex(scene::Node& node)
{
    std::map<std::string, std::shared_ptr<scene::Material>> index;
    populateMaterialIndex(index, node);
    return index;
}

void centerAlign(scene::Node&)
{
}

// The node is not used: whatever `changes` touches is animated, on this node or others. An empty
// function still opens and commits a transaction.
void animate(scene::Node&, double seconds, const std::function<void()>& changes)
{
    scene::Transaction::begin();
    scene::Transaction::setAnimationDuration(seconds);
    if (changes)
        changes();
    scene::Transaction::commit();
}

void fadeTo(scene::Node& node, float opacity, double seconds)
{
    animate(node, seconds, [&] { node.setOpacity(opacity); });
}

void setUniformScale(scene::Node& node, float s)
{
    node.setScale({ s, s, s });
}

void renderOnTop(scene::Node& node)
{
    // The rendering order draws the node later than those of lower order, and ignoring the depth
    // buffer stops nearer geometry from hiding it; neither is enough alone. A node without a mesh
    // still passes both on to its subtree.
    node.setRenderingOrder(2);
    if (node.geometry())
        for (auto& material : node.geometry()->materials())
            material->setReadsFromDepthBuffer(false);
    for (auto& child : node.children())
        renderOnTop(*child);
}

void animateTransaction(double seconds, const std::function<void()>& changes, std::function<void()> completion)
{
    // The lock encloses the whole transaction. Duration and completion are set after begin() so
    // that they belong to this transaction, and before the changes they are to cover.
    scene::Transaction::lock();
    scene::Transaction::begin();
    scene::Transaction::setAnimationDuration(seconds);
    scene::Transaction::setCompletionBlock(std::move(completion));
    if (changes)
        changes();
    scene::Transaction::commit();
    scene::Transaction::unlock();
}

scene::Vector3 multiply(scene::Vector3 a, scene::Vector3 b)
{
    return { a.x * b.x, a.y * b.y, a.z * b.z };
}

scene::Vector3 divide(scene::Vector3 a, scene::Vector3 b)
{
    return { a.x / b.x, a.y / b.y, a.z / b.z };
}

float distance(scene::Vector3 a, scene::Vector3 b)
{
    return (a - b).length();
}

scene::Vector3 normalizedVector(scene::Vector3 v)
{
    // The lower bound avoids dividing zero by zero: the zero vector comes back as zero instead of
    // not-a-number. Vectors shorter than the bound come out shorter than 1.
    return v / std::max(v.length(), 0.0000001f);
}

float angle(scene::Vector3 a, scene::Vector3 b)
{
    return std::acos(a.dot(b) / (b.length() * a.length()));
}

scene::Vector3 constrain(scene::Vector3 v, scene::Vector3 min, scene::Vector3 max)
{
    auto one = [](float value, float lo, float hi) {
        if (value < lo)
            value = lo;
        // Tested second, so the upper limit wins if the two are crossed: value 5 with lo 8 and hi
        // 3 becomes 8, then 3.
        if (value > hi)
            value = hi;
        return value;
    };
    return { one(v.x, min.x, max.x), one(v.y, min.y, max.y), one(v.z, min.z, max.z) };
}

namespace {

/// The shortest text that reads back as the same float, with ".0" on whole numbers.
std::string floatText(float value)
{
    std::string text = fmt::format("{}", value);
    // Besides the point and the exponent, the "n" catches "nan" and "inf", which must not get a
    // suffix. So 2 becomes "2.0", while 1e+20 stays as it is.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

}

std::string toString(scene::Vector3 v)
{
    return "SCNVector3(x:" + floatText(v.x) + ", y:" + floatText(v.y) + ", z:" + floatText(v.z) + ")";
}

scene::Vector3 SCNVector3Lerp(scene::Vector3 start, scene::Vector3 end, float t)
{
    // t is not clamped: 0 gives start, 1 gives end, and 1.5 goes half the distance beyond end.
    return start + (end - start) * t;
}

scene::Vector3 SCNVector3Project(scene::Vector3 vector, scene::Vector3 projectionVector)
{
    // Dividing by the squared length makes the result independent of how long projectionVector is:
    // (3,4,0) on (2,0,0) gives 6 / 4 = 1.5 times (2,0,0), which is (3,0,0).
    return projectionVector * (vector.dot(projectionVector) / projectionVector.dot(projectionVector));
}

std::shared_ptr<scene::Material> materialWithDiffuse(std::optional<gfx::Color> diffuse, bool respondsToLighting)
{
    auto material = scene::Material::create(diffuse.value_or(gfx::Color::white()));
    material->setDoubleSided(true);
    if (!respondsToLighting) {
        material->setConstant(true);
        // Passes the optional on as it is: without a colour the material is white, but its
        // emission is given no colour.
        material->setEmission(diffuse);
    }
    return material;
}

std::shared_ptr<scene::Material> unlitMaterial(gfx::Color color)
{
    auto material = scene::Material::create(color);
    material->setConstant(true);
    material->setEmission(color);
    return material;
}

std::shared_ptr<scene::Material> physicallyBasedMaterial(std::optional<gfx::Color> diffuse)
{
    auto material = scene::Material::create(diffuse.value_or(gfx::Color::white()));
    material->setDoubleSided(true);
    return material;
}

std::shared_ptr<scene::Node> createAxesNode(float quiverLength, float quiverThickness)
{
    auto axes = scene::Node::create();
    axes->setName("Axes");
    // Thickness is relative to the length, so the axes keep their proportions at any size: length
    // 100 with thickness 2 gives bars 4 wide.
    float t = quiverLength / 50 * quiverThickness;
    struct Bar {
        scene::Vector3 size, position;
        gfx::Color color;
    };
    // Each bar is shifted by half its length along its own axis, so that a box centred on its node
    // reaches from the origin to quiverLength.
    for (const Bar& bar : { Bar { { quiverLength, t, t }, { quiverLength / 2, 0, 0 }, gfx::Color::pureRed() },
             Bar { { t, quiverLength, t }, { 0, quiverLength / 2, 0 }, gfx::Color::pureGreen() },
             Bar { { t, t, quiverLength }, { 0, 0, quiverLength / 2 }, gfx::Color::pureBlue() } }) {
        auto box = scene::Geometry::box(bar.size.x, bar.size.y, bar.size.z);
        box->setMaterials({ materialWithDiffuse(bar.color, false) });
        auto node = scene::Node::create();
        node->setGeometry(box);
        node->setPosition(bar.position);
        axes->addChild(node);
    }
    return axes;
}

std::shared_ptr<scene::Node> createPlane(float width, float height, std::optional<gfx::Color> contents)
{
    auto plane = scene::Geometry::create();
    float w = width / 2, h = height / 2;
    // Corners run anticlockwise from the bottom left as seen from +z, matching the normals; the
    // index list below splits them into two triangles sharing the diagonal from 0 to 2.
    plane->vertices() = { { -w, -h, 0 }, { w, -h, 0 }, { w, h, 0 }, { -w, h, 0 } };
    plane->normals() = { { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 } };
    // The vertical texture coordinate runs downwards: the bottom corners have 1 and the top ones
    // 0, so a picture whose first row is its top stands upright.
    plane->textureCoordinates() = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    plane->elements() = { { { 0, 1, 2, 0, 2, 3 } } };
    plane->setMaterials({ materialWithDiffuse(contents, true) });
    auto node = scene::Node::create();
    node->setGeometry(plane);
    return node;
}

std::string description(PlaneClassification classification, PlaneClassificationStatus status)
{
    switch (classification) {
    case PlaneClassification::wall:
        return "Wall";
    case PlaneClassification::floor:
        return "Floor";
    case PlaneClassification::ceiling:
        return "Ceiling";
    case PlaneClassification::table:
        return "Table";
    case PlaneClassification::seat:
        return "Seat";
    case PlaneClassification::none:
        // The status is read in this case alone; a wall is "Wall" whatever the status says.
        return status == PlaneClassificationStatus::undetermined ? "Unknown" : "";
    }
    return "";
}

}
