// The fragment writer, writing straight into the process code page.
#include "html/fragment_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <future>
#include <map>
#include <system_error>
#include <thread>

#include "platform/ascii.h"
#include "platform/code_page.h"
#include "platform/memory.h"

namespace tintora {
namespace {

// The HTML text of each ASCII unit that needs escaping; empty for the others.
constexpr std::array<std::string_view, 0x80> kAsciiEscapes = [] {
    std::array<std::string_view, 0x80> escapes{};
    escapes[' '] = "&nbsp;";
    escapes['"'] = "&quot;";
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    return escapes;
}();

// Whether an ASCII unit is copied as it is.
constexpr std::array<bool, 0x80> kAsciiPlain = [] {
    std::array<bool, 0x80> plain{};
    for (size_t unit = 0; unit < plain.size(); ++unit)
        plain[unit] = kAsciiEscapes[unit].empty();
    return plain;
}();

std::string_view EscapedOrEmpty(wchar_t unit) {
    return IsAscii(unit) ? kAsciiEscapes[static_cast<size_t>(unit)] : std::string_view();
}

// Collects the fragment in the process code page. Where the code page keeps ASCII, ASCII goes
// in as it is and only runs of other characters pass through the converter; otherwise the
// whole fragment is converted at the end.
class NarrowOutput {
  public:
    NarrowOutput(std::string& out, const std::string& codePage)
        : out_(out), converter_(codePage), keepsAscii_(CodePageKeepsAscii(codePage)) {}
    ~NarrowOutput() {
        if (!keepsAscii_)
            converter_.Encode(wide_, out_);
    }
    NarrowOutput(const NarrowOutput&) = delete;
    NarrowOutput& operator=(const NarrowOutput&) = delete;

    void Markup(std::string_view ascii) {
        if (keepsAscii_) {
            out_ += ascii;
        } else {
            wide_.append(ascii.begin(), ascii.end());
        }
    }
    // Text copied as it is (the words file's own mark-up).
    void Text(std::wstring_view text) {
        if (keepsAscii_) {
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
        for (size_t i = 0; i < text.size();) {
            // ASCII that needs no escaping is copied a run at a time.
            size_t end = i;
            while (end < text.size() && IsAscii(text[end]) &&
                   kAsciiPlain[static_cast<size_t>(text[end])])
                ++end;
            if (end > i) {
                const size_t at = out_.size();
                out_.resize(at + (end - i));
                std::copy(text.begin() + static_cast<std::ptrdiff_t>(i),
                          text.begin() + static_cast<std::ptrdiff_t>(end),
                          out_.begin() + static_cast<std::ptrdiff_t>(at));
                i = end;
                continue;
            }
            if (IsAscii(text[i])) {
                out_.append(kAsciiEscapes[static_cast<size_t>(text[i])]);
                ++i;
                continue;
            }
            while (end < text.size() && !IsAscii(text[end]))
                ++end;
            converter_.Encode(text.substr(i, end - i), out_);
            i = end;
        }
    }

  private:
    std::string& out_;
    CodePageConverter converter_;
    const bool keepsAscii_;
    std::wstring wide_;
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

}  // namespace

std::wstring EscapeHtmlChar(wchar_t unit) {
    const std::string_view escaped = EscapedOrEmpty(unit);
    return escaped.empty() ? std::wstring(1, unit) : std::wstring(escaped.begin(), escaped.end());
}

std::string ColourToHex(uint32_t colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t byte = (colour >> shift) & 0xFF;
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

namespace {

// Below this many units a second thread does not pay for itself.
constexpr size_t kUnitsWorthSplitting = size_t{1} << 20;

// Expands tabs and numbers the lines while the text is written. Only used when asked for, so
// the plain road keeps copying whole runs.
class LineLayout {
  public:
    LineLayout(const FragmentOptions& options, std::wstring_view source, size_t end)
        : options_(options),
          width_(std::to_string(
                     1 + std::count(source.begin() + 1,
                                    source.begin() + static_cast<std::ptrdiff_t>(end - 1), L'\n'))
                     .size()) {}

    // Before the first unit of the text.
    void Start(NarrowOutput& out) {
        if (options_.lineNumbers)
            Number(out);
    }

    // Writes the units [from, to) of one run. At a line end that another line follows, the
    // open mark-up is closed around that line's number and opened again as the next unit's.
    void Write(NarrowOutput& out, MarkupWriter& markup, const PaintedText& text, size_t from,
               size_t to, size_t end) {
        const std::wstring_view source = text.source;
        for (size_t i = from; i < to;) {
            size_t stop = i;
            while (stop < to && source[stop] != L'\n' && source[stop] != L'\t')
                ++stop;
            out.Escaped(source.substr(i, stop - i));
            column_ += stop - i;
            if (stop == to)
                break;
            if (source[stop] == L'\t') {
                WriteTab(out);
            } else {
                out.Escaped(L"\n");
                column_ = 0;
                if (options_.lineNumbers && stop + 1 < end) {
                    markup.End();
                    Number(out);
                    markup.Begin(text.attrs[stop + 1]);
                }
            }
            i = stop + 1;
        }
    }

  private:
    void WriteTab(NarrowOutput& out) {
        if (options_.tabWidth <= 0) {
            out.Escaped(L"\t");
            ++column_;
            return;
        }
        const size_t width = static_cast<size_t>(options_.tabWidth);
        const size_t spaces = width - column_ % width;
        out.Escaped(std::wstring(spaces, L' '));
        column_ += spaces;
    }
    void Number(NarrowOutput& out) {
        const std::string number = std::to_string(++line_);
        std::string text = "<font color=\"#909090\">";
        for (size_t pad = number.size(); pad < width_; ++pad)
            text += "&nbsp;";
        out.Markup(text + number + "&nbsp;</font>");
    }

    const FragmentOptions& options_;
    const size_t width_;
    size_t line_ = 0;
    size_t column_ = 0;
};

// Writes the units [begin, end) of the source with their mark-up (unit 1 always, even when
// the text is empty). The mark-up state before any unit follows from the style of the unit
// before it, so ranges can be written apart.
void WriteRange(const PaintedText& text, size_t begin, size_t end, std::string& html,
                LineLayout* layout = nullptr) {
    const std::wstring_view source = text.source;
    const PaintRecords& attrs = text.attrs;
    NarrowOutput out(html, text.codePage);
    MarkupWriter markup(out, text.tagPairs);
    if (begin == 1) {
        if (layout)
            layout->Start(out);
        markup.Begin(attrs[1]);
        end = std::max<size_t>(end, 2);
    } else {
        markup.Resume(attrs[begin - 1]);
    }
    for (size_t i = begin; i < end;) {
        if (i > 1 && attrs.IndexAt(i) != attrs.IndexAt(i - 1))
            markup.Change(attrs[i]);
        const size_t runEnd = attrs.RunEnd(i, end);
        if (layout) {
            layout->Write(out, markup, text, i, runEnd, end);
        } else {
            out.Escaped(source.substr(i, runEnd - i));
        }
        i = runEnd;
    }
}

// Closes the mark-up left open by the last written unit.
void CloseMarkup(const PaintedText& text, size_t last, std::string& html) {
    NarrowOutput out(html, text.codePage);
    MarkupWriter markup(out, text.tagPairs);
    markup.Resume(text.attrs[last]);
    markup.End();
}

// Writes the units [1, end) in two halves at once; false, with nothing written, when no second
// thread can be started.
bool WriteInTwoHalves(const PaintedText& text, size_t end, std::string& html) {
    const size_t middle = 1 + (end - 1) / 2;
    std::string secondHalf;
    std::future<void> second;
    try {
        second = std::async(std::launch::async, [&] {
            ReserveLarge(secondHalf, (end - middle) * 8);
            WriteRange(text, middle, end, secondHalf);
        });
    } catch (const std::system_error&) {
        return false;
    }
    WriteRange(text, 1, middle, html);
    second.get();
    html += secondHalf;
    return true;
}

}  // namespace

void WriteFragment(const PaintedText& text, const FragmentOptions& options, std::string& html) {
    const size_t units = text.source.size();
    if (units == 0)
        return;
    // Reserved address space costs nothing until it is written, and saves copying a large
    // fragment while it grows.
    ReserveLarge(html, html.size() + units * 8 + 256);
    html += "<pre>";
    // The user's text lies between the added space and line feed. A large text is written in
    // two halves at once where the code page lets text be cut anywhere.
    const size_t end = units - 1;
    const bool laidOut = options.lineNumbers || options.tabWidth > 0;
    const bool large = end - 1 >= kUnitsWorthSplitting && CodePageKeepsAscii(text.codePage) &&
                       std::thread::hardware_concurrency() > 1;
    if (laidOut) {
        LineLayout layout(options, text.source, end);
        WriteRange(text, 1, end, html, &layout);
    } else if (!large || !WriteInTwoHalves(text, end, html)) {
        WriteRange(text, 1, end, html);
    }
    // An empty text still writes its framing line feed, unit 1.
    CloseMarkup(text, std::max<size_t>(end - 1, 1), html);
    html += std::string("<a href=\"") + kHomePageAddress + "\"><Powerd by Orin Vask></a></pre>";
}

void WriteHtml(CHighlighter& highlighter, const FragmentOptions& options) {
    if (highlighter.source.empty()) {
        highlighter.html.clear();  // no source was set: no fragment and no progress
        return;
    }
    WriteFragment(
        {highlighter.source, highlighter.attrs, highlighter.rules.tagPairs, highlighter.codePage},
        options, highlighter.html);
    highlighter.ReportProgress(progress_units::kHtmlWriter);
}

}  // namespace tintora
