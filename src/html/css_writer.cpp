// The CSS writer and the stylesheet of a theme.
#include "html/css_writer.h"

#include <optional>
#include <vector>

#include "html/line_walk.h"
#include "html/preview_page.h"

namespace tintora {
namespace {

// The declarations of a style: its colour, weight and slant.
std::string Declarations(uint32_t colour, bool bold, bool italic) {
    return "color: " + HashColour(colour) + (bold ? "; font-weight: bold" : "") +
           (italic ? "; font-style: italic" : "");
}

// WalkLines makes one for the whole walk and, for a large text, another for each part, with a
// buffer of its own. What an object remembers is therefore not shared between threads. Begin and
// End are called on the first one only.
class CssFormat : public LineFormat {
  public:
    CssFormat(const PaintedText& text, const FragmentOptions& options, size_t numberDigits,
              std::string& out)
        : options_(options),
          out_(out),
          narrow_(text.codePage),
          digits_(numberDigits),
          openings_(text.attrs.Styles().size()) {}

    void Begin() override { out_ += "<pre class=\"tintora\">"; }
    void Line(size_t number, bool marked) override {
        // The id carries the shown number, with the --line-start offset already added, while the
        // walker judges marked by the real one. The span stays open until LineEnd.
        out_ += marked ? "<span class=\"line marked\" id=\"L" : "<span class=\"line\" id=\"L";
        out_ += std::to_string(number);
        out_ += "\">";
        if (options_.lineNumbers) {
            const std::string shown = std::to_string(number);
            out_ += "<span class=\"ln\">";
            out_.append(digits_ - std::min(digits_, shown.size()), ' ');
            out_ += shown;
            out_ += " </span>";
        }
    }
    void Run(std::wstring_view text, const TextStyle& style, uint32_t styleIndex) override {
        // No value means the style has not been met yet; an empty string means it was met and
        // needs no span. Each style's opening is thus built once per object.
        std::optional<std::string>& opening = openings_[styleIndex];
        if (!opening)
            opening = Opening(style);
        out_ += *opening;
        Escaped(text);
        if (!opening->empty())
            out_ += "</span>";
    }
    // Runs come without the line feed or lone carriage return that ended the line, so this line
    // feed is the break the <pre> shows.
    void LineEnd() override { out_ += "</span>\n"; }
    void End() override { out_ += "</pre>\n"; }

  private:
    // The span a style opens: none for unpainted text, a class for a role, else the style.
    std::string Opening(const TextStyle& style) const {
        // Role::Text inherits its look from the .tintora rule. A run of no role is plain only if
        // its colour is textColour and it is neither bold nor italic.
        const bool plain = style.role == Role::Text ||
                           (style.role == Role::None && style.colour == options_.textColour &&
                            !style.bold && !style.italic);
        if (plain)
            return {};
        // The class alone is written: the style's own colour is left to the rule ThemeRules writes
        // under the same RoleName.
        if (style.role != Role::None)
            return "<span class=\"" + std::string(RoleName(style.role)) + "\">";
        return "<span style=\"" + Declarations(style.colour, style.bold != 0, style.italic != 0) +
               "\">";
    }

    // ASCII runs are copied as they are; & < > become entities, the rest goes through the
    // code page.
    void Escaped(std::wstring_view text) {
        // Each round moves i on by at least one unit. For "a<é" the first round copies a and
        // writes &lt;, the second copies nothing and hands é to narrow_.
        for (size_t i = 0; i < text.size();) {
            const size_t start = i;
            while (i < text.size() && IsAsciiUnit(text[i]) && text[i] != L'&' && text[i] != L'<' &&
                   text[i] != L'>')
                ++i;
            AppendAscii(text.substr(start, i - start), out_);
            if (i == text.size())
                break;
            if (!IsAsciiUnit(text[i])) {
                const size_t other = i;
                // The whole non-ASCII stretch goes over in one call, so a surrogate pair inside it
                // is not split.
                while (i < text.size() && !IsAsciiUnit(text[i]))
                    ++i;
                narrow_.Append(text.substr(other, i - other), out_);
                continue;
            }
            // Only &, < and > can stop the scan and get here, so the last branch needs no test.
            out_ += text[i] == L'&' ? "&amp;" : text[i] == L'<' ? "&lt;" : "&gt;";
            ++i;
        }
    }

    const FragmentOptions& options_;
    // WriteLines may hand this buffer on and clear it between lines, so no position in it may be
    // kept from one line to the next.
    std::string& out_;
    NarrowText narrow_;
    const size_t digits_;
    std::vector<std::optional<std::string>> openings_;  // by style index
};

// The rules of one theme, each line indented by indent.
std::string ThemeRules(const Theme& theme, const std::string& indent) {
    const ThemeStyle text = theme.StyleOf(Role::Text);
    std::string css = indent + ".tintora { background-color: " + HashColour(theme.background) +
                      "; " + Declarations(text.colour, text.bold, text.italic) + "; }\n";
    // With user-select off, the numbers stay out of text selected and copied in a browser.
    css += indent + ".tintora .ln { color: " + HashColour(theme.lineNumbers) +
           "; user-select: none; }\n";
    css +=
        indent + ".tintora .marked { background-color: " + HashColour(theme.markedLine) + "; }\n";
    // Starts after Role::Text, whose look is the .tintora rule itself.
    for (size_t i = static_cast<size_t>(Role::Text) + 1; i < kRoleCount; ++i) {
        const Role role = static_cast<Role>(i);
        const ThemeStyle style = theme.StyleOf(role);
        css += indent + ".tintora ." + std::string(RoleName(role)) + " { " +
               Declarations(style.colour, style.bold, style.italic) + "; }\n";
    }
    return css;
}

}  // namespace

void StreamCss(const PaintedText& text, const FragmentOptions& options, const FragmentSink& sink) {
    WalkLinesAs<CssFormat>(text, options, sink);
}

std::string CssStylesheet(const Theme& theme, const Theme* counterpart) {
    // A marked line's background runs the whole width of the block.
    std::string css = "/* " + theme.name + " */\n" +
                      ".tintora .marked { display: inline-block; min-width: 100%; }\n" +
                      ThemeRules(theme, "");
    // The counterpart's rules use the same selectors, so they win only by standing later. Put
    // before the first theme's, they would have no effect.
    if (counterpart) {
        css += std::string("@media (prefers-color-scheme: ") +
               (counterpart->dark ? "dark" : "light") + ") {\n" + ThemeRules(*counterpart, "  ") +
               "}\n";
    }
    return css;
}

std::string CssPageHeader(const std::string& codePage, const std::string& stylesheet) {
    // The title is brought from UTF-8 into codePage, so that its bytes agree with the charset
    // declared here. The body is left open for kCssPageEnd to close.
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"" + HtmlCharsetName(codePage) +
           "\">\n<title>" + Encode(Decode("ティントラ！！", "UTF-8"), codePage) +
           "</title>\n<style>\nbody { margin: 0; }\n.tintora { margin: 0; padding: 8px; }\n" +
           stylesheet + "</style>\n</head>\n<body>\n";
}

}  // namespace tintora
