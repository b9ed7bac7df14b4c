// The source and HTML boxes: edit boxes for the view's narrow texts, whatever their size.
#pragma once

#include <QPlainTextEdit>
#include <cstddef>
#include <string>
#include <string_view>

namespace tintora {

// How much text a box lays out. A box takes seconds to lay out, and again to paint, a line of
// a few megabytes, and about a second for each 15 MB of shorter lines; past these limits it
// shows a part instead.
struct ShownTextLimits {
    size_t wholeText = size_t{4} << 20;  // bytes of a text shown whole, at most
    size_t line = 100'000;               // bytes of its longest line; characters in a part
    size_t part = size_t{256} << 10;     // bytes of the beginning that stand for a larger text
};

// Holds one of the view's narrow texts (CR LF line ends, in a code page) as LF lines. A text
// beyond the limits does not go into the box: the box shows, read-only, a notice and the
// text's beginning with long lines cut, and gives nothing back, so that the commands keep
// working on the whole text.
class TextBox : public QPlainTextEdit {
  public:
    explicit TextBox(QWidget* parent);

    void ShowText(std::string_view text, const std::string& codePage,
                  const ShownTextLimits& limits);
    // The box's text into text, which is left as it is while the box shows only a part of it.
    void TakeText(std::string& text, const std::string& codePage) const;
    bool ShowsPart() const { return m_showsPart; }
    // What the box holds, with LF line ends (toPlainText would turn no-break spaces into spaces).
    QString Text() const;

  private:
    bool m_showsPart = false;
};

}  // namespace tintora
