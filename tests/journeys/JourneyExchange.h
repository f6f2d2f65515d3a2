#pragma once
// JourneyExchange: how the two programs of one journey (two devices side by side) tell each other what their
// users have done and seen, through a folder both can read.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace test {

/// Each step one side reaches is a file named after it, holding what that side saw; written under a hidden name
/// and renamed, so the other side never reads half of it.
class JourneyExchange {
public:
    explicit JourneyExchange(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }

    const std::filesystem::path& folder() const { return m_folder; }

    void post(const std::string& step, const std::string& text = {}) const
    {
        auto partial = m_folder / ("." + step + ".partial");
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << text;
        }
        std::error_code ignored;
        std::filesystem::rename(partial, m_folder / step, ignored);
    }

    /// What the other side posted at the step; none while it has not reached it.
    std::optional<std::string> read(const std::string& step) const
    {
        std::ifstream in(m_folder / step, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool reached(const std::string& step) const { return std::filesystem::exists(m_folder / step); }

    /// The environment variable that hands the folder to the watching program.
    static constexpr const char* variable = "ORVANE_JOURNEY_EXCHANGE";

private:
    std::filesystem::path m_folder;
};

}
