#pragma once
// SupportEmailSwiftUI: the support question as a mail address with the edition in its subject and the program's
// and device's facts in its body, handed to whatever opens addresses.

#include <functional>
#include <string>

namespace orv {

/// A value; cheap to make. Main thread only, like the page that sends it.
class SupportEmailSwiftUI {
public:
    /// Opens an address; the completion says whether anything took it.
    using OpenURL = std::function<void(const std::string& url, std::function<void(bool accepted)> completion)>;

    /// The support address from the program's settings (empty until one is set) and the edition's subject.
    SupportEmailSwiftUI();

    const std::string& toAddress() const { return m_toAddress; }
    const std::string& subject() const { return m_subject; }
    /// Read anew each time from the program's information and the device; every line starts with two spaces and
    /// the last one ends under a line of hyphens for the user to write below.
    std::string body() const;

    /// Opens a "mailto:" address with the subject and body; a refused address only writes the body to the console.
    /// Without a support address nothing is opened.
    void send(const OpenURL& openURL) const;

    /// Percent-escapes everything but the characters a URL path keeps; `&` and `=` are escaped too, so that a body
    /// holding them stays one query value.
    static std::string percentEncoded(const std::string&);

private:
    std::string m_toAddress;
    std::string m_subject;
};

}
