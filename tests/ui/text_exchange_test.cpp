// Text between files, the view's narrow members and the boxes.
#include <QTest>

#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/ui_test_support.h"
#include "ui/qt_text.h"
#include "ui/source_text.h"
#include "ui/ui_texts.h"

using namespace tintora;

// Text travels from a file into a narrow string with CR LF line ends, from there into box text
// with LF, and back again. The tests check the loaders at one end and the ToBoxText and
// ToMemberText pair at the other, mostly as round trips that must return the same bytes. The
// narrow conversions follow the process-wide code page, so it is set before the first test.
class TextExchangeTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetAnsiCodePage(kDefaultCodePage); }

    void LoadSourceText_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("loaded");
        // The two roads differ where the last line is open: "a\nb" stays open when loaded, but
        // gets a closing CR LF when it comes from the command line.
        QTest::addColumn<QByteArray>("fromCommandLine");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n")
                            << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n")
                               << QByteArray("a\r\nb\r\n");
        QTest::newRow("last line open")
            << QByteArray("a\nb") << QByteArray("a\r\nb") << QByteArray("a\r\nb\r\n");
        // A CR is added before an LF that lacks one; a CR with no LF after it is left alone.
        QTest::newRow("lone CR stays")
            << QByteArray("a\rb\n") << QByteArray("a\rb\r\n") << QByteArray("a\rb\r\n");
        QTest::newRow("empty") << QByteArray("") << QByteArray("") << QByteArray("");
        // The literal is split because "\x1Ab" would be read as one longer hex escape.
        QTest::newRow("0x1A ends the text") << QByteArray(
                                                   "a\n\x1A"
                                                   "b\n")
                                            << QByteArray("a\r\n") << QByteArray("a\r\n");
    }
    void LoadSourceText() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, loaded);
        QFETCH(QByteArray, fromCommandLine);
        UiTestEnvironment environment;
        const std::string path = QStringToPath(environment.WriteFile("source.c", file));
        const auto text = [](const std::optional<TextInput>& source) {
            return QByteArray::fromStdString(source ? source->text : "<none>");
        };
        // The qualifier is needed because this slot has the same name and would hide the function.
        QCOMPARE(text(tintora::LoadSourceText(path, "auto")), loaded);
        QCOMPARE(text(LoadCommandLineSourceText(path, "auto")), fromCommandLine);
    }

    // The code page is found for each file; the UTF-8 mark is not part of the text.
    void LoadSourceTextFindsTheCodePage() {
        UiTestEnvironment environment;
        const auto load = [&](const QByteArray& bytes, const char* encoding) {
            return tintora::LoadSourceText(QStringToPath(environment.WriteFile("s.c", bytes)),
                                           encoding)
                .value();
        };
        const TextInput utf8 = load(
            "\xEF\xBB\xBF"
            "a\xC3\xA9\n",
            "auto");
        QCOMPARE(QByteArray::fromStdString(utf8.text), QByteArray("a\xC3\xA9\r\n"));
        QCOMPARE(utf8.codePage, std::string("UTF-8"));
        // 0x83 cannot begin a UTF-8 character, so "auto" settles on CP932.
        QCOMPARE(load("a\x83\x5C\n", "auto").codePage, std::string("CP932"));
        // C3 A9 is valid UTF-8 too, but a named encoding takes precedence over detection.
        QCOMPARE(load("a\xC3\xA9\n", "EUC-JP").codePage, std::string("EUC-JP"));
    }

    void UnreadableSourcesGiveNothing() {
        UiTestEnvironment environment;
        // Path("") is the directory itself, which exists but cannot be read as a file.
        for (const QString& path : {environment.Path("missing.c"), environment.Path("")}) {
            QVERIFY(!tintora::LoadSourceText(QStringToPath(path), "auto"));
            QVERIFY(!LoadCommandLineSourceText(QStringToPath(path), "auto"));
        }
    }

    void MembersHoldCrLfWhereBoxesHoldLf() {
        const std::string member = ToCodePage("int a;\r\n// 日本語\r\n");
        const QString box = ToBoxText(member);
        QCOMPARE(box, QStringLiteral("int a;\n// 日本語\n"));
        QCOMPARE(ToMemberText(box), member);
    }

    void UndecodableBytesSurviveTheBox() {
        // 0x81 opens a two-byte character that 0xFF cannot complete, so these bytes have no proper
        // decoding and must still come back unchanged.
        const std::string member =
            "a\x81\xFF"
            "b\x80\r\n";
        QCOMPARE(ToMemberText(ToBoxText(member)), member);
    }

    void LoneCarriageReturnsSurviveTheBox() {
        // A widget turns a CR into a line break, so none may reach it.
        for (const std::string member : {"a\rb\r\n", "a\r\r\nb", "\r", "a\r\r\r\n"}) {
            QVERIFY(!ToBoxText(member).contains(QChar(u'\r')));
            QCOMPARE(ToMemberText(ToBoxText(member)), member);
        }
    }

    void CharactersOutsideTheBasicPlaneSurviveInUtf8() {
        // This character takes two UTF-16 units in a QString, which must be joined again into one
        // four-byte sequence.
        const testing::ScopedCodePage codePage("UTF-8");
        QVERIFY(codePage.ok());
        const std::string member = "\xF0\x9F\x98\x80 ok";
        QCOMPARE(ToQString(member), QString::fromUtf8(member.c_str()));
        QCOMPARE(ToNarrow(ToQString(member)), member);
    }

    void UnrepresentableCharactersBecomeQuestionMarks() {
        // CP932 has no such letter, so exactly one question mark takes its place.
        QCOMPARE(ToNarrow(QStringLiteral("a\u00E9b")), std::string("a?b"));
    }
};

QTEST_GUILESS_MAIN(TextExchangeTest)
#include "text_exchange_test.moc"
