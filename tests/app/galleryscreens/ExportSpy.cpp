/*
 * Hands views an export service whose share step notes the files instead of showing a sheet. The
 * service is made once, at the first build of a provided view, from the gallery state found in
 * that view's environment, and is reused for later builds.
 */
#include "tests/app/galleryscreens/ExportSpy.h"

#include "app/export/ExportActions.h"
#include "app/galleryviews/GallerySettings.h"

#include "platform/decl/Context.h"

namespace test {

ExportSpy::ExportSpy()
    : m_shared(std::make_shared<std::vector<std::filesystem::path>>())
{
}

ExportSpy::~ExportSpy() = default;

decl::AnyView ExportSpy::provide(const decl::AnyView& view)
{
    auto self = shared_from_this();
    return decl::Body([self, view](decl::Context& context) {
        if (!self->m_actions) {
            self->m_actions = orv::ExportActions::create(context.environment().object<orv::GallerySettings>());
            // Held weakly, so the callback doesn't keep the list alive once the spy is gone.
            std::weak_ptr<std::vector<std::filesystem::path>> shared = self->m_shared;
            self->m_actions->share
                = [shared](const std::vector<std::filesystem::path>& urls, std::function<void()> done) {
                      if (auto list = shared.lock())
                          list->insert(list->end(), urls.begin(), urls.end());
                      done();
                      return true;
                  };
        }
        return view.environmentObject(self->m_actions);
    });
}

}
