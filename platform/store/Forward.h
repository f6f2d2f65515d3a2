#pragma once
// Declarations of the object store's types, for headers that only name them.

namespace store {

class Value;
struct AttributeDescription;
struct RelationshipDescription;
class EntityDescription;
class Model;
class Predicate;
struct SortDescriptor;
struct FetchRequest;
class Object;
class Context;
class Container;
class CloudEnvironment;

}
