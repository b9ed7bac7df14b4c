// Text crossing between the narrow strings of the core and the QStrings of the widgets.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace tintora {

// Narrow text in a code page as a QString, up to its first NUL byte. A byte the code page
// cannot decode survives the round trip through ToNarrow unchanged.
QString ToQString(std::string_view narrow, const std::string& codePage = AnsiCodePage());
// A QString in a code page; characters it cannot represent become "?".
std::string ToNarrow(const QString& text, const std::string& codePage = AnsiCodePage());

// The edit boxes hold LF line ends; the view's narrow copies of them hold CR LF. A lone CR
// crosses the box unchanged.
QString ToBoxText(std::string_view member, const std::string& codePage = AnsiCodePage());
std::string ToMemberText(const QString& box, const std::string& codePage = AnsiCodePage());

// File paths are bytes in the file system's encoding, not in the process code page.
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

}  // namespace tintora
