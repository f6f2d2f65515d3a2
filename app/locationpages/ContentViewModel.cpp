// The picker's search state: debounced three-word suggestions, address completions and place look-ups.
#include "app/locationpages/ContentViewModel.h"

#include "app/foundation/AppFacts.h"
#include "app/foundation/Dispatch.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"

namespace orv {

std::shared_ptr<ContentViewModel> ContentViewModel::create(std::shared_ptr<const LocationServices> services)
{
    // The subscription and the first request are set up here and not in the constructor, because
    // both need a shared pointer that already owns the model: the sink takes a weak one and
    // requestSuggestions calls shared_from_this().
    auto model = std::shared_ptr<ContentViewModel>(new ContentViewModel(std::move(services)));
    std::weak_ptr<ContentViewModel> weak = model;
    // The model owns this subscription through m_cancellable, so the sink holds the model weakly;
    // a strong pointer would form a cycle and keep the model alive for good.
    model->m_cancellable = model->searchText.sink([weak](const std::string& text) {
        if (auto self = weak.lock())
            self->requestSuggestions(text);
    });
    model->requestSuggestions(*model->searchText);
    return model;
}

ContentViewModel::ContentViewModel(std::shared_ptr<const LocationServices> services)
    : m_services(std::move(services))
{
}

ContentViewModel::~ContentViewModel() = default;

void ContentViewModel::requestSuggestions(const std::string& text)
{
    ORV_ASSERT_MAIN_THREAD();
    // The count goes up even for text that is then turned down, so a request still resting or
    // under way for earlier text finds a newer number and drops itself. If two valid texts arrive
    // 0.1 s apart as generations 2 and 3, the delayed job of 2 sees 3 and never reaches the
    // service.
    int generation = ++*m_generation;
    // Captures a plain this, so call it only directly from this method or while a locked self
    // keeps the model alive, as the reply handler does.
    auto apply = [this](std::vector<W3WSuggestion> list, std::optional<std::string> failure) {
        suggestions = list;
        error = std::move(failure);
        autosuggestList = std::move(list);
    };
    if (!couldBeThreeWordAddress(text) || !m_services || !m_services->threeWords) {
        apply({}, std::nullopt);
        return;
    }
    std::optional<loc::Coordinate> focus;
    if (m_services->currentPosition)
        focus = m_services->currentPosition();
    std::weak_ptr<ContentViewModel> weak = std::static_pointer_cast<ContentViewModel>(shared_from_this());
    auto current = m_generation;
    delay(autosuggestRestSeconds, [weak, current, generation, text, focus, apply] {
        auto self = weak.lock();
        if (!self || *current != generation)
            return;
        self->m_services->threeWords->autosuggest(
            text, focus, [weak, current, generation, apply](pf::Result<std::vector<W3WSuggestion>> reply) {
                // Checked a second time because the text may have changed, or the model gone,
                // while the service was answering.
                auto self = weak.lock();
                if (!self || *current != generation)
                    return;
                if (reply.isError())
                    apply({}, reply.error().message);
                else
                    apply(reply.value(), std::nullopt);
            });
    });
}

void ContentViewModel::searchAddress(const std::string& text)
{
    ORV_ASSERT_MAIN_THREAD();
    if (text.empty() || !m_services || !m_services->addresses)
        return;
    std::weak_ptr<ContentViewModel> weak = std::static_pointer_cast<ContentViewModel>(shared_from_this());
    m_services->addresses->complete(text, [weak](pf::Result<std::vector<AddressResult>> reply) {
        auto self = weak.lock();
        if (!self)
            return;
        if (reply.isError()) {
            // Only the first such failure is shown to the user; later ones fall through to the
            // console line below, and the completions stay as they were.
            if (reply.error().code == pf::ErrorCode::notConfigured && !self->m_toldNotConfigured) {
                self->m_toldNotConfigured = true;
                tellNotConfigured("Address search", "ORVANE_GEOCODER_URL");
                return;
            }
            pf::console("address completion failed: " + reply.error().message);
            return;
        }
        self->results = reply.value();
    });
}

void ContentViewModel::getPlace(const AddressResult& address, std::function<void(loc::Coordinate)> completion)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_services || !m_services->addresses)
        return;
    std::weak_ptr<ContentViewModel> weak = std::static_pointer_cast<ContentViewModel>(shared_from_this());
    // The query text is built before the search starts, so address may be an element of results
    // that is replaced while the reply is awaited.
    m_services->addresses->search(
        placeQuery(address), [weak, completion](pf::Result<std::vector<loc::Coordinate>> reply) {
            auto self = weak.lock();
            if (!self || reply.isError() || reply.value().empty())
                return;
            std::vector<AnnotationItem> items;
            for (auto place : reply.value())
                items.push_back({ place.latitude, place.longitude });
            self->annotationItems = items;
            if (completion)
                completion(items.front().coordinate());
            self->cleanUp();
        });
}

void ContentViewModel::cleanUp()
{
    results = {};
    searchableText = "";
}

}
