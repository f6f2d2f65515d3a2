/*
 * Converts between PropertyList values and property-list files, and reads, names and prints such
 * values. Binary lists go to functions of their own in both directions, while XML goes through
 * libplist: parse() checks the raw text, lets the library build a node tree and copies it into a
 * PropertyList with fromNode(), and serialize() builds a tree with toNode() and has the library
 * print it. The library's trees and buffers are C memory that has to be given back on every path,
 * and no pointer into them leaves this code. Both walks recurse, so both count their depth against
 * maximumDepth, and both refuse texts and keys that could not be kept unchanged.
 */
#include "platform/core/PropertyList.h"

#include "platform/core/BinaryPropertyList.h"
#include "platform/core/Utf8.h"

#include <plist/plist.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace pf {

namespace {

// plist_free() frees a node with everything below it, so a Node may own a root or a node not yet
// attached, but not one that already has a parent: that would be freed twice.
struct NodeDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

Error malformed(std::string message)
{
    return Error { ErrorCode::malformed, std::move(message) };
}

// Looks over the raw XML before the library parses it, for two things that have to be refused
// early: NUL characters, which would cut a text short once it is a C string, and nesting beyond
// the limit. It is a plain scan for tags and not a parser; damaged XML is otherwise left for the
// library to refuse.
Result<void> checkXmlNesting(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return malformed("The XML property list holds a NUL character");
    // A NUL can also be written as a character reference. "&#0;" and "&#x00;" have zeros alone as
    // digits and are refused; in "&#10;" the 1 clears `zero`, and "&#;" has no digits at all, so
    // both pass.
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        size_t digits = at + 2;
        int base = 10;
        if (digits < text.size() && (text[digits] == 'x' || text[digits] == 'X')) {
            base = 16;
            ++digits;
        }
        size_t end = digits;
        bool zero = true;
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) {
            // isxdigit() also takes a to f, which end the number in a decimal reference.
            if (base == 10 && !std::isdigit(static_cast<unsigned char>(text[end])))
                break;
            zero = zero && text[end] == '0';
            ++end;
        }
        if (end > digits && zero)
            return malformed("The XML property list holds a NUL character");
    }
    int depth = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        std::string_view rest = text.substr(at + 1);
        bool closing = !rest.empty() && rest.front() == '/';
        if (closing)
            rest.remove_prefix(1);
        // Containers alone add depth, so other tags are skipped. The slash of a closing tag was
        // removed above, which lets one test serve "<dict>" and "</dict>".
        bool container = rest.starts_with("array") || rest.starts_with("dict");
        if (!container)
            continue;
        size_t end = rest.find('>');
        if (end == std::string_view::npos)
            return malformed("The XML property list is truncated");
        // An empty container written as "<array/>" has no closing tag to lower the depth again, so
        // it must not raise it.
        bool selfClosing = end > 0 && rest[end - 1] == '/';
        if (closing)
            --depth;
        else if (!selfClosing && ++depth > PropertyList::maximumDepth)
            return malformed("The property list is nested too deeply");
    }
    return {};
}

// Copies the node and everything below it into a value. The node stays the property of its tree,
// and the result holds no pointer into it. The root has depth 0, so the items of the innermost of
// 128 nested containers are at depth 128, the last one allowed.
Result<PropertyList> fromNode(void* node, int depth)
{
    if (depth > PropertyList::maximumDepth)
        return malformed("The property list is nested too deeply");
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PropertyList(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PropertyList(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PropertyList(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        // The pointer belongs to the node and is not freed here. A null one is read as an empty
        // text.
        const char* value = plist_get_string_ptr(node, &length);
        std::string text = value ? std::string(value, length) : std::string();
        if (!isPropertyListText(text))
            return malformed("The property list holds a text that is not UTF-8");
        return PropertyList(std::move(text));
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Seconds and microseconds count from the start of 2001 and are added up: 5 and 250000
        // give 5.25 s.
        return PropertyList(Date::fromReferenceDate(seconds + microseconds / 1e6));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        // Read in place and copied once, as bytes.
        const auto* raw = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(node, &length));
        // With a null pointer both ends of the range are null, which gives empty data.
        return PropertyList(PropertyList::Data(raw, raw + (raw ? length : 0)));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return PropertyList(PropertyList::Uid { value });
    }
    case PLIST_ARRAY: {
        PropertyList::Array array;
        uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            auto item = fromNode(plist_array_get_item(node, i), depth + 1);
            // One bad item fails the whole array, and through the recursion the whole list; no
            // partial value is returned.
            if (item.isError())
                return item;
            array.push_back(std::move(item).value());
        }
        return PropertyList(std::move(array));
    }
    case PLIST_DICT: {
        PropertyList::Dictionary dictionary;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        if (!iterator)
            return malformed("The property list has a damaged dictionary");
        // Starts as a success and is replaced by the first error. The loop is left with a break
        // and not a return, so that the iterator is freed below in either case.
        Result<PropertyList> failure = PropertyList();
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            // The library hands out the key as a copy that the caller frees, hence the free() on
            // each way out of the round. The value still belongs to the dictionary. A null value
            // marks the end.
            plist_dict_next_item(node, iterator, &key, &value);
            if (!value) {
                std::free(key);
                break;
            }
            auto item = key && isPropertyListText(key)
                ? fromNode(value, depth + 1)
                : Result<PropertyList>(malformed("The property list holds a key that is not UTF-8"));
            if (item.isError()) {
                std::free(key);
                failure = item;
                break;
            }
            // When a key comes twice, the later value replaces the earlier one.
            dictionary.insert_or_assign(key ? key : "", std::move(item).value());
            std::free(key);
        }
        std::free(iterator);
        if (failure.isError())
            return failure;
        return PropertyList(std::move(dictionary));
    }
    default:
        return malformed("The property list holds a value of an unknown kind");
    }
}

// Builds a tree that the caller owns. Each child is made first and then released into its parent,
// which frees it from then on; when a child fails, the Node of the half-built parent frees what
// was attached so far. What cannot be written gives invalidArgument, as the fault lies in the
// value and not in a file.
Result<Node> toNode(const PropertyList& value, int depth)
{
    if (depth > PropertyList::maximumDepth)
        return Error { ErrorCode::invalidArgument, "The property list is nested too deeply to write" };
    // type() is the index of the variant's alternative, so the getIf() of the matching type is
    // never null below. This holds as long as the Type enum and the variant in the header list
    // their kinds in the same order.
    switch (value.type()) {
    case PropertyList::Type::boolean:
        return Node(plist_new_bool(*value.getIf<bool>() ? 1 : 0));
    case PropertyList::Type::integer:
        return Node(plist_new_uint(static_cast<uint64_t>(*value.getIf<int64_t>())));
    case PropertyList::Type::real:
        return Node(plist_new_real(*value.getIf<double>()));
    case PropertyList::Type::string:
        // Checked before c_str() is used, which would end the text at its first NUL.
        if (!isPropertyListText(*value.getIf<std::string>()))
            return Error { ErrorCode::invalidArgument, "A text that is not UTF-8 cannot go into a property list" };
        return Node(plist_new_string(value.getIf<std::string>()->c_str()));
    case PropertyList::Type::date: {
        if (!isPropertyListDate(*value.getIf<Date>()))
            return Error { ErrorCode::invalidArgument, "The date is outside what a property list can hold" };
        double since2001 = value.getIf<Date>()->timeIntervalSinceReferenceDate();
        // Rounded down and not toward zero, so the microseconds are never negative: -0.25 s
        // becomes second -1 and 750000 microseconds.
        double whole = std::floor(since2001);
        auto micro = static_cast<int32_t>(std::llround((since2001 - whole) * 1e6));
        auto seconds = static_cast<int32_t>(whole);
        // Rounding can reach a full second: 4.9999997 gives 4 and 1000000, which is carried over
        // to 5 and 0.
        if (micro >= 1000000) {
            ++seconds;
            micro -= 1000000;
        }
        return Node(plist_new_date(seconds, micro));
    }
    case PropertyList::Type::data: {
        const auto& data = *value.getIf<PropertyList::Data>();
        return Node(plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    case PropertyList::Type::uid:
        return Node(plist_new_uid(value.getIf<PropertyList::Uid>()->value));
    case PropertyList::Type::array: {
        Node array(plist_new_array());
        for (const auto& item : *value.asArray()) {
            auto child = toNode(item, depth + 1);
            if (child.isError())
                return child;
            plist_array_append_item(array.get(), child.value().release());
        }
        return array;
    }
    case PropertyList::Type::dictionary: {
        Node dictionary(plist_new_dict());
        for (const auto& [key, item] : *value.asDictionary()) {
            if (!isPropertyListText(key))
                return Error { ErrorCode::invalidArgument, "A key that is not UTF-8 cannot go into a property list" };
            auto child = toNode(item, depth + 1);
            if (child.isError())
                return child;
            plist_dict_set_item(dictionary.get(), key.c_str(), child.value().release());
        }
        return dictionary;
    }
    case PropertyList::Type::null:
        return Error { ErrorCode::invalidArgument, "A property list cannot hold an absent value" };
    }
    ORV_UNREACHABLE("a property-list type without a writer");
}

}

// Texts are UTF-8 without NUL both ways: anything else would be cut at the NUL or changed on its way to a binary
// property list (which keeps texts as ASCII or UTF-16), so it is refused rather than altered unseen.
bool isPropertyListText(std::string_view text)
{
    return text.find('\0') == std::string_view::npos && isUtf8(text);
}

// The bound makes the int32_t seconds in toNode() fit, with room for the carry: the largest whole
// second below it is 2147483646, which may still go up by one. NaN and the infinities are refused
// first.
bool isPropertyListDate(const Date& date)
{
    double since2001 = date.timeIntervalSinceReferenceDate();
    return std::isfinite(since2001) && std::fabs(since2001) < 2147483647.0;
}

// Takes a number just when it is exactly 0 or 1; 2 and 0.5 give nothing instead of counting as
// true.
std::optional<bool> PropertyList::asBool() const
{
    if (auto value = getIf<bool>())
        return *value;
    if (auto value = getIf<int64_t>(); value && (*value == 0 || *value == 1))
        return *value == 1;
    if (auto value = getIf<double>(); value && (*value == 0.0 || *value == 1.0))
        return *value == 1.0;
    return std::nullopt;
}

std::optional<int64_t> PropertyList::asInteger() const
{
    if (auto value = getIf<int64_t>())
        return *value;
    if (auto value = getIf<bool>())
        return *value ? 1 : 0;
    // 3.0 gives 3, while 2.5, NaN and the infinities give nothing. The range is tested before the
    // cast, because casting a double that does not fit is undefined. The lower bound itself is
    // allowed, being the smallest int64_t.
    if (auto value = getIf<double>()) {
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (std::isfinite(*value) && std::trunc(*value) == *value && *value >= -9223372036854775808.0
            && *value < 9223372036854775808.0)
            return static_cast<int64_t>(*value);
    }
    return std::nullopt;
}

std::optional<double> PropertyList::asReal() const
{
    if (auto value = getIf<double>())
        return *value;
    if (auto value = getIf<int64_t>())
        return static_cast<double>(*value);
    if (auto value = getIf<bool>())
        return *value ? 1.0 : 0.0;
    return std::nullopt;
}

// The pointer leads into this value's own dictionary: it is good until the entry is removed or the
// value is changed as a whole or destroyed.
const PropertyList* PropertyList::find(const std::string& key) const
{
    auto dictionary = asDictionary();
    if (!dictionary)
        return nullptr;
    auto found = dictionary->find(key);
    return found == dictionary->end() ? nullptr : &found->second;
}

Result<PropertyList> PropertyList::parse(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return malformed("The property list is empty");
    // plist_from_xml() takes its length as 32 bits, so a longer input would be cut by the cast
    // below.
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return malformed("The property list is too large");
    // The size test keeps memcmp() within the bytes when the input is shorter than the mark.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0)
        return readBinaryPropertyList(bytes);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Searched for anywhere in the text, since an XML declaration and a document type may stand
    // before the tag.
    if (text.find("<plist") == std::string_view::npos)
        return malformed("The data is no property list");
    if (auto checked = checkXmlNesting(text); checked.isError())
        return checked.error();
    plist_t root = nullptr;
    plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
    if (!root)
        return malformed("The XML property list is damaged");
    // Owns the tree until the function returns; fromNode() has copied everything out by then.
    Node owner(root);
    return fromNode(root, 0);
}

Result<PropertyList> PropertyList::parse(std::string_view text)
{
    return parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Result<std::vector<uint8_t>> PropertyList::serialize(Format format) const
{
    if (format == Format::binary)
        return writeBinaryPropertyList(*this);
    // XML keeps dates to the second, as the format has them.
    auto node = toNode(*this, 0);
    if (node.isError())
        return node.error();
    char* output = nullptr;
    uint32_t length = 0;
    // The library allocates the output, which is copied into the vector and then given back with
    // the library's own function.
    plist_to_xml(node.value().get(), &output, &length);
    if (!output)
        return Error { ErrorCode::io, "The property list could not be written" };
    // As bytes, so the copy is one block move and not a loop converting each character.
    const auto* written = reinterpret_cast<const uint8_t*>(output);
    std::vector<uint8_t> bytes(written, written + length);
    plist_to_xml_free(output);
    return bytes;
}

const char* propertyListTypeName(PropertyList::Type type)
{
    switch (type) {
    case PropertyList::Type::boolean:
        return "boolean";
    case PropertyList::Type::integer:
        return "integer";
    case PropertyList::Type::real:
        return "real";
    case PropertyList::Type::string:
        return "string";
    case PropertyList::Type::date:
        return "date";
    case PropertyList::Type::data:
        return "data";
    case PropertyList::Type::array:
        return "array";
    case PropertyList::Type::dictionary:
        return "dictionary";
    case PropertyList::Type::uid:
        return "uid";
    case PropertyList::Type::null:
        return "null";
    }
    // Reached just by a number cast to Type that is none of its members. The switch has no
    // default, so a compiler can warn when a new type lacks its name.
    return "unknown";
}

// Meant for reading and not for parsing back: quotes inside a text are not escaped, and data shows
// its size alone. Containers recurse through this same operator, and keys come in the map's sorted
// order, as in {a: 1, b: [true, "x"]}.
std::ostream& operator<<(std::ostream& out, const PropertyList& value)
{
    switch (value.type()) {
    case PropertyList::Type::boolean:
        return out << (*value.getIf<bool>() ? "true" : "false");
    case PropertyList::Type::integer:
        return out << *value.getIf<int64_t>();
    case PropertyList::Type::real:
        return out << *value.getIf<double>();
    case PropertyList::Type::string:
        return out << '"' << *value.asString() << '"';
    case PropertyList::Type::date:
        return out << *value.getIf<Date>();
    case PropertyList::Type::data:
        return out << "<" << value.getIf<PropertyList::Data>()->size() << " bytes>";
    case PropertyList::Type::uid:
        return out << "UID(" << value.getIf<PropertyList::Uid>()->value << ")";
    case PropertyList::Type::null:
        return out << "null";
    case PropertyList::Type::array: {
        out << "[";
        // Empty for the first item and a comma from then on, so nothing trails the last one and an
        // empty array prints as [].
        const char* separator = "";
        for (const auto& item : *value.asArray()) {
            out << separator << item;
            separator = ", ";
        }
        return out << "]";
    }
    case PropertyList::Type::dictionary: {
        out << "{";
        const char* separator = "";
        for (const auto& [key, item] : *value.asDictionary()) {
            out << separator << key << ": " << item;
            separator = ", ";
        }
        return out << "}";
    }
    }
    return out;
}

}
