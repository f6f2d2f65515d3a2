#include "platform/ui/FileChooser.h"

#include "platform/ui/DesktopCommand.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UserDefaults.h"

#include <fmt/format.h>

namespace ui {

namespace {

FileChooser::Backend& installedBackend()
{
    static FileChooser::Backend backend;
    return backend;
}

constexpr const char* lastFolderKey = "FileChooserLastFolder";

/// Keeps the folder of a path chosen, for the next dialog to open on.
void remember(const FileChooserRequest& request, const pf::Result<std::filesystem::path>& chosen)
{
    if (chosen.isError() || chosen.value().empty())
        return;
    auto folder = request.kind == FileChooserKind::folder ? chosen.value() : chosen.value().parent_path();
    if (!folder.empty())
        pf::UserDefaults::standard()->set(lastFolderKey, pf::PropertyList(folder.string()));
}

void desktopChooseNow(const FileChooserRequest& request, FileChooser::Completion completion)
{
    if (!DesktopCommand::find("zenity")) {
        pf::DispatchQueue::main().async([completion] {
            completion(pf::Error { pf::ErrorCode::unavailable, "no file dialog is installed (zenity)" });
        });
        return;
    }
    DesktopCommand::runInBackground(FileChooser::desktopArguments(request), true, [completion](pf::Result<CommandOutcome> result) {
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
            // Its own last words say why, where it left any.
            std::string why = outcome.errors;
            while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
                why.pop_back();
            if (auto lastLine = why.rfind('\n'); lastLine != std::string::npos)
                why.erase(0, lastLine + 1);
            completion(pf::Error { pf::ErrorCode::io,
                fmt::format("the file dialog failed (status {}){}", outcome.exitStatus, why.empty() ? "" : ": " + why) });
            return;
        }
        completion(std::filesystem::path(path));
    });
}

}

void FileChooser::choose(FileChooserRequest request, Completion completion)
{
    if (!request.startFolder)
        request.startFolder = lastFolder();
    auto remembering = [request, completion = std::move(completion)](pf::Result<std::filesystem::path> chosen) {
        remember(request, chosen);
        completion(std::move(chosen));
    };
    auto backend = installedBackend();
    if (!backend) {
        desktopChooseNow(request, std::move(remembering));
        return;
    }
    // Never inside the call, whatever the backend does.
    pf::DispatchQueue::main().async(
        [backend, request = std::move(request), remembering = std::move(remembering)] { backend(request, remembering); });
}

std::optional<std::filesystem::path> FileChooser::lastFolder()
{
    auto stored = pf::UserDefaults::standard()->string(lastFolderKey);
    if (!stored || stored->empty() || !pf::isDirectory(*stored))
        return std::nullopt;
    return std::filesystem::path(*stored);
}

std::vector<std::string> FileChooser::desktopArguments(const FileChooserRequest& request)
{
    std::vector<std::string> argv { "zenity", "--file-selection" };
    if (!request.title.empty())
        argv.push_back("--title=" + request.title);
    // A folder name ending in a slash opens the dialog in it (rather than on its recent files).
    if (request.startFolder && !request.startFolder->empty())
        argv.push_back("--filename=" + (*request.startFolder / "").string());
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
