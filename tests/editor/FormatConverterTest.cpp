#include "CharSetCommandsFixture.h"

#include "core/CharSetDefs.h"
#include "core/MetaTags.h"
#include "core/PathUtils.h"
#include "editor/FormatConverter.h"
#include "platform/Cp1250.h"

#include "Oracles.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace orv;
using orvtest::CharSetCommandsTest;

namespace {

QByteArray SimplePage(const QByteArray &head, const QByteArray &body)
{
    return "<HTML>\r\n<HEAD>\r\n" + head + "</HEAD>\r\n<BODY>" + body + "</BODY>\r\n</HTML>\r\n";
}

QByteArray Declaring(const QByteArray &set)
{
    return " <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + set + "\">\r\n";
}

const QByteArray kUtf8Letters = "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87";   // Zażółć
const QByteArray kIsoLetters = "Za\xbf\xf3\xb3\xe6";
const QByteArray kCp852Letters = "Za\xbe\xa2\x88\x86";
const QByteArray kWinLetters = "Za\xbf\xf3\xb3\xe6";
const QByteArray kUtf8Meta = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=UTF-8\">";

class FormatConverterTest : public CharSetCommandsTest
{
protected:
    // The fixture project "Witryna" in the program folder, its base folder the test's folder
    // (written without its final separator), with two of its three pages.
    void MakeProject()
    {
        QFile fixture(QStringLiteral(ORV_TEST_SOURCE_DIR "/editor/fixtures/Witryna.pro"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QByteArray project = fixture.readAll();
        QString base = m_files.Path();
        base.chop(1);
        project.replace("@BASEDIR@", EncodeCp1250(base));
        ASSERT_TRUE(QDir().mkpath(ProgramDir + "PROJEKTY"));
        QFile file(ProgramDir + "PROJEKTY/Witryna.pro");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(project);
        file.close();
        ASSERT_TRUE(QDir().mkpath(Path("podstrony")));
        ASSERT_TRUE(WriteFile("index.html", SimplePage(Declaring("iso-8859-2"), kIsoLetters)));
        ASSERT_TRUE(WriteFile("podstrony/o-nas.htm", SimplePage(Declaring("cp852"), kCp852Letters)));
    }
};

// A project's files come from its section [Files]: the base folder gets its separator, "\" in
// an entry is a separator; a name that would leave the projects' folder, or a project without
// its file, is no project to read.
TEST_F(FormatConverterTest, ProjectFilesFromTheProjectFile)
{
    MakeProject();
    const ConverterSource project = ConverterSources("@Witryna");
    EXPECT_TRUE(project.project);
    EXPECT_TRUE(project.projectReadable);
    EXPECT_EQ(project.name, "Witryna");
    EXPECT_EQ(project.files, QStringList({Path("index.html"), Path("podstrony/o-nas.htm"), Path("brak.html")}));

    const ConverterSource file = ConverterSources(Path("index.html"));
    EXPECT_FALSE(file.project);
    EXPECT_EQ(file.files, QStringList({Path("index.html")}));

    EXPECT_TRUE(ConverterSources("@").files.isEmpty());
    EXPECT_TRUE(ConverterSources("@").projectReadable);
    for (const QString name : {"@Brak", "@../Witryna"}) {
        const ConverterSource missing = ConverterSources(name);
        EXPECT_FALSE(missing.projectReadable) << name.toStdString();
        EXPECT_TRUE(missing.files.isEmpty());
        EXPECT_FALSE(QFile::exists(missing.projectFile));
    }
}

// Converting a project to UTF-8 through the form: each page is read in the set it declares and
// written in UTF-8 under a UTF-8 declaration; the entry whose file is missing is reported and
// not created.
TEST_F(FormatConverterTest, ProjectIsConvertedToUtf8)
{
    MakeProject();
    DialogValue = "@Witryna";
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    orvtest::WhenShown<ConverterDialog>([](ConverterDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Konwerter formatów"));
        EXPECT_EQ(form.ConvertType->text(), "Projekt");
        EXPECT_EQ(form.FileName->text(), "Witryna");
        EXPECT_EQ(form.Format->text(), "");
        EXPECT_EQ(form.FormatList->currentText(), "UTF-8");
        EXPECT_EQ(form.FormatList->count(), 1 + CountCharSetDefs("CharSets.Def"));
        EXPECT_TRUE(form.OverWrite->isChecked());
        form.Command2->click();
    });
    ShowConverter();

    for (const QString name : {"index.html", "podstrony/o-nas.htm"}) {
        const QByteArray bytes = ReadFile(name);
        EXPECT_TRUE(bytes.contains(kUtf8Meta)) << bytes.constData();
        EXPECT_TRUE(bytes.contains("<BODY>" + kUtf8Letters + "</BODY>")) << bytes.constData();
        EXPECT_EQ(bytes.count("Content-Type"), 1);
    }
    EXPECT_FALSE(QFile::exists(Path("brak.html")));
    ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Messages()[0], UnreadableFilesText({Path("brak.html")}));
}

// One page, written under a new name: the form shows the page and its declared set, asks for
// the name, and leaves the source as it was. A cancelled name writes nothing.
TEST_F(FormatConverterTest, OnePageUnderANewName)
{
    const QByteArray source = SimplePage(Declaring("iso-8859-2"), kIsoLetters);
    ASSERT_TRUE(WriteFile("strona.html", source));
    DialogValue = Path("strona.html");
    orvtest::Prompts().AnswerFile(Path("strona-utf8.html"));
    orvtest::WhenShown<ConverterDialog>([this](ConverterDialog &form) {
        EXPECT_EQ(form.ConvertType->text(), "Plik");
        EXPECT_EQ(form.FileName->text(), Path("strona"));
        EXPECT_EQ(form.Format->text(), "ISO-8859-2");
        form.AskForName->setChecked(true);
        form.Command2->click();
    });
    ShowConverter();

    EXPECT_EQ(ReadFile("strona.html"), source);
    const QByteArray converted = ReadFile("strona-utf8.html");
    EXPECT_TRUE(converted.contains(kUtf8Meta)) << converted.constData();
    EXPECT_TRUE(converted.contains("<BODY>" + kUtf8Letters + "</BODY>"));
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    const auto &request = orvtest::Prompts().Calls()[0].file;
    EXPECT_EQ(request.title, "Podaj nową nazwę dla pliku " + Path("strona"));
    EXPECT_EQ(request.fileName, Path("strona"));
    EXPECT_EQ(WithSlash(request.folder), Path(""));

    // Cancelled: nothing written, the form closes.
    orvtest::Prompts().AnswerFile(QString());
    const ConversionRun run = ConvertFiles({Path("strona.html")}, "UTF-8", ConverterDialog::AskForNewName);
    EXPECT_TRUE(run.converted.isEmpty());
    EXPECT_EQ(ReadFile("strona.html"), source);

    // Cancelling the form converts nothing.
    orvtest::WhenShown<ConverterDialog>([](ConverterDialog &form) { form.Command1->click(); });
    ShowConverter();
    EXPECT_EQ(ReadFile("strona.html"), source);
}

// The converted page as the set it declares reads it, for each target: the letters are the
// same, the old declaration (also an HTML5 one standing before it) names the new set.
TEST_F(FormatConverterTest, PageTextInEachTargetSet)
{
    struct Case
    {
        QByteArray head;
        QByteArray body;
        QString target;
        QByteArray written;
        QString declared;   // the name the page declares; empty: the target's
    };
    const std::vector<Case> cases = {
        {Declaring("iso-8859-2"), kIsoLetters, "UTF-8", kUtf8Letters, {}},
        {Declaring("utf-8"), kUtf8Letters, "ISO-8859-2", kIsoLetters, {}},
        {Declaring("windows-1250"), kWinLetters, "CP852", kCp852Letters, {}},
        {"", kWinLetters, "UTF-8", kUtf8Letters, {}},
        {"<meta charset=\"iso-8859-2\">\r\n" + Declaring("iso-8859-2"), kIsoLetters, "UTF-8", kUtf8Letters, {}},
        {"<meta charset=iso-8859-2>\r\n", kIsoLetters, "UTF-8", kUtf8Letters, {}},
        // The records whose names no other reader knows are declared by their registered names.
        {"<meta charset=\"iso-8859-2\">\r\n" + Declaring("iso-8859-2"), kIsoLetters, "Win1250", kWinLetters,
         "windows-1250"},
        {Declaring("utf-8"), kUtf8Letters, "ASCII", "Za&#380;&#243;&#322;&#263;", "US-ASCII"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head.constData());
        SCOPED_TRACE(c.target.toStdString());
        const QString declared = c.declared.isEmpty() ? c.target : c.declared;
        ASSERT_TRUE(WriteFile("p.html", SimplePage(c.head, c.body)));
        const ConversionRun run = ConvertFiles({Path("p.html")}, c.target, [](const QString &file) { return file; });
        EXPECT_EQ(run.converted, QStringList({Path("p.html")}));
        const QByteArray bytes = ReadFile("p.html");
        EXPECT_TRUE(bytes.contains("<BODY>" + c.written + "</BODY>")) << bytes.constData();
        EXPECT_EQ(DocumentDeclaredCharSet(QString::fromLatin1(bytes)), declared.toLower()) << bytes.constData();
        EXPECT_EQ(DeclaredFormatOfFile(Path("p.html")), declared.toUpper());
    }
}

// Converting files on disk leaves the active editor window alone: its marks, its "Zapisz
// symbolicznie" (the page is not written with references because the window would be) and the
// set of the last opened document.
TEST_F(FormatConverterTest, ConvertingLeavesTheActiveWindowAlone)
{
    ASSERT_TRUE(WriteFile("a.html", SimplePage("", "x")));
    TEditor *editor = Open("a.html");
    ASSERT_TRUE(editor);
    editor->CharSetMarks = Marks(&CharSetChecks::Ascii);
    editor->SymbolsChecked = true;
    CurCharSet = "ASCII";
    mainWindow.calls.clear();

    ASSERT_TRUE(WriteFile("p.html", SimplePage(Declaring("utf-8"), kUtf8Letters)));
    ConvertFiles({Path("p.html")}, "ISO-8859-2", [](const QString &file) { return file; });

    EXPECT_TRUE(ReadFile("p.html").contains("<BODY>" + kIsoLetters + "</BODY>")) << ReadFile("p.html").constData();
    EXPECT_EQ(editor->CharSetMarks, Marks(&CharSetChecks::Ascii));
    EXPECT_TRUE(editor->SymbolsChecked);
    EXPECT_EQ(CurCharSet, "ASCII");
    EXPECT_TRUE(mainWindow.calls.filter("ApplyWindowMenuState").isEmpty());

    // A page that was written with references is written with references again.
    ASSERT_TRUE(WriteFile("r.html", SimplePage(Declaring("iso-8859-2"), "&#261;")));
    ConvertFiles({Path("r.html")}, "ISO-8859-2", [](const QString &file) { return file; });
    EXPECT_TRUE(ReadFile("r.html").contains("<BODY>&#261;</BODY>")) << ReadFile("r.html").constData();
}

// A source that is missing or that the system refuses to read is skipped and reported, never
// created or written; the other files are still converted.
TEST_F(FormatConverterTest, UnreadableSourcesAreSkipped)
{
    const QByteArray locked = SimplePage(Declaring("iso-8859-2"), kIsoLetters);
    ASSERT_TRUE(WriteFile("zablokowany.html", locked));
    ASSERT_TRUE(WriteFile("dobry.html", SimplePage(Declaring("iso-8859-2"), kIsoLetters)));
    orvtest::RefusedFiles refused;
    refused.RefuseReading(Path("zablokowany.html"));

    const QStringList sources = {Path("brak.html"), Path("zablokowany.html"), Path("dobry.html")};
    const ConversionRun run = ConvertFiles(sources, "UTF-8", [](const QString &file) { return file; });
    EXPECT_EQ(run.unreadable, QStringList({Path("brak.html"), Path("zablokowany.html")}));
    EXPECT_EQ(run.converted, QStringList({Path("dobry.html")}));
    EXPECT_FALSE(QFile::exists(Path("brak.html")));
    EXPECT_EQ(ReadFile("zablokowany.html"), locked);
    EXPECT_TRUE(ReadFile("dobry.html").contains(kUtf8Meta));

    // Through the form: the one missing page is named in the report.
    DialogValue = Path("brak.html");
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    orvtest::WhenShown<ConverterDialog>([](ConverterDialog &form) {
        EXPECT_EQ(form.Format->text(), "");
        form.Command2->click();
    });
    ShowConverter();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({UnreadableFilesText({Path("brak.html")})}));
    EXPECT_FALSE(QFile::exists(Path("brak.html")));
}

// A page in UTF-16 is converted as opening reads it, by its mark: the converter shows its
// order as its format, and the page is written whole in the target set, without the mark. A cut
// UTF-16 page, whose last byte no text could hold, is skipped as unreadable and left as it was.
// A channel that declares its set in its XML declaration is read in that set, and the
// declaration names the target afterwards (no META wraps it in HTML tags).
TEST_F(FormatConverterTest, Utf16AndXmlDeclaredSourcesAreReadAsOpeningReadsThem)
{
    const QString page = QString::fromLatin1(SimplePage(Declaring("windows-1250"), "@")).replace(u'@', QStringLiteral("Zażółć"));
    auto utf16 = [&page](const QString &order) {
        return orvtest::RunTool(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), order},
                                page.toUtf8());
    };
    struct Case
    {
        const char *name;
        QByteArray source;
        QString format;
        QString target;
        QByteArray written;
        bool whole = false;   // `written` is the whole file
    };
    const std::vector<Case> cases = {
        {"UTF-16LE", "\xFF\xFE" + utf16("UTF-16LE"), "UTF-16LE", "ISO-8859-2", "<BODY>" + kIsoLetters + "</BODY>"},
        {"UTF-16BE", "\xFE\xFF" + utf16("UTF-16BE"), "UTF-16BE", "UTF-8", "<BODY>" + kUtf8Letters + "</BODY>"},
        {"a channel declaring ISO-8859-2", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n<CHANNEL><TITLE>" + kIsoLetters,
         "ISO-8859-2", "UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CHANNEL><TITLE>" + kUtf8Letters, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile("p.html", c.source));
        EXPECT_EQ(DeclaredFormatOfFile(Path("p.html")), c.format);
        const ConversionRun run = ConvertFiles({Path("p.html")}, c.target, [](const QString &file) { return file; });
        EXPECT_EQ(run.converted, QStringList({Path("p.html")}));
        const QByteArray bytes = ReadFile("p.html");
        if (c.whole)
            EXPECT_EQ(bytes, c.written);
        else
            EXPECT_TRUE(bytes.contains(c.written)) << bytes.constData();
        EXPECT_FALSE(bytes.contains('\0'));
        EXPECT_EQ(DocumentDeclaredCharSet(QString::fromLatin1(bytes)), c.target.toLower()) << bytes.constData();
    }

    const QByteArray cut = "\xFF\xFE" + utf16("UTF-16LE") + "x";
    ASSERT_TRUE(WriteFile("uciety.html", cut));
    const ConversionRun run = ConvertFiles({Path("uciety.html")}, "UTF-8", [](const QString &file) { return file; });
    EXPECT_EQ(run.unreadable, QStringList({Path("uciety.html")}));
    EXPECT_TRUE(run.converted.isEmpty());
    EXPECT_EQ(ReadFile("uciety.html"), cut);
}

} // namespace
