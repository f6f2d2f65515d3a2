#include "platform/core/KeyedArchive.h"

#include "platform/core/Hex.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pf {

namespace {

constexpr int64_t archiveVersion = 100000;
// The classes kept by path while reading: a shared object repeated many times keeps one per use, up to this.
constexpr size_t maximumKeptClasses = 100'000;
const char* const archiverName = "NSKeyedArchiver";

using Uid = PropertyList::Uid;

// The classes an archive lists for an object of each class: the mutable ones descend from their immutable kin.
std::vector<std::string> classChain(const std::string& name)
{
    static const std::map<std::string, std::string> parents {
        { "NSMutableDictionary", "NSDictionary" },
        { "NSMutableArray", "NSArray" },
        { "NSMutableSet", "NSSet" },
        { "NSMutableString", "NSString" },
        { "NSMutableData", "NSData" },
    };
    std::vector<std::string> chain { name };
    if (auto parent = parents.find(name); parent != parents.end())
        chain.push_back(parent->second);
    chain.push_back("NSObject");
    return chain;
}

// The class the archiver gives a value of the type by itself (none for the values stored inline).
const char* defaultClass(PropertyList::Type type)
{
    switch (type) {
    case PropertyList::Type::array:
        return "NSArray";
    case PropertyList::Type::dictionary:
        return "NSDictionary";
    case PropertyList::Type::date:
        return "NSDate";
    case PropertyList::Type::null:
        return "NSNull";
    default:
        return nullptr;
    }
}

// Whether an object of the class can stand for a value of the type.
bool classFits(const std::string& name, PropertyList::Type type)
{
    switch (type) {
    case PropertyList::Type::string:
        return name == "NSUUID" || name == "NSString" || name == "NSMutableString";
    case PropertyList::Type::data:
        return name == "NSData" || name == "NSMutableData";
    case PropertyList::Type::array:
        return name == "NSArray" || name == "NSMutableArray" || name == "NSSet" || name == "NSMutableSet";
    case PropertyList::Type::dictionary:
        return name == "NSDictionary" || name == "NSMutableDictionary";
    default:
        return false;
    }
}

void addMembers(PropertyList::Dictionary&)
{
}

template <class Value, class... Rest>
void addMembers(PropertyList::Dictionary& dictionary, const char* key, Value&& value, Rest&&... rest)
{
    dictionary.try_emplace(key, std::forward<Value>(value));
    addMembers(dictionary, std::forward<Rest>(rest)...);
}

// A dictionary of the keys and values given in turn, each moved in (a braced list would copy every value).
template <class... Members> PropertyList dictionaryOf(Members&&... members)
{
    PropertyList::Dictionary dictionary;
    addMembers(dictionary, std::forward<Members>(members)...);
    return PropertyList(std::move(dictionary));
}

class Archiver {
public:
    explicit Archiver(const ArchiveKinds& kinds)
        : m_kinds(kinds)
    {
    }

    Result<void> encodeRoot(const PropertyList& root)
    {
        m_objects.reserve(16);
        m_objects.push_back(PropertyList("$null"));
        auto uid = encode(root, 0);
        if (uid.isError())
            return uid.error();
        m_root = uid.value();
        return {};
    }

    // The archive's property list; the objects move into it.
    PropertyList archive() &&
    {
        return dictionaryOf("$archiver", archiverName, "$version", archiveVersion, "$top", dictionaryOf("root", m_root),
            "$objects", std::move(m_objects));
    }

private:
    Uid append(PropertyList object)
    {
        m_objects.push_back(std::move(object));
        return Uid { m_objects.size() - 1 };
    }

    // The class entry of a name, made once; its chain is the one a read archive gave the name, else the usual.
    Uid classUid(const std::string& name, const std::vector<std::string>* chain = nullptr)
    {
        for (const auto& [made, uid] : m_classes)
            if (made == name)
                return uid;
        PropertyList::Array classes;
        for (const auto& entry : chain && !chain->empty() ? *chain : classChain(name))
            classes.push_back(PropertyList(entry));
        Uid uid = append(dictionaryOf("$classname", name, "$classes", std::move(classes)));
        m_classes.emplace_back(name, uid);
        return uid;
    }

    // An object of one member under the class: NS.string, NS.data or NS.uuidbytes.
    Uid memberObject(const char* key, PropertyList member, const ArchivedClassName& cls)
    {
        Uid slot = append(PropertyList());
        Uid classId = classUid(cls.name, &cls.classes);
        m_objects[slot.value] = dictionaryOf(key, std::move(member), "$class", classId);
        return slot;
    }

    // The path is kept only where the kinds give classes by path.
    void enterMember(const std::string& key)
    {
        if (!m_kinds.classes.empty())
            m_path.push_back(ArchivePathStep::member(key));
    }
    void enterItem(size_t index)
    {
        if (!m_kinds.classes.empty())
            m_path.push_back(ArchivePathStep::item(index));
    }
    void leave()
    {
        if (!m_kinds.classes.empty())
            m_path.pop_back();
    }

    // The class read for the value's path, when it still fits the value.
    const ArchivedClassName* recordedClass(const PropertyList& value) const
    {
        if (m_kinds.classes.empty())
            return nullptr;
        auto found = m_kinds.classes.find(m_path);
        if (found == m_kinds.classes.end() || !classFits(found->second.name, value.type()))
            return nullptr;
        return &found->second;
    }

    // The texts are the archived value's own, which outlives the archiver.
    Uid stringUid(const std::string& text)
    {
        auto [found, added] = m_strings.try_emplace(text, Uid { m_objects.size() });
        if (added)
            append(PropertyList(text));
        return found->second;
    }

    Uid uuidUid(std::vector<uint8_t> bytes, const ArchivedClassName& cls = { "NSUUID", {} })
    {
        return memberObject("NS.uuidbytes", PropertyList(std::move(bytes)), cls);
    }

    // A member under a dictionary key: UUID texts and sets as the key names them.
    Result<Uid> encodeMember(const std::string& key, const PropertyList& value, int depth)
    {
        enterMember(key);
        Result<Uid> uid = Uid {};
        if (auto text = value.asString(); text && !recordedClass(value) && m_kinds.uuidKeys.contains(key)) {
            if (auto bytes = uuidBytes(*text))
                uid = uuidUid(std::move(*bytes));
            else
                uid = encode(value, depth);
        } else {
            uid = encode(value, depth, m_kinds.setKeys.contains(key) ? "NSSet" : "NSArray");
        }
        leave();
        return uid;
    }

    // Like the platform's archiver: the object takes its slot first, then its members, then its class.
    Result<Uid> encode(const PropertyList& value, int depth, const char* arrayClass = "NSArray")
    {
        if (depth > PropertyList::maximumDepth)
            return Error { ErrorCode::invalidArgument, "The value is nested too deeply to archive" };
        const ArchivedClassName* recorded = recordedClass(value);
        switch (value.type()) {
        case PropertyList::Type::string:
            if (recorded && recorded->name == "NSUUID") {
                if (auto bytes = uuidBytes(*value.asString()))
                    return uuidUid(std::move(*bytes), *recorded);
                return stringUid(*value.asString());
            }
            if (recorded)
                return memberObject("NS.string", value, *recorded);
            return stringUid(*value.asString());
        case PropertyList::Type::data:
            if (recorded)
                return memberObject("NS.data", value, *recorded);
            return append(value);
        case PropertyList::Type::boolean:
        case PropertyList::Type::integer:
        case PropertyList::Type::real:
            return append(value);
        case PropertyList::Type::uid:
            return Error { ErrorCode::invalidArgument, "A UID cannot be archived as a value" };
        case PropertyList::Type::null: {
            Uid slot = append(PropertyList());
            Uid cls = classUid("NSNull");
            m_objects[slot.value] = dictionaryOf("$class", cls);
            return slot;
        }
        case PropertyList::Type::date: {
            Uid slot = append(PropertyList());
            Uid cls = classUid("NSDate");
            m_objects[slot.value]
                = dictionaryOf("NS.time", value.getIf<Date>()->timeIntervalSinceReferenceDate(), "$class", cls);
            return slot;
        }
        case PropertyList::Type::array: {
            Uid slot = append(PropertyList());
            PropertyList::Array members;
            const auto& items = *value.asArray();
            members.reserve(items.size());
            for (size_t i = 0; i < items.size(); i++) {
                enterItem(i);
                auto uid = encode(items[i], depth + 1);
                leave();
                if (uid.isError())
                    return uid;
                members.push_back(PropertyList(uid.value()));
            }
            Uid cls = recorded ? classUid(recorded->name, &recorded->classes) : classUid(arrayClass);
            m_objects[slot.value] = dictionaryOf("NS.objects", std::move(members), "$class", cls);
            return slot;
        }
        case PropertyList::Type::dictionary: {
            Uid slot = append(PropertyList());
            PropertyList::Array keys, objects;
            keys.reserve(value.asDictionary()->size());
            objects.reserve(value.asDictionary()->size());
            for (const auto& [key, item] : *value.asDictionary())
                keys.push_back(PropertyList(stringUid(key)));
            for (const auto& [key, item] : *value.asDictionary()) {
                auto uid = encodeMember(key, item, depth + 1);
                if (uid.isError())
                    return uid;
                objects.push_back(PropertyList(uid.value()));
            }
            Uid cls = recorded ? classUid(recorded->name, &recorded->classes) : classUid("NSDictionary");
            m_objects[slot.value]
                = dictionaryOf("NS.keys", std::move(keys), "NS.objects", std::move(objects), "$class", cls);
            return slot;
        }
        }
        ORV_UNREACHABLE("an archive value without an encoder");
    }

    const ArchiveKinds& m_kinds;
    ArchivePath m_path;
    PropertyList::Array m_objects;
    // Few classes in an archive: a list is quicker than a map.
    std::vector<std::pair<std::string, Uid>> m_classes;
    std::unordered_map<std::string_view, Uid> m_strings;
    Uid m_root;
};

Error malformed(std::string message)
{
    return Error { ErrorCode::malformed, "The archive is damaged: " + message };
}

// A reference is a UID; an XML archive spells it as a dictionary with the single key "CF$UID".
std::optional<uint64_t> referenceOf(const PropertyList& value)
{
    if (auto uid = value.getIf<Uid>())
        return uid->value;
    auto dictionary = value.asDictionary();
    if (!dictionary || dictionary->size() != 1)
        return std::nullopt;
    auto index = value.find("CF$UID");
    auto number = index ? index->getIf<int64_t>() : nullptr;
    if (!number || *number < 0)
        return std::nullopt;
    return static_cast<uint64_t>(*number);
}

enum class ArchivedClass { dictionary, array, string, date, null, uuid, data };

enum class KeepClasses { no, yes };

class Unarchiver {
public:
    /// Takes the table's bytes: data that only one reference reaches is moved out of it, not copied.
    Unarchiver(PropertyList::Array& objects, const PropertyList& root, KeepClasses keep)
        : m_objects(objects)
        , m_open(objects.size(), false)
        , m_uses(objects.size(), 0)
        , m_recording(keep == KeepClasses::yes)
    {
        // Decoding follows the root and the members of objects, nothing else; an object counted twice is copied
        // at each use, as one reached through a shared member must be.
        auto count = [&](const PropertyList& reference) {
            if (auto uid = referenceOf(reference); uid && *uid < m_uses.size() && m_uses[*uid] < 2)
                ++m_uses[*uid];
        };
        count(root);
        for (const auto& object : m_objects)
            for (const char* key : { "NS.keys", "NS.objects" })
                if (auto members = object.find(key); members && members->asArray())
                    for (const auto& member : *members->asArray())
                        count(member);
    }

    // The classes read, by path, that archiving the value again would not give by itself.
    std::map<ArchivePath, ArchivedClassName> classes;

    Result<PropertyList> decode(const PropertyList& reference, int depth)
    {
        auto uid = referenceOf(reference);
        if (!uid)
            return malformed("a member is not a reference");
        if (*uid == 0)
            return PropertyList(PropertyList::Null {});
        if (*uid >= m_objects.size())
            return malformed("reference " + std::to_string(*uid) + " is out of range ("
                + std::to_string(m_objects.size()) + " objects)");
        if (depth > PropertyList::maximumDepth)
            return malformed("objects are nested too deeply");
        if (++m_decoded > maximumArchiveObjects)
            return malformed("it holds too many objects");
        size_t index = static_cast<size_t>(*uid);
        if (m_open[index])
            return malformed("object " + std::to_string(index) + " contains itself");
        PropertyList& object = m_objects[index];
        switch (object.type()) {
        case PropertyList::Type::data:
            if (m_uses[index] == 1)
                return std::move(object);
            return object;
        case PropertyList::Type::string:
        case PropertyList::Type::boolean:
        case PropertyList::Type::integer:
        case PropertyList::Type::real:
            return object;
        case PropertyList::Type::dictionary:
            break;
        default:
            return malformed("object " + std::to_string(index) + " is a bare " + propertyListTypeName(object.type()));
        }
        auto cls = classOf(object, index);
        if (cls.isError())
            return cls.error();
        m_open[index] = true;
        auto result = decodeInstance(object, cls.value(), index, depth);
        m_open[index] = false;
        if (!result.isError() && m_recording)
            record(object, result.value().type());
        return result;
    }

private:
    // Keeps the class of the object at the current path where the value's type alone would archive another.
    void record(const PropertyList& object, PropertyList::Type type)
    {
        size_t classIndex = static_cast<size_t>(*referenceOf(*object.find("$class")));
        auto known = m_classNames.find(classIndex);
        if (known == m_classNames.end()) {
            const PropertyList& entry = m_objects[classIndex];
            ArchivedClassName cls { *entry.find("$classname")->asString(), {} };
            if (auto chain = entry.find("$classes"); chain && chain->asArray()) {
                for (const auto& name : *chain->asArray()) {
                    if (name.asString())
                        cls.classes.push_back(*name.asString());
                }
            }
            // A class entry without its chain says nothing more than its name.
            bool usual = cls.classes.empty() || cls.classes == classChain(cls.name);
            known = m_classNames.emplace(classIndex, std::make_pair(std::move(cls), usual)).first;
        }
        const auto& [cls, usualChain] = known->second;
        const char* usual = defaultClass(type);
        if ((usual && usualChain && cls.name == usual) || classes.size() >= maximumKeptClasses)
            return;
        classes.insert_or_assign(m_path, cls);
    }

    Result<ArchivedClass> classOf(const PropertyList& object, size_t index)
    {
        auto reference = object.find("$class");
        auto classReference = reference ? referenceOf(*reference) : std::nullopt;
        if (!classReference)
            return malformed("object " + std::to_string(index) + " has no class");
        uint64_t classIndex = *classReference;
        if (classIndex == 0 || classIndex >= m_objects.size())
            return malformed("the class reference of object " + std::to_string(index) + " is out of range");
        auto name = m_objects[classIndex].find("$classname");
        if (!name || !name->asString())
            return malformed("the class of object " + std::to_string(index) + " has no name");
        static const std::map<std::string, ArchivedClass> known {
            { "NSDictionary", ArchivedClass::dictionary },
            { "NSMutableDictionary", ArchivedClass::dictionary },
            { "NSArray", ArchivedClass::array },
            { "NSMutableArray", ArchivedClass::array },
            { "NSString", ArchivedClass::string },
            { "NSMutableString", ArchivedClass::string },
            { "NSDate", ArchivedClass::date },
            { "NSNull", ArchivedClass::null },
            { "NSSet", ArchivedClass::array },
            { "NSMutableSet", ArchivedClass::array },
            { "NSUUID", ArchivedClass::uuid },
            { "NSData", ArchivedClass::data },
            { "NSMutableData", ArchivedClass::data },
        };
        auto found = known.find(*name->asString());
        if (found == known.end())
            return malformed("the class " + *name->asString() + " is not allowed");
        return found->second;
    }

    // The members under the key; the i-th sits at the path step steps[i] (no steps: its index; keys: no path).
    Result<PropertyList::Array> decodeMembers(const PropertyList& object, const char* key, size_t index, int depth,
        const PropertyList::Array* steps = nullptr, bool recorded = true)
    {
        auto members = object.find(key);
        if (!members || !members->asArray())
            return malformed("object " + std::to_string(index) + " has no " + key);
        PropertyList::Array decoded;
        decoded.reserve(members->asArray()->size());
        bool recording = m_recording;
        m_recording = recording && recorded;
        for (size_t i = 0; i < members->asArray()->size(); i++) {
            // The path is only needed for the classes kept below it.
            const PropertyList* step = steps && i < steps->size() ? &(*steps)[i] : nullptr;
            if (m_recording)
                m_path.push_back(
                    step && step->asString() ? ArchivePathStep::member(*step->asString()) : ArchivePathStep::item(i));
            auto value = decode((*members->asArray())[i], depth + 1);
            if (m_recording)
                m_path.pop_back();
            if (value.isError()) {
                m_recording = recording;
                return value.error();
            }
            decoded.push_back(std::move(value).value());
        }
        m_recording = recording;
        return decoded;
    }

    Result<PropertyList> decodeInstance(PropertyList& object, ArchivedClass cls, size_t index, int depth)
    {
        switch (cls) {
        case ArchivedClass::null:
            return PropertyList(PropertyList::Null {});
        case ArchivedClass::date: {
            auto time = object.find("NS.time");
            auto seconds = time ? time->asReal() : std::nullopt;
            if (!seconds || !std::isfinite(*seconds))
                return malformed("date object " + std::to_string(index) + " has no time");
            return PropertyList(Date::fromReferenceDate(*seconds));
        }
        case ArchivedClass::uuid: {
            auto bytes = object.find("NS.uuidbytes");
            auto data = bytes ? bytes->getIf<PropertyList::Data>() : nullptr;
            if (!data || data->size() != 16)
                return malformed("UUID object " + std::to_string(index) + " has no sixteen bytes");
            return PropertyList(uuidText(std::span<const uint8_t, 16>(data->data(), 16)));
        }
        case ArchivedClass::data: {
            auto* fields = object.getIf<PropertyList::Dictionary>();
            auto bytes = fields->find("NS.data");
            if (bytes == fields->end() || !bytes->second.getIf<PropertyList::Data>())
                return malformed("data object " + std::to_string(index) + " has no bytes");
            if (m_uses[index] == 1)
                return std::move(bytes->second);
            return bytes->second;
        }
        case ArchivedClass::string: {
            auto text = object.find("NS.string");
            if (!text || !text->asString())
                return malformed("string object " + std::to_string(index) + " has no text");
            return *text;
        }
        case ArchivedClass::array: {
            auto members = decodeMembers(object, "NS.objects", index, depth);
            if (members.isError())
                return members.error();
            return PropertyList(std::move(members).value());
        }
        case ArchivedClass::dictionary: {
            auto keys = decodeMembers(object, "NS.keys", index, depth, nullptr, false);
            if (keys.isError())
                return keys.error();
            auto values = decodeMembers(object, "NS.objects", index, depth, &keys.value());
            if (values.isError())
                return values.error();
            if (keys.value().size() != values.value().size())
                return malformed("dictionary object " + std::to_string(index) + " has "
                    + std::to_string(keys.value().size()) + " keys but " + std::to_string(values.value().size())
                    + " values");
            PropertyList::Dictionary dictionary;
            for (size_t i = 0; i < keys.value().size(); ++i) {
                auto key = keys.value()[i].getIf<std::string>();
                if (!key)
                    return malformed("dictionary object " + std::to_string(index) + " has a key that is no text");
                dictionary.insert_or_assign(std::move(*key), std::move(values.value()[i]));
            }
            return PropertyList(std::move(dictionary));
        }
        }
        ORV_UNREACHABLE("an archived class without a decoder");
    }

    PropertyList::Array& m_objects;
    std::vector<bool> m_open;
    std::vector<uint8_t> m_uses; // How many references decoding can follow to each object, up to 2.
    size_t m_decoded { 0 };
    ArchivePath m_path;
    bool m_recording;
    // Each class entry read, and whether its chain is the usual one for its name.
    std::map<size_t, std::pair<ArchivedClassName, bool>> m_classNames;
};

}

std::optional<std::vector<uint8_t>> uuidBytes(const std::string& text)
{
    if (text.size() != 36)
        return std::nullopt;
    std::string digits;
    digits.reserve(32);
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        digits.push_back(text[i]);
    }
    return bytesFromHex(digits);
}

std::string uuidText(std::span<const uint8_t, 16> bytes)
{
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); i++) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        appendHex(text, bytes[i], HexCase::upper);
    }
    return text;
}

Result<std::vector<uint8_t>> archiveRootObject(
    const PropertyList& root, PropertyList::Format format, const ArchiveKinds& kinds)
{
    Archiver archiver(kinds);
    if (auto encoded = archiver.encodeRoot(root); encoded.isError())
        return encoded.error();
    return std::move(archiver).archive().serialize(format);
}

namespace {

Result<Unarchived> unarchive(std::span<const uint8_t> bytes, KeepClasses keep)
{
    auto parsed = PropertyList::parse(bytes);
    if (parsed.isError())
        return Error { ErrorCode::malformed, "The archive is damaged: " + parsed.error().message };
    PropertyList& archive = parsed.value();
    auto archiver = archive.find("$archiver");
    if (!archiver || !archiver->asString() || *archiver->asString() != archiverName)
        return malformed("it is no keyed archive");
    auto version = archive.find("$version");
    if (!version || version->asInteger() != archiveVersion)
        return malformed("its version is not " + std::to_string(archiveVersion));
    auto* fields = archive.getIf<PropertyList::Dictionary>();
    auto objects = fields->find("$objects");
    auto* table = objects == fields->end() ? nullptr : objects->second.getIf<PropertyList::Array>();
    if (!table || table->empty())
        return malformed("it has no object table");
    auto top = archive.find("$top");
    auto root = top ? top->find("root") : nullptr;
    if (!root)
        return malformed("it has no root object");
    Unarchiver unarchiver(*table, *root, keep);
    auto decoded = unarchiver.decode(*root, 0);
    if (decoded.isError())
        return decoded.error();
    return Unarchived { std::move(decoded).value(), ArchiveKinds { {}, {}, std::move(unarchiver.classes) } };
}

}

Result<PropertyList> unarchiveRootObject(std::span<const uint8_t> bytes)
{
    auto read = unarchive(bytes, KeepClasses::no);
    if (read.isError())
        return read.error();
    return std::move(read.value().root);
}

Result<Unarchived> unarchiveWithKinds(std::span<const uint8_t> bytes)
{
    return unarchive(bytes, KeepClasses::yes);
}

}
