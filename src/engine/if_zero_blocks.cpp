// Preprocessor blocks switched off by a condition (#if 0 ... #endif), painted whole.
#include <vector>

#include "engine/highlighter.h"
#include "engine/regex_search.h"

namespace tintora {
namespace {

constexpr size_t kEndifLength = 6;    // "#endif"
constexpr size_t kConditionOffset = 4;  // "#if" and the one delimiter after it

bool TextAt(const std::wstring& text, size_t at, const std::wstring& expected) {
    return at <= text.size() && text.size() - at >= expected.size() &&
           text.compare(at, expected.size(), expected) == 0;
}

}  // namespace

void CHighlighter::ApplyIfZeroRules() {
    RecordDirectives(L"(#if)", ifPositions, 0, "#if XXX解析中にエラー発生:");
    RecordDirectives(L"(#endif)", endifPositions, kEndifLength, "#endif解析中にエラー発生:");
    PairIfBlocks();
}

// Records where each delimited, uncommented directive stands (plus offsetAfterMatch).
void CHighlighter::RecordDirectives(const std::wstring& pattern, std::vector<int32_t>& positions,
                                    size_t offsetAfterMatch, std::string_view searchPrefix) {
    const SearchOutcome outcome = ForEachMatch(pattern, source, [&](size_t position, size_t length) {
        if (IsDelimitedMatch(position, length, kDirectiveDelimiters)) {
            positions.push_back(static_cast<int32_t>(position + offsetAfterMatch));
        }
    });
    if (outcome == SearchOutcome::CompileFailed) ReportMessage("#if XXX初期化中にエラー発生:", pattern);
    if (outcome == SearchOutcome::SearchFailed) ReportMessage(searchPrefix, pattern);
}

// Closes each #if with the first unused #endif after it and counts, per unit, the spans that
// cover it. The spans are added as +1/-1 steps and summed once, so deep nesting stays linear.
void CHighlighter::PairIfBlocks() {
    std::vector<int32_t> steps(charMarks.size() + 1, 0);
    size_t next = 0;
    for (const int32_t start : ifPositions) {
        while (next < endifPositions.size() && endifPositions[next] < start) ++next;
        if (next == endifPositions.size()) continue;
        steps[static_cast<size_t>(start)] += 1;
        steps[static_cast<size_t>(endifPositions[next])] -= 1;
        ++next;
    }
    endifPositions.erase(endifPositions.begin(), endifPositions.begin() + static_cast<ptrdiff_t>(next));
    int32_t depth = 0;
    for (size_t x = 0; x < charMarks.size(); ++x) {
        depth += steps[x];
        charMarks[x] += depth;
    }
    PaintIfZeroBlocks();
}

// The first "#el" of the block at its own level and outside comments, or blockEnd.
size_t CHighlighter::FindElseOfBlock(size_t blockStart, size_t blockEnd, int32_t blockLevel) const {
    for (size_t d = source.find(L"#el", blockStart); d != std::wstring::npos && d < blockEnd;
         d = source.find(L"#el", d + 1)) {
        if (charMarks[d + 1] == blockLevel && attrs[d + 1].isComment == 0) return d;
    }
    return blockEnd;
}

void CHighlighter::PaintIfZeroBlocks() {
    const size_t count = charMarks.size();
    const size_t checkpoints = static_cast<size_t>(rules.ifZeroRuleCount) + progress_units::kIfZeroStep;
    std::vector<size_t> checkpoint(checkpoints);
    for (size_t j = 0; j < checkpoints; ++j) {
        checkpoint[j] = static_cast<size_t>(static_cast<double>(count) / static_cast<double>(checkpoints) * static_cast<double>(j));
    }

    size_t taken = 0;
    bool inBlock = false;
    size_t blockStart = 0;
    int32_t blockLevel = 0;
    int32_t previous = 0;
    for (size_t k = 0; k < count; ++k) {
        if (taken < checkpoints && k >= checkpoint[taken]) {
            ++taken;
            ReportProgress(1);
        }
        const int32_t mark = charMarks[k];
        if (mark == previous) continue;
        if (mark > previous && !inBlock) {
            for (const HighlightRule& rule : rules.ifZeroRules) {
                if (!TextAt(source, k + kConditionOffset, rule.text)) continue;
                currentStyle = rule.style;
                blockStart = k;
                blockLevel = mark;
                inBlock = true;
            }
        }
        if (inBlock && mark < blockLevel) {
            // Paint up to the block's own #else/#elif and scan its live branch again.
            const size_t end = FindElseOfBlock(blockStart, k, blockLevel);
            PaintRange(blockStart, end);
            inBlock = false;
            previous = charMarks[end];
            k = end;
            continue;
        }
        previous = mark;
    }
    for (; taken < checkpoints; ++taken) ReportProgress(1);
}

}  // namespace tintora
