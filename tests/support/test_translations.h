// The program's texts in the tests. ctest runs the tests under an English locale and the
// window's tests under ja_JP.UTF-8 (tests/CMakeLists.txt); a test that checks the Japanese
// texts of the command line asks for them with JapaneseMessages, or runs the program with
// kJapanese. Both read the catalogues of this build tree.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/translation.h"

namespace tintora::testing {

inline constexpr char kJapaneseLocale[] = "ja_JP.UTF-8";

// Once per process, so that a test's own choice of locale stays.
inline void StartTestTranslations() {
    [[maybe_unused]] static const bool started = [] {
        StartTranslations(TINTORA_BUILD_DIR);
        ReadMessageLocale();
        return true;
    }();
}

// Switches the process's messages to Japanese for the life of the object.
class JapaneseMessages {
  public:
    JapaneseMessages() : m_previous(std::setlocale(LC_MESSAGES, nullptr)) {
        if (!std::setlocale(LC_MESSAGES, kJapaneseLocale)) {
            std::fprintf(stderr,
                         "The tests need the %s locale: run ./test, or "
                         "localedef -i ja_JP -c -f UTF-8 ja_JP.UTF-8 as root.\n",
                         kJapaneseLocale);
            std::abort();
        }
    }
    ~JapaneseMessages() { std::setlocale(LC_MESSAGES, m_previous.c_str()); }
    JapaneseMessages(const JapaneseMessages&) = delete;
    JapaneseMessages& operator=(const JapaneseMessages&) = delete;

  private:
    std::string m_previous;
};

}  // namespace tintora::testing
