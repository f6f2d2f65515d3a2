#include "app/program/ProgramMain.h"

#include "platform/core/Console.h"
#include "platform/core/Folders.h"
#include "platform/ui/Application.h"

#include <string_view>

namespace orv {

ProgramArguments ProgramArguments::parse(int argc, const char* const* argv)
{
    ProgramArguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--snapshot" && i + 1 < argc)
            arguments.snapshot = std::filesystem::path(argv[++i]);
        else if (!argument.starts_with("-"))
            arguments.url = std::string(argument);
    }
    return arguments;
}

std::unique_ptr<ProgramLaunch> launchProgram(std::shared_ptr<ui::Window> window, std::optional<std::string> url)
{
    ProgramLaunch::Options options;
    options.window = std::move(window);
    options.role = options.window ? ProgramLaunch::Role::application : ProgramLaunch::Role::detached;
    auto program = ProgramLaunch::create(std::move(options));
    program->launch(std::move(url));
    printProgramFolders();
    return program;
}

void printProgramFolders()
{
    pf::console("Documents: " + pf::documentsFolder().string());
    pf::console("Library: " + pf::libraryFolder().string());
    pf::console("tmp: " + pf::temporaryFolder().string());
}

void windowActivityChanged(WindowActivityChange activity)
{
    auto& application = ui::Application::shared();
    switch (activity) {
    case WindowActivityChange::focused: application.becomeActive(); break;
    case WindowActivityChange::unfocused: application.resignActive(); break;
    case WindowActivityChange::hidden: application.enterBackground(); break;
    case WindowActivityChange::shown: application.enterForeground(); break;
    }
}

}
