// The terminal writer.
#include "html/ansi_writer.h"

#include <array>
#include <vector>

#include "html/line_walk.h"

namespace tintora {
namespace {

constexpr char kReset[] = "\x1b[0m";

// Writes each run as an escape sequence followed by its narrowed text. It keeps references to the
// options and the output, so both must outlive it.
class AnsiFormat : public LineFormat {
  public:
    AnsiFormat(const PaintedText& text, const FragmentOptions& options, size_t numberDigits,
               std::string& out)
        : options_(options),
          out_(out),
          narrow_(text.codePage),
          digits_(numberDigits),
          sequences_{std::vector<std::string>(text.attrs.Styles().size()),
                     std::vector<std::string>(text.attrs.Styles().size())} {}

    void Begin() override {}
    void Line(size_t number, bool marked) override {
        marked_ = marked;
        if (!options_.lineNumbers)
            return;
        const std::string shown = std::to_string(number);
        // An empty string means not made yet, since Sequence returns at least an escape and its
        // final m. Marked and plain lines need separate entries because their backgrounds differ.
        std::string& sequence = numberSequences_[marked_];
        if (sequence.empty())
            sequence = Sequence(TextStyle{.colour = options_.lineNumberColour});
        out_ += sequence;
        // Right-aligns the number: 7 in three digits gets two spaces. The min keeps the
        // subtraction from wrapping when a number is wider than the column.
        out_.append(digits_ - std::min(digits_, shown.size()), ' ');
        out_ += shown;
        out_ += ' ';
    }
    void Run(std::wstring_view text, const TextStyle& style, uint32_t styleIndex) override {
        // Each style's sequence is made once for plain lines and once for marked ones.
        std::string& sequence = sequences_[marked_][styleIndex];
        if (sequence.empty())
            sequence = Sequence(style);
        out_ += sequence;
        narrow_.Append(text, out_);
    }
    void LineEnd() override {
        // The reset comes before the line break, so the line's background and style do not carry
        // over to what follows.
        out_ += kReset;
        out_ += '\n';
    }
    void End() override {}

  private:
    // The background of the line: the marked colour, the theme's, or the terminal's.
    const uint32_t* Background() const {
        if (marked_)
            return &options_.markedLineColour;
        return options_.themed && options_.background ? &*options_.background : nullptr;
    }

    std::string Sequence(const TextStyle& style) const {
        // The leading 0 clears whatever the previous run set, so a cached sequence works after any
        // other. Bold pure red without a background becomes ESC[0;38;2;255;0;0;1m in full colour,
        // and plain text just ESC[0m.
        std::string sequence = "\x1b[0";
        const uint32_t* background = Background();
        // Without a theme unpainted text keeps the terminal's colour, unless it stands on a
        // marked line's background.
        const bool plain = style.role == Role::None && style.colour == options_.textColour &&
                           !options_.themed && !background;
        if (!plain)
            Colour(38, style.colour, sequence);
        if (background)
            Colour(48, *background, sequence);
        if (style.bold)
            sequence += ";1";
        if (style.italic)
            sequence += ";3";
        return sequence + 'm';
    }
    // Layer 38 sets the foreground and 48 the background; 5 then introduces a palette index, 2 the
    // three colour components.
    void Colour(int layer, uint32_t colour, std::string& sequence) const {
        sequence += ';';
        sequence += std::to_string(layer);
        if (options_.colours256) {
            sequence += ";5;" + std::to_string(NearestXtermColour(colour));
            return;
        }
        sequence += ";2;" + std::to_string(Red(colour)) + ";" + std::to_string(Green(colour)) +
                    ";" + std::to_string(Blue(colour));
    }

    const FragmentOptions& options_;
    std::string& out_;
    NarrowText narrow_;
    const size_t digits_;
    bool marked_ = false;
    std::array<std::vector<std::string>, 2> sequences_;  // [marked][style index]
    std::array<std::string, 2> numberSequences_;         // [marked]
};

int Square(int x) {
    return x * x;
}

}  // namespace

// Finds the closest cube colour and the closest grey, then keeps the one with the smaller squared
// distance.
int NearestXtermColour(uint32_t colour) {
    const std::array<int, 3> rgb{static_cast<int>(Red(colour)), static_cast<int>(Green(colour)),
                                 static_cast<int>(Blue(colour))};
    // The cube's levels are 0, 95, 135, 175, 215, 255.
    const auto level = [](int value) {
        // The limits lie halfway between levels: 114 goes to 95 and 115 to 135, and from there the
        // division steps every 40, so 155 reaches 175.
        return value < 48 ? 0 : value < 115 ? 1 : (value - 35) / 40;
    };
    const auto levelValue = [](int step) { return step == 0 ? 0 : 55 + step * 40; };
    int cubeDistance = 0;
    for (const int value : rgb)
        cubeDistance += Square(value - levelValue(level(value)));
    // For 255, 135, 0 the levels are 5, 2, 0, giving 16 + 180 + 12 = 208.
    const int cube = 16 + 36 * level(rgb[0]) + 6 * level(rgb[1]) + level(rgb[2]);
    // The grey ramp: 232..255 are 8, 18, ..., 238.
    const int average = (rgb[0] + rgb[1] + rgb[2]) / 3;
    // Adding 5 rounds to the nearest step. The upper clamp matters, as an average of 243 would
    // otherwise give step 24, past the last palette entry.
    const int greyStep = average > 238 ? 23 : average < 8 ? 0 : (average - 8 + 5) / 10;
    const int greyValue = 8 + 10 * greyStep;
    int greyDistance = 0;
    for (const int value : rgb)
        greyDistance += Square(value - greyValue);
    // A tie goes to the cube. For 128, 128, 128 the cube offers 135 at distance 147 and the grey
    // ramp 128 at distance 0, so the result is 244.
    return greyDistance < cubeDistance ? 232 + greyStep : cube;
}

void StreamAnsi(const PaintedText& text, const FragmentOptions& options, const FragmentSink& sink) {
    // A terminal moves over a tab without painting the background, so where there is one
    // the tabs become spaces, at the terminal's stops.
    FragmentOptions laidOut = options;
    constexpr int kTerminalTabStop = 8;
    // A tab width the caller has set is kept; only 0 is replaced, and only when a theme or marked
    // lines may paint a background.
    if (laidOut.tabWidth == 0 && (options.themed || options.lines.Marks()))
        laidOut.tabWidth = kTerminalTabStop;
    WalkLinesAs<AnsiFormat>(text, laidOut, sink);
}

}  // namespace tintora
