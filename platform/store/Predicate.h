#pragma once
// Predicate: a filter of a fetch, built as an expression tree; the store binds every value, never splicing it into SQL.

#include "platform/store/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace store {

class Object;
struct PredicateNode;

/// How text comparisons treat letter case.
enum class TextComparison { exact, caseInsensitive };

/// An immutable filter over the attributes and to-one relationships of one entity. Cheap to copy.
/// Thread-safe (immutable), though the objects it names belong to their context's thread.
class Predicate {
public:
    static Predicate always();
    static Predicate never();

    /// A null value compares equal only to a null attribute; `notEqual` holds for a null attribute and a value.
    static Predicate equal(std::string attribute, Value, TextComparison = TextComparison::exact);
    static Predicate notEqual(std::string attribute, Value, TextComparison = TextComparison::exact);
    /// Ordering comparisons never hold for null.
    static Predicate less(std::string attribute, Value);
    static Predicate lessOrEqual(std::string attribute, Value);
    static Predicate greater(std::string attribute, Value);
    static Predicate greaterOrEqual(std::string attribute, Value);
    static Predicate in(std::string attribute, std::vector<Value>);

    static Predicate contains(std::string attribute, std::string text, TextComparison = TextComparison::exact);
    static Predicate beginsWith(std::string attribute, std::string text, TextComparison = TextComparison::exact);
    static Predicate endsWith(std::string attribute, std::string text, TextComparison = TextComparison::exact);

    /// The to-one relationship points to that object (null: points to none).
    static Predicate relatedTo(std::string relationship, const std::shared_ptr<Object>&);

    static Predicate all(std::vector<Predicate>);
    static Predicate any(std::vector<Predicate>);
    static Predicate negate(Predicate);

    friend Predicate operator&&(Predicate a, Predicate b) { return all({ std::move(a), std::move(b) }); }
    friend Predicate operator||(Predicate a, Predicate b) { return any({ std::move(a), std::move(b) }); }
    friend Predicate operator!(Predicate a) { return negate(std::move(a)); }

    const PredicateNode& node() const { return *m_node; }

private:
    explicit Predicate(std::shared_ptr<const PredicateNode>);
    std::shared_ptr<const PredicateNode> m_node;
};

}
