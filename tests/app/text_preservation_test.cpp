// Property: whatever the source bytes, the fragment holds the source text and nothing else.
// Taking out every tag and undoing the HTML escapes gives back the text as the reading rules
// leave it (CR LF reads as LF, 0x1A and NUL end the text, the last line gets its LF), byte for
// byte, bytes that are invalid in the code page included.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <sstream>

#include "app/batch_convert.h"
#include "lang/words_file_parser.h"
#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

// Removes every <...> tag and undoes the escapes of the fragment writer.
std::string StripMarkup(std::string_view html) {
    static const std::pair<std::string_view, char> kEscapes[] = {
        {"&nbsp;", ' '}, {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string text;
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const size_t close = html.find('>', i);
            i = close == std::string_view::npos ? html.size() : close + 1;
            continue;
        }
        bool unescaped = false;
        for (const auto& [escape, character] : kEscapes) {
            if (html.substr(i, escape.size()) == escape) {
                text += character;
                i += escape.size();
                unescaped = true;
                break;
            }
        }
        if (!unescaped)
            text += html[i++];
    }
    return text;
}

// The source text as the conversion must see it, from the raw bytes of the file.
std::string AfterReadingRules(std::string_view raw) {
    raw = raw.substr(0, raw.find('\x1A'));
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r' || i + 1 == raw.size() || raw[i + 1] != '\n')
            text += raw[i];
    }
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    // An empty text still shows the line feed that frames it.
    return text.empty() ? "\n" : text;
}

// Random source bytes: code-like pieces, line ends of every kind, any byte, and now and then
// the bytes that end the text.
std::string RandomSource(std::mt19937& random) {
    static const std::string_view kPieces[] = {
        "int",
        "return",
        " ",
        "  ",
        "\t",
        "\n",
        "\r\n",
        "\r",
        "//",
        "/*",
        "*/",
        "\"",
        "'",
        "\\",
        "#if 0\n",
        "#else\n",
        "#endif\n",
        "#include <a.h>\n",
        "0x1F",
        "12.5e3",
        "<",
        ">",
        "&",
        "&amp;",
        "R\"(",
        ")\"",
        "{",
        "}",
        "\x82\xA0",
        "\x81\x40",
        "\xE3\x81\x82",
        "\xED\x40",
    };
    std::uniform_int_distribution<int> kind(0, 999);
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    std::uniform_int_distribution<int> high(0x80, 0xFF);
    const size_t length = std::uniform_int_distribution<size_t>(0, 1500)(random);
    std::string source;
    while (source.size() < length) {
        const int k = kind(random);
        if (k < 450) {
            source += kPieces[piece(random)];
        } else if (k < 850) {
            source += static_cast<char>(printable(random));
        } else if (k < 997) {
            source += static_cast<char>(high(random));
        } else {
            source += k == 997 ? '\x1A' : k == 998 ? '\0' : '\x01';
        }
    }
    return source;
}

// Every byte value but the two that end the text, once up and once down.
std::string AllBytes() {
    std::string bytes;
    for (int b = 1; b < 0x100; ++b) {
        if (b != 0x1A)
            bytes += static_cast<char>(b);
    }
    return bytes + std::string(bytes.rbegin(), bytes.rend());
}

bool IsMarkupOnly(const std::wstring& text) {
    return !text.empty() && StripMarkup(Encode(text, "UTF-8")).empty();
}

// The stripping above can only tell tag-pair texts from source text when they are tags. A
// words file with other tag-pair texts is used without them, as a copy beside the test.
std::string WordsFileForTheProperty(const std::string& path, const testing::TempDir& dir) {
    RuleSet rules;
    EXPECT_TRUE(LoadWordsFile(path, rules)) << path;
    for (const auto& [id, pair] : rules.tagPairs) {
        if (IsMarkupOnly(pair.first) && IsMarkupOnly(pair.second))
            continue;
        const std::regex tagKey("(start|end)tag=\"", std::regex::icase);
        const std::string withoutPairs =
            std::regex_replace(testing::ReadBytes(path), tagKey, "$1_tag=\"");
        return dir.Write(fs::path(path).filename().string(), withoutPairs);
    }
    return path;
}

std::vector<std::string> WordsFilesUnderTest(const testing::TempDir& dir) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(TINTORA_SOURCE_DIR) / "res/words")) {
        if (entry.path().extension() == ".txt")
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    // Tag pairs of every shape the writer knows, including one that is never closed.
    paths.push_back(
        dir.Write("tag_pairs.txt",
                  "<words color=\"#0000ff\" starttag=\"<span class=\\\"kw\\\">\" "
                  "endtag=\"</span>\">\nint\nreturn\n"
                  "<regularexpression color=\"#008000\" italic=\"true\" "
                  "iscomment=\"true\" starttag=\"<em>\" endtag=\"</em>\">\n//.*$\n"
                  "<#if_0 color=\"#808080\" starttag=\"<del>\" endtag=\"</del>\">\n0\n"));
    return paths;
}

std::string Convert(const std::string& wordsPath, const std::string& source) {
    std::istringstream in(source);
    std::ostringstream out;
    const BatchResult result =
        BatchConvert({.sourcePath = "-", .outputPath = "-", .wordsPath = wordsPath}, in, out);
    EXPECT_TRUE(result.ok()) << result.message;
    return out.str();
}

TEST(TextPreservationTest, TheFragmentHoldsExactlyTheSourceText) {
    testing::TempDir dir;
    std::vector<std::string> words = WordsFilesUnderTest(dir);
    ASSERT_GE(words.size(), 2u) << "res/words/ has no words file";
    for (std::string& path : words)
        path = WordsFileForTheProperty(path, dir);

    for (const char* codePage : {"CP932", "UTF-8"}) {
        const testing::ScopedCodePage scoped(codePage);
        ASSERT_TRUE(scoped.ok());
        for (const std::string& path : words) {
            std::mt19937 random(20240601);
            for (int n = 0; n < 40; ++n) {
                const std::string source = n == 0 ? AllBytes() : RandomSource(random);
                SCOPED_TRACE(std::string(codePage) + ", " + fs::path(path).filename().string() +
                             ", source " + std::to_string(n));
                ASSERT_EQ(StripMarkup(Convert(path, source)), AfterReadingRules(source));
            }
        }
    }
}

}  // namespace
}  // namespace tintora
