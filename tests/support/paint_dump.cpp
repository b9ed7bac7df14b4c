/*
 * Turns a highlighter's per-character styles into text that a test can compare with a literal.
 * PaintWith drives the engine from a words file to the painted source, and PaintDump then joins
 * neighbours of equal look into runs.
 */
#include "support/paint_dump.h"

#include "engine/compiled_language.h"
#include "html/fragment_writer.h"
#include "platform/code_page.h"
#include "support/temp_dir.h"

namespace tintora::testing {
namespace {

std::string StyleLabel(const CharAttr& attr) {
    std::string label = "<c=" + ColourToHex(attr.colour);
    if (attr.bold)
        label += " b";
    if (attr.italic)
        label += " i";
    if (attr.isComment)
        label += " k";
    if (attr.tagPairId)
        label += " t=" + std::to_string(attr.tagPairId);
    return label + ">";
}

// The dump shows what the fragment shows, so the role that a style carries is left out.
bool SameLook(CharAttr a, const CharAttr& b) {
    // The parameter is a copy, so overwriting its role leaves the highlighter's data untouched.
    a.role = b.role;
    return a == b;
}

}  // namespace

std::string PaintDump(const CHighlighter& highlighter) {
    std::string dump;
    const std::wstring& source = highlighter.source;
    // The first and last characters are the added frame. For a source of 5 characters the runs
    // cover indexes 1 to 3; writing i + 1 < size also avoids wrapping below zero on an empty
    // source.
    for (size_t i = 1; i + 1 < source.size();) {
        size_t end = i + 1;
        while (end + 1 < source.size() && SameLook(highlighter.attrs[end], highlighter.attrs[i]))
            ++end;
        const std::string text = Encode(source.substr(i, end - i), "UTF-8");
        // A character painted with the default look is indistinguishable from an unpainted one
        // here and comes out plain.
        dump += SameLook(highlighter.attrs[i], CharAttr{})
                    ? text
                    : StyleLabel(highlighter.attrs[i]) + text + "</>";
        i = end;
    }
    return dump;
}

std::string PaintWith(std::string_view words, std::string_view source) {
    TempDir dir;
    CHighlighter highlighter(CompileWordsFile(dir.Write("words.txt", words), AnsiCodePage()));
    highlighter.SetSource(source);
    highlighter.Analyze();
    return PaintDump(highlighter);
}

}  // namespace tintora::testing
