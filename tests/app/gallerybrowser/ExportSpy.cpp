/*
 * Builds an export service whose share action appends the given files to the spy's list and
 * reports completion at once.
 */
#include "tests/app/gallerybrowser/ExportSpy.h"

#include "app/export/ExportActions.h"

namespace test {

ExportSpy::ExportSpy()
    : m_shared(std::make_shared<std::vector<std::filesystem::path>>())
{
    auto actions = orv::ExportActions::create();
    // The action holds the list weakly, so it may outlive the spy: it then records nothing but
    // still calls back.
    std::weak_ptr<std::vector<std::filesystem::path>> shared = m_shared;
    actions->share = [shared](const std::vector<std::filesystem::path>& urls, std::function<void()> done) {
        if (auto list = shared.lock())
            list->insert(list->end(), urls.begin(), urls.end());
        done();
        return true;
    };
    m_actions = actions;
}

ExportSpy::~ExportSpy() = default;

std::shared_ptr<orv::ExportActions> ExportSpy::actions() const
{
    return std::static_pointer_cast<orv::ExportActions>(m_actions);
}

decl::AnyView ExportSpy::provide(const decl::AnyView& view) const
{
    return view.environmentObject(actions());
}

}
