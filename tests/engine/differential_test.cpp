// The fast engine against the straightforward reference: random words files and sources must
// give the same bytes and the same progress reports, with the search thresholds as shipped and
// lowered to the sources' sizes.
#include <gtest/gtest.h>

#include <random>

#include "app/conversion.h"
#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/reference_engine.h"
#include "support/short_text_tuning.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

// Pieces that make the interesting cases likely: self-overlapping words, words holding pattern
// operators, comment-marked rules painted before words, tag pairs and #if blocks.
const std::vector<std::string> kWordLines = {
    "a",   "aa",  "a a", "aba", "ab",  "b",        "int", "f()",  "a[1]",
    "a+b", "a.b", "x|y", "1",   "#if", "\x82\xA0", "(",   "a\\b",
};
const std::vector<std::string> kNumberLines = {"[0-9]+", "1", "[0-9]+\\.[0-9]+", "a"};
const std::vector<std::string> kRegexLines = {"//[^\\n]*",
                                              "\"[^\"\\n]*\"",
                                              "/\\*[\\s\\S]*?\\*/",
                                              "b+",
                                              "(",
                                              "x*",
                                              "\\b(?:a|aa|ab|int)\\b",
                                              "\\b(?:in(?:t|)|f)_?\\b",
                                              "\\ba\\b",
                                              "\\b(?i:a|Ab|INT)\\b",
                                              "\\b(?:a|aa|ab|int)\\b(?![.(])",
                                              "\\b(?:a-b|b|a-a-b|in[tf])(?![\\w-])",
                                              "\\b(?i:a-b|b-a-b|AB)(?![\\w-])",
                                              "^[a#/][^\\n]*",
                                              "^(?:int|b)\\b|^\\s+\\S",
                                              "^[ \\t]*+\\K(?:int|#if)\\b",
                                              "^ {0,2}[a/][^\\n]*",
                                              "^#i[^\\n]*"};
const std::vector<std::string> kIfLines = {"0", "1", "A", "0 ", "("};
const std::vector<std::string> kStyles = {
    "",
    " color=\"#0000ff\"",
    " color=\"#ff0000\" bold=\"true\"",
    " color=\"#808080\" iscomment=\"true\"",
    " color=\"#008000\" italic=\"true\" iscomment=\"true\" starttag=\"<i1>\" endtag=\"</i1>\"",
    " starttag=\"<s>\" endtag=\"</s>\"",
};
const std::vector<std::string> kSourcePieces = {
    "a",     "aa",       "b",        " ",     "  ",     "\n",     "\r\n", "\t",  "(",    ")",
    "+",     ".",        "=",        "1",     "23",     "1.5",    "int",  "f()", "a[1]", "#if 0",
    "#if 1", "#if A",    "#else",    "#elif", "#endif", "#ifdef", "//",   "/*",  "*/",   "\"",
    "'",     "\x82\xA0", "\x81\x40", "\x80",  "x|y",    "a+b",    "<",    "&",   "_",    "\x83\x41",
    "int_",  "A",        "AB",       "Int",   "-",      "a-b",    "B-"};

template <typename Rng>
const std::string& Pick(const std::vector<std::string>& list, Rng& rng) {
    return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
}

template <typename Rng>
std::string RandomWords(Rng& rng) {
    static const std::vector<std::pair<std::string, const std::vector<std::string>*>> kElements = {
        {"words", &kWordLines},
        {"number", &kNumberLines},
        {"regularexpression", &kRegexLines},
        {"#if_0", &kIfLines}};
    std::string words;
    const int elements = std::uniform_int_distribution<int>(1, 7)(rng);
    for (int e = 0; e < elements; ++e) {
        const auto& [tag, lines] =
            kElements[std::uniform_int_distribution<size_t>(0, kElements.size() - 1)(rng)];
        words += "<" + tag + Pick(kStyles, rng) + ">\n";
        const int count = std::uniform_int_distribution<int>(1, 5)(rng);
        for (int i = 0; i < count; ++i)
            words += Pick(*lines, rng) + "\n";
    }
    return words;
}

// A few pieces per source, some of them the words file's own words and blanks, so that the
// same constructs meet again and again.
template <typename Rng>
std::string RandomSource(Rng& rng) {
    std::vector<std::string> alphabet{" ", Pick(kWordLines, rng), Pick(kWordLines, rng)};
    const int kinds = std::uniform_int_distribution<int>(2, 7)(rng);
    for (int i = 0; i < kinds; ++i)
        alphabet.push_back(Pick(kSourcePieces, rng));
    std::string source;
    const int pieces = std::uniform_int_distribution<int>(0, 80)(rng);
    for (int i = 0; i < pieces; ++i)
        source += Pick(alphabet, rng);
    return source;
}

TEST(DifferentialTest, FastEngineMatchesTheReference) {
    const testing::ScopedCodePage codePage("CP932");
    ASSERT_TRUE(codePage.ok());
    testing::TempDir dir;
    std::mt19937 rng(20261215);
    for (int round = 0; round < 2000; ++round) {
        const std::string words = RandomWords(rng);
        const std::string source = RandomSource(rng);
        const std::string path = dir.Write("w.txt", words);
        SCOPED_TRACE(::testing::Message() << "round " << round << "\nwords:\n"
                                          << words << "source:\n"
                                          << source);

        testing::ReferenceEngine reference;
        reference.LoadWordsFile(path);
        reference.SetSource(source);
        reference.Analyze();
        const std::string expected = reference.WriteHtml();

        // With the thresholds as shipped, and lowered so that every hand-over between the ways
        // of searching happens on these short texts.
        for (const SearchTuning& tuning : {kDefaultTuning, testing::ShortTextTuning()}) {
            SCOPED_TRACE(tuning.unitsBeforeCompiling == 0 ? "thresholds lowered" : "as shipped");
            ConversionSettings settings;
            settings.tuning = tuning;
            std::vector<int32_t> progress;
            const std::string actual =
                ConvertText(path, source, settings,
                            [&](int32_t position, int32_t) { progress.push_back(position); });
            ASSERT_EQ(actual, expected);
            ASSERT_EQ(progress, reference.progress);
        }
    }
}

TEST(DifferentialTest, LargeSourcesMatchToo) {
    // Large texts take other roads (the fragment is written in parts); the bytes stay the same.
    const testing::ScopedCodePage codePage("CP932");
    ASSERT_TRUE(codePage.ok());
    testing::TempDir dir;
    std::mt19937 rng(7);
    for (int round = 0; round < 3; ++round) {
        const std::string path =
            dir.Write("w.txt", RandomWords(rng) +
                                   "<words starttag=\"<k>\" endtag=\"</k>\" bold=\"true\">\na\n");
        std::string source;
        while (source.size() < (size_t{1} << 21))
            source += RandomSource(rng);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        ASSERT_EQ(ConvertText(path, source), testing::ReferenceConvert(path, source));
    }
    // Without \r, the line feed is the only line end, and rules anchored at line starts are
    // tried there alone, past the leading blanks where they open with them.
    std::string lines;
    while (lines.size() < (size_t{1} << 21))
        lines += RandomSource(rng);
    std::erase(lines, '\r');
    const std::string anchored =
        dir.Write("w.txt",
                  "<regularexpression color=\"#0000ff\">\n^[a#/][^\\n]*\n^(?:int|b)\\b|^\\s+\\S\n"
                  "^[ \\t]*\\K(?:#if|int)\\b[^\\n]*\n^ {0,2}[a/(]\n^#i[^\\n]*\n");
    EXPECT_EQ(ConvertText(anchored, lines), testing::ReferenceConvert(anchored, lines));
    // A styled run across the middle of the text, where the second half starts.
    const std::string path = dir.Write("w.txt",
                                       "<regularexpression color=\"#008000\" bold=\"true\" "
                                       "italic=\"true\" starttag=\"<c>\" endtag=\"</c>\">\n"
                                       "/\\*[\\s\\S]*?\\*/\n");
    const std::string source = "x /* " + std::string(size_t{1} << 21, 'z') + " */ y\n";
    EXPECT_EQ(ConvertText(path, source), testing::ReferenceConvert(path, source));
}

}  // namespace
}  // namespace tintora
