#pragma once
// An export service for tests whose share sheet records the files it is handed.

#include "platform/decl/AnyView.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace orv {
class ExportActions;
}

namespace test {

/// Made for the gallery state it first finds in a provided view's environment. Main thread only.
class ExportSpy : public std::enable_shared_from_this<ExportSpy> {
public:
    ExportSpy();
    ~ExportSpy();
    /// The view with the spy's export service in its environment.
    decl::AnyView provide(const decl::AnyView&);
    const std::vector<std::filesystem::path>& shared() const { return *m_shared; }

private:
    std::shared_ptr<orv::ExportActions> m_actions;
    std::shared_ptr<std::vector<std::filesystem::path>> m_shared;
};

}
