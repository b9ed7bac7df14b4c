// Messages, help and captions in the user's language, from gettext catalogues (po/*.po).
// The English texts in the code are the message ids; a catalogue gives each its translation.
#pragma once

#include <initializer_list>
#include <string>

namespace tintora {

// Binds the catalogues found beside the program (a build tree) or under ../share/locale (an
// installation). The message language comes from the environment (LC_ALL, LC_MESSAGES, LANG,
// and LANGUAGE where gettext reads it), read when the first text is looked up. Only the
// message category follows the locale: everything the conversions write stays the same under
// every locale.
void StartTranslations(const std::string& moduleDirectory);
// Reads the message language now rather than at the first text (for a caller that sets its
// own message locale afterwards).
void ReadMessageLocale();

// The UTF-8 translation of an English text, or the text itself where there is none.
const char* Tr(const char* english);

// The system's reason for an error number (strerror), in the user's language.
std::string SystemReason(int error);

// Marks a text for the catalogues where it is kept now and translated later by Tr (the
// gettext convention's name).
constexpr const char* N_(const char* english) {
    return english;
}

// Tr(english) with %1%, %2%, ... replaced by the arguments in order. A translation with
// more or fewer places than arguments drops what does not fit instead of failing.
std::string TrFormat(const char* english, std::initializer_list<std::string> arguments);

// TrFormat with the form for count: singular or plural in English, as the language needs.
std::string TrPluralFormat(const char* singular, const char* plural, unsigned long count,
                           std::initializer_list<std::string> arguments);

}  // namespace tintora
