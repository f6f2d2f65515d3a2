#include "platform/ui/FileChooser.h"

#include "platform/ui/DesktopCommand.h"
#include "platform/ui/FileChooserPortalInternal.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UserDefaults.h"

#include <fmt/format.h>

#include <cstdlib>

namespace ui {

namespace {

FileChooser::Backend& installedBackend()
{
    static FileChooser::Backend backend;
    return backend;
}

// The folder the last choice was made in, where the next dialog opens.
constexpr const char* lastFolderKey = "FileChooserLastFolder";

std::filesystem::path lastFolder()
{
    auto folder = pf::UserDefaults::standard()->string(lastFolderKey);
    if (!folder || !pf::isDirectory(*folder))
        return {};
    return *folder;
}

void rememberFolder(const FileChooserRequest& request, const std::filesystem::path& chosen)
{
    auto folder = request.kind == FileChooserKind::folder ? chosen : chosen.parent_path();
    if (folder.empty())
        return;
    auto defaults = pf::UserDefaults::standard();
    defaults->set(lastFolderKey, pf::PropertyList(folder.string()));
    // discard: a setting not written stays pending; the store retries it and tells the user
    (void)defaults->synchronize();
}

std::vector<std::string> zenityArguments(const FileChooserRequest& request, const std::filesystem::path& startIn)
{
    std::vector<std::string> argv { "zenity", "--file-selection" };
    if (!request.title.empty())
        argv.push_back("--title=" + request.title);
    if (!startIn.empty())
        argv.push_back("--filename=" + (startIn / "").string());
    if (request.kind == FileChooserKind::folder) {
        argv.push_back("--directory");
        return argv;
    }
    auto extensions = request.extensions;
    if (extensions.empty() && request.kind == FileChooserKind::image)
        extensions = gfx::pictureFileExtensions();
    if (!extensions.empty()) {
        std::string filter = request.kind == FileChooserKind::image ? "Images |" : "Files |";
        for (const auto& extension : extensions)
            filter += " *." + extension;
        argv.push_back("--file-filter=" + filter);
    }
    return argv;
}

void zenityChoose(const FileChooserRequest& request, const std::filesystem::path& startIn, const std::string& noPortal,
    FileChooser::Completion completion)
{
    if (!DesktopCommand::find("zenity")) {
        pf::DispatchQueue::main().async([completion, noPortal] {
            completion(pf::Error {
                pf::ErrorCode::unavailable, "no file dialog: " + noPortal + ", and zenity is not installed" });
        });
        return;
    }
    DesktopCommand::runInBackground(
        zenityArguments(request, startIn), true, [completion](pf::Result<CommandOutcome> result) {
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
                // Its error output is kept off the console (toolkit warnings fill it); its last line says why it
                // failed.
                std::string why = outcome.errors;
                while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
                    why.pop_back();
                if (auto lastLine = why.rfind('\n'); lastLine != std::string::npos)
                    why.erase(0, lastLine + 1);
                completion(pf::Error { pf::ErrorCode::io,
                    fmt::format(
                        "the file dialog failed (status {}){}", outcome.exitStatus, why.empty() ? "" : ": " + why) });
                return;
            }
            completion(std::filesystem::path(path));
        });
}

// The portal first, off the main thread as it waits for the user; zenity where no portal answers.
void desktopChoose(const FileChooserRequest& request, FileChooser::Completion completion)
{
    auto startIn = lastFolder();
    auto done = [request, completion](pf::Result<std::filesystem::path> chosen) {
        if (!chosen.isError())
            rememberFolder(request, chosen.value());
        completion(std::move(chosen));
    };
    pf::DispatchQueue::global().async([request, startIn, done] {
        auto answer = askFileChooserPortal(request, startIn);
        pf::DispatchQueue::main().async([request, startIn, done, answer = std::move(answer)] {
            if (answer.answered) {
                done(answer.chosen);
                return;
            }
            static bool said = false;
            if (!said)
                pf::console("The file dialog is zenity's: " + answer.why);
            said = true;
            zenityChoose(request, startIn, answer.why, done);
        });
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
    // The portal is asked when a request comes; a session bus is where it would answer.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return installedBackend() || DesktopCommand::find("zenity").has_value() || (bus && *bus);
}

}
