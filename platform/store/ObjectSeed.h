#pragma once
// ObjectSeed: what a context hands to the constructor of each object it makes.

#include <cstddef>
#include <memory>
#include <new>

namespace store {

class Context;
class EntityDescription;
class Model;
class Object;

/// Only a context can make one, so objects come into being only through their context.
class ObjectSeed {
private:
    friend class Context;
    template <class T> friend std::shared_ptr<Object> makeObject(ObjectSeed);
    ObjectSeed(std::shared_ptr<const Model> model, const EntityDescription* entity, std::weak_ptr<Context> context,
        std::size_t roomBytes, bool readFromRow = false)
        : model(std::move(model))
        , entity(entity)
        , context(std::move(context))
        , roomBytes(roomBytes)
        , readFromRow(readFromRow)
    {
    }
    std::shared_ptr<const Model> model;
    const EntityDescription* entity;
    std::weak_ptr<Context> context;
    /// What the object's values and relations take; `room` is that much space made with the object, or null when
    /// the object must make its own.
    std::size_t roomBytes;
    void* room { nullptr };
    /// Every value is about to be read from a stored row, so the defaults need not be copied in first.
    bool readFromRow;
    friend class Object;
};

namespace detail {

/// Makes a shared object's block with its values' room behind it, so that an object is a single allocation.
/// The room's address goes to the seed the object is then made from.
template <class T> struct ObjectAllocator {
    using value_type = T;

    ObjectAllocator(std::size_t roomBytes, void** room)
        : roomBytes(roomBytes)
        , room(room)
    {
    }
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>& other)
        : roomBytes(other.roomBytes)
        , room(other.room)
    {
    }

    static std::size_t head(std::size_t count)
    {
        constexpr std::size_t align = alignof(std::max_align_t);
        return (count * sizeof(T) + align - 1) / align * align;
    }
    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        auto* block = static_cast<std::byte*>(::operator new(head(count) + roomBytes));
        if (room) {
            *room = block + head(count);
            room = nullptr;
        }
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* block, [[maybe_unused]] std::size_t count)
    {
#if __cpp_sized_deallocation
        ::operator delete(block, head(count) + roomBytes);
#else
        // Compilers that leave sized deallocation off (clang before 19) declare only the unsized form.
        ::operator delete(block);
#endif
    }

    template <class U> bool operator==(const ObjectAllocator<U>& other) const
    {
        return roomBytes == other.roomBytes;
    }

    std::size_t roomBytes;
    void** room;
};

}

/// An object of class T (a subclass of Object constructible from an ObjectSeed) and its values in one allocation.
template <class T> std::shared_ptr<Object> makeObject(ObjectSeed seed)
{
    detail::ObjectAllocator<T> allocator(seed.roomBytes, &seed.room);
    return std::allocate_shared<T>(allocator, std::move(seed));
}

}
