/*
 * Highlights a source text with the rules of a words file and writes the result as an HTML
 * fragment, by the plainest means. SetSource frames the text and resets the styles, Analyze paints
 * rule after rule straight into attrs, and WriteHtml walks attrs and writes a tag wherever the
 * style changes. Words must be loaded and the source set before Analyze, since the passes read
 * both. Progress is recorded along the way as running totals, so the order of the steps shows in
 * it as well as in the painting.
 */
#include "support/reference_engine.h"

#include <algorithm>

#include "engine/char_set.h"
#include "engine/progress.h"
#include "engine/regex_search.h"
#include "html/fragment_writer.h"
#include "lang/words_file_parser.h"
#include "platform/code_page.h"

namespace tintora::testing {

void ReferenceEngine::LoadWordsFile(const std::string& path) {
    tintora::LoadWordsFile(path, rules);
}

void ReferenceEngine::SetSource(std::string_view text) {
    // The frame of a leading space and a closing line feed gives the text a neighbour on both
    // sides: character i of the text sits at source[i + 1]. WriteHtml leaves the frame out again.
    source = L" " + ToWide(text) + L"\n";
    attrs.assign(source.size(), CharAttr{});
}

void ReferenceEngine::Report(int32_t units) {
    position_ += units;
    progress.push_back(position_);
}

void ReferenceEngine::Paint(size_t start, size_t end, const TextStyle& style) {
    for (size_t i = start; i < end && i < attrs.size(); ++i)
        attrs[i] = style;
}

// Refuses a match that touches a character already painted as a comment, then requires a delimiter
// on both sides. The start and the end of the source count as delimiters.
bool ReferenceEngine::IsDelimited(size_t position, size_t length,
                                  std::wstring_view delimiters) const {
    for (size_t i = position; i < position + length; ++i) {
        if (attrs[i].isComment == 1)
            return false;
    }
    if (position >= 1 && delimiters.find(source[position - 1]) == std::wstring_view::npos)
        return false;
    if (position + length >= source.size())
        return true;
    return delimiters.find(source[position + length]) != std::wstring_view::npos;
}

void ReferenceEngine::ApplyRules(const std::vector<HighlightRule>& list, int32_t units,
                                 std::wstring_view delimiters) {
    // Rules paint as soon as they match, so where two overlap the later one wins. With delimiters
    // given, comments painted by earlier rules also block later matches, so reordering rules
    // changes the result.
    for (const HighlightRule& rule : list) {
        ForEachReferenceMatch(rule.text, source, [&](const Match& match) {
            // An empty delimiter set skips IsDelimited altogether, including its comment test, so
            // the regex rules can paint over comments.
            if (delimiters.empty() || IsDelimited(match.position, match.length, delimiters)) {
                Paint(match.position, match.position + match.length, rule.style);
            }
            return true;
        });
        Report(units);
    }
}

void ReferenceEngine::Analyze() {
    ApplyRules(rules.numberRules, progress_units::kNumberRule, kNumberDelimiterChars);
    ApplyRules(rules.wordRules, progress_units::kWordRule, kWordDelimiterChars);
    for (const auto& group : rules.regexGroups)
        ApplyRules(group, progress_units::kRegexRule, {});
    ApplyIfZeroRules();
}

void ReferenceEngine::ApplyIfZeroRules() {
    // ifs holds where a directive starts, endifs the position just after one ends, so a marked
    // range includes both directives.
    std::vector<int32_t> ifs, endifs;
    ForEachReferenceMatch(L"(#if)", source, [&](const Match& match) {
        if (IsDelimited(match.position, match.length, kDirectiveDelimiterChars))
            ifs.push_back(static_cast<int32_t>(match.position));
        return true;
    });
    ForEachReferenceMatch(L"(#endif)", source, [&](const Match& match) {
        if (IsDelimited(match.position, match.length, kDirectiveDelimiterChars))
            endifs.push_back(static_cast<int32_t>(match.position + match.length));
        return true;
    });
    std::vector<int32_t> charMarks(source.size(), 0);
    // Pairs each #if with the first unused #endif that ends after it, which still gives the right
    // nesting depth. With #if at 1 and 10 and #endif ending at 20 and 30, the ranges 1 to 19 and
    // 10 to 29 add up to depth 1, then 2 from 10 to 19, then 1 again up to 29.
    for (const int32_t start : ifs) {
        // An #endif that ends before this #if has no partner and is dropped; an #if left without
        // an #endif adds no marks.
        while (!endifs.empty() && endifs.front() < start)
            endifs.erase(endifs.begin());
        if (endifs.empty())
            continue;
        for (int32_t x = start; x < endifs.front(); ++x)
            ++charMarks[static_cast<size_t>(x)];
        endifs.erase(endifs.begin());
    }
    PaintIfZeroBlocks(charMarks);
}

void ReferenceEngine::PaintIfZeroBlocks(const std::vector<int32_t>& charMarks) {
    const size_t n = charMarks.size();
    // This pass reports exactly c single steps, spread evenly over the text. With n = 100 and c =
    // 12 they fall at k = 0, 9, 17 and so on; the loop at the end makes up those that a short text
    // or a jump of k left out.
    const size_t c = rules.ifZeroRules.size() + 10;
    size_t j = 0;
    bool inBlock = false;
    size_t blockStart = 0;
    int32_t blockLevel = 0, previous = 0;
    TextStyle style;
    for (size_t k = 0; k < n; ++k) {
        if (j < c && k >= static_cast<size_t>(static_cast<double>(n) / static_cast<double>(c) *
                                              static_cast<double>(j))) {
            ++j;
            Report(1);
        }
        const int32_t m = charMarks[k];
        if (m == previous)
            continue;
        // Only a rise in depth outside a block can open one, so an #if nested in a painted block
        // is not looked at.
        if (m > previous && !inBlock) {
            for (const HighlightRule& rule : rules.ifZeroRules) {
                // k is at the # of #if, so k + 4 skips the directive and one character: in "#if 0"
                // it is at the 0. The min keeps compare from throwing near the end of the source.
                // If several rules fit, the last one sets the style.
                if (source.compare(std::min(k + 4, source.size()), rule.text.size(), rule.text) ==
                        0 &&
                    k + 4 + rule.text.size() <= source.size()) {
                    style = rule.style;
                    blockStart = k;
                    blockLevel = m;
                    inBlock = true;
                }
            }
        }
        // The depth has dropped below the block's own, so its #endif lies just before k. The block
        // ends earlier at the first #el at the same depth that is not in a comment, which covers
        // #else and #elif; deeper ones belong to nested conditions.
        if (inBlock && m < blockLevel) {
            size_t end = k;
            for (size_t d = source.find(L"#el", blockStart); d != std::wstring::npos && d < k;
                 d = source.find(L"#el", d + 1)) {
                if (charMarks[d + 1] == blockLevel && attrs[d + 1].isComment == 0) {
                    end = d;
                    break;
                }
            }
            Paint(blockStart, end, style);
            inBlock = false;
            // Scanning resumes just after the end of the paint, not after the #endif, so that
            // conditions inside the #else part can open blocks of their own. previous must be the
            // depth at end, or the next step would see a false change.
            previous = charMarks[end];
            k = end;
            continue;
        }
        previous = m;
    }
    for (; j < c; ++j)
        Report(1);
}

std::string ReferenceEngine::WriteHtml() {
    if (source.empty())
        return {};
    std::wstring html = L"<pre>";
    const auto font = [](uint32_t colour) {
        return ToWide("<font color=\"#" + ColourToHex(colour) + "\">");
    };
    // The first character opens its tags unconditionally, and the loop below writes only changes.
    // For an empty text, index 1 is the closing line feed of the frame.
    const CharAttr& first = attrs[1];
    int32_t pair = 0;
    std::wstring pendingEnd;
    // An id of 0 or one without a known pair leaves pair at 0, so no end tag is written for it
    // later.
    const auto openPair = [&](int32_t id) {
        if (id != 0 && rules.tagPairs.count(id)) {
            html += rules.tagPairs.at(id).first;
            pendingEnd = rules.tagPairs.at(id).second;
            pair = id;
        }
    };
    openPair(first.tagPairId);
    html += font(first.colour);
    uint32_t colour = first.colour;
    bool bold = first.bold, italic = first.italic;
    if (bold)
        html += L"<b>";
    if (italic)
        html += L"<i>";
    html += EscapeHtmlChar(source[1]);
    for (size_t i = 2; i + 1 < source.size(); ++i) {
        const CharAttr& a = attrs[i];
        // The order of pair, bold, italic and colour decides the bytes written when several change
        // at one character, so it must stay as it is.
        if (a.tagPairId != pair) {
            if (pair != 0)
                html += pendingEnd;
            pair = 0;
            openPair(a.tagPairId);
        }
        if (bold != (a.bold == 1))
            html += bold ? L"</b>" : L"<b>";
        bold = a.bold == 1;
        if (italic != (a.italic == 1))
            html += italic ? L"</i>" : L"<i>";
        italic = a.italic == 1;
        if (a.colour != colour)
            html += L"</font>" + font(a.colour);
        colour = a.colour;
        html += EscapeHtmlChar(source[i]);
    }
    html += std::wstring(italic ? L"</i>" : L"") + (bold ? L"</b>" : L"") + L"</font>";
    if (pair != 0)
        html += pendingEnd;
    html += L"<a href=\"https://tintora.example/\"><Powerd by Orin Vask></a></pre>";
    Report(progress_units::kHtmlWriter);
    return ToAnsi(html);
}

std::string ReferenceConvert(const std::string& wordsPath, std::string_view sourceText) {
    ReferenceEngine engine;
    engine.LoadWordsFile(wordsPath);
    engine.SetSource(sourceText);
    engine.Analyze();
    return engine.WriteHtml();
}

}  // namespace tintora::testing
