#pragma once
// A fresh, empty home folder for one test: ORVANE_HOME points at it while the object lives.

#include <filesystem>
#include <optional>
#include <string>

namespace test {

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_previous;
};

}
