// A language compiled once and shared: by the conversions of a run, across threads, and
// read again only when its words file changed.
#include "engine/compiled_language.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/highlighter.h"
#include "support/paint_dump.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

// One word group and two pattern groups. The tests lean on its details: the first word rule is
// `int` in #0000FF, and a test swaps that word for another of equal length.
constexpr char kWords[] =
    "<words color=\"#0000FF\" role=\"keyword\">\nint\nreturn\n"
    "<regularexpression color=\"#008000\" role=\"comment\">\n//.*$\n"
    "<regularexpression color=\"#800000\">\n\\b(?:true|false)\\b\n[0-9]+\n";

// The colour is packed with blue in the high byte, the reverse of the words file: 0xFF0000 here is
// the file's #0000FF.
Theme ThemeWithKeywordColour(uint32_t colour) {
    Theme theme;
    theme.roles[static_cast<size_t>(Role::Text)] = ThemeStyle{};
    theme.roles[static_cast<size_t>(Role::Keyword)] = ThemeStyle{.colour = colour};
    return theme;
}

TEST(LanguageCacheTest, SharesOneLanguagePerFileCodePageAndThemeLooks) {
    const testing::TempDir dir;
    const std::string path = dir.Write("w.txt", kWords);
    LanguageCache cache;
    const auto plain = cache.Get(path, "UTF-8");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(cache.Get(path, "UTF-8"), plain);
    EXPECT_NE(cache.Get(path, "CP932"), plain);

    // This blue equals the file's own keyword colour, so the themed language must be a separate
    // entry even though its first word looks the same as the plain one's.
    const Theme blue = ThemeWithKeywordColour(0xFF0000);
    const Theme sameLooks = ThemeWithKeywordColour(0xFF0000);
    const Theme red = ThemeWithKeywordColour(0x0000FF);
    const auto themed = cache.Get(path, "UTF-8", &blue);
    EXPECT_NE(themed, plain);
    EXPECT_EQ(themed->rules().wordRules.front().style.colour, 0xFF0000u);
    EXPECT_EQ(plain->rules().wordRules.front().style.colour, 0xFF0000u);  // #0000FF
    // A different Theme object with equal contents finds the same entry, so the lookup can't go by
    // the theme's address.
    EXPECT_EQ(cache.Get(path, "UTF-8", &sameLooks), themed);
    EXPECT_EQ(cache.Get(path, "UTF-8", &red)->rules().wordRules.front().style.colour, 0x0000FFu);
}

TEST(LanguageCacheTest, ReadsAChangedOrNewlyReadableFileAgain) {
    const testing::TempDir dir;
    LanguageCache cache;
    const std::string path = dir.Path("w.txt");
    // Nothing has been written at this path yet; the null result must not be remembered, or the
    // next lookup would miss the new file.
    EXPECT_EQ(cache.Get(path, "UTF-8"), nullptr);
    dir.Write("w.txt", kWords);
    const auto first = cache.Get(path, "UTF-8");
    ASSERT_NE(first, nullptr);
    // The longer text changes the file's size, so the change shows even if both writes get the
    // same modification time.
    dir.Write("w.txt", std::string(kWords) + "<words>\nwhile\n");
    const auto second = cache.Get(path, "UTF-8");
    ASSERT_NE(second, first);
    EXPECT_EQ(second->rules().wordRules.size(), first->rules().wordRules.size() + 1);
}

TEST(LanguageCacheTest, ReadsAFileOfTheSameSizeAgainWhenItsTimeChanged) {
    const testing::TempDir dir;
    const std::string path = dir.Write("w.txt", kWords);
    const auto setModified = [&](time_t seconds) {
        // The first entry is the access time, left as it is; the second is the modification time.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    setModified(1'000'000'000);
    LanguageCache cache;
    const auto first = cache.Get(path, "UTF-8");
    ASSERT_NE(first, nullptr);
    std::string changed = kWords;
    // Three letters replace three, so the size stays equal and only the time set below tells the
    // versions apart.
    changed.replace(changed.find("int"), 3, "for");
    dir.Write("w.txt", changed);
    setModified(1'000'000'001);
    const auto second = cache.Get(path, "UTF-8");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->rules().wordRules.front().text, L"for");
}

// Conversions on several threads at once search with one language's shared patterns and
// literal matchers, on a text large enough for the compiled matcher and the search workers,
// and paint exactly what one conversion alone paints.
TEST(LanguageCacheTest, ThreadsSharingALanguagePaintAsOneConversionAlone) {
    const testing::TempDir dir;
    const std::string path = dir.Write("w.txt", kWords);
    std::string source;
    // The two lines add 42 bytes a round, so the loop stops after 3121 rounds at 131082 bytes,
    // just past 131072.
    while (source.size() < (size_t{1} << 17))
        source += "int x = 42; // true\nreturn false || true;\n";
    // Each call builds its own highlighter, so threads share only the const language and the
    // source, which they just read.
    const auto paint = [&](std::shared_ptr<const CompiledLanguage> language) {
        CHighlighter highlighter(std::move(language));
        highlighter.SetSource(source);
        highlighter.Analyze();
        return testing::PaintDump(highlighter);
    };
    // The expected result comes from a language compiled outside the cache, before any thread
    // starts.
    const std::string alone = paint(CompileWordsFile(path, "UTF-8"));
    LanguageCache cache;
    // Sized up front, so the elements never move while threads hold references to them, and each
    // thread writes only its own.
    std::vector<std::string> painted(4);
    std::vector<std::thread> threads;
    for (std::string& result : painted)
        threads.emplace_back([&] { result = paint(cache.Get(path, "UTF-8")); });
    // Joining first makes every result complete before it is compared.
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& result : painted)
        EXPECT_EQ(result, alone);
}

}  // namespace
}  // namespace tintora
