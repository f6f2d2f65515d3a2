#pragma once
// ObjectSeed: what a context hands to the constructor of each object it makes.

#include <memory>

namespace store {

class Context;
class EntityDescription;
class Model;
class Object;

/// Only a context can make one, so objects come into being only through their context.
class ObjectSeed {
private:
    friend class Context;
    ObjectSeed(std::shared_ptr<const Model> model, const EntityDescription* entity, std::weak_ptr<Context> context,
        bool readFromRow = false)
        : model(std::move(model))
        , entity(entity)
        , context(std::move(context))
        , readFromRow(readFromRow)
    {
    }
    std::shared_ptr<const Model> model;
    const EntityDescription* entity;
    std::weak_ptr<Context> context;
    /// Every value is about to be read from a stored row, so the defaults need not be copied in first.
    bool readFromRow;
    friend class Object;
};

}
