#pragma once
// Badge<T>: a parameter only T can construct, so a method public for one collaborator stays closed to the rest.

namespace pf {

template <class T> class Badge {
    friend T;
    constexpr Badge() = default;
    Badge(const Badge&) = delete;
    Badge& operator=(const Badge&) = delete;
};

}
