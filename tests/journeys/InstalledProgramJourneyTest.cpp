// The program installed into a prefix as a desktop user installs it: its menu entry, metadata and file types pass
// the desktop's own checks, and a set-up file opened through its file type (as the file manager opens it) reaches
// the installed program, which applies it.

#include "tests/journeys/JourneyFixture.h"
#include "tests/journeys/SetupFiles.h"

#include "app/cameradata/PackageSetup.h"
#include "app/program/ProgramMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {
namespace {

namespace fs = std::filesystem;

struct Run {
    int status { -1 };
    std::string output;
};

/// Runs a shell command, with its output and error read until every process that holds them has ended (a program
/// the command starts in the background included).
Run run(const std::string& command)
{
    Run result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const fs::path& path)
{
    std::string text = "'";
    for (char c : path.string())
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

class InstalledProgramJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        m_prefix = home() / "prefix";
        test::Run installed;
        {
            // CMake's install still writes its list of what it placed into the build tree: installs of journeys
            // running at once take turns, holding the build folder itself (no file in it) while they install.
            int folder = ::open(ORV_BINARY_DIR, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(folder, 0) << ORV_BINARY_DIR;
            while (::flock(folder, LOCK_EX) != 0 && errno == EINTR) { }
            installed = run(
                std::string(ORV_CMAKE) + " --install " + quoted(ORV_BINARY_DIR) + " --prefix " + quoted(m_prefix));
            ::close(folder);
        }
        ASSERT_EQ(installed.status, 0) << installed.output;
        // The desktop's look-ups see only the temporary prefix, as a desktop session of that user would.
        m_desktop = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="
            + quoted(m_prefix / "share") + " XDG_DATA_HOME=" + quoted(home() / "xdg-data")
            + " XDG_CONFIG_HOME=" + quoted(home() / "xdg-config") + " ";
    }
    fs::path m_prefix;
    std::string m_desktop;
};

TEST_F(InstalledProgramJourney, TheDesktopFilesPassTheDesktopsChecks)
{
    EXPECT_TRUE(fs::is_regular_file(m_prefix / "bin" / "orvane"));
    auto entry = m_prefix / "share/applications/org.orvane.viewfinder.desktop";
    auto validated = run("desktop-file-validate " + quoted(entry));
    EXPECT_EQ(validated.status, 0) << validated.output;
    EXPECT_EQ(validated.output.find("error"), std::string::npos) << validated.output;
    auto metadata = run(
        "appstreamcli validate --no-net " + quoted(m_prefix / "share/metainfo/org.orvane.viewfinder.metainfo.xml"));
    EXPECT_EQ(metadata.status, 0) << metadata.output;
    for (int size : { 16, 24, 32, 48, 64, 128, 256, 512 }) {
        auto name = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(m_prefix / "share/icons/hicolor" / name / "apps/org.orvane.viewfinder.png"))
            << name;
    }

    // The installed program runs from its prefix, with the resources installed beside it.
    auto version = run(quoted(m_prefix / "bin" / "orvane") + " --version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_TRUE(version.output.starts_with("orvane 0.")) << version.output;

    struct Case {
        const char* file;
        const char* type;
    };
    for (auto [file, type] : { Case { "Shared.OrvaneData", "application/x-orvane-setup" },
             Case { "Warm Day.cube", "application/x-cube-lut" } }) {
        SCOPED_TRACE(file);
        auto path = home() / file;
        run("printf 'LUT_3D_SIZE 2\\n' > " + quoted(path));
        auto filetype = run(m_desktop + "xdg-mime query filetype " + quoted(path));
        EXPECT_EQ(filetype.output, std::string(type) + "\n");
        auto opener = run(m_desktop + "xdg-mime query default " + type);
        EXPECT_EQ(opener.output, "org.orvane.viewfinder.desktop\n");
    }

    // Every shared library and module the build made is placed beside the others and listed for the uninstall:
    // a module left out would fail the feature that loads it only when a user first reaches for it.
    std::string manifest;
    {
        std::ifstream list(m_prefix / "lib/orvane/install_manifest.txt");
        manifest.assign(std::istreambuf_iterator<char>(list), std::istreambuf_iterator<char>());
    }
    // What the build's rules make now: a library left in the build folder by a target since removed is no part of it.
    std::string rules;
    {
        std::ifstream ninja(fs::path(ORV_BINARY_DIR) / "build.ninja");
        rules.assign(std::istreambuf_iterator<char>(ninja), std::istreambuf_iterator<char>());
    }
    auto madeByTheBuild = [&](const fs::path& file) {
        return rules.empty()
            || rules.find("\nbuild " + fs::relative(file, ORV_BINARY_DIR).string() + ":") != std::string::npos;
    };
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(ORV_BINARY_DIR); it != fs::recursive_directory_iterator(); ++it) {
        const auto name = it->path().filename().string();
        if (it->is_directory() && (name == "_deps" || name == "CMakeFiles")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".so" || !madeByTheBuild(it->path()))
            continue;
        found.push_back(name);
        const auto placed = m_prefix / "lib/orvane" / name;
        EXPECT_TRUE(fs::is_regular_file(placed)) << name;
        EXPECT_NE(manifest.find(placed.string() + "\n"), std::string::npos) << name;
    }
    EXPECT_NE(std::find(found.begin(), found.end(), "libnearcast_codec.so"), found.end())
        << "the walk reaches the modules where the build puts them";

    // Uninstalling takes away what the install placed, and the desktop's caches made from it, leaving what else
    // is in the prefix.
    auto other = m_prefix / "bin" / "another-program";
    run("printf x > " + quoted(other));
    auto removed = run(quoted(fs::path(ORV_SOURCE_DIR) / "orvane") + " uninstall " + quoted(m_prefix));
    EXPECT_EQ(removed.status, 0) << removed.output;
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(m_prefix))
        left.push_back(fs::relative(entry.path(), m_prefix).string());
    EXPECT_EQ(left, (std::vector<std::string> { "bin", "bin/another-program" }));
}

TEST(UninstallJourney, AManifestLineLeadingOutsideThePrefixRemovesNothingThere)
{
    TempHome home;
    const auto prefix = home.path() / "prefix";
    const auto outside = home.path() / "outside";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "lib/orvane");
    fs::create_directories(prefix / "share/folder");
    fs::create_directories(outside / "elsewhere");
    auto write = [](const fs::path& path) { run("printf keep > " + quoted(path)); };
    write(prefix / "bin/orvane");
    write(prefix / "share/folder/inner");
    write(outside / "x");
    write(outside / "elsewhere/victim");
    write(outside / "target");
    fs::create_directory_symlink(outside / "elsewhere", prefix / "linked");
    fs::create_symlink(outside / "target", prefix / "share/link");

    struct Case {
        std::string line;
        std::string said;
        const char* why;
    };
    const Case cases[] = {
        { (prefix / "bin/orvane").string(), "", "a file the install placed goes" },
        { prefix.string() + "/../outside/x", "outside " + prefix.string(), "a line climbing out of the prefix" },
        { (prefix / "linked/victim").string(), "outside " + prefix.string(),
            "a line through a folder that links outside" },
        { (prefix / "share/link").string(), "a symbolic link", "a symbolic link itself" },
        { (prefix / "share/folder").string(), "not a regular file", "a folder that holds something" },
        { (prefix / "lib/orvane/install_manifest.txt").string(), "", "the list itself goes last" },
    };
    {
        std::ofstream manifest(prefix / "lib/orvane/install_manifest.txt");
        for (const auto& c : cases)
            manifest << c.line << "\n";
    }

    auto removed = run(quoted(fs::path(ORV_SOURCE_DIR) / "orvane") + " uninstall " + quoted(prefix));
    EXPECT_EQ(removed.status, 1) << "what was left is a failure to say: " << removed.output;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.said.empty()) {
            EXPECT_EQ(removed.output.find(c.line), std::string::npos) << removed.output;
        } else {
            EXPECT_NE(removed.output.find("left alone (" + c.said + "): " + c.line), std::string::npos)
                << "the line is named with why: " << removed.output;
        }
    }
    EXPECT_FALSE(fs::exists(prefix / "bin/orvane"));
    EXPECT_FALSE(fs::exists(prefix / "bin")) << "the folder it leaves empty goes";
    EXPECT_FALSE(fs::exists(prefix / "lib"));
    for (const auto& kept : { outside / "x", outside / "elsewhere/victim", outside / "target" })
        EXPECT_TRUE(fs::is_regular_file(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(prefix / "share/link")) << "the link is left, and what it points to";
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/folder/inner"));
    EXPECT_TRUE(fs::is_symlink(prefix / "linked"));
}

TEST_F(InstalledProgramJourney, ASetUpFileOpenedThroughItsFileTypeIsApplied)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    auto package = program().setup()->package();
    auto original = package->currentCamera()->sensorName;
    auto colleague = writeSetupWithAnotherCamera(*package, home());
    ASSERT_TRUE(colleague);
    quit();

    // The file manager's double-click: the desktop finds the file's type and the entry that opens it, and starts
    // the installed program with the file. Without a display it applies the file and ends.
    auto opened = run("cd " + quoted(home()) + " && " + m_desktop + "xdg-open " + quoted(colleague->file));
    EXPECT_EQ(opened.status, 0) << opened.output;
    // The program ran to its end in this home (it says where its folders are last).
    EXPECT_NE(opened.output.find("Documents: " + (home() / "Documents").string()), std::string::npos) << opened.output;

    launch();
    EXPECT_EQ(program().setup()->package()->currentCamera()->sensorName, colleague->cameraName)
        << "the set-up the file gave is the one in use (it was " << original << ")";
    EXPECT_TRUE(findViewByText(colleague->cameraName));
}

TEST_F(InstalledProgramJourney, XdgOpenUnderAPlainXServerOpensASetUpFileInTheRunningProgram)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    // The program holds its home and takes what later launches hand over, as the program's entry has it do.
    auto claim = orv::claimProgramHome(orv::ProgramArguments {});
    ASSERT_EQ(claim.outcome, pf::HomeClaim::Outcome::claimed) << claim.message;
    orv::openHandedOverFiles(*claim.claim);
    auto package = program().setup()->package();
    auto colleague = writeSetupWithAnotherCamera(*package, home());
    ASSERT_TRUE(colleague);

    // A bare X server, no window manager, no desktop environment: xdg-open finds the file's type in the shared MIME
    // database and the program for it by itself. The installed program it starts hands the file to this one.
    std::string bare = "env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u GNOME_DESKTOP_SESSION_ID -u KDE_FULL_SESSION "
                       "-u WAYLAND_DISPLAY XDG_DATA_DIRS="
        + quoted(m_prefix / "share") + " XDG_DATA_HOME=" + quoted(home() / "xdg-data")
        + " XDG_CONFIG_HOME=" + quoted(home() / "xdg-config") + " ";
    auto filetype = run(bare + "xvfb-run -a xdg-mime query filetype " + quoted(colleague->file));
    EXPECT_EQ(filetype.output, "application/x-orvane-setup\n");
    auto opened = run("cd " + quoted(home()) + " && " + bare + "xvfb-run -a xdg-open " + quoted(colleague->file));
    EXPECT_EQ(opened.status, 0) << opened.output;
    EXPECT_NE(opened.output.find("Handed to the Orvane already running"), std::string::npos) << opened.output;
    advance(1);
    EXPECT_EQ(program().setup()->package()->currentCamera()->sensorName, colleague->cameraName)
        << "the set-up the file gave is the one in use";
}

}
}
