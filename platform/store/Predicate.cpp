/*
 * Builds filters as trees of immutable nodes and reads such a tree in two ways. The factory
 * functions fill one PredicateNode each and freeze it behind a shared pointer; they look up no
 * names, so a wrong key goes unnoticed until the tree is used. compilePredicate walks the tree
 * against an entity, appending SQL text and, in step with it, the values for its placeholders, and
 * reports names and values that do not fit. evaluatePredicate walks the same tree against one
 * object in memory and has no way to report an error. A change to the meaning of a node kind
 * therefore has to be made in both walks.
 */
#include "platform/store/Predicate.h"

#include "platform/store/Object.h"
#include "platform/store/StoreInternal.h"

#include <fmt/core.h>

namespace store {

Predicate::Predicate(std::shared_ptr<const PredicateNode> node)
    : m_node(std::move(node))
{
}

Predicate Predicate::always()
{
    // The kind stays as a new node has it, since both walks read `constant` only under the
    // constant kind.
    PredicateNode node;
    node.constant = true;
    return Predicate(std::make_shared<const PredicateNode>(std::move(node)));
}

Predicate Predicate::never()
{
    PredicateNode node;
    node.constant = false;
    return Predicate(std::make_shared<const PredicateNode>(std::move(node)));
}

// Shared by the six comparison factories, which differ only in the operator. The value is kept as
// given and is converted to the attribute's type later, when the entity is known.
static std::shared_ptr<const PredicateNode> comparisonNode(
    PredicateNode::Operator op, std::string key, Value value, TextComparison comparison)
{
    PredicateNode node;
    node.kind = PredicateNode::Kind::comparison;
    node.op = op;
    node.key = std::move(key);
    node.value = std::move(value);
    node.comparison = comparison;
    return std::make_shared<const PredicateNode>(std::move(node));
}

Predicate Predicate::equal(std::string key, Value value, TextComparison comparison)
{
    return Predicate(comparisonNode(PredicateNode::Operator::equal, std::move(key), std::move(value), comparison));
}

Predicate Predicate::notEqual(std::string key, Value value, TextComparison comparison)
{
    return Predicate(comparisonNode(PredicateNode::Operator::notEqual, std::move(key), std::move(value), comparison));
}

// The four ordering factories pass `{}`, which is TextComparison::exact: letter case can be
// ignored only for equality and text matches.
Predicate Predicate::less(std::string key, Value value)
{
    return Predicate(comparisonNode(PredicateNode::Operator::less, std::move(key), std::move(value), {}));
}

Predicate Predicate::lessOrEqual(std::string key, Value value)
{
    return Predicate(comparisonNode(PredicateNode::Operator::lessOrEqual, std::move(key), std::move(value), {}));
}

Predicate Predicate::greater(std::string key, Value value)
{
    return Predicate(comparisonNode(PredicateNode::Operator::greater, std::move(key), std::move(value), {}));
}

Predicate Predicate::greaterOrEqual(std::string key, Value value)
{
    return Predicate(comparisonNode(PredicateNode::Operator::greaterOrEqual, std::move(key), std::move(value), {}));
}

Predicate Predicate::in(std::string key, std::vector<Value> values)
{
    PredicateNode node;
    node.kind = PredicateNode::Kind::in;
    node.key = std::move(key);
    node.values = std::move(values);
    return Predicate(std::make_shared<const PredicateNode>(std::move(node)));
}

// Shared by contains, beginsWith and endsWith. The pattern is stored as a text Value, so
// compilePredicate can bind it without converting it and evaluatePredicate can read it with
// asText.
static std::shared_ptr<const PredicateNode> textMatch(
    PredicateNode::Match match, std::string key, std::string text, TextComparison comparison)
{
    PredicateNode node;
    node.kind = PredicateNode::Kind::textMatch;
    node.match = match;
    node.key = std::move(key);
    node.value = Value(std::move(text));
    node.comparison = comparison;
    return std::make_shared<const PredicateNode>(std::move(node));
}

Predicate Predicate::contains(std::string key, std::string text, TextComparison comparison)
{
    return Predicate(textMatch(PredicateNode::Match::contains, std::move(key), std::move(text), comparison));
}

Predicate Predicate::beginsWith(std::string key, std::string text, TextComparison comparison)
{
    return Predicate(textMatch(PredicateNode::Match::beginsWith, std::move(key), std::move(text), comparison));
}

Predicate Predicate::endsWith(std::string key, std::string text, TextComparison comparison)
{
    return Predicate(textMatch(PredicateNode::Match::endsWith, std::move(key), std::move(text), comparison));
}

Predicate Predicate::relatedTo(std::string relationship, const std::shared_ptr<Object>& object)
{
    PredicateNode node;
    node.kind = PredicateNode::Kind::relatedTo;
    node.key = std::move(relationship);
    // The node does not keep the object alive; both walks have to lock it and cope with its being
    // gone.
    node.object = object;
    // Remembered apart from the pointer, because after the object dies a lock gives null too.
    // Without this flag a filter for a vanished object would turn into one for "points to none".
    node.objectGiven = object != nullptr;
    return Predicate(std::make_shared<const PredicateNode>(std::move(node)));
}

Predicate Predicate::all(std::vector<Predicate> children)
{
    PredicateNode node;
    node.kind = PredicateNode::Kind::all;
    node.children = std::move(children);
    return Predicate(std::make_shared<const PredicateNode>(std::move(node)));
}

Predicate Predicate::any(std::vector<Predicate> children)
{
    PredicateNode node;
    node.kind = PredicateNode::Kind::any;
    node.children = std::move(children);
    return Predicate(std::make_shared<const PredicateNode>(std::move(node)));
}

Predicate Predicate::negate(Predicate child)
{
    PredicateNode node;
    node.kind = PredicateNode::Kind::negate;
    // A negate node has exactly one child, and both walks take it with front().
    node.children.push_back(std::move(child));
    return Predicate(std::make_shared<const PredicateNode>(std::move(node)));
}

static pf::Error unknownKey(const EntityDescription& entity, const std::string& key)
{
    return pf::Error { pf::ErrorCode::invalidArgument,
        fmt::format("the entity {} has no attribute named \"{}\"", entity.name(), key) };
}

// IS and IS NOT are used rather than = and <> because they treat NULL as an ordinary value: with
// null bound, `"name" IS ?` is true for a null attribute, where = would give NULL and select
// nothing.
static const char* sqlOperator(PredicateNode::Operator op)
{
    switch (op) {
    case PredicateNode::Operator::equal:
        return "IS";
    case PredicateNode::Operator::notEqual:
        return "IS NOT";
    case PredicateNode::Operator::less:
        return "<";
    case PredicateNode::Operator::lessOrEqual:
        return "<=";
    case PredicateNode::Operator::greater:
        return ">";
    case PredicateNode::Operator::greaterOrEqual:
        return ">=";
    }
    // Reached only by a value outside the enumeration.
    return "IS";
}

// Appends to `sql` and `binds` instead of returning them, so that nested nodes write into one
// text. Placeholders are matched by position, so each "?" needs its value pushed in the same
// order. For all({equal("a", 1), in("b", {2, 3})}) the text is `(("a" IS ?) AND ("b" IN (?, ?)))`
// and the binds are 1, 2, 3. After an error both hold a half-written condition and must be
// discarded.
pf::Result<void> compilePredicate(
    const Predicate& predicate, const EntityDescription& entity, std::string& sql, std::vector<Value>& binds)
{
    const PredicateNode& node = predicate.node();
    switch (node.kind) {
    case PredicateNode::Kind::constant:
        sql += node.constant ? "1" : "0";
        return {};
    case PredicateNode::Kind::comparison: {
        const auto* attribute = entity.attribute(node.key);
        if (!attribute)
            return unknownKey(entity, node.key);
        // Converted to the attribute's type before it is bound, so that the column is compared
        // with a value of its own kind; a value that cannot be converted ends the compilation.
        auto value = attribute->coerce(node.value);
        if (value.isError())
            return value.error();
        bool ordering = node.op != PredicateNode::Operator::equal && node.op != PredicateNode::Operator::notEqual;
        // An ordering against null holds for no row. A literal 0 says so without a placeholder,
        // hence nothing may be pushed to `binds` here, and a surrounding negate turns it into true
        // for every row, as it does in evaluatePredicate.
        if (ordering && value.value().isNull()) {
            sql += "0";
            return {};
        }
        // Equality without regard to case goes through orv_match, kind 0. A null value must stay
        // with IS, because orv_match answers 0 as soon as either side is not text and would never
        // find the null attributes. That same 0 becomes 1 under NOT, so notEqual holds for a null
        // attribute and a text.
        if (!ordering && attribute->type == AttributeType::text && node.comparison == TextComparison::caseInsensitive
            && !value.value().isNull()) {
            sql += fmt::format("{}orv_match(0, 1, {}, ?)", node.op == PredicateNode::Operator::notEqual ? "NOT " : "",
                sqlName(node.key));
        } else {
            sql += fmt::format("({} {} ?)", sqlName(node.key), sqlOperator(node.op));
        }
        binds.push_back(std::move(value).value());
        return {};
    }
    case PredicateNode::Kind::in: {
        const auto* attribute = entity.attribute(node.key);
        if (!attribute)
            return unknownKey(entity, node.key);
        // No value can match an empty list, so the condition is a plain false with no binds.
        if (node.values.empty()) {
            sql += "0";
            return {};
        }
        sql += fmt::format("({} IN (", sqlName(node.key));
        for (std::size_t i = 0; i < node.values.size(); ++i) {
            auto value = attribute->coerce(node.values[i]);
            if (value.isError())
                return value.error();
            // The separator goes before every placeholder but the first: three values give `?, ?,
            // ?`.
            sql += i ? ", ?" : "?";
            binds.push_back(std::move(value).value());
        }
        sql += "))";
        return {};
    }
    case PredicateNode::Kind::textMatch: {
        const auto* attribute = entity.attribute(node.key);
        if (!attribute)
            return unknownKey(entity, node.key);
        if (attribute->type != AttributeType::text)
            return pf::Error { pf::ErrorCode::invalidArgument,
                fmt::format("{}.{} is not a text attribute", entity.name(), node.key) };
        // These numbers are the `kind` argument that sqlMatch decodes, so the two must change
        // together.
        int kind = node.match == PredicateNode::Match::contains ? 1
            : node.match == PredicateNode::Match::beginsWith    ? 2
                                                                : 3;
        sql += fmt::format("orv_match({}, {}, {}, ?)", kind, node.comparison == TextComparison::caseInsensitive ? 1 : 0,
            sqlName(node.key));
        binds.push_back(node.value);
        return {};
    }
    case PredicateNode::Kind::relatedTo: {
        const auto* relationship = entity.relationship(node.key);
        // The condition reads a column named after the relationship in the entity's own row, which
        // is why a to-many relationship is refused.
        if (!relationship || relationship->kind != RelationshipKind::toOne)
            return pf::Error { pf::ErrorCode::invalidArgument,
                fmt::format("the entity {} has no to-one relationship named \"{}\"", entity.name(), node.key) };
        auto target = node.object.lock();
        // Tested before the target, since a null target alone does not tell "none asked for" from
        // "object gone". An object with row 7 gives `("folder" = ?)` with 7 bound.
        if (!node.objectGiven) {
            sql += fmt::format("({} IS NULL)", sqlName(node.key));
        } else if (!target || target->rowId() == 0) {
            sql += "0"; // An unsaved or vanished object has no row to point to.
        } else {
            sql += fmt::format("({} = ?)", sqlName(node.key));
            binds.emplace_back(Value(target->rowId()));
        }
        return {};
    }
    case PredicateNode::Kind::all:
    case PredicateNode::Kind::any: {
        // "()" would not be valid SQL. An empty `all` is true and an empty `any` false, which is
        // also what the loops of evaluatePredicate give.
        if (node.children.empty()) {
            sql += node.kind == PredicateNode::Kind::all ? "1" : "0";
            return {};
        }
        sql += "(";
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (i)
                sql += node.kind == PredicateNode::Kind::all ? " AND " : " OR ";
            auto compiled = compilePredicate(node.children[i], entity, sql, binds);
            if (compiled.isError())
                return compiled;
        }
        sql += ")";
        return {};
    }
    case PredicateNode::Kind::negate: {
        sql += "(NOT ";
        auto compiled = compilePredicate(node.children.front(), entity, sql, binds);
        if (compiled.isError())
            return compiled;
        sql += ")";
        return {};
    }
    }
    return {};
}

// Tests an object as it stands in memory, unsaved changes included. Attribute lookups are not
// checked here, so the names must belong to the object's entity, as compilePredicate would have
// required.
bool evaluatePredicate(const Predicate& predicate, const Object& object)
{
    const PredicateNode& node = predicate.node();
    const EntityDescription& entity = object.entity();
    switch (node.kind) {
    case PredicateNode::Kind::constant:
        return node.constant;
    case PredicateNode::Kind::comparison: {
        const auto* attribute = entity.attribute(node.key);
        Value value = attribute->coerce(node.value).valueOr(Value {});
        Value stored = object.value(node.key);
        // Equality is settled first because null takes part in it: two nulls are equal, and a null
        // differs from every value. The ordering operators fall through to the null check below.
        switch (node.op) {
        case PredicateNode::Operator::equal:
        case PredicateNode::Operator::notEqual: {
            bool equal;
            if (stored.isNull() || value.isNull())
                equal = stored.isNull() && value.isNull();
            else if (stored.kind() == Value::Kind::text && node.comparison == TextComparison::caseInsensitive)
                equal = matchText({}, true, TextComparison::caseInsensitive, stored.asText(), value.asText());
            else
                equal = compareValues(stored, value, false) == 0;
            return node.op == PredicateNode::Operator::equal ? equal : !equal;
        }
        default:
            break;
        }
        // Needed because compareValues ranks null below everything, so a null attribute would
        // otherwise count as less than any value.
        if (stored.isNull() || value.isNull())
            return false;
        int order = compareValues(stored, value, false);
        switch (node.op) {
        case PredicateNode::Operator::less:
            return order < 0;
        case PredicateNode::Operator::lessOrEqual:
            return order <= 0;
        case PredicateNode::Operator::greater:
            return order > 0;
        case PredicateNode::Operator::greaterOrEqual:
            return order >= 0;
        default:
            return false;
        }
    }
    case PredicateNode::Kind::in: {
        const auto* attribute = entity.attribute(node.key);
        Value stored = object.value(node.key);
        // A null attribute is in no list, even one that contains null.
        if (stored.isNull())
            return false;
        for (const auto& candidate : node.values) {
            Value value = attribute->coerce(candidate).valueOr(Value {});
            if (!value.isNull() && compareValues(stored, value, false) == 0)
                return true;
        }
        return false;
    }
    case PredicateNode::Kind::textMatch: {
        Value stored = object.value(node.key);
        // Also covers a null attribute, which matches no pattern, just as orv_match answers 0 for
        // it.
        if (stored.kind() != Value::Kind::text)
            return false;
        return matchText(node.match, false, node.comparison, stored.asText(), node.value.asText());
    }
    case PredicateNode::Kind::relatedTo: {
        auto related = object.relatedObject(node.key);
        if (!node.objectGiven)
            return related == nullptr;
        auto target = node.object.lock();
        // Comparing pointers is enough, as a context keeps one object per row. The check of
        // `target` matters: a vanished object locks to null and would otherwise equal a
        // relationship that points to nothing. An unsaved object can match here, though it has no
        // row for SQL to find.
        return target && related == target;
    }
    case PredicateNode::Kind::all:
        // Stops at the first child that fails, so later children are not evaluated.
        for (const auto& child : node.children) {
            if (!evaluatePredicate(child, object))
                return false;
        }
        return true;
    case PredicateNode::Kind::any:
        for (const auto& child : node.children) {
            if (evaluatePredicate(child, object))
                return true;
        }
        return false;
    case PredicateNode::Kind::negate:
        return !evaluatePredicate(node.children.front(), object);
    }
    return false;
}

}
