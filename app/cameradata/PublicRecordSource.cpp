/*
 * Serves public record queries from a single JSON document, read from a file or over HTTP.
 * fromSettings() picks the address and create() decides whether it is accepted. perform() then
 * runs on a global queue: a query's first batch reads and parses the document and stores the
 * records, and later batches filter the stored list again from the cursor's offset. That list is
 * shared between queries and guarded by the mutex, while reading and parsing happen outside the
 * lock.
 */
#include "app/cameradata/PublicRecordSource.h"

#include "app/foundation/JsonCoding.h"
#include "app/shell/GlobalSettings.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Mutex.h"
#include "platform/net/HttpClient.h"

#include <cstdlib>

namespace orv {

namespace {

bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

/// http only to this machine: records are never fetched in the clear over a network.
bool isLoopbackHttp(const std::string& address)
{
    if (!startsWith(address, "http://"))
        return false;
    auto rest = address.substr(7);
    auto host = rest.substr(0, rest.find_first_of(":/"));
    if (rest.starts_with("[::1]"))
        return true;
    return host == "127.0.0.1" || host == "localhost";
}

// None means the value has no stored form here, as for an array; parse() then leaves that field
// out of the record and keeps the rest.
std::optional<store::Value> fieldValue(const pf::PropertyList& value)
{
    using Type = pf::PropertyList::Type;
    switch (value.type()) {
    case Type::boolean:
        return store::Value(*value.asBool());
    case Type::integer:
        return store::Value(*value.asInteger());
    case Type::real:
        return store::Value(*value.asReal());
    case Type::string:
        return store::Value(*value.asString());
    case Type::dictionary: {
        const auto& fields = *value.asDictionary();
        auto date = fields.find("date");
        // Only a dictionary with "date" as its sole key is a date, so { "date": 0 } gives 1
        // January 1970, while one with a second key gives none.
        if (fields.size() == 1 && date != fields.end() && date->second.asReal())
            return store::Value(pf::Date { *date->second.asReal() });
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

}

std::shared_ptr<PublicDatabase> PublicRecordSource::fromSettings()
{
    std::string address;
    // A variable that is set but empty counts as unset, so the setting is consulted.
    if (const char* variable = std::getenv(publicRecordSourceVariable); variable && *variable)
        address = variable;
    else
        address = shell::GlobalSettings::publicRecordSource().get();
    if (address.empty())
        return PublicDatabase::unavailable();
    if (auto source = create(address))
        return source;
    // An address that create() refuses ends here as well. A refused address from the variable does
    // not fall back to the setting.
    return PublicDatabase::unavailable();
}

std::shared_ptr<PublicRecordSource> PublicRecordSource::create(const std::string& address)
{
    if (!startsWith(address, "https://") && !startsWith(address, "file://") && !isLoopbackHttp(address))
        return nullptr;
    return std::shared_ptr<PublicRecordSource>(new PublicRecordSource(address));
}

PublicRecordSource::PublicRecordSource(std::string address)
    : m_address(std::move(address))
{
    // A null client is what marks a file source; read() branches on it.
    if (!startsWith(m_address, "file://"))
        m_client = net::HttpClient::create();
}

pf::Result<std::string> PublicRecordSource::read() const
{
    if (!m_client) {
        std::filesystem::path path = m_address.substr(7);
        if (path.string().starts_with("localhost/"))
            path = path.string().substr(9);
        // The size is checked before reading, so an oversized file is refused without being loaded
        // into memory.
        auto size = pf::fileSize(path);
        if (size.isError())
            return size.error();
        if (size.value() > maximumBytes)
            return pf::Error { pf::ErrorCode::malformed, "The record source is larger than the program takes." };
        return pf::readTextFile(path);
    }
    net::HttpRequest request;
    request.url = m_address;
    // The same limit as for files, handed to the client with the request.
    request.maximumReplyBytes = maximumBytes;
    auto reply = m_client->get(request);
    if (reply.isError())
        return reply.error();
    return std::move(reply.value().body);
}

pf::Result<std::vector<std::shared_ptr<PublicRecord>>> PublicRecordSource::parse(const std::string& document)
{
    auto tree = readJson(std::span(reinterpret_cast<const std::uint8_t*>(document.data()), document.size()));
    if (tree.isError())
        return pf::Error { pf::ErrorCode::malformed, "The record source is not JSON: " + tree.error().message };
    const auto* top = tree.value().asDictionary();
    // Without a top-level dictionary this is only a placeholder iterator; the test of top below
    // comes first, so it is never compared.
    auto list = top ? top->find("records") : decltype(top->end()) {};
    if (!top || list == top->end() || !list->second.asArray())
        return pf::Error { pf::ErrorCode::malformed, "The record source holds no list of records." };
    std::vector<std::shared_ptr<PublicRecord>> records;
    for (const auto& entry : *list->second.asArray()) {
        const auto* fields = entry.asDictionary();
        if (!fields)
            continue;
        auto type = fields->find("recordType");
        if (type == fields->end() || !type->second.asString() || type->second.asString()->empty())
            continue;
        // A record without a usable date counts as modified at second 0. It still answers a query
        // without a date, but not one asking for changes after a later moment.
        double modified = 0;
        if (auto date = fields->find("modificationDate"); date != fields->end() && date->second.asReal())
            modified = *date->second.asReal();
        auto record = PublicRecord::create(*type->second.asString(), pf::Date { modified });
        if (auto values = fields->find("fields"); values != fields->end() && values->second.asDictionary())
            for (const auto& [name, value] : *values->second.asDictionary())
                record->setValue(name, fieldValue(value));
        records.push_back(std::move(record));
    }
    return records;
}

void PublicRecordSource::perform(
    const PublicQuery& query, std::optional<PublicQueryCursor> cursor, std::function<void(PublicQueryBatch)> completion)
{
    // Holding a shared pointer to itself keeps the source alive until the queued work has run,
    // even if the caller lets go of it. This relies on the object being owned by a shared pointer,
    // which create() ensures.
    pf::DispatchQueue::global().async([self = shared_from_this(), query, cursor, completion = std::move(completion)] {
        PublicQueryBatch batch;
        std::vector<std::shared_ptr<PublicRecord>> all;
        if (!cursor) {
            auto document = self->read();
            auto parsed = document.isError() ? pf::Result<std::vector<std::shared_ptr<PublicRecord>>>(document.error())
                                             : parse(document.value());
            if (parsed.isError()) {
                batch.error = parsed.error();
                completion(std::move(batch));
                return;
            }
            pf::MutexLocker lock(self->m_mutex);
            self->m_records = std::move(parsed).value();
            // Copying the list of pointers lets the filtering and the completion run after the
            // lock is released.
            all = self->m_records;
        } else {
            pf::MutexLocker lock(self->m_mutex);
            all = self->m_records;
        }
        std::vector<std::shared_ptr<PublicRecord>> matching;
        for (const auto& record : all)
            if (record->recordType() == query.recordType
                && (!query.modifiedAfter
                    || record->modificationDate().secondsSince1970 > query.modifiedAfter->secondsSince1970))
                matching.push_back(record);
        // The offset counts matching records, not records of the document, so each batch must
        // apply the same query. With 250 matches the batches hold 100, 100 and 50 records.
        std::size_t start = cursor ? cursor->offset : 0;
        for (std::size_t i = start; i < matching.size() && i < start + batchSize; ++i)
            batch.records.push_back(matching[i]);
        // The strict comparison avoids an empty last batch: with 200 matches, the batch starting
        // at 100 finds 200 < 200 false and returns no cursor.
        if (start + batchSize < matching.size())
            batch.cursor = PublicQueryCursor { start + batchSize };
        completion(std::move(batch));
    });
}

}
