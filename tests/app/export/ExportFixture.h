#pragma once
// A gallery of stills in a fresh home for the export tests, with helpers that read written PDFs back.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "platform/core/FileSystem.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// Runs a command without a shell's help on its arguments (they are quoted) and returns what it printed.
inline std::string runTool(const std::string& tool, const std::vector<std::string>& arguments)
{
    std::string command = tool;
    for (const auto& argument : arguments) {
        std::string quoted = "'";
        for (char c : argument)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " " + quoted + "'";
    }
    command += " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer {};
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), n);
        pclose(pipe);
    }
    return output;
}

/// The number of pages pdfinfo reports; 0 for a file it cannot read.
inline int pdfPageCount(const std::filesystem::path& pdf)
{
    auto info = runTool("pdfinfo", { pdf.string() });
    auto at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

/// "Page size: W x H pts" of the first page.
inline std::string pdfPageSize(const std::filesystem::path& pdf)
{
    auto info = runTool("pdfinfo", { pdf.string() });
    auto at = info.find("Page size:");
    if (at == std::string::npos)
        return {};
    auto end = info.find(" pts", at);
    auto text = info.substr(at + 10, end - at - 10);
    return text.substr(text.find_first_not_of(' '));
}

inline std::string pdfInfo(const std::filesystem::path& pdf)
{
    return runTool("pdfinfo", { pdf.string() });
}

/// The text of one page (from 1), or of every page with 0.
inline std::string pdfText(const std::filesystem::path& pdf, int page = 0)
{
    std::vector<std::string> arguments;
    if (page > 0)
        arguments = { "-f", std::to_string(page), "-l", std::to_string(page) };
    arguments.push_back("-layout");
    arguments.push_back(pdf.string());
    arguments.push_back("-");
    return runTool("pdftotext", arguments);
}

/// Renders the first page to build/screenshots/<name>.png for a person to look at.
inline void renderFirstPage(const std::filesystem::path& pdf, const std::string& name)
{
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    runTool("pdftoppm",
        { "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf.string(), (folder / name).string() });
}

class ExportFixture : public GalleryFixture {
protected:
    /// A still saved into the current scene, one second after the one before, with camera and lens texts.
    std::shared_ptr<orv::PhotoMetadata> saveShot(const std::string& title = {},
        const std::string& camera = "Alexa Mini", const std::string& lens = "Master Prime 35mm", int width = 400,
        int height = 300)
    {
        environment.setNow(galleryNow + static_cast<double>(++m_shots));
        auto live = handler->currentMetaData();
        live->setCameraTitle(camera);
        live->setLensTitle(lens);
        live->setLensMM("35mm");
        live->setAngleOfView(63.5);
        live->setLatitude(51.5);
        live->setLongitude(-0.12);
        live->setTilt(5);
        live->setCompassDirection(90);
        live->setSavedImageTitle(title);
        handler->saveImage(
            picture(width, height), picture(width, height), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        auto shot = handler->lastImageRecorded();
        EXPECT_TRUE(shot);
        return shot;
    }

    std::vector<std::shared_ptr<orv::PhotoMetadata>> saveShots(int count)
    {
        std::vector<std::shared_ptr<orv::PhotoMetadata>> shots;
        for (int i = 0; i < count; ++i)
            shots.push_back(saveShot("Shot title " + std::to_string(i + 1)));
        return shots;
    }

private:
    int m_shots { 0 };
};

}
