// The fragment writer's output side: HTML escaping, the text collected in the output code page,
// and the mark-up state between two characters. Used by fragment_writer.cpp and line_layout.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "html/fragment_writer.h"
#include "platform/ascii.h"
#include "platform/code_page.h"

namespace tintora::markup {

// The HTML text of an ASCII unit that needs escaping; empty for the others.
constexpr std::string_view AsciiEscape(size_t unit) {
    switch (unit) {
        case ' ':
            return "&nbsp;";
        case '"':
            return "&quot;";
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return {};
    }
}

// The HTML text of each ASCII unit, escaped or as it is, padded to a fixed width so that the
// writer can copy it without a branch.
struct AsciiHtml {
    std::array<char, 8> bytes{};
    uint8_t size = 0;
};
constexpr std::array<AsciiHtml, 0x80> kAsciiHtml = [] {
    std::array<AsciiHtml, 0x80> html{};
    for (size_t unit = 0; unit < html.size(); ++unit) {
        const std::string_view escaped = AsciiEscape(unit);
        if (escaped.empty()) {
            html[unit].bytes[0] = static_cast<char>(unit);
            html[unit].size = 1;
        } else {
            for (size_t i = 0; i < escaped.size(); ++i)
                html[unit].bytes[i] = escaped[i];
            html[unit].size = static_cast<uint8_t>(escaped.size());
        }
    }
    return html;
}();

inline std::string_view EscapedOrEmpty(wchar_t unit) {
    return IsAscii(unit) ? AsciiEscape(static_cast<size_t>(unit)) : std::string_view();
}

// Collects the fragment in the process code page. Where the code page keeps ASCII, ASCII goes
// in as it is, a few kilobytes at a time, and only runs of other characters pass through the
// converter; otherwise the whole fragment is converted at the end. Everything is in out by the
// time the object is gone.
class NarrowOutput {
  public:
    NarrowOutput(std::string& out, const std::string& codePage)
        : out_(out), converter_(codePage), keepsAscii_(CodePageKeepsAscii(codePage)) {}
    ~NarrowOutput() {
        if (keepsAscii_) {
            Flush();
        } else {
            converter_.Encode(wide_, out_);
        }
    }
    NarrowOutput(const NarrowOutput&) = delete;
    NarrowOutput& operator=(const NarrowOutput&) = delete;

    void Markup(std::string_view ascii) {
        if (!keepsAscii_) {
            wide_.append(ascii.begin(), ascii.end());
        } else if (ascii.size() > pending_.size()) {
            Flush();
            out_ += ascii;
        } else {
            std::memcpy(Room(ascii.size()), ascii.data(), ascii.size());
            pendingSize_ += ascii.size();
        }
    }
    // Text copied as it is (the words file's own mark-up).
    void Text(std::wstring_view text) {
        if (keepsAscii_) {
            Flush();
            converter_.Encode(text, out_);
        } else {
            wide_ += text;
        }
    }
    // Source text, HTML-escaped.
    void Escaped(std::wstring_view text) {
        if (!keepsAscii_) {
            for (const wchar_t unit : text) {
                const std::string_view escaped = EscapedOrEmpty(unit);
                if (escaped.empty()) {
                    wide_ += unit;
                } else {
                    wide_.append(escaped.begin(), escaped.end());
                }
            }
            return;
        }
        for (size_t i = AppendEscapedAscii(text, 0); i < text.size();
             i = AppendEscapedAscii(text, i)) {
            size_t end = i;
            while (end < text.size() && !IsAscii(text[end]))
                ++end;
            Flush();
            converter_.Encode(text.substr(i, end - i), out_);
            i = end;
        }
    }

  private:
    static constexpr size_t kChunk = 512;  // units escaped at a time
    static constexpr size_t kWidth = sizeof(AsciiHtml::bytes);

    // Appends the ASCII units from start up to the first other unit, escaped, and returns where
    // it stopped: a chunk at a time, each unit as a fixed-width copy from kAsciiHtml, which is
    // several times faster than appending them one by one.
    size_t AppendEscapedAscii(std::wstring_view text, size_t start) {
        size_t i = start;
        for (bool more = true; more;) {
            const size_t chunkEnd = std::min(text.size(), i + kChunk);
            char* const begin = Room(kChunk * kWidth);
            char* at = begin;
            for (; i < chunkEnd && IsAscii(text[i]); ++i) {
                const AsciiHtml& html = kAsciiHtml[static_cast<size_t>(text[i])];
                std::memcpy(at, html.bytes.data(), kWidth);
                at += html.size;
            }
            pendingSize_ += static_cast<size_t>(at - begin);
            more = i == chunkEnd && i < text.size();
        }
        return i;
    }

    // Where bytes more can go in pending_, which is handed to out first when they do not fit.
    char* Room(size_t bytes) {
        if (pendingSize_ + bytes > pending_.size())
            Flush();
        return pending_.data() + pendingSize_;
    }
    void Flush() {
        out_.append(pending_.data(), pendingSize_);
        pendingSize_ = 0;
    }

    std::string& out_;
    CodePageConverter converter_;
    const bool keepsAscii_;
    std::wstring wide_;
    // ASCII on its way to out_: appending a few kilobytes at a time costs far less than
    // appending each tag and run as it comes.
    std::array<char, 4 * kChunk * kWidth> pending_;
    size_t pendingSize_ = 0;
};

// The mark-up state between two characters of the fragment.
class MarkupWriter {
  public:
    MarkupWriter(NarrowOutput& out, const TagPairs& tagPairs) : out_(out), tagPairs_(tagPairs) {}

    void Begin(const CharAttr& attr) {
        OpenTagPair(attr.tagPairId);
        out_.Markup(FontTag(attr.colour));
        colour_ = attr.colour;
        if (attr.bold)
            Toggle(bold_, "<b>", "</b>");
        if (attr.italic)
            Toggle(italic_, "<i>", "</i>");
    }

    // Takes up the state that writing the unit with attr left behind, as if it had been written.
    void Resume(const CharAttr& attr) {
        const auto pair = attr.tagPairId == 0 ? tagPairs_.end() : tagPairs_.find(attr.tagPairId);
        pairOpen_ = pair != tagPairs_.end();
        pairId_ = pairOpen_ ? attr.tagPairId : 0;
        pendingEnd_ = pairOpen_ ? &pair->second.second : nullptr;
        colour_ = attr.colour;
        bold_ = attr.bold != 0;
        italic_ = attr.italic != 0;
    }

    // Closes what is open at the end of the text, innermost first, so that text after the
    // fragment in a page keeps the page's own style.
    void End() {
        if (italic_)
            Toggle(italic_, "<i>", "</i>");
        if (bold_)
            Toggle(bold_, "<b>", "</b>");
        out_.Markup("</font>");
        if (pairOpen_) {
            out_.Text(*pendingEnd_);
            pairId_ = 0;
            pairOpen_ = false;
        }
    }

    // Tag pair, bold, italic, colour: the changes are written in this fixed order.
    void Change(const CharAttr& attr) {
        if (attr.tagPairId != pairId_) {
            if (pairOpen_) {
                out_.Text(*pendingEnd_);
                pairId_ = 0;
                pairOpen_ = false;
            }
            OpenTagPair(attr.tagPairId);
        }
        if (bold_ != (attr.bold != 0))
            Toggle(bold_, "<b>", "</b>");
        if (italic_ != (attr.italic != 0))
            Toggle(italic_, "<i>", "</i>");
        if (attr.colour != colour_) {
            out_.Markup("</font>");
            out_.Markup(FontTag(attr.colour));
            colour_ = attr.colour;
        }
    }

  private:
    // The opening font tag of a colour; a text has few colours, so each tag is made once.
    const std::string& FontTag(uint32_t colour) {
        auto [tag, added] = fontTags_.try_emplace(colour);
        if (added)
            tag->second = "<font color=\"#" + ColourToHex(colour) + "\">";
        return tag->second;
    }

    // An id that tagPairs does not hold opens nothing (and is tried again where it recurs).
    void OpenTagPair(int32_t id) {
        if (id == 0)
            return;
        const auto pair = tagPairs_.find(id);
        if (pair == tagPairs_.end())
            return;
        out_.Text(pair->second.first);
        pendingEnd_ = &pair->second.second;
        pairId_ = id;
        pairOpen_ = true;
    }
    void Toggle(bool& open, std::string_view openTag, std::string_view closeTag) {
        out_.Markup(open ? closeTag : openTag);
        open = !open;
    }

    NarrowOutput& out_;
    const TagPairs& tagPairs_;
    uint32_t colour_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    int32_t pairId_ = 0;
    bool pairOpen_ = false;
    const std::wstring* pendingEnd_ = nullptr;
    std::map<uint32_t, std::string> fontTags_;
};

}  // namespace tintora::markup
