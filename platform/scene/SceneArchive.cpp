/*
 * Turns a scene into JSON text and back, using a process-wide table of node classes to restore
 * special nodes. Writing walks the tree from the root and stores a shared mesh or material once,
 * referring to it by its index in a list. Reading goes in a fixed order, materials, meshes, then
 * nodes, because an index is checked against what has already been read. Structural damage is
 * thrown as Malformed and becomes an error result in decode(), while flags and light types of the
 * wrong kind fall back to a default and are reported on the console.
 */
#include "platform/scene/SceneArchive.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Mutex.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include <cmath>

namespace scene {

using nlohmann::json;

namespace {

// 64 MiB, or 67108864 bytes. read() holds the file's size against it before loading, and decode()
// holds the bytes it is given against it before parsing.
constexpr std::size_t maxFileBytes = 64u << 20;
constexpr std::size_t maxNodes = 100000;
// A total over the meshes of one file, with normals counted too: a mesh of 3 points and 3 normals
// uses up 6.
constexpr std::size_t maxVertices = 2000000;
// The root is at depth 0, so depths 0 to 64 are accepted and 65 is refused. A node at depth 64
// opens at JSON depth 1 + 2 * 64 = 129, which leaves room below the JSON limit of 136 for what it
// contains.
constexpr int maxDepth = 64;
// Each level of nodes is two levels of JSON (the node and its children list); meshes add a few more.
constexpr int maxJsonDepth = 2 * maxDepth + 8;
constexpr int formatVersion = 1;

struct Registered {
    std::string name;
    ArchivedClass kind;
};

// The list is built on first use, so classes can be registered during static initialisation. Hold
// registryLock() while touching the reference it returns.
std::vector<Registered>& registry()
{
    static std::vector<Registered> classes;
    return classes;
}

pf::Mutex& registryLock()
{
    static pf::Mutex lock;
    return lock;
}

// Returns a copy taken under the lock, so the classes' own functions run with the lock released
// and may themselves call registerClass().
std::vector<Registered> registeredClasses()
{
    pf::MutexLocker lock(registryLock());
    return registry();
}

/// A failure while reading; caught inside decode() only, never crossing the interface.
struct Malformed {
    std::string message;
};

[[noreturn]] void fail(std::string message)
{
    throw Malformed { std::move(message) };
}

// The member under the key, or null when there is none (never a copy).
const json& member(const json& object, const char* key)
{
    static const json none;
    // A value that is not an object counts as having no members, so callers may look a key up
    // before checking what they hold, and a missing value then fails or defaults where it is read.
    if (!object.is_object())
        return none;
    auto found = object.find(key);
    return found == object.end() ? none : *found;
}

// Fields of the wrong kind fall back to their default; what was wrong is said once, after reading.
struct Complaints {
    std::vector<std::string> lines;
    void add(std::string line)
    {
        // Keeps the first eight lines and drops the rest, so a file with thousands of bad fields
        // still gives a short message.
        if (lines.size() < 8)
            lines.push_back(std::move(line));
    }
};

// A missing or null member gives the fallback silently; a member of another kind, such as 1 or
// "yes", gives it with a complaint.
bool flag(const json& object, const char* key, bool fallback, Complaints& complaints)
{
    const json& value = member(object, key);
    if (value.is_null())
        return fallback;
    if (value.is_boolean())
        return value.get<bool>();
    complaints.add(fmt::format("\"{}\" is not true or false; taken as {}", key, fallback));
    return fallback;
}

int wholeNumber(const json& object, const char* key, int fallback, Complaints& complaints)
{
    const json& value = member(object, key);
    if (value.is_null())
        return fallback;
    // The range keeps the cast to int lossless. A number written as 2.0 is parsed as floating
    // point, so it is not accepted as whole and gets the fallback with a complaint.
    if (value.is_number_integer() && value.get<std::int64_t>() >= -1000000 && value.get<std::int64_t>() <= 1000000)
        return int(value.get<std::int64_t>());
    complaints.add(fmt::format("\"{}\" is not a whole number; taken as {}", key, fallback));
    return fallback;
}

json vec(Vector3 v)
{
    return json::array({ v.x, v.y, v.z });
}

// Strict, unlike flag() and wholeNumber(): a missing member arrives here as null and fails the
// whole read.
float finite(const json& j)
{
    if (!j.is_number())
        fail("a number is missing");
    double d = j.get<double>();
    // The 1e30 limit lies well below the largest float, so the narrowing cast cannot overflow to
    // infinity.
    if (!std::isfinite(d) || std::abs(d) > 1e30)
        fail("a number is out of range");
    return float(d);
}

Vector3 readVec(const json& j)
{
    if (!j.is_array() || j.size() != 3)
        fail("a vector does not have three numbers");
    return { finite(j[0]), finite(j[1]), finite(j[2]) };
}

json color(const gfx::Color& c)
{
    return json::array({ c.red(), c.green(), c.blue(), c.alpha() });
}

gfx::Color readColor(const json& j)
{
    if (!j.is_array() || j.size() != 4)
        fail("a colour does not have four numbers");
    // Parts outside the range are clamped, so 1.5 is read as 1 and -0.2 as 0, but a part that is
    // not a number still fails through finite().
    auto unit = [&](int i) { return std::clamp(double(finite(j[i])), 0.0, 1.0); };
    return gfx::Color::rgba(unit(0), unit(1), unit(2), unit(3));
}

json encodeFields(const ArchiveFields& fields)
{
    json out = json::object();
    for (auto& entry : fields.values()) {
        const auto& key = entry.first;
        // The value keeps its own JSON kind, which is all decodeFields() has to tell the types
        // apart: an integer 2 is written as 2 and a double as 2.0. A double that is not finite is
        // written as null and so is lost on reading.
        std::visit([&](auto& v) { out[key] = v; }, entry.second);
    }
    return out;
}

// Values of a kind that ArchiveFields does not hold here (booleans, null, objects, mixed lists)
// are left out without a complaint, so a class's decode function sees them as absent.
ArchiveFields decodeFields(const json& j)
{
    ArchiveFields fields;
    if (!j.is_object())
        return fields;
    for (auto& [key, value] : j.items()) {
        // Integers must be tested first, because is_number() is true for them as well and would
        // turn them into doubles.
        if (value.is_number_integer())
            fields.set(key, value.get<std::int64_t>());
        else if (value.is_number() && std::isfinite(value.get<double>()))
            fields.set(key, value.get<double>());
        else if (value.is_string())
            fields.set(key, value.get<std::string>());
        else if (value.is_array() && std::all_of(value.begin(), value.end(), [](auto& e) { return e.is_string(); }))
            fields.set(key, value.get<std::vector<std::string>>());
    }
    return fields;
}

// Meshes and materials are recognised by address, not by content: two equal but separate materials
// are written twice. The maps hold raw pointers, so the scene must stay alive and unchanged while
// a Writer is in use.
struct Writer {
    std::map<const Material*, std::size_t> materialIds;
    json materials = json::array();
    std::map<const Geometry*, std::size_t> geometryIds;
    json geometries = json::array();

    std::size_t material(const std::shared_ptr<Material>& m)
    {
        auto found = materialIds.find(m.get());
        if (found != materialIds.end())
            return found->second;
        json j { { "name", m->name() }, { "diffuse", color(m->diffuse()) }, { "transparency", m->transparency() },
            { "doubleSided", m->isDoubleSided() }, { "lines", m->fillMode() == Material::FillMode::lines },
            { "constant", m->isConstant() } };
        materials.push_back(std::move(j));
        // The id is the position in the list just appended to, so the first material gets 0. The
        // reader relies on the same order.
        return materialIds[m.get()] = materials.size() - 1;
    }

    std::size_t geometry(const std::shared_ptr<Geometry>& g)
    {
        auto found = geometryIds.find(g.get());
        if (found != geometryIds.end())
            return found->second;
        json j;
        json v = json::array(), n = json::array();
        // Points are flattened, so two of them become six numbers in a row; readGeometries() takes
        // them back in threes.
        for (auto& p : g->vertices())
            v.insert(v.end(), { p.x, p.y, p.z });
        for (auto& p : g->normals())
            n.insert(n.end(), { p.x, p.y, p.z });
        j["vertices"] = std::move(v);
        j["normals"] = std::move(n);
        json elements = json::array();
        for (auto& e : g->elements())
            elements.push_back(e.indices);
        j["elements"] = std::move(elements);
        json mats = json::array();
        // Goes through material(), so a material shared by several meshes is one entry in the file
        // and becomes one shared object again when read.
        for (auto& m : g->materials())
            mats.push_back(material(m));
        j["materials"] = std::move(mats);
        geometries.push_back(std::move(j));
        return geometryIds[g.get()] = geometries.size() - 1;
    }

    json node(const Node& n)
    {
        json j { { "name", n.name() }, { "position", vec(n.position()) }, { "euler", vec(n.eulerAngles()) },
            { "scale", vec(n.scale()) }, { "hidden", n.isHidden() }, { "castsShadow", n.castsShadow() } };
        // The first class that matches, in order of registration, gives the node its name and
        // fields. Where one class's test also accepts another's nodes, the narrower one has to be
        // registered first.
        for (auto& r : registeredClasses())
            if (r.kind.matches && r.kind.matches(n)) {
                j["class"] = r.name;
                ArchiveFields fields;
                if (r.kind.encode)
                    r.kind.encode(n, fields);
                j["fields"] = encodeFields(fields);
                break;
            }
        if (n.geometry())
            j["geometry"] = geometry(n.geometry());
        if (auto& c = n.camera())
            j["camera"] = { { "fieldOfView", c->fieldOfView }, { "zNear", c->zNear }, { "zFar", c->zFar },
                { "automatic", c->automaticDepthRange } };
        // The type is stored as the enum's number, so renumbering Light::Type would change the
        // meaning of files already written. The reader accepts 0 to 2.
        if (auto& l = n.light())
            j["light"] = { { "type", int(l->type) }, { "color", color(l->color) }, { "intensity", l->intensity } };
        json children = json::array();
        for (auto& child : n.children())
            children.push_back(node(*child));
        j["children"] = std::move(children);
        return j;
    }
};

// State for reading one file. Call readMaterials(), then readGeometries(), then node() on the
// root, since each later step checks its indices against the lists filled before it. The counters
// add up over the whole file.
struct Reader {
    Complaints complaints;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Geometry>> geometries;
    std::size_t nodes { 0 };
    std::size_t vertices { 0 };

    void readMaterials(const json& list)
    {
        if (!list.is_array())
            fail("the materials are not a list");
        for (auto& j : list) {
            if (!j.is_object())
                fail("a material is not an object");
            auto m = Material::create(readColor(member(j, "diffuse")));
            if (j.contains("name") && j["name"].is_string())
                m->setName(j["name"].get<std::string>());
            // A missing transparency means 1, but one that is present and not a number fails the
            // read instead of falling back.
            m->setTransparency(j.contains("transparency") ? finite(j["transparency"]) : 1.0);
            m->setDoubleSided(flag(j, "doubleSided", false, complaints));
            m->setFillMode(flag(j, "lines", false, complaints) ? Material::FillMode::lines : Material::FillMode::fill);
            m->setConstant(flag(j, "constant", false, complaints));
            materials.push_back(std::move(m));
        }
    }

    void readGeometries(const json& list)
    {
        if (!list.is_array())
            fail("the meshes are not a list");
        for (auto& j : list) {
            if (!j.is_object())
                fail("a mesh is not an object");
            auto g = Geometry::create();
            auto floats = [&](const char* key, std::vector<Vector3>& out) {
                const json& a = member(j, key);
                // The list must be present, since a missing one is null and fails here, but it may
                // be empty.
                if (!a.is_array() || a.size() % 3 != 0)
                    fail("a mesh's points are not in threes");
                // Counted before anything is copied, so a list that goes over the limit is refused
                // without filling the vector.
                vertices += a.size() / 3;
                if (vertices > maxVertices)
                    fail("the meshes are too large");
                for (std::size_t i = 0; i < a.size(); i += 3)
                    out.push_back({ finite(a[i]), finite(a[i + 1]), finite(a[i + 2]) });
            };
            floats("vertices", g->vertices());
            floats("normals", g->normals());
            const json& elements = member(j, "elements");
            if (!elements.is_array())
                fail("a mesh has no triangles");
            for (auto& e : elements) {
                if (!e.is_array() || e.size() % 3 != 0)
                    fail("a mesh's triangles are not in threes");
                Geometry::Element element;
                for (auto& i : e) {
                    // A negative number is not unsigned and fails here. The points have to be read
                    // before this check, and as there are at most maxVertices of them, an index
                    // that passes fits the 32-bit cast below.
                    if (!i.is_number_unsigned() || i.get<std::uint64_t>() >= g->vertices().size())
                        fail("a triangle names a point the mesh does not have");
                    element.indices.push_back(std::uint32_t(i.get<std::uint64_t>()));
                }
                g->elements().push_back(std::move(element));
            }
            // Run once points, normals and triangles are all in place, and before the mesh is put
            // in the list that nodes take theirs from.
            if (!g->isWellFormed())
                fail("a mesh is not well formed");
            std::vector<std::shared_ptr<Material>> mats;
            const json& materialList = member(j, "materials");
            if (!materialList.is_null() && !materialList.is_array())
                fail("a mesh's materials are not a list");
            // Looping over null does nothing, so a mesh without a materials member gets an empty
            // list.
            for (auto& m : materialList) {
                if (!m.is_number_unsigned() || m.get<std::uint64_t>() >= materials.size())
                    fail("a mesh names a material the file does not have");
                mats.push_back(materials[m.get<std::size_t>()]);
            }
            g->setMaterials(std::move(mats));
            geometries.push_back(std::move(g));
        }
    }

    // Builds the node and, by recursion, its children, parent first. The counter includes the
    // root, so the node after number 100000 is refused, and the depth limit bounds the recursion.
    std::shared_ptr<Node> node(const json& j, int depth)
    {
        if (!j.is_object())
            fail("a node is not an object");
        if (++nodes > maxNodes || depth > maxDepth)
            fail("the scene is too large");
        std::shared_ptr<Node> n;
        const ArchivedClass* kind = nullptr;
        std::string className = j.contains("class") && j["class"].is_string() ? j["class"].get<std::string>() : "";
        // A copy is needed because registeredClasses() returns a temporary that is gone after the
        // loop, while the class is used again at the end of this method.
        ArchivedClass found;
        if (!className.empty()) {
            for (auto& r : registeredClasses())
                if (r.name == className) {
                    found = r.kind;
                    kind = &found;
                }
        }
        // A class that is not registered, or has no make function, gives a plain node, so such a
        // file still opens. Properties are set afterwards, so values in the file replace what
        // make() chose, and a missing position, angle or scale leaves it as it was.
        n = kind && kind->make ? kind->make() : Node::create();
        if (j.contains("name") && j["name"].is_string())
            n->setName(j["name"].get<std::string>());
        if (j.contains("position"))
            n->setPosition(readVec(j["position"]));
        if (j.contains("euler"))
            n->setEulerAngles(readVec(j["euler"]));
        if (j.contains("scale"))
            n->setScale(readVec(j["scale"]));
        // These two are set even when the file lacks them, so make() cannot choose their defaults:
        // a missing value means visible and casting a shadow.
        n->setHidden(flag(j, "hidden", false, complaints));
        n->setCastsShadow(flag(j, "castsShadow", true, complaints));
        if (j.contains("geometry")) {
            auto& g = j["geometry"];
            // A mesh that is present but null fails here; a node without a mesh must leave the
            // member out, as the writer does.
            if (!g.is_number_unsigned() || g.get<std::uint64_t>() >= geometries.size())
                fail("a node names a mesh the file does not have");
            n->setGeometry(geometries[g.get<std::size_t>()]);
        }
        // A camera or light that is not an object is skipped silently, while a bad number inside
        // one fails the read.
        if (j.contains("camera") && j["camera"].is_object()) {
            auto& c = j["camera"];
            Camera camera;
            // A missing number keeps the default that Camera itself starts with.
            camera.fieldOfView = c.contains("fieldOfView") ? finite(c["fieldOfView"]) : camera.fieldOfView;
            camera.zNear = c.contains("zNear") ? finite(c["zNear"]) : camera.zNear;
            camera.zFar = c.contains("zFar") ? finite(c["zFar"]) : camera.zFar;
            camera.automaticDepthRange = flag(c, "automatic", false, complaints);
            n->setCamera(camera);
        }
        if (j.contains("light") && j["light"].is_object()) {
            auto& l = j["light"];
            Light light;
            // A missing type, or one wholeNumber() rejects, such as "sun" or 2000000, becomes 1. A
            // whole number that it accepts but that names no type, such as 5, fails below, which
            // keeps the enum cast in range.
            int type = wholeNumber(l, "type", 1, complaints);
            if (type < 0 || type > 2)
                fail("a light of an unknown kind");
            light.type = Light::Type(type);
            if (l.contains("color"))
                light.color = readColor(l["color"]);
            light.intensity = l.contains("intensity") ? finite(l["intensity"]) : 1.0;
            n->setLight(light);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array())
                fail("a node's children are not a list");
            for (auto& child : j["children"])
                n->addChild(node(child, depth + 1));
        }
        // Runs last, so the class finds its node complete with properties and children. Without a
        // fields member it is still called, with an empty set.
        if (kind && kind->decode)
            kind->decode(*n, decodeFields(member(j, "fields")));
        return n;
    }
};

}

void SceneArchive::registerClass(const std::string& name, ArchivedClass kind)
{
    pf::MutexLocker lock(registryLock());
    // Registering a name again replaces the class in place, which keeps names unique and keeps its
    // turn in the writer's matching order.
    for (auto& r : registry())
        if (r.name == name) {
            r.kind = std::move(kind);
            return;
        }
    registry().push_back({ name, std::move(kind) });
}

std::vector<std::uint8_t> SceneArchive::encode(const Scene& scene)
{
    Writer w;
    // The tree has to be written first: that walk fills the lists of materials and meshes that are
    // moved into the document next.
    json root = w.node(*scene.rootNode());
    json doc { { "format", "orvane-scene" }, { "version", formatVersion }, { "materials", std::move(w.materials) },
        { "meshes", std::move(w.geometries) }, { "root", std::move(root) } };
    std::string text = doc.dump();
    return { text.begin(), text.end() };
}

pf::Result<std::shared_ptr<Scene>> SceneArchive::decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > maxFileBytes)
        return pf::Error { pf::ErrorCode::malformed, "the scene file is too large" };
    // The depth is checked as the text is parsed, so a deeply nested file is refused before it is built or copied.
    bool tooDeep = false;
    // Once the limit is passed, the callback answers false from then on, so the parser discards
    // what follows instead of keeping it.
    json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > maxJsonDepth)
            tooDeep = true;
        return !tooDeep;
    };
    // The final false turns off exceptions: text that is not JSON gives a discarded value, tested
    // below.
    json doc = json::parse(bytes.begin(), bytes.end(), limitDepth, false);
    // Tested before is_discarded(), because a document cut off for its depth may be discarded too
    // and would get the vaguer message.
    if (tooDeep)
        return pf::Error { pf::ErrorCode::malformed,
            fmt::format("damaged scene file: it nests deeper than {} levels", maxDepth) };
    if (doc.is_discarded() || !doc.is_object())
        return pf::Error { pf::ErrorCode::malformed, "not a scene file" };
    const json& format = member(doc, "format");
    if (!format.is_string() || format.get<std::string>() != "orvane-scene")
        return pf::Error { pf::ErrorCode::malformed,
            format.is_null() || format.is_string() ? "not a scene file"
                                                   : "not a scene file: \"format\" is not a text" };
    const json& version = member(doc, "version");
    if (!version.is_number_integer())
        return pf::Error { pf::ErrorCode::malformed, "damaged scene file: \"version\" is not a whole number" };
    // Later versions get an error code of their own, so a caller can tell a newer file from a
    // damaged one. Lower numbers are read as the current format.
    if (version.get<std::int64_t>() > formatVersion)
        return pf::Error { pf::ErrorCode::unsupported, "the scene file is of a later version" };
    try {
        Reader r;
        const json& materials = member(doc, "materials");
        const json& meshes = member(doc, "meshes");
        // A missing list counts as empty, while one of the wrong kind is passed on and fails in
        // the reader. A missing root is null and fails in node().
        r.readMaterials(materials.is_null() ? json::array() : materials);
        r.readGeometries(meshes.is_null() ? json::array() : meshes);
        auto root = r.node(member(doc, "root"), 0);
        auto scene = Scene::create();
        scene->setRootNode(std::move(root));
        // Complaints do not stop the read: they are joined with "; " into one console line and the
        // scene is still returned.
        if (!r.complaints.lines.empty()) {
            std::string said;
            for (const auto& line : r.complaints.lines)
                said += (said.empty() ? "" : "; ") + line;
            pf::console("Scene file: " + said);
        }
        return scene;
    } catch (const Malformed& m) {
        // Malformed does not derive from std::exception, so it needs its own handler. The one
        // below takes what the JSON library, the standard library or a class's own functions
        // throw.
        return pf::Error { pf::ErrorCode::malformed, "damaged scene file: " + m.message };
    } catch (const std::exception& e) {
        return pf::Error { pf::ErrorCode::malformed, std::string("damaged scene file: ") + e.what() };
    }
}

pf::Result<void> SceneArchive::write(const Scene& scene, const std::filesystem::path& path)
{
    auto bytes = encode(scene);
    // The scene is fully encoded before the file is touched, and the local vector keeps the span
    // valid during the call.
    return pf::writeFileAtomically(path, std::span<const std::uint8_t>(bytes));
}

pf::Result<std::shared_ptr<Scene>> SceneArchive::read(const std::filesystem::path& path)
{
    auto size = pf::fileSize(path);
    // If the size cannot be had, reading goes on: readFile() then reports its own error, and
    // decode() checks the size of what was loaded.
    if (size && size.value() > maxFileBytes)
        return pf::Error { pf::ErrorCode::malformed, "the scene file is too large" };
    auto bytes = pf::readFile(path);
    if (!bytes)
        return bytes.error();
    return decode(bytes.value());
}

// Does not convert: a field held as a double gives nothing, even when its value is whole.
std::optional<std::int64_t> ArchiveFields::integer(const std::string& key) const
{
    auto f = m_values.find(key);
    if (f == m_values.end())
        return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(&f->second))
        return *i;
    return std::nullopt;
}

std::optional<double> ArchiveFields::number(const std::string& key) const
{
    auto f = m_values.find(key);
    if (f == m_values.end())
        return std::nullopt;
    if (auto* d = std::get_if<double>(&f->second))
        return *d;
    // Integers are accepted too, so a field stored as 3 reads as 3.0. Beyond 2^53 the conversion
    // may round.
    if (auto* i = std::get_if<std::int64_t>(&f->second))
        return double(*i);
    return std::nullopt;
}

std::optional<std::string> ArchiveFields::text(const std::string& key) const
{
    auto f = m_values.find(key);
    if (f == m_values.end())
        return std::nullopt;
    if (auto* s = std::get_if<std::string>(&f->second))
        return *s;
    return std::nullopt;
}

// Nothing means the key is absent or holds another kind; a stored empty list comes back as an
// empty vector.
std::optional<std::vector<std::string>> ArchiveFields::texts(const std::string& key) const
{
    auto f = m_values.find(key);
    if (f == m_values.end())
        return std::nullopt;
    if (auto* s = std::get_if<std::vector<std::string>>(&f->second))
        return *s;
    return std::nullopt;
}

}
