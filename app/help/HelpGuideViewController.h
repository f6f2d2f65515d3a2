#pragma once
// HelpGuideViewController: a guide document of the help page, fetched from the maker's site and shown in place.

#include "app/ui/DefaultOptionsViewController.h"

#include <filesystem>
#include <memory>
#include <string>

namespace net {
class HttpClient;
}
namespace ui {
class PdfViewer;
}

namespace orv {

class StandardLabel;
class StorageBar;

/// The guide's title in the bar, a progress bar and line while the document arrives, then its pages. A reply that
/// fails, is no PDF document or cannot be kept says why on the page, in place of the pages. Main thread only.
class HelpGuideViewController : public DefaultOptionsViewController {
public:
    enum class State { fetching, shown, failed };

    /// The guide at `address` (http or https), titled `title`.
    static std::shared_ptr<HelpGuideViewController> create(std::string title, std::string address);
    ~HelpGuideViewController() override;

    std::string topTitle() const override { return m_title; }
    State state() const { return m_state; }
    /// What the line under the bar says: the share received, or why the guide cannot be shown.
    std::string statusText() const;
    double progress() const;
    const std::shared_ptr<ui::PdfViewer>& pdfView() const { return m_pdf; }
    /// Where the fetched document is kept while the page shows.
    const std::filesystem::path& documentFile() const { return m_file; }

protected:
    HelpGuideViewController(std::string title, std::string address);
    void setUp() override;

private:
    void fetch();
    void received(int64_t bytes, int64_t total);
    void arrived(std::string body);
    void fail(const std::string& why);

    std::string m_title;
    std::string m_address;
    State m_state { State::fetching };
    std::shared_ptr<net::HttpClient> m_client;
    std::shared_ptr<StandardLabel> m_status;
    std::shared_ptr<StorageBar> m_bar;
    std::shared_ptr<ui::PdfViewer> m_pdf;
    std::filesystem::path m_file;
};

}
