/*
 * Reads prefer the host's `reader` and fall back to the stored text; writes reach `writer` first
 * and are stored regardless.
 */
#include "platform/ui/Pasteboard.h"

#include "platform/core/Assert.h"

namespace ui {

Pasteboard& Pasteboard::general()
{
    ORV_ASSERT_MAIN_THREAD();
    static Pasteboard pasteboard;
    return pasteboard;
}

std::optional<std::string> Pasteboard::string() const
{
    return reader ? reader() : m_string;
}

void Pasteboard::setString(std::string text)
{
    if (writer)
        writer(text);
    m_string = std::move(text);
}

}
