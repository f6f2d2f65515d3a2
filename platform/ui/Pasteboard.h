#pragma once
// Pasteboard: the text that copy and cut leave for paste, shared by every text field of the program.

#include <functional>
#include <optional>
#include <string>

namespace ui {

/// In-process by default; a host may bridge it to the desktop clipboard through `reader` and `writer`.
/// Main thread only.
class Pasteboard {
public:
    static Pasteboard& general();

    std::optional<std::string> string() const;
    void setString(std::string);

    std::function<std::optional<std::string>()> reader;
    std::function<void(const std::string&)> writer;

private:
    Pasteboard() = default;
    std::optional<std::string> m_string;
};

}
