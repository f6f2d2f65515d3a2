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

/// Kept apart from the gallery state's header, which declares the export kinds a second time.
class ExportSpy {
public:
    ExportSpy();
    ~ExportSpy();
    /// The view with the spy's export service in its environment.
    decl::AnyView provide(const decl::AnyView&) const;
    const std::vector<std::filesystem::path>& shared() const { return *m_shared; }
    std::shared_ptr<orv::ExportActions> actions() const;

private:
    std::shared_ptr<void> m_actions;
    std::shared_ptr<std::vector<std::filesystem::path>> m_shared;
};

}
