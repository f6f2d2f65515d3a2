// A private home for a benchmark's run: ORVANE_HOME points at it while it lives, and it is removed at the end.

#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class BenchHome {
public:
    BenchHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) {
            m_path = made;
            ::setenv("ORVANE_HOME", made, 1);
        }
    }
    ~BenchHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
