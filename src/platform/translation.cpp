#include "platform/translation.h"

#include <libintl.h>

#include <boost/format.hpp>
#include <clocale>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace tintora {
namespace {

constexpr char kDomain[] = "tintora";

// The build tree keeps its catalogues in locale/ beside the program; an installed program
// is in <prefix>/bin with them in <prefix>/share/locale.
std::string CatalogueDirectory(const std::string& moduleDirectory) {
    const std::filesystem::path beside = std::filesystem::path(moduleDirectory) / "locale";
    std::error_code error;
    if (std::filesystem::is_directory(beside, error))
        return beside.string();
    return (std::filesystem::path(moduleDirectory) / ".." / "share" / "locale").string();
}

}  // namespace

void StartTranslations(const std::string& moduleDirectory) {
    bindtextdomain(kDomain, CatalogueDirectory(moduleDirectory).c_str());
    // The texts go out as UTF-8 whatever the locale's character set, as the rest of the
    // program's terminal output does.
    bind_textdomain_codeset(kDomain, "UTF-8");
    // The system's reasons (strerror) come from the C library's own catalogue: UTF-8 too,
    // or they turn into question marks under the C character set.
    bind_textdomain_codeset("libc", "UTF-8");
}

void ReadMessageLocale() {
    // Reading the locale costs more than a whole --version run: only a run that speaks reads
    // it. The C library orders it with the translations other threads may be looking up.
    static std::once_flag read;
    std::call_once(read, [] { std::setlocale(LC_MESSAGES, ""); });
}

const char* Tr(const char* english) {
    ReadMessageLocale();
    return dgettext(kDomain, english);
}

std::string SystemReason(int error) {
    ReadMessageLocale();
    return std::generic_category().message(error);
}

namespace {

std::string Formatted(const char* pattern, std::initializer_list<std::string> arguments) {
    boost::format format(pattern);
    format.exceptions(boost::io::no_error_bits);
    for (const std::string& argument : arguments)
        format % argument;
    return format.str();
}

}  // namespace

std::string TrFormat(const char* english, std::initializer_list<std::string> arguments) {
    return Formatted(Tr(english), arguments);
}

std::string TrPluralFormat(const char* singular, const char* plural, unsigned long count,
                           std::initializer_list<std::string> arguments) {
    ReadMessageLocale();
    return Formatted(dngettext(kDomain, singular, plural, count), arguments);
}

}  // namespace tintora
