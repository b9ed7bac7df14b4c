// A text to search, with what the choice of matcher reads of it, each found once however many
// rules search it, from any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/portable_pattern.h"

namespace tintora {

class SearchText {
  public:
    explicit SearchText(const std::wstring& text) : text_(text) {}
    SearchText(const SearchText&) = delete;
    SearchText& operator=(const SearchText&) = delete;

    const std::wstring& text() const { return text_; }
    // How the text ends its lines, as ReadLineEnds (portable_pattern.h) tells.
    TextLineEnds LineEnds() const;
    // Where its lines begin, as LineStartsOf (first_units.h) finds them.
    const std::vector<size_t>& LineStarts() const;

  private:
    const std::wstring& text_;
    mutable std::once_flag examined_;
    mutable TextLineEnds lineEnds_ = TextLineEnds::kLineFeeds;
    mutable std::once_flag lineStartsFound_;
    mutable std::vector<size_t> lineStarts_;
};

}  // namespace tintora
