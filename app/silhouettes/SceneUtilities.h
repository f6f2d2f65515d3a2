#pragma once
// SceneUtilities: conveniences over the scene graph: loading a scene file into one node, printing a node tree,
// node clean-up and look-ups, materials, vector arithmetic of the figure code, and small scene-building helpers.

#include "platform/graphics/Color.h"
#include "platform/scene/Material.h"
#include "platform/scene/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// Scene-file and material operations, as static functions. Main thread only.
struct SCNUtils {
    /// The children of the scene file's root (a scene among the resources), moved under one new node; none, with
    /// the console line "DAE File not found: <name>!!", when there is no such scene.
    static std::shared_ptr<scene::Node> getNodeFromDAE(const std::string& name);
    /// getNodeFromDAE() with a static collision body whose shape is the concave polyhedron of the node's meshes
    /// and its subtree's, in the node's space; none when there is no such scene.
    static std::shared_ptr<scene::Node> getStaticNodeFromDAE(const std::string& name);
    /// A material whose diffuse picture (and normal and specular pictures when named) are files among the
    /// resources, in `directory` when given, repeated `ureps` times across and `vreps` times down (repeatMat()). A
    /// file that is missing or cannot be read leaves its property without contents, with a console line.
    static std::shared_ptr<scene::Material> getMat(const std::string& diffuseFilename, float ureps = 1, float vreps = 1,
        const std::optional<std::string>& directory = std::nullopt,
        const std::optional<std::string>& normalFilename = std::nullopt,
        const std::optional<std::string>& specularFilename = std::nullopt);
    /// Scales the diffuse picture's texture coordinates by the repeats (its contents transform) and sets the
    /// diffuse, normal and specular pictures to repeat in both directions.
    static void repeatMat(scene::Material&, float wRepeat, float hRepeat);
    /// Prints "node: <name>" (nil for a node without one) for the node and its subtree, parents first.
    static void debugNode(const scene::Node&);
    /// (v1 − v0) × (v2 − v1), not normalised; the zero vector for points on a line.
    static scene::Vector3 getNormal(scene::Vector3 v0, scene::Vector3 v1, scene::Vector3 v2);
};

/// Two plain float records.
struct Float3 {
    float x { 0 };
    float y { 0 };
    float z { 0 };
};
struct Float2 {
    float s { 0 };
    float t { 0 };
};

// Node conveniences.
/// Takes the meshes off the node and its whole subtree, deepest first; every node stays.
void cleanup(scene::Node&);
void proportionalScale(scene::Node&, float scale);
/// Removes every descendant.
void empty(scene::Node&);
/// The node is `other` or lies under it.
bool isPartOf(const scene::Node&, const scene::Node& other);
/// Named materials of the tree by name; of two of one name the one met later (children after their parent, in
/// order) wins. Unnamed materials are left out.
std::map<std::string, std::shared_ptr<scene::Material>> buildMaterialIndex(scene::Node&);
/// Does nothing: the node is already where it belongs.
void centerAlign(scene::Node&);
/// Runs `changes` so that they animate over `seconds` (without taking the transaction lock).
void animate(scene::Node&, double seconds, const std::function<void()>& changes);
void fadeTo(scene::Node&, float opacity, double seconds);
void setUniformScale(scene::Node&, float);
/// Drawn after everything else and over it, with its whole subtree.
void renderOnTop(scene::Node&);
/// Under the transaction lock: begin, duration, completion (none clears it), changes, commit, unlock.
void animateTransaction(double seconds, const std::function<void()>& changes, std::function<void()> completion = {});

// Vector arithmetic beyond the scene's own.
scene::Vector3 multiply(scene::Vector3, scene::Vector3);
scene::Vector3 divide(scene::Vector3, scene::Vector3);
float distance(scene::Vector3, scene::Vector3);
/// Divided by its length, or by 0.0000001 when the length is smaller; never absent.
scene::Vector3 normalizedVector(scene::Vector3);
/// In radians; the cosine is not clamped, so parallel vectors may give not-a-number.
float angle(scene::Vector3, scene::Vector3);
/// Each component raised to `min`, then lowered to `max`.
scene::Vector3 constrain(scene::Vector3, scene::Vector3 min, scene::Vector3 max);
/// "SCNVector3(x:1.0, y:2.0, z:3.0)", each number in its shortest exact form.
std::string toString(scene::Vector3);
scene::Vector3 SCNVector3Lerp(scene::Vector3 start, scene::Vector3 end, float t);
scene::Vector3 SCNVector3Project(scene::Vector3 vector, scene::Vector3 projectionVector);

// Materials.
/// Double-sided, of the colour; lit, or else unlit and glowing in its own colour.
std::shared_ptr<scene::Material> materialWithDiffuse(std::optional<gfx::Color> diffuse, bool respondsToLighting = true);
/// Unlit, glowing in the colour.
std::shared_ptr<scene::Material> unlitMaterial(gfx::Color);
/// A double-sided material lit in the physically based way (here: lit as every lit material), of the colour.
std::shared_ptr<scene::Material> physicallyBasedMaterial(std::optional<gfx::Color> diffuse);

// Scene builders.
/// "Axes": red, green and blue bars along x, y and z, `quiverLength` long, unlit.
std::shared_ptr<scene::Node> createAxesNode(float quiverLength, float quiverThickness);
/// A double-sided rectangle in the node's x–y plane, facing +z.
std::shared_ptr<scene::Node> createPlane(float width, float height, std::optional<gfx::Color> contents);

/// The kinds of level surface a plane detector reports, and their names.
enum class PlaneClassification { none, wall, floor, ceiling, table, seat };
/// A `none` classification says "Unknown" only while the detector has not decided.
enum class PlaneClassificationStatus { unknown, undetermined, notAvailable };
std::string description(PlaneClassification, PlaneClassificationStatus = PlaneClassificationStatus::unknown);

}
