#include "platform/store/MirrorInternal.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/NotificationCenter.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Journal.h"
#include "platform/store/Object.h"
#include "platform/store/StoreInternal.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <random>

namespace store {

namespace {

using Json = nlohmann::json;

constexpr const char* journalExtension = ".journal";
constexpr const char* deletedField = "$deleted";

std::string newIdentity()
{
    static std::mt19937_64 generator = [] {
        std::random_device device;
        return std::mt19937_64((std::uint64_t(device()) << 32) ^ device());
    }();
    return fmt::format("{:016x}{:016x}", generator(), generator());
}

std::string hex(const Bytes& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (auto byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 15]);
    }
    return text;
}

std::optional<Bytes> unhex(const std::string& text)
{
    if (text.size() % 2)
        return std::nullopt;
    auto digit = [](char c) -> int {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    Bytes bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

Json encode(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::null:
        return nullptr;
    case Value::Kind::boolean:
        return value.asBool();
    case Value::Kind::integer:
        return value.asInteger();
    case Value::Kind::real:
        return Json { { "f", value.asReal() } };
    case Value::Kind::text:
        return value.asText();
    case Value::Kind::date:
        return Json { { "d", value.asDate().secondsSince1970 } };
    case Value::Kind::binary:
        return Json { { "b", hex(value.asBytes()) } };
    }
    return nullptr;
}

std::optional<Value> decode(const Json& json)
{
    if (json.is_null())
        return Value();
    if (json.is_boolean())
        return Value(json.get<bool>());
    if (json.is_number_integer())
        return Value(json.get<std::int64_t>());
    if (json.is_string())
        return Value(json.get<std::string>());
    if (json.is_object() && json.size() == 1) {
        if (auto f = json.find("f"); f != json.end() && f->is_number())
            return Value(f->get<double>());
        if (auto d = json.find("d"); d != json.end() && d->is_number())
            return Value(pf::Date { d->get<double>() });
        if (auto b = json.find("b"); b != json.end() && b->is_string())
            if (auto bytes = unhex(b->get<std::string>()))
                return Value(std::move(*bytes));
    }
    return std::nullopt;
}

std::string relationValue(const std::optional<std::string>& identity)
{
    return identity ? Json { { "r", *identity } }.dump() : Json(nullptr).dump();
}

}

StoreMirror::StoreMirror(
    StoreConnection& connection, std::filesystem::path folder, std::string machine, std::string containerIdentifier)
    : m_connection(connection)
    , m_folder(std::move(folder))
    , m_machine(std::move(machine))
    , m_container(std::move(containerIdentifier))
{
}

std::filesystem::path StoreMirror::journalPath() const
{
    return m_folder / (m_machine + journalExtension);
}

pf::Result<void> StoreMirror::start()
{
    sqlite3* db = m_connection.db.get();
    for (const char* sql : {
             "CREATE TABLE IF NOT EXISTS orv_mirror_object (entity INTEGER NOT NULL, row INTEGER NOT NULL, "
             "identity TEXT NOT NULL UNIQUE, PRIMARY KEY (entity, row))",
             "CREATE TABLE IF NOT EXISTS orv_mirror_field (identity TEXT NOT NULL, field TEXT NOT NULL, value TEXT, "
             "stamp REAL NOT NULL, machine TEXT NOT NULL, applied INTEGER NOT NULL, PRIMARY KEY (identity, field))",
             "CREATE TABLE IF NOT EXISTS orv_mirror_read (machine TEXT PRIMARY KEY, offset INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS orv_mirror_outbox (sequence INTEGER PRIMARY KEY AUTOINCREMENT, line TEXT NOT "
             "NULL)",
         }) {
        if (auto made = execute(db, sql); made.isError())
            return made;
    }
    if (auto made = pf::createDirectories(m_folder); made.isError())
        return made;
    // What changed while the store was not mirrored (or a kill came between a save and its journal line).
    if (auto begun = execute(db, "BEGIN IMMEDIATE"); begun.isError())
        return begun;
    std::vector<SavedRow> changed, deleted;
    const auto& entities = m_connection.model->entities();
    for (std::size_t entity = 0; entity < entities.size(); ++entity) {
        if (!m_connection.tablePresent[entity])
            continue;
        auto rows = Statement::prepare(db, fmt::format("SELECT Z_PK FROM {}", sqlName(entities[entity].name())));
        if (rows.isError())
            return rows.error();
        while (rows.value().step() == SQLITE_ROW)
            changed.push_back({ entity, rows.value().columnInteger(0), nullptr });
    }
    {
        auto mapped = Statement::prepare(db, "SELECT entity, row FROM orv_mirror_object");
        if (mapped.isError())
            return mapped.error();
        while (mapped.value().step() == SQLITE_ROW) {
            auto entity = static_cast<std::size_t>(mapped.value().columnInteger(0));
            auto row = mapped.value().columnInteger(1);
            if (entity >= entities.size())
                continue;
            auto exists = Statement::prepare(
                db, fmt::format("SELECT 1 FROM {} WHERE Z_PK = ?", sqlName(entities[entity].name())));
            if (exists.isError())
                continue;
            exists.value().bind(1, Value(row));
            if (exists.value().step() != SQLITE_ROW)
                deleted.push_back({ entity, row, nullptr });
        }
    }
    if (auto recorded = recordSave(changed, deleted); recorded.isError()) {
        (void)execute(db, "ROLLBACK");
        return recorded;
    }
    if (auto committed = execute(db, "COMMIT"); committed.isError()) {
        (void)execute(db, "ROLLBACK");
        return committed;
    }
    flushOutbox();
    return {};
}

std::optional<std::string> StoreMirror::identityOf(std::size_t entity, std::int64_t row)
{
    auto found = Statement::prepare(
        m_connection.db.get(), "SELECT identity FROM orv_mirror_object WHERE entity = ? AND row = ?");
    if (found.isError())
        return std::nullopt;
    found.value().bind(1, Value(static_cast<std::int64_t>(entity)));
    found.value().bind(2, Value(row));
    if (found.value().step() != SQLITE_ROW)
        return std::nullopt;
    return found.value().column(0, AttributeType::text).asText();
}

std::string StoreMirror::identityOrNew(std::size_t entity, std::int64_t row)
{
    if (auto known = identityOf(entity, row))
        return *known;
    auto identity = newIdentity();
    (void)execute(m_connection.db.get(), "INSERT INTO orv_mirror_object (entity, row, identity) VALUES (?, ?, ?)",
        { Value(static_cast<std::int64_t>(entity)), Value(row), Value(identity) });
    return identity;
}

bool StoreMirror::writtenElsewhere(std::size_t entity, std::int64_t row)
{
    auto found = Statement::prepare(m_connection.db.get(),
        "SELECT 1 FROM orv_mirror_field AS f JOIN orv_mirror_object AS o ON f.identity = o.identity "
        "WHERE o.entity = ? AND o.row = ? AND f.machine != ? LIMIT 1");
    if (found.isError())
        return false;
    found.value().bind(1, Value(static_cast<std::int64_t>(entity)));
    found.value().bind(2, Value(row));
    found.value().bind(3, Value(m_machine));
    return found.value().step() == SQLITE_ROW;
}

std::optional<std::pair<std::size_t, std::int64_t>> StoreMirror::rowOf(const std::string& identity)
{
    auto found
        = Statement::prepare(m_connection.db.get(), "SELECT entity, row FROM orv_mirror_object WHERE identity = ?");
    if (found.isError())
        return std::nullopt;
    found.value().bind(1, Value(identity));
    if (found.value().step() != SQLITE_ROW)
        return std::nullopt;
    return std::pair { static_cast<std::size_t>(found.value().columnInteger(0)), found.value().columnInteger(1) };
}

std::map<std::string, StoreMirror::FieldState> StoreMirror::statesOf(const std::string& identity)
{
    std::map<std::string, FieldState> states;
    auto found = Statement::prepare(
        m_connection.db.get(), "SELECT field, value, stamp, machine, applied FROM orv_mirror_field WHERE identity = ?");
    if (found.isError())
        return states;
    found.value().bind(1, Value(identity));
    while (found.value().step() == SQLITE_ROW) {
        auto& statement = found.value();
        FieldState state;
        state.value = statement.column(1, AttributeType::text).asText();
        state.stamp = statement.column(2, AttributeType::double64).asReal();
        state.machine = statement.column(3, AttributeType::text).asText();
        state.applied = statement.columnInteger(4) != 0;
        states.insert_or_assign(statement.column(0, AttributeType::text).asText(), std::move(state));
    }
    if (m_import) {
        if (auto pending = m_import->states.find(identity); pending != m_import->states.end())
            for (auto& [field, state] : pending->second)
                states.insert_or_assign(field, state);
    }
    return states;
}

pf::Result<void> StoreMirror::writeState(const std::string& identity, const std::string& field, const FieldState& state)
{
    return execute(m_connection.db.get(),
        "INSERT OR REPLACE INTO orv_mirror_field (identity, field, value, stamp, machine, applied) VALUES (?, ?, ?, ?, "
        "?, ?)",
        { Value(identity), Value(field), Value(state.value), Value(state.stamp), Value(state.machine),
            Value(static_cast<std::int64_t>(state.applied)) });
}

pf::Result<void> StoreMirror::recordSave(const std::vector<SavedRow>& changed, const std::vector<SavedRow>& deleted)
{
    sqlite3* db = m_connection.db.get();
    const auto& model = *m_connection.model;
    const auto& entities = model.entities();
    Json records = Json::array();

    for (const auto& gone : deleted) {
        auto identity = identityOf(gone.entity, gone.row);
        if (!identity)
            continue;
        if (auto removed = execute(db, "DELETE FROM orv_mirror_object WHERE identity = ?", { Value(*identity) });
            removed.isError())
            return removed;
        if (m_import && m_import->deleted.contains(*identity))
            continue;
        FieldState tombstone { "null", pf::nextChangeStamp(), m_machine, true };
        if (auto cleared = execute(db, "DELETE FROM orv_mirror_field WHERE identity = ?", { Value(*identity) });
            cleared.isError())
            return cleared;
        if (auto written = writeState(*identity, deletedField, tombstone); written.isError())
            return written;
        records.push_back(Json { { "g", *identity }, { "e", entities[gone.entity].name() },
            { "x", Json::array({ tombstone.stamp, m_machine }) } });
    }

    // Objects an import brought in take the identity they came with; the rest keep theirs or get a new one.
    std::vector<std::string> identities;
    identities.reserve(changed.size());
    for (const auto& row : changed) {
        std::optional<std::string> imported;
        if (m_import && row.object)
            if (auto found = m_import->newIdentities.find(row.object); found != m_import->newIdentities.end())
                imported = found->second;
        if (imported) {
            (void)execute(db, "DELETE FROM orv_mirror_object WHERE identity = ?", { Value(*imported) });
            if (auto mapped
                = execute(db, "INSERT OR REPLACE INTO orv_mirror_object (entity, row, identity) VALUES (?, ?, ?)",
                    { Value(static_cast<std::int64_t>(row.entity)), Value(row.row), Value(*imported) });
                mapped.isError())
                return mapped;
            identities.push_back(*imported);
        } else {
            identities.push_back(identityOrNew(row.entity, row.row));
        }
    }
    if (m_import) {
        for (auto& [identity, fields] : m_import->states)
            for (auto& [field, state] : fields)
                if (auto written = writeState(identity, field, state); written.isError())
                    return written;
        for (auto& [machine, offset] : m_import->offsets)
            if (auto written = execute(db, "INSERT OR REPLACE INTO orv_mirror_read (machine, offset) VALUES (?, ?)",
                    { Value(machine), Value(static_cast<std::int64_t>(offset)) });
                written.isError())
                return written;
        m_import->states.clear();
    }

    for (std::size_t i = 0; i < changed.size(); ++i) {
        const auto& row = changed[i];
        const auto& entity = entities[row.entity];
        const auto& present = m_connection.columnPresent[row.entity];
        std::vector<std::string> names;
        std::vector<const AttributeDescription*> attributes;
        std::vector<const RelationshipDescription*> relations;
        std::string columns;
        std::size_t attributeCount = entity.attributes().size();
        for (std::size_t a = 0; a < attributeCount; ++a) {
            if (!present[a])
                continue;
            columns += (columns.empty() ? "" : ", ") + sqlName(entity.attributes()[a].name);
            attributes.push_back(&entity.attributes()[a]);
        }
        for (std::size_t r = 0; r < entity.relationships().size(); ++r) {
            if (entity.relationships()[r].kind != RelationshipKind::toOne || !present[attributeCount + r])
                continue;
            columns += (columns.empty() ? "" : ", ") + sqlName(entity.relationships()[r].name);
            relations.push_back(&entity.relationships()[r]);
        }
        if (columns.empty())
            columns = "Z_PK";
        auto read
            = Statement::prepare(db, fmt::format("SELECT {} FROM {} WHERE Z_PK = ?", columns, sqlName(entity.name())));
        if (read.isError())
            return read.error();
        read.value().bind(1, Value(row.row));
        if (read.value().step() != SQLITE_ROW)
            continue;
        std::map<std::string, std::string> current;
        int column = 0;
        for (const auto* attribute : attributes)
            current.emplace(attribute->name, encode(read.value().column(column++, attribute->type)).dump());
        for (const auto* relation : relations) {
            std::optional<std::string> target;
            if (!read.value().columnIsNull(column)) {
                auto destination = model.entityIndex(relation->destination);
                if (destination)
                    target = identityOrNew(*destination, read.value().columnInteger(column));
            }
            ++column;
            current.emplace(relation->name, relationValue(target));
        }
        const auto& identity = identities[i];
        auto states = statesOf(identity);
        bool changedHere = false;
        for (auto& [field, value] : current) {
            auto held = states.find(field);
            if (held != states.end() && (!held->second.applied || held->second.value == value))
                continue;
            FieldState state { value, pf::nextChangeStamp(), m_machine, true };
            if (auto written = writeState(identity, field, state); written.isError())
                return written;
            states.insert_or_assign(field, state);
            changedHere = true;
        }
        if (!changedHere)
            continue;
        Json fields = Json::object();
        for (auto& [field, state] : states) {
            if (field == deletedField)
                continue;
            fields[field] = Json::array({ Json::parse(state.value, nullptr, false), state.stamp, state.machine });
        }
        records.push_back(Json { { "g", identity }, { "e", entity.name() }, { "f", std::move(fields) } });
    }

    if (records.empty())
        return {};
    Json line { { "m", m_machine }, { "r", std::move(records) } };
    return execute(db, "INSERT INTO orv_mirror_outbox (line) VALUES (?)", { Value(line.dump()) });
}

void StoreMirror::flushOutbox()
{
    sqlite3* db = m_connection.db.get();
    std::vector<std::string> lines;
    std::int64_t last = 0;
    {
        auto pending = Statement::prepare(db, "SELECT sequence, line FROM orv_mirror_outbox ORDER BY sequence");
        if (pending.isError())
            return;
        while (pending.value().step() == SQLITE_ROW) {
            last = pending.value().columnInteger(0);
            lines.push_back(pending.value().column(1, AttributeType::text).asText());
        }
    }
    if (lines.empty())
        return;
    if (auto appended = Journal::append(journalPath(), lines); appended.isError()) {
        // Kept in the outbox: the next save, or the next start, tries again.
        post(appended.error());
        return;
    }
    (void)execute(db, "DELETE FROM orv_mirror_outbox WHERE sequence <= ?", { Value(last) });
}

void StoreMirror::post(const pf::Error& error) const
{
    pf::console("Mirroring the store to " + m_folder.string() + " failed: " + error.message);
    MirrorEvent event;
    event.containerIdentifier = m_container;
    event.succeeded = false;
    event.error = error;
    event.cloudErrorCode
        = error.code == pf::ErrorCode::diskFull ? MirrorEvent::quotaExceeded : MirrorEvent::internalError;
    pf::UserInfo info;
    info.emplace(MirrorEvent::userInfoKey, event);
    pf::NotificationCenter::defaultCenter().post(MirrorEvent::notification, {}, std::move(info));
}

std::shared_ptr<Object> StoreMirror::objectOf(Context& context, const std::string& identity)
{
    if (m_import)
        if (auto found = m_import->newObjects.find(identity); found != m_import->newObjects.end())
            return found->second;
    auto row = rowOf(identity);
    if (!row)
        return nullptr;
    const auto& model = *m_connection.model;
    return context.existingObject(
        fmt::format("orvane-store://{}/{}/p{}", model.name(), model.entities()[row->first].name(), row->second));
}

bool StoreMirror::importChanges(Context& context)
{
    auto names = pf::listDirectory(m_folder);
    if (names.isError())
        return false;
    m_import.emplace();
    struct Record {
        std::string machine;
        Json json;
    };
    std::vector<Record> records;
    for (const auto& name : names.value()) {
        if (name.front() == '.' || !name.ends_with(journalExtension))
            continue;
        std::string machine = name.substr(0, name.size() - std::string_view(journalExtension).size());
        if (machine == m_machine || machine.empty())
            continue;
        std::uint64_t offset = 0;
        if (auto read
            = Statement::prepare(m_connection.db.get(), "SELECT offset FROM orv_mirror_read WHERE machine = ?");
            !read.isError()) {
            read.value().bind(1, Value(machine));
            if (read.value().step() == SQLITE_ROW)
                offset = static_cast<std::uint64_t>(read.value().columnInteger(0));
        }
        auto lines = Journal::read(m_folder / name, offset);
        if (lines.isError() || lines.value().nextOffset == offset)
            continue;
        m_import->offsets[machine] = lines.value().nextOffset;
        for (const auto& text : lines.value().texts) {
            auto line = Json::parse(text, nullptr, false);
            if (!line.is_object() || !line.contains("r") || !line["r"].is_array())
                continue;
            for (auto& record : line["r"])
                if (record.is_object())
                    records.push_back({ machine, std::move(record) });
        }
    }
    if (m_import->offsets.empty()) {
        m_import.reset();
        return false;
    }

    const auto& model = *m_connection.model;
    bool changedStore = false;
    struct Link {
        std::shared_ptr<Object> object;
        std::string identity, field, target;
    };
    std::vector<Link> links;
    for (auto& [machine, json] : records) {
        if (!json.contains("g") || !json["g"].is_string() || !json.contains("e") || !json["e"].is_string())
            continue;
        std::string identity = json["g"].get<std::string>();
        const auto* entity = model.entity(json["e"].get<std::string>());
        if (!entity)
            continue;
        auto states = statesOf(identity);
        auto object = objectOf(context, identity);
        if (auto gone = json.find("x"); gone != json.end()) {
            if (!gone->is_array() || gone->size() != 2 || !(*gone)[0].is_number() || !(*gone)[1].is_string())
                continue;
            double stamp = (*gone)[0].get<double>();
            std::string by = (*gone)[1].get<std::string>();
            pf::observeChangeStamp(stamp);
            bool newest = true;
            for (auto& [field, state] : states)
                if (state.newerThan(stamp, by))
                    newest = false;
            if (!newest)
                continue;
            m_import->states[identity][deletedField] = FieldState { "null", stamp, by, true };
            if (object) {
                m_import->deleted.insert(identity);
                context.deleteObject(object);
                changedStore = true;
            }
            continue;
        }
        auto fields = json.find("f");
        if (fields == json.end() || !fields->is_object())
            continue;
        if (!object) {
            // A deleted object comes back only for a change made after its deletion.
            if (auto tombstone = states.find(deletedField); tombstone != states.end()) {
                bool later = false;
                for (auto& [field, change] : fields->items())
                    if (change.is_array() && change.size() == 3 && change[1].is_number() && change[2].is_string()
                        && !tombstone->second.newerThan(change[1].get<double>(), change[2].get<std::string>()))
                        later = true;
                if (!later)
                    continue;
                states.clear();
            }
            auto inserted = context.insertObject(entity->name());
            if (inserted.isError())
                continue;
            object = inserted.value();
            m_import->newObjects[identity] = object;
            m_import->newIdentities[object.get()] = identity;
            changedStore = true;
        }
        for (auto& [field, change] : fields->items()) {
            if (!change.is_array() || change.size() != 3 || !change[1].is_number() || !change[2].is_string())
                continue;
            FieldState incoming { change[0].dump(), change[1].get<double>(), change[2].get<std::string>(), true };
            pf::observeChangeStamp(incoming.stamp);
            auto held = states.find(field);
            if (held != states.end() && !incoming.newerThan(held->second.stamp, held->second.machine))
                continue;
            if (entity->attribute(field)) {
                auto value = decode(change[0]);
                if (!value || object->setValueForKey(field, *value).isError())
                    continue;
            } else if (const auto* relation = entity->relationship(field);
                       relation && relation->kind == RelationshipKind::toOne) {
                if (change[0].is_object() && change[0].contains("r") && change[0]["r"].is_string()) {
                    links.push_back({ object, identity, field, change[0]["r"].get<std::string>() });
                    incoming.applied = false;
                } else {
                    object->setRelatedObject(field, nullptr);
                }
            } else {
                continue;
            }
            m_import->states[identity][field] = incoming;
            changedStore = true;
        }
    }
    // Relationships last, so a target that came in the same pass is found; older ones still waiting are tried too.
    {
        auto waiting = Statement::prepare(
            m_connection.db.get(), "SELECT identity, field, value FROM orv_mirror_field WHERE applied = 0");
        if (!waiting.isError())
            while (waiting.value().step() == SQLITE_ROW) {
                std::string identity = waiting.value().column(0, AttributeType::text).asText();
                std::string field = waiting.value().column(1, AttributeType::text).asText();
                auto value = Json::parse(waiting.value().column(2, AttributeType::text).asText(), nullptr, false);
                if (m_import->states[identity].contains(field) || !value.is_object() || !value.contains("r"))
                    continue;
                if (auto object = objectOf(context, identity))
                    links.push_back({ object, identity, field, value["r"].get<std::string>() });
            }
    }
    for (auto& link : links) {
        auto target = objectOf(context, link.target);
        if (!target)
            continue;
        link.object->setRelatedObject(link.field, target);
        auto states = statesOf(link.identity);
        if (auto held = states.find(link.field); held != states.end()) {
            held->second.applied = true;
            m_import->states[link.identity][link.field] = held->second;
        }
        changedStore = true;
    }
    // The offsets are kept in the same save, so a kill before it reads these lines again (applying them twice
    // changes nothing).
    if (!context.hasChanges()) {
        (void)execute(m_connection.db.get(), "BEGIN IMMEDIATE");
        (void)recordSave({}, {});
        (void)execute(m_connection.db.get(), "COMMIT");
    } else if (auto saved = context.save(); saved.isError()) {
        pf::console("Changes from the other machines could not be saved: " + saved.error().message);
        changedStore = false;
    }
    m_import.reset();
    return changedStore;
}

}
