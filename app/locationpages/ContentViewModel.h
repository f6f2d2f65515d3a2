#pragma once
// ContentViewModel: the location picker's search state: the three field texts, address completions and three-word
// suggestions.

#include "app/locationpages/LocationServices.h"
#include "platform/decl/Announced.h"
#include "platform/decl/ObservableObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// One found place.
struct AnnotationItem {
    double latitude { 0 };
    double longitude { 0 };
    loc::Coordinate coordinate() const { return { latitude, longitude }; }
    bool operator==(const AnnotationItem&) const = default;
};

/// Every change of `searchText` goes to the three-word autosuggest, focused on the device's position once there is
/// one; it asks the service after 0.3 s of rest and only for text that could be a three-word address, else answers an
/// empty list at once. Replies apply in the order they come; a reply for text no longer typed is dropped. Main
/// thread only.
class ContentViewModel : public decl::ObservableObject {
public:
    static std::shared_ptr<ContentViewModel> create(std::shared_ptr<const LocationServices>);
    ~ContentViewModel() override;

    /// Asks for completions of the address text; empty text asks nothing and keeps the completions.
    void searchAddress(const std::string&);
    /// Finds the places of a completion; on success stores them, calls the completion with the first one and then
    /// cleans up. A failed search or one without places changes nothing and calls nothing.
    void getPlace(const AddressResult&, std::function<void(loc::Coordinate)> completion);
    /// Empties the address completions and the address text.
    void cleanUp();

    /// The service's last suggestions as the list shows them; the picker empties it after a choice.
    decl::Announced<std::vector<W3WSuggestion>> autosuggestList { *this, {} };
    decl::Announced<std::vector<AnnotationItem>> annotationItems { *this, {} };
    decl::Announced<std::string> searchText { *this, {} };
    /// Why the last autosuggest failed; none when it succeeded.
    decl::Announced<std::optional<std::string>> error { *this, std::nullopt };
    decl::Announced<std::vector<W3WSuggestion>> suggestions { *this, {} };
    decl::Announced<std::vector<AddressResult>> results { *this, {} };
    decl::Announced<std::string> searchableText { *this, {} };
    decl::Announced<std::string> gpsText { *this, {} };

    static constexpr double autosuggestRestSeconds = 0.3;

private:
    explicit ContentViewModel(std::shared_ptr<const LocationServices>);
    void requestSuggestions(const std::string& text);

    std::shared_ptr<const LocationServices> m_services;
    /// Whether the user heard that address search is not configured, so typing does not repeat it.
    bool m_toldNotConfigured { false };
    decl::Subscription m_cancellable;
    std::shared_ptr<int> m_generation { std::make_shared<int>(0) };
};

}
