/*
 * Turns JSON answer bodies into typed records, or into a console message and an empty optional.
 * The two list decoders share decodeList(), which parses the body, checks for an array and has
 * readFields() collect the texts of each element; a small function then builds the record from
 * them. A Failure travels up as a value and is printed in one place, report(). The upload
 * addresses have a simpler decoder of their own.
 */
#include "app/export/FrameIORecords.h"

#include "platform/core/Console.h"

#include <nlohmann/json.hpp>

namespace orv {

namespace {

using Json = nlohmann::json;

// Why a value did not decode, in the words the console shows.
struct Failure {
    std::string first;
    std::optional<std::string> path;
};

// Joins the steps as a bracketed list: "Index 2" and a quoted id give [Index 2, "id"], and an
// empty path gives [].
std::string pathText(const std::vector<std::string>& path)
{
    std::string text = "[";
    for (size_t i = 0; i < path.size(); ++i)
        text += (i ? ", " : "") + path[i];
    return text + "]";
}

std::string jsonKind(const Json& value)
{
    if (value.is_array())
        return "an array";
    if (value.is_object())
        return "a dictionary";
    if (value.is_string())
        return "a string";
    if (value.is_number())
        return "a number";
    if (value.is_boolean())
        return "a boolean";
    return "null";
}

std::optional<Failure> requireArray(const Json& value)
{
    if (value.is_array())
        return std::nullopt;
    return Failure { "Type 'Array' mismatch: Expected to decode Array but found " + jsonKind(value) + " instead.",
        pathText({}) };
}

// Reads the text fields of one record, in order.
std::optional<Failure> readFields(const Json& value, const std::vector<std::string>& path,
    const std::vector<const char*>& keys, std::vector<std::string>& fields)
{
    if (!value.is_object())
        return Failure { "Type 'Dictionary' mismatch: Expected to decode Dictionary but found " + jsonKind(value)
                + " instead.",
            pathText(path) };
    // The order of the keys fixes the order of the fields, which the record builders read by
    // position. The first key that is missing, null or not a string ends the reading; fields may
    // then hold some texts, and the caller drops them.
    for (const char* key : keys) {
        auto found = value.find(key);
        if (found == value.end())
            return Failure { std::string("Key '") + key + "' not found: No value associated with key \"" + key + "\".",
                pathText(path) };
        auto here = path;
        here.push_back(std::string("\"") + key + "\"");
        if (found->is_null())
            return Failure { "Value 'String' not found: Expected String value but found null instead.",
                pathText(here) };
        if (!found->is_string())
            return Failure { "Type 'String' mismatch: Expected to decode String but found " + jsonKind(*found)
                    + " instead.",
                pathText(here) };
        fields.push_back(found->get<std::string>());
    }
    return std::nullopt;
}

void report(const Failure& failure)
{
    pf::console(failure.first);
    if (failure.path)
        pf::console("codingPath: " + *failure.path);
}

template <class Record>
std::optional<std::vector<Record>> decodeList(
    const std::string& body, const std::vector<const char*>& keys, Record (*make)(std::vector<std::string>&))
{
    // With exceptions turned off, a syntax error yields a discarded value, which has to be tested
    // before the type checks: jsonKind() would call it null.
    auto json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        report({ "The given data was not valid JSON.", std::nullopt });
        return std::nullopt;
    }
    if (auto failure = requireArray(json)) {
        report(*failure);
        return std::nullopt;
    }
    std::vector<Record> records;
    for (size_t index = 0; index < json.size(); ++index) {
        std::vector<std::string> fields;
        // One bad record rejects the whole list, so a caller never gets a shortened one. An empty
        // array is no failure and gives an empty list.
        if (auto failure = readFields(json[index], { "Index " + std::to_string(index) }, keys, fields)) {
            report(*failure);
            return std::nullopt;
        }
        records.push_back(make(fields));
    }
    return records;
}

}

std::optional<std::vector<FrameIOAccount>> decodeFrameIOAccounts(const std::string& body)
{
    // Naming the record type in the call lets the lambda convert to the plain function pointer; f
    // holds three texts in the order of the three keys.
    return decodeList<FrameIOAccount>(body, { "_type", "display_name", "id" }, [](std::vector<std::string>& f) {
        return FrameIOAccount { std::move(f[0]), std::move(f[1]), std::move(f[2]) };
    });
}

std::optional<std::vector<FrameIOProject>> decodeFrameIOProjects(const std::string& body)
{
    return decodeList<FrameIOProject>(body, { "_type", "name", "id" }, [](std::vector<std::string>& f) {
        return FrameIOProject { std::move(f[0]), std::move(f[1]), std::move(f[2]) };
    });
}

std::optional<FrameIOUploadURLs> decodeFrameIOUploadURLs(const std::string& body)
{
    auto json = Json::parse(body, nullptr, false);
    auto fail = [] {
        pf::console("Could not parse upload results");
        return std::nullopt;
    };
    // A body that failed to parse is a discarded value and not an object, so this one test covers
    // both cases.
    if (!json.is_object())
        return fail();
    auto urls = json.find("upload_urls");
    if (urls == json.end() || !urls->is_array())
        return fail();
    FrameIOUploadURLs answer;
    for (const auto& url : *urls) {
        if (!url.is_string())
            return fail();
        answer.upload_urls.push_back(url.get<std::string>());
    }
    return answer;
}

bool isSuccessfulStatus(long status)
{
    return status >= 200 && status <= 299;
}

}
