/*
 * Downloads a PDF into memory, writes it to a temporary file and opens that in a viewer, with a
 * status line and a progress bar until the pages are ready. `setUp` builds the views and starts
 * `fetch`; progress goes to `received`, and the reply to `arrived` or `fail`. `m_state` becomes
 * `shown` only when the viewer reports a successful load. The callbacks hold the page weakly, so a
 * page closed early ignores what still comes in.
 */
#include "app/help/HelpGuideViewController.h"

#include "app/foundation/Dispatch.h"
#include "app/help/StorageBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/PdfViewer.h"
#include "platform/ui/ScrollView.h"

#include <atomic>
#include <cmath>

namespace orv {

namespace {

/// Guides are a few megabytes; anything far larger is not one.
constexpr size_t largestGuide = 64u << 20;

/// The last path segment, kept to letters, digits, dots, dashes and underscores, so that no address can name a file
/// outside the guides' folder.
std::string fileNameOf(const std::string& address)
{
    // A last segment of `my guide.pdf?v=2` becomes `myguide.pdfv2`. Leading dots go too, so `..`
    // leaves nothing and, like an address ending in a slash, falls back to `guide.pdf`.
    auto slash = address.find_last_of('/');
    std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    std::string kept;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')
            kept += c;
    while (!kept.empty() && kept.front() == '.')
        kept.erase(kept.begin());
    return kept.empty() ? std::string("guide.pdf") : kept;
}

std::filesystem::path uniqueFile(const std::string& name)
{
    // The counter gives `0-guide.pdf`, then `1-guide.pdf` within one run, so two pages on the same
    // guide have separate files and closing one does not delete the other's. A folder that cannot
    // be made shows up later as a failed write.
    static std::atomic<unsigned> next { 0 };
    auto folder = pf::temporaryFolder() / "guides";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder / (std::to_string(next++) + "-" + name);
}

}

HelpGuideViewController::HelpGuideViewController(std::string title, std::string address)
    : m_title(std::move(title))
    , m_address(std::move(address))
    , m_client(net::HttpClient::create())
{
}

HelpGuideViewController::~HelpGuideViewController()
{
    // `m_file` is set only after a successful write, so an empty path means there is nothing to
    // remove. The `error_code` overload keeps a failed removal from throwing out of the
    // destructor.
    if (!m_file.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }
}

std::shared_ptr<HelpGuideViewController> HelpGuideViewController::create(std::string title, std::string address)
{
    return std::shared_ptr<HelpGuideViewController>(new HelpGuideViewController(std::move(title), std::move(address)));
}

void HelpGuideViewController::setUp()
{
    auto area = scroller()->frame();
    m_status = StandardLabel::create({ 20, 20, area.width() - 40, 60 }, 15, "");
    m_status->setTextAlignment(gfx::TextAlignment::center);
    m_status->setNumberOfLines(3);
    scroller()->addSubview(m_status);
    m_bar = StorageBar::create({ 0, 90, std::min(400.0, area.width() - 40), 4 });
    m_bar->setTrackTintColor(gfx::Color::lightGray());
    m_bar->setProgressTintColor(appColor());
    scroller()->addSubview(m_bar);
    horizontallyCenterInSuperView(*m_bar);

    m_pdf = ui::PdfViewer::create(area);
    m_pdf->setAutoScales(true);
    m_pdf->setHidden(true);
    m_pdf->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
    everythingHolder()->addSubview(m_pdf);
    // Comes last, because `fetch` writes to the status label at once and its progress goes to the
    // bar.
    fetch();
}

std::string HelpGuideViewController::statusText() const
{
    return m_status ? m_status->text() : std::string();
}

double HelpGuideViewController::progress() const
{
    return m_bar ? m_bar->progress() : 0;
}

void HelpGuideViewController::fetch()
{
    m_status->setText("Fetching the guide from " + m_address);
    net::HttpRequest request;
    request.url = m_address;
    request.timeoutSeconds = 60;
    request.maximumReplyBytes = largestGuide;
    std::weak_ptr<HelpGuideViewController> weak = self<HelpGuideViewController>();
    request.onDownloadProgress = [weak](int64_t bytes, int64_t total) {
        // `received` changes views, so progress is handed to the main thread; the reply gets there
        // through the executor passed to `getAsync`.
        mainThread([weak, bytes, total] {
            if (auto page = weak.lock())
                page->received(bytes, total);
        });
    };
    m_client->getAsync(
        std::move(request), [](std::function<void()> work) { mainThread(std::move(work)); },
        [weak](pf::Result<net::HttpResponse> reply) {
            auto page = weak.lock();
            if (!page)
                return;
            if (!reply)
                page->fail(reply.error().message);
            else
                page->arrived(std::move(reply.value().body));
        });
}

void HelpGuideViewController::received(int64_t bytes, int64_t total)
{
    // Progress that arrives after a failure would overwrite its message.
    if (m_state != State::fetching)
        return;
    // Without a known total only the amount so far is shown. 512000 of 2048000 bytes sets the bar
    // to 0.25 and reads 25% of 2000 KB; sizes round up, so 1500 bytes count as 2 KB.
    if (total > 0) {
        m_bar->setProgress(double(bytes) / double(total));
        m_status->setText("Fetching the guide: " + std::to_string(std::lround(100.0 * double(bytes) / double(total)))
            + "% of " + std::to_string((total + 1023) / 1024) + " KB");
    } else {
        m_status->setText("Fetching the guide: " + std::to_string((bytes + 1023) / 1024) + " KB");
    }
}

void HelpGuideViewController::arrived(std::string body)
{
    // `rfind` from position 0 matches only at the very start, so a web page sent in place of the
    // guide is reported here instead of reaching the viewer.
    if (body.rfind("%PDF-", 0) != 0) {
        fail("the reply from " + m_address + " is not a PDF document");
        return;
    }
    auto file = uniqueFile(fileNameOf(m_address));
    if (auto written = pf::writeFileAtomically(file, body, pf::FileAccess::shared); !written) {
        fail("it could not be kept: " + written.error().message);
        return;
    }
    m_file = file;
    m_bar->setProgress(1);
    std::weak_ptr<HelpGuideViewController> weak = self<HelpGuideViewController>();
    // Set before `setDocument`, so that the result of the load finds its handler. The page owns
    // the viewer that holds this callback, and a strong reference would keep both alive.
    m_pdf->onLoad = [weak](bool loaded) {
        auto page = weak.lock();
        if (!page)
            return;
        if (!loaded) {
            page->fail("its pages could not be drawn");
            return;
        }
        page->m_state = State::shown;
        page->m_status->setHidden(true);
        page->m_bar->setHidden(true);
        page->m_pdf->setHidden(false);
    };
    m_pdf->setDocument(m_file);
}

// `why` lands in the middle of a sentence that adds its own full stop, so reasons start in lower
// case and end without one.
void HelpGuideViewController::fail(const std::string& why)
{
    m_state = State::failed;
    pf::console("guide not shown: " + why);
    m_status->setText("The guide \"" + m_title + "\" cannot be shown: " + why + ".");
    m_status->setTextColor(warningRed());
    m_bar->setHidden(true);
    m_pdf->setHidden(true);
}

}
