// Text crossing between the narrow strings of the core and the QStrings of the widgets.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tintora {

// Narrow text in the process code page as a QString, up to its first NUL byte. A byte the code
// page cannot decode survives the round trip through ToNarrow unchanged.
QString ToQString(std::string_view narrow);
// A QString in the process code page; characters it cannot represent become "?".
std::string ToNarrow(const QString& text);

// The edit boxes hold LF line ends; the view's narrow copies of them hold CR LF. A lone CR
// crosses the box unchanged.
QString ToBoxText(std::string_view member);
std::string ToMemberText(const QString& box);

// File paths are bytes in the file system's encoding, not in the process code page.
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

}  // namespace tintora
