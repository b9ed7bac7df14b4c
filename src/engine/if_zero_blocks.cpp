// Preprocessor blocks switched off by a condition (#if 0 ... #endif), painted whole.
//
// Each #if is closed by the first unused #endif after it, and the nesting depth of a unit is
// the number of such spans that cover it. The depth only changes at span ends, so it is kept
// as a sorted list of changes instead of one counter per unit.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/highlighter.h"

namespace tintora {
namespace {

constexpr size_t kEndifLength = 6;      // "#endif"
constexpr size_t kConditionOffset = 4;  // "#if" and the one delimiter after it

bool TextAt(const std::wstring& text, size_t at, const std::wstring& expected) {
    return at <= text.size() && text.size() - at >= expected.size() &&
           text.compare(at, expected.size(), expected) == 0;
}

// The nesting depth as a step function: from position on, the depth is depthFrom.
struct DepthChange {
    size_t position;
    int32_t depthFrom;
};

class NestingDepth {
  public:
    NestingDepth(const std::vector<int32_t>& ifs, std::vector<int32_t>& endifs) {
        std::vector<std::pair<size_t, int32_t>> steps;
        size_t next = 0;
        for (const int32_t start : ifs) {
            while (next < endifs.size() && endifs[next] < start)
                ++next;
            if (next == endifs.size())
                continue;
            steps.emplace_back(static_cast<size_t>(start), 1);
            steps.emplace_back(static_cast<size_t>(endifs[next]), -1);
            ++next;
        }
        endifs.erase(endifs.begin(), endifs.begin() + static_cast<std::ptrdiff_t>(next));
        std::sort(steps.begin(), steps.end());
        int32_t depth = 0;
        for (const auto& [position, delta] : steps) {
            depth += delta;
            if (!changes_.empty() && changes_.back().position == position) {
                changes_.back().depthFrom = depth;
            } else {
                changes_.push_back({position, depth});
            }
        }
    }

    const std::vector<DepthChange>& changes() const { return changes_; }

    // Index of the first change behind position.
    size_t FirstAfter(size_t position) const {
        return static_cast<size_t>(
            std::upper_bound(changes_.begin(), changes_.end(), position,
                             [](size_t p, const DepthChange& c) { return p < c.position; }) -
            changes_.begin());
    }
    int32_t At(size_t position) const {
        const size_t after = FirstAfter(position);
        return after == 0 ? 0 : changes_[after - 1].depthFrom;
    }

  private:
    std::vector<DepthChange> changes_;
};

// The block's own "#else"/"#elif" (any "#el" at its level outside comments), or blockEnd.
// Only the block is searched: searching on to the next "#el" of the whole text for every
// block made sources with many blocks and no #else quadratic.
size_t FindElseOfBlock(CHighlighter& h, const NestingDepth& depth, size_t blockStart,
                       size_t blockEnd, int32_t blockLevel) {
    constexpr std::wstring_view kElse = L"#el";
    const std::wstring_view block =
        std::wstring_view(h.source).substr(0, blockEnd + kElse.size() - 1);
    for (size_t d = block.find(kElse, blockStart); d != std::wstring_view::npos;
         d = block.find(kElse, d + 1)) {
        ++h.ifZeroSteps;
        if (depth.At(d + 1) == blockLevel && !h.attrs[d + 1].isComment)
            return d;
    }
    return blockEnd;
}

}  // namespace

void CHighlighter::ApplyIfZeroRules() {
    const auto start = std::chrono::steady_clock::now();
    RecordDirectives(L"#if", ifPositions, 0);
    RecordDirectives(L"#endif", endifPositions, kEndifLength);
    PaintIfZeroBlocks();
    if (profile && !rules().ifZeroRules.empty()) {
        std::wstring conditions;
        for (const HighlightRule& rule : rules().ifZeroRules)
            conditions += (conditions.empty() ? L"" : L" | ") + rule.text;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        profile->push_back({"#if_0", conditions, took.count(), ifPositions.size(), 0});
    }
}

// Records where each delimited, uncommented directive stands (plus offsetAfterMatch). A
// directive never overlaps itself, so every occurrence is a match of its own search.
void CHighlighter::RecordDirectives(std::wstring_view directive, std::vector<int32_t>& positions,
                                    size_t offsetAfterMatch) {
    const std::wstring_view text = source;
    for (size_t at = text.find(directive); at != std::wstring_view::npos;
         at = text.find(directive, at + directive.size())) {
        if (IsDelimitedMatch(at, directive.size(), kDirectiveDelimiters)) {
            positions.push_back(static_cast<int32_t>(at + offsetAfterMatch));
        }
    }
}

// Opens a block where the depth rises at an #if whose condition begins with a rule's text
// (the last such rule gives the style), and paints it when the depth falls below its level,
// up to its own #else. The scan then resumes behind the painted part, so blocks in a live
// #else branch are found too. The step reports its progress in rules + 10 even units.
void CHighlighter::PaintIfZeroBlocks() {
    const NestingDepth depth(ifPositions, endifPositions);
    const std::vector<DepthChange>& changes = depth.changes();
    const size_t checkpoints = rules().ifZeroRules.size() + progress_units::kIfZeroStep;
    const double spacing = static_cast<double>(source.size()) / static_cast<double>(checkpoints);
    size_t taken = 0;
    const auto reportUpTo = [&](size_t position) {
        while (taken < checkpoints &&
               static_cast<double>(position) >= spacing * static_cast<double>(taken)) {
            ++taken;
            ReportProgress(1);
        }
    };

    bool inBlock = false;
    size_t blockStart = 0;
    int32_t blockLevel = 0;
    int32_t previous = 0;
    for (size_t e = 0; e < changes.size();) {
        ++ifZeroSteps;
        const size_t k = changes[e].position;
        const int32_t mark = changes[e].depthFrom;
        reportUpTo(k);
        if (mark == previous) {
            ++e;
            continue;
        }
        if (mark > previous && !inBlock) {
            for (const HighlightRule& rule : rules().ifZeroRules) {
                if (!TextAt(source, k + kConditionOffset, rule.text))
                    continue;
                currentStyle = rule.style;
                blockStart = k;
                blockLevel = mark;
                inBlock = true;
            }
        }
        if (inBlock && mark < blockLevel) {
            const size_t end = FindElseOfBlock(*this, depth, blockStart, k, blockLevel);
            PaintRange(blockStart, end);
            inBlock = false;
            previous = depth.At(end);
            e = depth.FirstAfter(end);
            continue;
        }
        previous = mark;
        ++e;
    }
    while (taken < checkpoints) {
        ++taken;
        ReportProgress(1);
    }
}

}  // namespace tintora
