#pragma once
// JourneyExchange: how the two programs of one journey (two devices side by side) tell each other what their
// users have done and seen, through a folder both can read, and how one sees the other is still at work.

#include "platform/core/ProcessFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace test {

/// The processor time the process has used so far, in seconds; none when there is no such process.
inline std::optional<double> processorSeconds(pid_t process)
{
    auto stat = pf::processStat(process);
    if (stat.isError())
        return std::nullopt;
    return stat.value().processorSeconds();
}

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

    /// The started side marks the time it spends waiting for the journey's next step: a side that only waits is not
    /// at work for the journey waiting on it, so two sides each waiting for the other are seen to be stuck.
    void markWaiting(bool waiting) const
    {
        std::error_code ignored;
        if (waiting)
            post(waitingStep);
        else
            std::filesystem::remove(m_folder / waitingStep, ignored);
    }
    bool othersWaiting() const { return reached(waitingStep); }

    /// The environment variable that hands the folder to the watching program.
    static constexpr const char* variable = "ORVANE_JOURNEY_EXCHANGE";
    static constexpr const char* waitingStep = "waiting-for-the-journey";

private:
    std::filesystem::path m_folder;
};

}
