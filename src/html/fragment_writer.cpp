// The fragment writer.
#include "html/fragment_writer.h"

namespace tintora {
namespace {

// The mark-up the writer adds is ASCII, which every supported code page keeps as it is.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Appends the HTML text of one unit without building a string for the common case.
void AppendEscaped(std::wstring& out, wchar_t unit) {
    switch (unit) {
        case L' ': case L'"': case L'&': case L'<': case L'>': out += EscapeHtmlChar(unit); break;
        default: out += unit;
    }
}

// The mark-up state between two characters of the fragment.
class MarkupWriter {
public:
    MarkupWriter(std::wstring& out, const TagPairs& tagPairs) : out_(out), tagPairs_(tagPairs) {}

    void Begin(const CharAttr& attr) {
        OpenTagPair(attr.tagPairId);
        out_ += FontTag(attr.colour);
        colour_ = attr.colour;
        if (attr.bold) Toggle(bold_, L"<b>", L"</b>");
        if (attr.italic) Toggle(italic_, L"<i>", L"</i>");
    }

    // Tag pair, bold, italic, colour: the changes are written in this fixed order.
    void Change(const CharAttr& attr) {
        if (attr.tagPairId != pairId_) {
            if (pairOpen_) {
                out_ += pendingEnd_;
                pairId_ = 0;
                pairOpen_ = false;
            }
            OpenTagPair(attr.tagPairId);
        }
        if (bold_ != (attr.bold != 0)) Toggle(bold_, L"<b>", L"</b>");
        if (italic_ != (attr.italic != 0)) Toggle(italic_, L"<i>", L"</i>");
        if (attr.colour != colour_) {
            out_ += L"</font>";
            out_ += FontTag(attr.colour);
            colour_ = attr.colour;
        }
    }

private:
    void OpenTagPair(int32_t id) {
        if (id == 0) return;
        const auto pair = tagPairs_.find(id);
        if (pair == tagPairs_.end()) return;
        out_ += pair->second.first;
        pendingEnd_ = pair->second.second;
        pairId_ = id;
        pairOpen_ = true;
    }
    void Toggle(bool& open, const wchar_t* openTag, const wchar_t* closeTag) {
        out_ += open ? closeTag : openTag;
        open = !open;
    }

    std::wstring& out_;
    const TagPairs& tagPairs_;
    uint32_t colour_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    int32_t pairId_ = 0;
    bool pairOpen_ = false;
    std::wstring pendingEnd_;
};

}  // namespace

std::wstring EscapeHtmlChar(wchar_t unit) {
    switch (unit) {
        case L' ': return L"&nbsp;";
        case L'"': return L"&quot;";
        case L'&': return L"&amp;";
        case L'<': return L"&lt;";
        case L'>': return L"&gt;";
        default: return std::wstring(1, unit);
    }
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

std::wstring FontTag(uint32_t colour) { return Widen("<font color=\"#" + ColourToHex(colour) + "\">"); }

void WriteHtml(CHighlighter& highlighter) {
    const std::wstring& source = highlighter.source;
    std::wstring& out = highlighter.html;
    if (source.empty()) {
        out.clear();
        return;
    }
    out += L"<pre>";
    MarkupWriter markup(out, highlighter.rules.tagPairs);
    markup.Begin(highlighter.attrs[1]);
    AppendEscaped(out, source[1]);
    for (size_t i = 2; i + 1 < source.size(); ++i) {
        markup.Change(highlighter.attrs[i]);
        AppendEscaped(out, source[i]);
    }
    out += Widen(std::string("<a href=\"") + kHomePageAddress + "\"><Powerd by Orin Vask></a>");
    out += L"</pre>";
    highlighter.ReportProgress(progress_units::kHtmlWriter);
}

}  // namespace tintora
