#include "platform/store/MirrorInternal.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Hex.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Random.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Journal.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"
#include "platform/store/StoreInternal.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

using Json = nlohmann::json;

constexpr const char* journalExtension = ".journal";
constexpr const char* deletedField = "$deleted";
/// What a sync engine calls the copy it keeps of a file two machines changed at once.
constexpr std::string_view conflictMarker = ".sync-conflict-";

/// The identity kept for a journal that was refused for not being a plain file.
constexpr const char* refusedFile = "refused";
/// The deepest nesting a line may hold: a record's value sits six levels down.
constexpr int maxLineDepth = 16;
/// The most values (numbers, texts, lists, ...) a line may hold before it is parsed.
constexpr std::size_t maxLineValues = 1u << 22;
/// The most records, and bytes of records (unless one is larger), that one line of this machine's journal carries.
constexpr std::size_t recordsPerLine = 500;
constexpr std::size_t lineBytes = 4u << 20;
/// The longest machine name a field may carry.
constexpr std::size_t maxMachineLength = 128;
/// A journal is written anew when it holds more than twice what its live records need, and at least this much.
constexpr std::uint64_t compactionMinimumBytes = 512u << 10;
/// How long a deletion stays in a rewritten journal, for a machine that was away to hear of it.
constexpr double tombstoneRetention = 30 * 24 * 60 * 60;
/// A machine whose changes lie further than this past the clock here is told of.
constexpr double clockNoticeThreshold = 10 * 60;

std::string newIdentity()
{
    std::uint8_t bytes[16];
    pf::randomBytes(bytes);
    return pf::hexText(bytes);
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
        if (auto f = json.find("f"); f != json.end() && f->is_number() && std::isfinite(f->get<double>()))
            return Value(f->get<double>());
        if (auto d = json.find("d"); d != json.end() && d->is_number() && std::isfinite(d->get<double>()))
            return Value(pf::Date { d->get<double>() });
        if (auto b = json.find("b"); b != json.end() && b->is_string())
            if (auto bytes = unhex(b->get<std::string>()))
                return Value(std::move(*bytes));
    }
    return std::nullopt;
}

bool isIdentity(const std::string& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

/// Why a line cannot be parsed safely, found by one pass over its bytes without building anything; empty when it
/// can be.
std::string unboundedBecause(std::string_view text)
{
    int depth = 0;
    std::size_t values = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            ++values;
            break;
        case '[':
        case '{':
            if (++depth > maxLineDepth)
                return fmt::format("a line nested deeper than {} levels", maxLineDepth);
            ++values;
            break;
        case ']':
        case '}':
            --depth;
            break;
        case ',':
            ++values;
            break;
        default:
            break;
        }
        if (values > maxLineValues)
            return fmt::format("a line of more than {} values", maxLineValues);
    }
    return {};
}

/// A name another machine gives itself, fit to be shown: printable, and not too long.
std::string shownName(const std::string& text)
{
    std::string name;
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7f && name.size() < 64)
            name.push_back(static_cast<char>(c));
    return name;
}

std::string hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return shownName(name);
}

/// "2 h", "25 min", "3 days": how far ahead a clock runs.
std::string shownInterval(double seconds)
{
    if (seconds < 90 * 60)
        return fmt::format("{} min", static_cast<long long>(std::lround(seconds / 60)));
    if (seconds < 48 * 3600)
        return fmt::format("{} h", static_cast<long long>(std::lround(seconds / 3600)));
    if (seconds < 365 * 86400)
        return fmt::format("{} days", static_cast<long long>(std::lround(seconds / 86400)));
    return "more than a year";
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
             "CREATE TABLE IF NOT EXISTS orv_mirror_held (sequence INTEGER PRIMARY KEY AUTOINCREMENT, machine TEXT NOT "
             "NULL, due REAL NOT NULL, record TEXT NOT NULL)",
         }) {
        if (auto made = execute(db, sql); made.isError())
            return made;
    }
    // Stores mirrored by earlier builds kept only where each journal was read to, not which file it was.
    if (Statement::prepare(db, "SELECT identity FROM orv_mirror_read LIMIT 0").isError())
        if (auto added = execute(db, "ALTER TABLE orv_mirror_read ADD COLUMN identity TEXT"); added.isError())
            return added;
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
        // The tombstone keeps its entity's name, so a rewritten journal can still say what kind of object went.
        FieldState tombstone { Json(entities[gone.entity].name()).dump(), pf::nextChangeStamp(), m_machine, true };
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
        for (auto& [machine, read] : m_import->offsets)
            if (auto written
                = execute(db, "INSERT OR REPLACE INTO orv_mirror_read (machine, offset, identity) VALUES (?, ?, ?)",
                    { Value(machine), Value(static_cast<std::int64_t>(read.first)), Value(read.second) });
                written.isError())
                return written;
        for (const auto& held : m_import->held)
            if (auto written = execute(db, "INSERT INTO orv_mirror_held (machine, due, record) VALUES (?, ?, ?)",
                    { Value(held.machine), Value(held.due), Value(held.record) });
                written.isError())
                return written;
        for (auto sequence : m_import->released)
            if (auto cleared = execute(db, "DELETE FROM orv_mirror_held WHERE sequence = ?", { Value(sequence) });
                cleared.isError())
                return cleared;
        if (!m_import->republished.empty()) {
            Json again { { "m", m_machine }, { "r", Json::array() } };
            for (const auto& record : m_import->republished)
                again["r"].push_back(Json::parse(record, nullptr, false));
            if (auto queued = execute(db, "INSERT INTO orv_mirror_outbox (line) VALUES (?)", { Value(again.dump()) });
                queued.isError())
                return queued;
        }
        m_import->states.clear();
        m_import->held.clear();
        m_import->released.clear();
        m_import->republished.clear();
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

    // A save of many objects is split, so no line grows past what a reader takes in at once.
    Json part = Json::array();
    std::size_t bytes = 0;
    auto queue = [&]() -> pf::Result<void> {
        if (part.empty())
            return {};
        Json line { { "m", m_machine }, { "r", std::exchange(part, Json::array()) } };
        bytes = 0;
        return execute(db, "INSERT INTO orv_mirror_outbox (line) VALUES (?)", { Value(line.dump()) });
    };
    for (auto& record : records) {
        auto size = record.dump().size();
        if (part.size() >= recordsPerLine || (bytes > 0 && bytes + size > lineBytes))
            if (auto queued = queue(); queued.isError())
                return queued;
        bytes += size;
        part.push_back(std::move(record));
    }
    return queue();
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
    // Whole lines in this machine's journal that it never wrote: another machine writes under its name (a home
    // copied to a second machine). This one takes a new name and writes everything it holds under it.
    if (auto own = ownJournalState()) {
        auto read = Journal::read(journalPath(), own->first, own->second);
        bool foreign = false;
        if (!read.isError()) {
            if (!read.value().startedOver)
                for (const auto& text : read.value().texts)
                    foreign = foreign || std::find(lines.begin(), lines.end(), text) == lines.end();
            foreign = foreign
                || (!read.value().identity.empty() && !own->second.empty() && read.value().identity != own->second);
        }
        if (foreign) {
            auto previous = m_machine;
            m_machine = pf::renewMachineIdentifier(previous);
            pf::console("Another machine writes to " + m_folder.string() + " as " + previous
                + "; this one now writes as " + m_machine + ".");
            if (auto written = compact(); written.isError()) {
                post(written.error());
                return;
            }
            (void)execute(db, "DELETE FROM orv_mirror_outbox WHERE sequence <= ?", { Value(last) });
            if (auto notice = pf::takeMachineIdentityNotice())
                postNotice(*notice);
            return;
        }
    }
    if (auto appended = Journal::append(journalPath(), lines, header(0)); appended.isError()) {
        if (appended.error().code != pf::ErrorCode::malformed) {
            // Kept in the outbox: the next save, or the next start, tries again.
            post(appended.error());
            return;
        }
        // A link, FIFO or device in this machine's journal's place is never written through: the journal is
        // written anew in its place from what the store holds, which includes what the outbox waited to send.
        pf::console(
            "This machine's journal was not a plain file (" + appended.error().message + "); it is written anew.");
        if (auto written = compact(); written.isError()) {
            post(written.error());
            return;
        }
        (void)execute(db, "DELETE FROM orv_mirror_outbox WHERE sequence <= ?", { Value(last) });
        return;
    }
    (void)execute(db, "DELETE FROM orv_mirror_outbox WHERE sequence <= ?", { Value(last) });
    noteOwnJournal();

    // Each edit adds a whole record: once the journal holds well over what its live records need, it is rewritten.
    struct stat info { };
    if (::lstat(journalPath().c_str(), &info) != 0)
        return;
    std::uint64_t base = 0;
    if (auto text = Journal::firstText(journalPath()); !text.empty()) {
        if (unboundedBecause(text).empty()) {
            auto parsed = Json::parse(text, nullptr, false);
            if (parsed.is_object() && parsed.contains("h") && parsed["h"].is_object() && parsed["h"].contains("b")
                && parsed["h"]["b"].is_number_unsigned())
                base = parsed["h"]["b"].get<std::uint64_t>();
        }
    }
    if (static_cast<std::uint64_t>(info.st_size) > std::max(compactionMinimumBytes, 2 * base))
        if (auto written = compact(); written.isError())
            pf::console("This machine's journal could not be written anew: " + written.error().message);
}

std::string StoreMirror::header(std::uint64_t base) const
{
    return Json { { "h", { { "g", newIdentity() }, { "m", m_machine }, { "n", hostName() }, { "b", base } } } }.dump();
}

std::optional<std::string> StoreMirror::recordOf(const std::string& identity, const std::string& entity)
{
    auto states = statesOf(identity);
    Json fields = Json::object();
    for (auto& [field, state] : states) {
        if (field == deletedField)
            continue;
        fields[field] = Json::array({ Json::parse(state.value, nullptr, false), state.stamp, state.machine });
    }
    if (fields.empty())
        return std::nullopt;
    return Json {
        { "m", m_machine },
        { "r", Json::array({ Json { { "g", identity }, { "e", entity }, { "f", std::move(fields) } } }) }
    }.dump();
}

pf::Result<void> StoreMirror::compact()
{
    sqlite3* db = m_connection.db.get();
    const auto& entities = m_connection.model->entities();
    std::vector<std::string> lines { std::string() };
    std::uint64_t base = 0;
    {
        auto live = Statement::prepare(db, "SELECT entity, identity FROM orv_mirror_object ORDER BY identity");
        if (live.isError())
            return live.error();
        while (live.value().step() == SQLITE_ROW) {
            auto entity = static_cast<std::size_t>(live.value().columnInteger(0));
            if (entity >= entities.size())
                continue;
            if (auto line = recordOf(live.value().column(1, AttributeType::text).asText(), entities[entity].name())) {
                base += line->size() + 20;
                lines.push_back(std::move(*line));
            }
        }
    }
    {
        auto gone = Statement::prepare(db,
            "SELECT identity, stamp, machine, value FROM orv_mirror_field WHERE field = ? AND stamp >= ? ORDER BY "
            "identity");
        if (gone.isError())
            return gone.error();
        gone.value().bind(1, Value(std::string(deletedField)));
        gone.value().bind(2, Value(pf::Date::now().secondsSince1970 - tombstoneRetention));
        while (gone.value().step() == SQLITE_ROW) {
            auto& row = gone.value();
            Json tombstone { { "g", row.column(0, AttributeType::text).asText() },
                { "x",
                    Json::array({ row.column(1, AttributeType::double64).asReal(),
                        row.column(2, AttributeType::text).asText() }) } };
            // Deletions recorded by earlier builds kept no entity; the readers find the object by its identity.
            if (auto entity = Json::parse(row.column(3, AttributeType::text).asText(), nullptr, false);
                entity.is_string())
                tombstone["e"] = entity;
            auto line = Json { { "m", m_machine }, { "r", Json::array({ std::move(tombstone) }) } }.dump();
            base += line.size() + 20;
            lines.push_back(std::move(line));
        }
    }
    lines.front() = header(base);
    if (auto written = Journal::replace(journalPath(), lines); written.isError())
        return written;
    noteOwnJournal();
    return {};
}

std::optional<std::pair<std::uint64_t, std::string>> StoreMirror::ownJournalState()
{
    auto read
        = Statement::prepare(m_connection.db.get(), "SELECT offset, identity FROM orv_mirror_read WHERE machine = ?");
    if (read.isError())
        return std::nullopt;
    read.value().bind(1, Value(m_machine));
    if (read.value().step() != SQLITE_ROW)
        return std::nullopt;
    return std::pair { static_cast<std::uint64_t>(read.value().columnInteger(0)),
        read.value().columnIsNull(1) ? std::string() : read.value().column(1, AttributeType::text).asText() };
}

void StoreMirror::noteOwnJournal()
{
    struct stat info { };
    if (::lstat(journalPath().c_str(), &info) != 0)
        return;
    (void)execute(m_connection.db.get(),
        "INSERT OR REPLACE INTO orv_mirror_read (machine, offset, identity) VALUES (?, ?, ?)",
        { Value(m_machine), Value(static_cast<std::int64_t>(info.st_size)),
            Value(Journal::identityOf(journalPath())) });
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
    // A journal longer than one read is taken in several passes, each saved, so memory stays bounded.
    bool changed = false;
    for (int pass = 0; pass < 1000; ++pass) {
        bool more = false;
        changed = importPass(context, more) || changed;
        if (!more)
            break;
    }
    return changed;
}

std::string StoreMirror::nameOf(const std::string& machine) const
{
    auto found = m_names.find(machine);
    return found != m_names.end() && !found->second.empty() ? found->second : "machine " + shownName(machine);
}

void StoreMirror::refuse(const std::string& machine, const std::string& what, const std::string& detail)
{
    pf::console(fmt::format("Refused {} in the journal of {} in {}{}{}", what, nameOf(machine), m_folder.string(),
        detail.empty() ? "" : ": ", detail));
    if (m_import)
        m_import->refusals.push_back(fmt::format("{} from {}", what, nameOf(machine)));
}

void StoreMirror::noteClock(const std::string& machine, double stamp)
{
    if (!m_import || !std::isfinite(stamp))
        return;
    double ahead = stamp - pf::Date::now().secondsSince1970;
    auto& held = m_import->ahead[machine];
    held = std::max(held, ahead);
}

void StoreMirror::postNotice(const std::string& text) const
{
    pf::console(text);
    MirrorEvent event;
    event.containerIdentifier = m_container;
    event.notice = text;
    pf::UserInfo info;
    info.emplace(MirrorEvent::userInfoKey, event);
    pf::NotificationCenter::defaultCenter().post(MirrorEvent::notification, {}, std::move(info));
}

bool StoreMirror::importPass(Context& context, bool& more)
{
    auto names = pf::listDirectory(m_folder);
    if (names.isError())
        return false;
    sqlite3* db = m_connection.db.get();
    m_import.emplace();
    struct Record {
        std::string machine;
        Json json;
        std::optional<std::int64_t> held; // The sequence of a held record brought back.
    };
    std::vector<Record> records;
    for (const auto& name : names.value()) {
        if (name.front() == '.' || !name.ends_with(journalExtension))
            continue;
        std::string file = name.substr(0, name.size() - std::string_view(journalExtension).size());
        // A sync engine's copy of a journal two machines wrote at once is merged once, then removed.
        auto marker = file.find(conflictMarker);
        std::string machine = marker == std::string::npos ? file : file.substr(0, marker);
        if (machine.empty() || (machine == m_machine && marker == std::string::npos))
            continue;
        std::uint64_t offset = 0;
        std::string identity;
        if (auto read = Statement::prepare(db, "SELECT offset, identity FROM orv_mirror_read WHERE machine = ?");
            !read.isError()) {
            read.value().bind(1, Value(file));
            if (read.value().step() == SQLITE_ROW) {
                offset = static_cast<std::uint64_t>(read.value().columnInteger(0));
                if (!read.value().columnIsNull(1))
                    identity = read.value().column(1, AttributeType::text).asText();
            }
        }
        auto lines = Journal::read(m_folder / name, offset, identity);
        if (lines.isError()) {
            // Told once, not at every launch while it stays so.
            if (identity != refusedFile && m_toldFiles.insert(name).second) {
                refuse(machine, "a journal that is not a plain file", lines.error().message);
                m_import->offsets[file] = { 0, refusedFile };
            }
            continue;
        }
        const auto& read = lines.value();
        if (read.more)
            more = true;
        if (read.nextOffset == offset && read.identity == identity && !read.startedOver)
            continue;
        m_import->offsets[file] = { read.nextOffset, read.identity };
        if (read.damaged > 0)
            refuse(machine, fmt::format("{} damaged line{}", read.damaged, read.damaged == 1 ? "" : "s"), {});
        bool conflictCopy = marker != std::string::npos;
        if (conflictCopy && !read.more)
            m_import->conflictCopies.push_back(m_folder / name);
        for (const auto& text : read.texts) {
            if (auto unbounded = unboundedBecause(text); !unbounded.empty()) {
                refuse(machine, unbounded, fmt::format("{} bytes", text.size()));
                continue;
            }
            auto line = Json::parse(text, nullptr, false);
            if (line.is_object() && line.contains("h")) {
                if (line["h"].is_object() && line["h"].contains("n") && line["h"]["n"].is_string())
                    m_names[machine] = shownName(line["h"]["n"].get<std::string>());
                continue;
            }
            if (line.is_discarded()) {
                refuse(machine, "a line that does not parse", fmt::format("{} bytes", text.size()));
                continue;
            }
            if (!line.is_object() || !line.contains("r") || !line["r"].is_array()) {
                refuse(machine, "a line that holds no records", {});
                continue;
            }
            for (auto& record : line["r"]) {
                if (!record.is_object()) {
                    refuse(machine, "a record that is not one", {});
                    continue;
                }
                if (conflictCopy)
                    m_import->republished.push_back(record.dump());
                records.push_back({ machine, std::move(record), std::nullopt });
            }
        }
    }
    // Changes held for a clock far ahead, once this machine's clock has come near enough.
    if (auto due = Statement::prepare(db, "SELECT sequence, machine, record FROM orv_mirror_held WHERE due <= ?");
        !due.isError()) {
        due.value().bind(1, Value(pf::Date::now().secondsSince1970));
        while (due.value().step() == SQLITE_ROW) {
            auto record = Json::parse(due.value().column(2, AttributeType::text).asText(), nullptr, false);
            auto sequence = due.value().columnInteger(0);
            m_import->released.push_back(sequence);
            if (record.is_object())
                records.push_back({ due.value().column(1, AttributeType::text).asText(), std::move(record), sequence });
        }
    }
    if (m_import->offsets.empty() && m_import->released.empty()) {
        m_import.reset();
        return false;
    }

    const auto& model = *m_connection.model;
    bool changedStore = false;
    struct Link {
        std::shared_ptr<Object> object;
        std::string identity, field, target, destination;
        std::string machine;
    };
    std::vector<Link> links;
    auto isChange = [](const Json& change) {
        return change.is_array() && change.size() == 3 && change[1].is_number() && change[2].is_string()
            && change[2].get_ref<const std::string&>().size() <= maxMachineLength;
    };
    // A change too far ahead waits, kept, until the clock here comes within the tolerance of it.
    auto hold = [&](const std::string& machine, double stamp, const Json& json, std::optional<std::int64_t> sequence) {
        if (sequence)
            std::erase(m_import->released, *sequence); // Still too far ahead (the clock here went back).
        else
            m_import->held.push_back({ machine, stamp - pf::changeStampTolerance, json.dump() });
    };
    for (auto& [machine, json, heldSequence] : records) {
        if (!json.contains("g") || !json["g"].is_string() || !isIdentity(json["g"].get<std::string>())) {
            refuse(machine, "a record without a valid identity", {});
            continue;
        }
        std::string identity = json["g"].get<std::string>();
        auto states = statesOf(identity);
        auto object = objectOf(context, identity);
        // What the identity names here: the kind of the object, or of the one it named before it was deleted.
        std::string known = object ? object->entityName() : std::string();
        if (known.empty())
            if (auto tombstone = states.find(deletedField); tombstone != states.end())
                if (auto kind = Json::parse(tombstone->second.value, nullptr, false); kind.is_string())
                    known = kind.get<std::string>();
        const EntityDescription* entity = nullptr;
        if (json.contains("e")) {
            if (!json["e"].is_string()) {
                refuse(machine, "a record of no kind", {});
                continue;
            }
            entity = model.entity(json["e"].get<std::string>());
            if (!entity) {
                // A kind a later build added: passed over, not refused.
                pf::console("Passed over a record of an unknown kind \"" + shownName(json["e"].get<std::string>())
                    + "\" from " + nameOf(machine));
                continue;
            }
            if (!known.empty() && known != entity->name()) {
                refuse(machine, fmt::format("a record naming a {} as a {}", known, entity->name()), identity);
                continue;
            }
        }
        if (auto gone = json.find("x"); gone != json.end()) {
            if (!gone->is_array() || gone->size() != 2 || !(*gone)[0].is_number() || !(*gone)[1].is_string()
                || (*gone)[1].get_ref<const std::string&>().size() > maxMachineLength) {
                refuse(machine, "a deletion without its stamp", identity);
                continue;
            }
            double stamp = (*gone)[0].get<double>();
            std::string by = (*gone)[1].get<std::string>();
            auto check = pf::checkChangeStamp(stamp);
            if (check == pf::ChangeStampCheck::notFinite) {
                refuse(machine, "a deletion stamped at no time", identity);
                continue;
            }
            if (by == machine)
                noteClock(machine, stamp);
            if (check == pf::ChangeStampCheck::tooFarAhead) {
                hold(machine, stamp, json, heldSequence);
                continue;
            }
            pf::observeChangeStamp(stamp);
            bool newest = true;
            for (auto& [field, state] : states)
                if (field != deletedField && state.newerThan(stamp, by))
                    newest = false;
            if (auto tombstone = states.find(deletedField);
                tombstone != states.end() && tombstone->second.newerThan(stamp, by))
                newest = false;
            if (!newest)
                continue;
            std::string kind = entity ? entity->name() : known;
            m_import->states[identity][deletedField]
                = FieldState { kind.empty() ? "null" : Json(kind).dump(), stamp, by, true };
            if (object && !object->isDeleted()) {
                m_import->deleted.insert(identity);
                context.deleteObject(object);
                changedStore = true;
            }
            continue;
        }
        auto fields = json.find("f");
        if (!entity || fields == json.end() || !fields->is_object()) {
            refuse(machine, "a record without its kind or fields", identity);
            continue;
        }
        // Every stamp is checked before anything of the record is applied.
        bool refused = false;
        double newestStamp = -INFINITY;
        for (auto& [field, change] : fields->items()) {
            if (!isChange(change))
                continue;
            double stamp = change[1].get<double>();
            if (pf::checkChangeStamp(stamp) == pf::ChangeStampCheck::notFinite) {
                refuse(machine, "a change stamped at no time", identity + "." + field);
                refused = true;
                break;
            }
            if (change[2].get<std::string>() == machine)
                noteClock(machine, stamp);
            newestStamp = std::max(newestStamp, stamp);
        }
        if (refused)
            continue;
        if (pf::checkChangeStamp(newestStamp) == pf::ChangeStampCheck::tooFarAhead) {
            hold(machine, newestStamp, json, heldSequence);
            continue;
        }
        if (object && object->isDeleted())
            object = nullptr; // Deleted in this pass: a later change brings it back as a new object.
        bool inserted = false;
        if (!object) {
            // A deleted object comes back only for a change made after its deletion.
            if (auto tombstone = states.find(deletedField); tombstone != states.end()) {
                bool later = false;
                for (auto& [field, change] : fields->items())
                    if (isChange(change)
                        && !tombstone->second.newerThan(change[1].get<double>(), change[2].get<std::string>()))
                        later = true;
                if (!later)
                    continue;
                states.clear();
            }
            auto made = context.insertObject(entity->name());
            if (made.isError())
                continue;
            object = made.value();
            inserted = true;
        }
        std::map<std::string, FieldState> taken;
        std::vector<Link> recordLinks;
        std::vector<std::pair<std::string, Value>> values;
        for (auto& [field, change] : fields->items()) {
            if (!isChange(change))
                continue;
            FieldState incoming { change[0].dump(), change[1].get<double>(), change[2].get<std::string>(), true };
            auto held = states.find(field);
            if (held != states.end() && !incoming.newerThan(held->second.stamp, held->second.machine))
                continue;
            if (const auto* attribute = entity->attribute(field)) {
                auto value = decode(change[0]);
                if (!value || attribute->coerce(*value).isError()
                    || (value->isNull() && attribute->optionality == Optionality::required)) {
                    refuse(machine, fmt::format("a value {} cannot hold", field), identity);
                    refused = true;
                    break;
                }
                values.emplace_back(field, *value);
            } else if (const auto* relation = entity->relationship(field);
                       relation && relation->kind == RelationshipKind::toOne) {
                if (change[0].is_object() && change[0].size() == 1 && change[0].contains("r")
                    && change[0]["r"].is_string() && isIdentity(change[0]["r"].get<std::string>())) {
                    recordLinks.push_back(
                        { object, identity, field, change[0]["r"].get<std::string>(), relation->destination, machine });
                    incoming.applied = false;
                } else if (change[0].is_null()) {
                    values.emplace_back(field, Value());
                } else {
                    refuse(machine, fmt::format("a link {} cannot hold", field), identity);
                    refused = true;
                    break;
                }
            } else {
                continue;
            }
            taken.insert_or_assign(field, incoming);
        }
        // Nothing of a record with a refused field is applied.
        if (refused) {
            if (inserted)
                context.deleteObject(object);
            continue;
        }
        // A new object must be whole: one missing a value it needs is not made.
        if (inserted) {
            std::string missing;
            for (const auto& attribute : entity->attributes()) {
                if (attribute.optionality != Optionality::required)
                    continue;
                bool given = false;
                for (auto& [field, value] : values)
                    given = given || (field == attribute.name && !value.isNull());
                if (!given && object->value(attribute.name).isNull())
                    missing = attribute.name;
            }
            if (!missing.empty()) {
                refuse(machine, fmt::format("a {} without its {}", entity->name(), missing), identity);
                context.deleteObject(object);
                continue;
            }
            m_import->newObjects[identity] = object;
            m_import->newIdentities[object.get()] = identity;
            changedStore = true;
        }
        for (auto& [field, value] : values) {
            if (entity->attribute(field))
                (void)object->setValueForKey(field, value);
            else
                object->setRelatedObject(field, nullptr);
        }
        for (auto& [field, state] : taken) {
            pf::observeChangeStamp(state.stamp);
            m_import->states[identity][field] = state;
            changedStore = true;
        }
        for (auto& link : recordLinks)
            links.push_back(std::move(link));
    }
    // Relationships last, so a target that came in the same pass is found; older ones still waiting are tried too.
    {
        auto waiting = Statement::prepare(db, "SELECT identity, field, value FROM orv_mirror_field WHERE applied = 0");
        if (!waiting.isError())
            while (waiting.value().step() == SQLITE_ROW) {
                std::string identity = waiting.value().column(0, AttributeType::text).asText();
                std::string field = waiting.value().column(1, AttributeType::text).asText();
                auto value = Json::parse(waiting.value().column(2, AttributeType::text).asText(), nullptr, false);
                if (m_import->states[identity].contains(field) || !value.is_object() || !value.contains("r")
                    || !value["r"].is_string())
                    continue;
                auto object = objectOf(context, identity);
                if (!object)
                    continue;
                const auto* relation = object->entity().relationship(field);
                if (!relation || relation->kind != RelationshipKind::toOne)
                    continue;
                links.push_back(
                    { object, identity, field, value["r"].get<std::string>(), relation->destination, std::string() });
            }
    }
    for (auto& link : links) {
        auto target = objectOf(context, link.target);
        if (!target || target->isDeleted() || link.object->isDeleted())
            continue;
        if (target->entityName() != link.destination) {
            // A link to the wrong kind of object is not made, and not tried again.
            if (!link.machine.empty())
                refuse(link.machine,
                    fmt::format("a link from {} to a {} where a {} belongs", link.field, target->entityName(),
                        link.destination),
                    link.identity);
            m_import->states[link.identity].erase(link.field);
            continue;
        }
        link.object->setRelatedObject(link.field, target);
        auto states = statesOf(link.identity);
        if (auto held = states.find(link.field); held != states.end()) {
            held->second.applied = true;
            m_import->states[link.identity][link.field] = held->second;
        }
        changedStore = true;
    }
    auto refusals = std::move(m_import->refusals);
    auto ahead = std::move(m_import->ahead);
    auto conflictCopies = std::move(m_import->conflictCopies);
    // The offsets are kept in the same save, so a kill before it reads these lines again (applying them twice
    // changes nothing).
    bool saved = true;
    if (!context.hasChanges()) {
        (void)execute(db, "BEGIN IMMEDIATE");
        saved = !recordSave({}, {}).isError();
        (void)execute(db, saved ? "COMMIT" : "ROLLBACK");
        if (saved)
            flushOutbox();
    } else if (auto done = context.save(); done.isError()) {
        pf::console("Changes from the other machines could not be saved: " + done.error().message);
        changedStore = false;
        saved = false;
    }
    m_import.reset();
    if (saved)
        for (const auto& copy : conflictCopies) {
            pf::console("Merged the sync engine's copy " + copy.string() + " and removed it.");
            std::error_code ignored;
            std::filesystem::remove(copy, ignored);
        }

    // Told once a run: what was refused, and each machine whose clock runs far ahead.
    std::vector<std::string> notices;
    if (!refusals.empty()) {
        std::string text = "Some changes in the synced folder " + m_folder.parent_path().parent_path().string()
            + " were refused, and nothing here was changed by them: ";
        std::vector<std::pair<std::string, int>> kinds; // In the order first met.
        for (const auto& refusal : refusals) {
            auto found = std::find_if(kinds.begin(), kinds.end(), [&](auto& kind) { return kind.first == refusal; });
            if (found == kinds.end())
                kinds.emplace_back(refusal, 1);
            else
                ++found->second;
        }
        constexpr std::size_t shown = 8;
        for (std::size_t i = 0; i < kinds.size() && i < shown; ++i)
            text += (i ? "; " : "") + kinds[i].first
                + (kinds[i].second > 1 ? fmt::format(" ({} times)", kinds[i].second) : std::string());
        if (kinds.size() > shown)
            text += fmt::format("; and {} more", kinds.size() - shown);
        notices.push_back(text + ".");
    }
    for (auto& [machine, seconds] : ahead) {
        if (seconds < clockNoticeThreshold)
            continue;
        bool held = seconds > pf::changeStampTolerance;
        auto told = m_toldClocks.find(machine);
        if (told != m_toldClocks.end() && told->second == held)
            continue;
        m_toldClocks[machine] = held;
        notices.push_back(held ? fmt::format("the clock of {} runs {} ahead: its changes wait until then",
                              nameOf(machine), shownInterval(seconds))
                               : fmt::format("the clock of {} runs {} ahead: its changes win until then",
                                   nameOf(machine), shownInterval(seconds)));
    }
    if (auto notice = pf::takeMachineIdentityNotice())
        notices.push_back(*notice);
    for (const auto& notice : notices)
        postNotice(notice);
    return changedStore;
}

}
