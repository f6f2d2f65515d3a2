#include "platform/ui/FileChooser.h"

#include "platform/ui/DesktopCommand.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"

#include <fmt/format.h>

namespace ui {

namespace {

FileChooser::Backend& installedBackend()
{
    static FileChooser::Backend backend;
    return backend;
}

std::vector<std::string> zenityArguments(const FileChooserRequest& request)
{
    std::vector<std::string> argv { "zenity", "--file-selection" };
    if (!request.title.empty())
        argv.push_back("--title=" + request.title);
    if (request.kind == FileChooserKind::folder) {
        argv.push_back("--directory");
        return argv;
    }
    auto extensions = request.extensions;
    if (extensions.empty() && request.kind == FileChooserKind::image)
        extensions = { "png", "jpg", "jpeg" };
    if (!extensions.empty()) {
        std::string filter = request.kind == FileChooserKind::image ? "Images |" : "Files |";
        for (const auto& extension : extensions)
            filter += " *." + extension;
        argv.push_back("--file-filter=" + filter);
    }
    return argv;
}

void desktopChoose(const FileChooserRequest& request, FileChooser::Completion completion)
{
    if (!DesktopCommand::find("zenity")) {
        pf::DispatchQueue::main().async([completion] {
            completion(pf::Error { pf::ErrorCode::unavailable, "no file dialog is installed (zenity)" });
        });
        return;
    }
    DesktopCommand::runInBackground(zenityArguments(request), true, [completion](pf::Result<CommandOutcome> result) {
        if (result.isError()) {
            completion(result.error());
            return;
        }
        const auto& outcome = result.value();
        if (outcome.exitStatus == 1) {
            completion(pf::Error { pf::ErrorCode::cancelled, "no file was chosen" });
            return;
        }
        std::string path = outcome.output;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
            path.pop_back();
        if (outcome.exitStatus != 0 || path.empty()) {
            completion(
                pf::Error { pf::ErrorCode::io, fmt::format("the file dialog failed (status {})", outcome.exitStatus) });
            return;
        }
        completion(std::filesystem::path(path));
    });
}

}

void FileChooser::choose(FileChooserRequest request, Completion completion)
{
    auto backend = installedBackend();
    if (!backend) {
        desktopChoose(request, std::move(completion));
        return;
    }
    // Never inside the call, whatever the backend does.
    pf::DispatchQueue::main().async(
        [backend, request = std::move(request), completion = std::move(completion)] { backend(request, completion); });
}

void FileChooser::chooseImage(std::string title, std::function<void(pf::Result<gfx::Image>)> completion)
{
    choose({ FileChooserKind::image, std::move(title), {} }, [completion](pf::Result<std::filesystem::path> chosen) {
        if (chosen.isError()) {
            completion(chosen.error());
            return;
        }
        if (!pf::fileExists(chosen.value()) || pf::isDirectory(chosen.value())) {
            completion(
                pf::Error { pf::ErrorCode::notFound, fmt::format("no image file at {}", chosen.value().string()) });
            return;
        }
        auto bytes = pf::readFile(chosen.value());
        if (bytes.isError()) {
            completion(bytes.error());
            return;
        }
        auto image = gfx::Image::decode(bytes.value());
        if (image.isError()) {
            completion(pf::Error { pf::ErrorCode::malformed,
                fmt::format("{} is not an image that can be read: {}", chosen.value().filename().string(),
                    image.error().message) });
            return;
        }
        completion(std::move(image).value());
    });
}

void FileChooser::setBackend(Backend backend)
{
    installedBackend() = std::move(backend);
}

bool FileChooser::isAvailable()
{
    return installedBackend() || DesktopCommand::find("zenity").has_value();
}

}
