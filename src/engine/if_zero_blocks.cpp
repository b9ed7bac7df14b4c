// Preprocessor blocks switched off by a condition (#if 0 ... #endif), painted whole.
//
// Each #if is closed by the first unused #endif after it, and the nesting depth of a unit is
// the number of such spans that cover it. The depth only changes at span ends, so it is kept
// as a sorted list of changes instead of one counter per unit.
#include "engine/if_zero_blocks.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/delimited_match.h"
#include "engine/progress.h"

namespace tintora {
namespace {

constexpr size_t kEndifLength = 6;      // "#endif"
constexpr size_t kConditionOffset = 4;  // "#if" and the one delimiter after it

bool TextAt(std::wstring_view text, size_t at, const std::wstring& expected) {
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
    NestingDepth(const std::vector<int32_t>& ifs, const std::vector<int32_t>& endifs) {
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
size_t FindElseOfBlock(std::wstring_view source, const PaintRecords& attrs,
                       const NestingDepth& depth, size_t blockStart, size_t blockEnd,
                       int32_t blockLevel) {
    constexpr std::wstring_view kElse = L"#el";
    const std::wstring_view block = source.substr(0, blockEnd + kElse.size() - 1);
    for (size_t d = block.find(kElse, blockStart); d != std::wstring_view::npos;
         d = block.find(kElse, d + 1)) {
        if (depth.At(d + 1) == blockLevel && !attrs[d + 1].isComment)
            return d;
    }
    return blockEnd;
}

// Where each delimited, uncommented directive stands (plus offsetAfterMatch). A directive
// never overlaps itself, so every occurrence is a match of its own search.
std::vector<int32_t> FindDirectives(std::wstring_view source, const PaintRecords& attrs,
                                    std::wstring_view directive, size_t offsetAfterMatch) {
    std::vector<int32_t> positions;
    for (size_t at = source.find(directive); at != std::wstring_view::npos;
         at = source.find(directive, at + directive.size())) {
        if (IsDelimitedMatch(source, attrs, at, directive.size(), kDirectiveDelimiters))
            positions.push_back(static_cast<int32_t>(at + offsetAfterMatch));
    }
    return positions;
}

// Runs stepDone count times, evenly over a text of length units as the scan passes them.
class EvenSteps {
  public:
    EvenSteps(size_t length, size_t count, const std::function<void()>& stepDone)
        : count_(count),
          spacing_(static_cast<double>(length) / static_cast<double>(count)),
          stepDone_(stepDone) {}

    // The steps due once the scan has reached position.
    void UpTo(size_t position) {
        while (taken_ < count_ &&
               static_cast<double>(position) >= spacing_ * static_cast<double>(taken_))
            Take();
    }
    // The steps not yet taken, at the scan's end.
    void Rest() {
        while (taken_ < count_)
            Take();
    }

  private:
    void Take() {
        ++taken_;
        if (stepDone_)
            stepDone_();
    }

    const size_t count_;
    const double spacing_;
    const std::function<void()>& stepDone_;
    size_t taken_ = 0;
};

}  // namespace

// Opens a block where the depth rises at an #if whose condition begins with a rule's text
// (the last such rule gives the style), and paints it when the depth falls below its level,
// up to its own #else. The scan then resumes behind the painted part, so blocks in a live
// #else branch are found too.
size_t PaintIfZeroBlocks(std::wstring_view source, const std::vector<HighlightRule>& rules,
                         PaintRecords& attrs, const std::function<void()>& stepDone) {
    const std::vector<int32_t> ifs = FindDirectives(source, attrs, L"#if", 0);
    std::vector<int32_t> endifs = FindDirectives(source, attrs, L"#endif", kEndifLength);
    const NestingDepth depth(ifs, endifs);
    const std::vector<DepthChange>& changes = depth.changes();
    EvenSteps steps(source.size(), rules.size() + progress_units::kIfZeroStep, stepDone);

    const TextStyle* blockStyle = nullptr;
    size_t blockStart = 0;
    int32_t blockLevel = 0;
    int32_t previous = 0;
    for (size_t e = 0; e < changes.size();) {
        const size_t k = changes[e].position;
        const int32_t mark = changes[e].depthFrom;
        steps.UpTo(k);
        if (mark == previous) {
            ++e;
            continue;
        }
        if (mark > previous && !blockStyle) {
            for (const HighlightRule& rule : rules) {
                if (!TextAt(source, k + kConditionOffset, rule.text))
                    continue;
                blockStyle = &rule.style;
                blockStart = k;
                blockLevel = mark;
            }
        }
        if (blockStyle && mark < blockLevel) {
            const size_t end = FindElseOfBlock(source, attrs, depth, blockStart, k, blockLevel);
            attrs.Fill(blockStart, end, *blockStyle);
            blockStyle = nullptr;
            previous = depth.At(end);
            e = depth.FirstAfter(end);
            continue;
        }
        previous = mark;
        ++e;
    }
    steps.Rest();
    return ifs.size();
}

}  // namespace tintora
