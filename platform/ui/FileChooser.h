#pragma once
// FileChooser: asks the user for an image, a file or a folder, through the desktop's file dialog or a stand-in.

#include "platform/core/Result.h"

#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ui {

enum class FileChooserKind { image, file, folder };

/// What to ask for. `extensions` (lower case, without the dot) limit the files offered; images default to
/// png, jpg and jpeg.
struct FileChooserRequest {
    FileChooserKind kind { FileChooserKind::file };
    std::string title;
    std::vector<std::string> extensions;
};

/// The desktop dialog is the desktop's file chooser portal where one answers on the session bus, else zenity's file
/// selection when zenity is installed (what zenity writes to its error output, GTK's and dconf's warnings among it,
/// is kept off the console and named only when it fails); without either the chooser reports `unavailable`, naming
/// both. It opens on
/// the folder of the last choice. Tests and hosts install a backend of their own. A completion always comes, on the
/// main queue and never inside the call: the path chosen, `cancelled` when the user closed the dialog, or the
/// failure. Main thread only.
class FileChooser {
public:
    using Completion = std::function<void(pf::Result<std::filesystem::path>)>;
    /// Answers one request by calling the completion once, later or at once.
    using Backend = std::function<void(const FileChooserRequest&, Completion)>;

    static void choose(FileChooserRequest, Completion);
    /// Picks one image file and reads it at full size; `malformed` when the file is not an image we can read.
    static void chooseImage(std::string title, std::function<void(pf::Result<gfx::Image>)>);

    /// Replaces the dialog; an empty backend restores the desktop's.
    static void setBackend(Backend);
    /// Whether a request can reach a dialog at all.
    static bool isAvailable();
};

}
