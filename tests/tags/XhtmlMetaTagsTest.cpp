// An XHTML page (one that opens with an XML declaration) stays XML through every command that
// writes or rewrites a META of its head: the Generator tag given on opening, the character-set
// commands, the document language and the variables dialog. Each step is saved and the file is
// read by xmllint, as the user checks it. An HTML page gets its tags as before, ending in ">".

#include "core/CharSetDefs.h"
#include "core/Commands.h"
#include "editor/CharSetDialogs.h"
#include "editor/OpenDocument.h"
#include "editor/SaveDocument.h"
#include "tags/DocumentLanguageDialog.h"
#include "tags/MetaVariablesDialog.h"
#include "tags/TagCommands.h"

#include "CharSetCommandsFixture.h"
#include "Oracles.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <vector>

using namespace orv;

namespace {

const QByteArray kXhtmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The page's own META tags are written closed, as XHTML writes them: the commands rewrite the
// first three and add the language.
const QByteArray kXhtmlPageRest =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">\n"
    "<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
    "<meta name=\"keywords\" content=\"\xc5\xbc\xc3\xb3\xc5\x82w\" />\n"
    "<meta http-equiv=\"refresh\" content=\"30\" />\n"
    "<title>\xc5\xbb\xc3\xb3\xc5\x82w</title>\n"
    "</head>\n"
    "<body>\n"
    "<p>Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84</p>\n"
    "</body>\n"
    "</html>\n";

} // namespace

class XhtmlMetaTagsTest : public orvtest::CharSetCommandsTest
{
protected:
    void SetUp() override
    {
        CharSetCommandsTest::SetUp();
        InstallTagCommands(tagCommands);
        QDir(m_program.Path()).mkpath(QStringLiteral("Listy"));
        WriteIni("[Languages]\r\nCount=2\r\nLanguage1=Polski\r\nLanguage1f=Pol\r\nLanguage2=English\r\nLanguage2f=Eng\r\n");
    }

    void ChooseLanguage(const QString &language)
    {
        orvtest::DriveModal<DocumentLanguageDialog>(
            [&] { tagCommands.MenuHandlerOf(QStringLiteral("xmn_language"))(nullptr); },
            [&](DocumentLanguageDialog &dialog) {
                dialog.Language->setCurrentIndex(dialog.Language->findText(language));
                dialog.Command3->click();
            });
    }

    // "Ustaw zmienne": a NAME variable (row 0) or an HTTP-EQUIV one (row 1) set to `value`.
    static void SetVariable(int row, const QString &name, const QString &value)
    {
        orvtest::DriveModal<MetaVariablesDialog>(mn_ustawzmienne_Click, [&](MetaVariablesDialog &dialog) {
            dialog.typ[row]->click();
            (row == 0 ? dialog.nazwa : dialog.http)->setEditText(name);
            dialog.wartosc->setText(value);
            dialog.Command2->click();
        });
    }

    void ChooseOtherSet(const QString &record)
    {
        orvtest::WhenShown<SelectCharSet>([record](SelectCharSet &dialog) {
            dialog.saveformat->setCurrentIndex(dialog.saveformat->findText(record));
            dialog.Command3->click();
        });
        Choose(QStringLiteral("xmn_plcharinne"));
    }

    struct Step
    {
        const char *name;
        std::function<void()> run;
        // A tag the saved page holds after the step, as an HTML page has it; an XHTML page has it
        // ending in " />".
        QByteArray tag;
    };

    std::vector<Step> Steps(TEditor *editor)
    {
        return {
            {"typing", [editor] {
                 const qsizetype body = editor->EditedText->Text().indexOf(QStringLiteral("<p>")) + 3;
                 Caret(editor, body);
                 Type(editor, QStringLiteral("Nowy "));
             },
             "<META HTTP-EQUIV=\"Generator\" CONTENT=\"" + GeneratorContent().toUtf8() + "\">"},
            {"ISO-8859-2", [this] { Choose(QStringLiteral("xmn_iso88592")); },
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=ISO-8859-2\">"},
            {"Windows-1250", [this] { Choose(QStringLiteral("xmn_win1250")); },
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=Windows-1250\">"},
            {"ASCII", [this] { Choose(QStringLiteral("xmn_ascii")); },
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=US-ASCII\">"},
            {"another set", [this] { ChooseOtherSet(QStringLiteral("CP852")); },
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=CP852\">"},
            {"UTF-8", [this] { Choose(QStringLiteral("mn_unicode")); },
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=UTF-8\">"},
            {"the language", [this] { ChooseLanguage(QStringLiteral("English")); },
             "<META Name=\"Language\" CONTENT=\"English\">"},
            {"a refresh", [] { SetVariable(1, QStringLiteral("refresh"), QStringLiteral("5; URL=b.html")); },
             "<META HTTP-EQUIV=\"refresh\" CONTENT=\"5; URL=b.html\">"},
            {"keywords", [] { SetVariable(0, QStringLiteral("keywords"), QString::fromUtf8("żółw, tort")); },
             "<META NAME=\"keywords\" CONTENT=\"\xc5\xbc\xc3\xb3\xc5\x82w, tort\">"},
            {"a new variable", [] { SetVariable(0, QStringLiteral("author"), QStringLiteral("Jan")); },
             "<META NAME=\"author\" CONTENT=\"Jan\">"},
        };
    }

    // Opens `page` (as a.html), then runs each step and saves, and hands the saved file on.
    void SaveAfterEachStep(const QByteArray &page, const std::function<void(const Step &, const QByteArray &)> &check)
    {
        ASSERT_TRUE(WriteFile("a.html", page));
        TEditor *editor = Open("a.html");
        ASSERT_TRUE(editor);
        for (const Step &step : Steps(editor)) {
            SCOPED_TRACE(step.name);
            step.run();
            ASSERT_TRUE(SaveDocument());
            check(step, ReadFile("a.html"));
        }
    }

    orv::CommandRegistry tagCommands;
};

namespace {

// The closed form of an HTML tag of Steps.
QByteArray XhtmlClosed(QByteArray tag)
{
    tag.chop(1);
    return tag + " />";
}

} // namespace

// The program once wrote its Generator tag, and the set commands their META tags, as HTML
// writes them: xmllint then refused the saved XHTML page ("Opening and ending tag mismatch:
// META").
TEST_F(XhtmlMetaTagsTest, AnXhtmlPageStaysXmlAfterEachCommandThatWritesAMeta)
{
    SaveAfterEachStep(kXhtmlDeclaration + kXhtmlPageRest, [this](const Step &step, const QByteArray &saved) {
        EXPECT_TRUE(saved.contains(XhtmlClosed(step.tag))) << saved.constData();
        // Nothing on stdout with --noout, nothing on stderr and status 0 for a well-formed file.
        EXPECT_EQ(orvtest::RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), Path("a.html")}),
                  QByteArray());
    });
    const QByteArray saved = ReadFile("a.html");
    EXPECT_EQ(saved.count("<META"), 6) << saved.constData();
    EXPECT_EQ(saved.count("<meta"), 0) << saved.constData();
}

// The same page without its XML declaration is HTML: the same commands write the tags ending in
// ">", as they always have.
TEST_F(XhtmlMetaTagsTest, AnHtmlPageKeepsItsTagsEndingInAnAngleBracket)
{
    SaveAfterEachStep(kXhtmlPageRest, [](const Step &step, const QByteArray &saved) {
        EXPECT_TRUE(saved.contains(step.tag)) << saved.constData();
        EXPECT_FALSE(saved.contains(XhtmlClosed(step.tag))) << saved.constData();
    });
    // The whole page as the program has always written it.
    const QByteArray head = "<head>\n"
                            " <META NAME=\"author\" CONTENT=\"Jan\">\n"
                            " <META Name=\"Language\" CONTENT=\"English\">\n"
                            " <META HTTP-EQUIV=\"Generator\" CONTENT=\"" + GeneratorContent().toUtf8() + "\">\n"
                            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=UTF-8\">\n"
                            "<META NAME=\"keywords\" CONTENT=\"\xc5\xbc\xc3\xb3\xc5\x82w, tort\">\n"
                            "<META HTTP-EQUIV=\"refresh\" CONTENT=\"5; URL=b.html\">\n";
    QByteArray expected = kXhtmlPageRest;
    expected.replace(expected.indexOf("<head>\n"), expected.indexOf("<title>") - expected.indexOf("<head>\n"), head);
    expected.replace("<p>", "<p>Nowy ");
    EXPECT_EQ(ReadFile("a.html"), expected);
}
