// Sets the process code page for one scope and puts the previous one back when the scope ends,
// also when a failed assertion ends the test early, so no test leaks its code page.
#pragma once

#include <string>

#include "platform/code_page.h"

namespace tintora::testing {

class ScopedCodePage {
  public:
    explicit ScopedCodePage(const std::string& name)
        : previous_(AnsiCodePage()), set_(SetAnsiCodePage(name)) {}
    ~ScopedCodePage() { SetAnsiCodePage(previous_); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

    // Whether the code page could be chosen.
    bool ok() const { return set_; }

  private:
    std::string previous_;
    bool set_;
};

}  // namespace tintora::testing
