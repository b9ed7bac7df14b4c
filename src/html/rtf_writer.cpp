// The RTF writer.
#include "html/rtf_writer.h"

#include <map>
#include <vector>

#include "html/line_walk.h"

namespace tintora {
namespace {

// Courier New's advance is 0.6 of its size: at 10 points (fs20) eight columns are 960 twips,
// so a tab ends where a terminal's would.
constexpr char kDocumentStart[] =
    "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deftab960\n"
    "{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n";

// The constructor numbers every colour that can occur, because the colour table comes before the
// text that refers to it. Formats made for different parts of one text get the same numbers, as
// they add the same colours in the same order.
class RtfFormat : public LineFormat {
  public:
    RtfFormat(const PaintedText& text, const FragmentOptions& options, size_t numberDigits,
              std::string& out)
        : options_(options),
          out_(out),
          digits_(numberDigits),
          openings_(text.attrs.Styles().size()) {
        Add(options.textColour);
        Add(options.lineNumberColour);
        Add(options.markedLineColour);
        if (options.background)
            Add(*options.background);
        for (const TextStyle& style : text.attrs.Styles())
            Add(style.colour);
    }

    void Begin() override {
        out_ += kDocumentStart;
        // The lone semicolon is entry 0, the reader's default colour, so the first colour in
        // order_ is number 1.
        out_ += "{\\colortbl;";
        for (const uint32_t colour : order_) {
            out_ += "\\red" + std::to_string(Red(colour)) + "\\green" +
                    std::to_string(Green(colour)) + "\\blue" + std::to_string(Blue(colour)) + ";";
        }
        out_ += "}\n{\\*\\generator Tintora;}\n";
    }
    void Line(size_t number, bool marked) override {
        // Resets paragraph and character formatting, so that the shading of a marked line does not
        // run on into the next; font and size must then be set again.
        out_ += "\\pard\\plain\\f0\\fs20";
        if (marked) {
            Control("\\cbpat", options_.markedLineColour);
        } else if (options_.background) {
            Control("\\cbpat", *options_.background);
        }
        Control("\\cf", options_.textColour);
        if (options_.lineNumbers) {
            const std::string shown = std::to_string(number);
            Control("{\\cf", options_.lineNumberColour);
            out_ += ' ';
            out_.append(digits_ - std::min(digits_, shown.size()), ' ');
            out_ += shown + " }";
        }
    }
    void Run(std::wstring_view text, const TextStyle& style, uint32_t styleIndex) override {
        std::string& opening = openings_[styleIndex];
        // Made at the first run of a style and kept. Its last space ends the control word, so that
        // text starting with a digit is not read as part of the colour number.
        if (opening.empty()) {
            opening = "{\\cf" + std::to_string(index_.at(style.colour)) +
                      (style.bold ? "\\b" : "") + (style.italic ? "\\i" : "") + " ";
        }
        out_ += opening;
        for (size_t i = 0; i < text.size();) {
            const size_t start = i;
            while (i < text.size() && IsPlain(text[i]))
                ++i;
            AppendAscii(text.substr(start, i - start), out_);
            if (i < text.size())
                Character(text[i++]);
        }
        // Closing the group also ends colour, bold and italic, so no control words are needed to
        // switch them off.
        out_ += '}';
    }
    void LineEnd() override { out_ += "\\par\n"; }
    void End() override { out_ += "}\n"; }

  private:
    void Add(uint32_t colour) {
        // The size is read before the insertion, so numbers start at 1; a colour already present
        // keeps its number and is not listed twice.
        if (index_.try_emplace(colour, index_.size() + 1).second)
            order_.push_back(colour);
    }
    void Control(const char* word, uint32_t colour) {
        out_ += word;
        // A colour that the constructor did not add makes at throw.
        out_ += std::to_string(index_.at(colour));
    }
    // Printable ASCII that RTF takes as it is.
    static bool IsPlain(wchar_t unit) {
        return unit >= 0x20 && unit < 0x7F && unit != L'\\' && unit != L'{' && unit != L'}';
    }
    void Character(wchar_t unit) {
        if (unit == L'\\' || unit == L'{' || unit == L'}') {
            out_ += '\\';
            out_ += static_cast<char>(unit);
        } else if (unit == L'\t') {
            out_ += "\\tab ";
        } else if (IsByteEscape(unit)) {
            static constexpr char kDigits[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned>(unit - kByteEscapeBase);
            out_ += "\\'";
            out_ += kDigits[byte >> 4];
            out_ += kDigits[byte & 0xF];
        } else if (static_cast<uint32_t>(unit) > 0xFFFF) {
            const uint32_t above = static_cast<uint32_t>(unit) - 0x10000;
            Unicode(0xD800 + (above >> 10));
            Unicode(0xDC00 + (above & 0x3FF));
        } else {
            Unicode(static_cast<uint32_t>(unit));
        }
    }
    // \uN takes a signed 16-bit number; ? stands in for readers that do not know it.
    void Unicode(uint32_t unit) {
        out_ += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
    }

    const FragmentOptions& options_;
    std::string& out_;
    std::map<uint32_t, size_t> index_;  // colour to its place in the table, from 1
    std::vector<uint32_t> order_;
    const size_t digits_;
    std::vector<std::string> openings_;  // by style index
};

}  // namespace

void StreamRtf(const PaintedText& text, const FragmentOptions& options, const FragmentSink& sink) {
    WalkLinesAs<RtfFormat>(text, options, sink);
}

}  // namespace tintora
