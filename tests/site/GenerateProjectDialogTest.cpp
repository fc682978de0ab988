#include "site/GenerateProjectDialog.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString NoStartText = QStringLiteral("Nie wskazany plik bazowy. Proszę wskazać.");
const QString NoNameText = QStringLiteral("Nie podana nazwa dla nowego projektu. Proszę podać.");
const QString ExistsText = QStringLiteral("Projekt o podanej nazwie już istnieje. Proszę zmienić nazwę.");
const QString BadNameText = QStringLiteral("Nazwa zawiera niedozwolone znaki.");

class GenerateProjectDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("PROJEKTY"))));
        ASSERT_TRUE(m_site.Write(QStringLiteral("index.html"), "<a href=\"o-nas.html\">O nas</a>"));
        ASSERT_TRUE(m_site.Write(QStringLiteral("o-nas.html"), "<p>x</p>"));
        ASSERT_TRUE(m_program.Write(QStringLiteral("PROJEKTY/istnieje.pro"), "[Orvanta]\r\n"));
    }

    // Shows the dialog through its command and drives it; the answer of the command.
    static bool Generate(const std::function<void(GenerateProjectDialog &)> &drive)
    {
        bool written = true;
        EXPECT_TRUE(orvtest::DriveModal<GenerateProjectDialog>([&] { written = mn_generateproject_Click(); }, drive));
        return written;
    }

    QString Index() const { return m_site.File(QStringLiteral("index.html")); }
    QStringList Projects() const
    {
        return QDir(m_program.File(QStringLiteral("PROJEKTY"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    orvtest::StepsCloseDialogs m_stepsClose;
    orvtest::TempFolder m_program;
    orvtest::TempFolder m_site;
};

TEST_F(GenerateProjectDialogTest, ShowsItsTextsWithEmptyFields)
{
    Generate([](GenerateProjectDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Generuj plik projektu"));
        EXPECT_EQ(dialog.SSPanel1->text(),
                  orvtest::U("Opcja ta umożliwia utworzenie nowego projektu na podstawie istniejących już plików. "
                             "Wystarczy wskazać plik podstawowy dla tworzonego projektu (najczęściej 'index.html'), "
                             "a program wygeneruje właściwy projekt, analizując odwołania do innych plików. Program "
                             "interpretuje tylko odwołania do plików lokalnych (względem pliku podstawowego). "
                             "Ignoruje odwołania do plików zawartch na innych serwerach, niż plik bazowy."));
        EXPECT_EQ(dialog.SSPanel2->text(), QStringLiteral("Plik bazowy"));
        EXPECT_EQ(dialog.SSPanel3->text(), QStringLiteral("Nazwa projektu"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_EQ(dialog.BaseFile->text(), QString());
        EXPECT_EQ(dialog.ProjectName->text(), QString());
        ASSERT_EQ(dialog.Toolbar1->actions().size(), 1);
        EXPECT_EQ(dialog.Toolbar1->actions().front()->data().toString(), QStringLiteral("open"));
        dialog.BaseFile->setText(QStringLiteral("/x/index.html"));
        dialog.Command1->click();
    });
    // Typed text of an earlier showing is gone.
    Generate([](GenerateProjectDialog &dialog) {
        EXPECT_EQ(dialog.BaseFile->text(), QString());
        dialog.Command1->click();
    });
}

// Each refused check shows its one message and leaves the dialog open with its fields as they were.
TEST_F(GenerateProjectDialogTest, RefusedChecksKeepTheDialogOpen)
{
    struct Case
    {
        const char *name;
        QString start;
        QString project;
        QString message;
    };
    const QList<Case> cases = {
        {"both fields empty", QString(), QString(), NoStartText},
        {"a start file that does not exist", m_site.File(QStringLiteral("brak.html")), QStringLiteral("nowy"),
         NoStartText},
        {"a folder as start file", m_site.Path(), QStringLiteral("nowy"), NoStartText},
        {"no project name", Index(), QString(), NoNameText},
        {"a name that leaves the projects folder", Index(), QStringLiteral("../nowy"), BadNameText},
        {"a name with a slash", Index(), QStringLiteral("a/b"), BadNameText},
        {"a project of that name", Index(), QStringLiteral("istnieje"), ExistsText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        const bool written = Generate([&](GenerateProjectDialog &dialog) {
            dialog.BaseFile->setText(c.start);
            dialog.ProjectName->setText(c.project);
            dialog.Command2->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.BaseFile->text(), c.start);
            EXPECT_EQ(dialog.ProjectName->text(), c.project);
            dialog.Command1->click();
        });
        EXPECT_FALSE(written);
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{c.message});
        EXPECT_EQ(Projects(), QStringList{QStringLiteral("istnieje.pro")});
        EXPECT_EQ(orvtest::FileBytes(m_program.File(QStringLiteral("PROJEKTY/istnieje.pro"))), QByteArray("[Orvanta]\r\n"));
    }
}

TEST_F(GenerateProjectDialogTest, OkWritesTheProjectAndCloses)
{
    const bool written = Generate([&](GenerateProjectDialog &dialog) {
        orvtest::TypeKeys(dialog.BaseFile, Index());
        orvtest::TypeKeys(dialog.ProjectName, QStringLiteral("firma"));
        dialog.Command2->click();
    });

    EXPECT_TRUE(written);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    EXPECT_EQ(orvtest::FileBytes(m_program.File(QStringLiteral("PROJEKTY/firma.pro"))),
              orvtest::Ansi(("\r\n[Files]\r\nBaseDir=" + m_site.Path().toUtf8()
                             + "\r\nFileName1=index.html\r\nFileName2=o-nas.html\r\nFileCount=2\r\n")
                                .constData()));
}

TEST_F(GenerateProjectDialogTest, CancelAndCloseBoxWriteNothing)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Anuluj");
        const bool written = Generate([&](GenerateProjectDialog &dialog) {
            dialog.BaseFile->setText(Index());
            dialog.ProjectName->setText(QStringLiteral("nowy"));
            if (closeBox)
                dialog.close();
            else
                dialog.Command1->click();
        });
        EXPECT_FALSE(written);
        EXPECT_EQ(Projects(), QStringList{QStringLiteral("istnieje.pro")});
    }
}

TEST_F(GenerateProjectDialogTest, OpenButtonChoosesTheStartPage)
{
    orvtest::Prompts().AnswerFile(Index());
    orvtest::Prompts().AnswerFile(QString());
    Generate([&](GenerateProjectDialog &dialog) {
        dialog.BaseFile->setText(QStringLiteral("typed.html"));
        dialog.Toolbar1->actions().front()->trigger();
        EXPECT_EQ(dialog.BaseFile->text(), Index());
        // A cancelled choice keeps what the field holds.
        dialog.Toolbar1->actions().front()->trigger();
        EXPECT_EQ(dialog.BaseFile->text(), Index());
        dialog.Command1->click();
    });
    const QList<orvtest::ScriptedPrompts::Call> calls = orvtest::Prompts().Calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].text, orvtest::U("Otwórz plik HTML"));
    EXPECT_EQ(calls[0].file.filter, QStringLiteral("Pliki HTML|*.htm;*.html;*.shtml;*.asp;*.mhtml;*.dhtml"));
}

// A project file that cannot be written is reported with the system's reason, and the user may try again.
TEST_F(GenerateProjectDialogTest, FailedWriteIsReportedAndTheDialogStays)
{
    const QString project = m_program.File(QStringLiteral("PROJEKTY/pelny.pro"));
    orvtest::RefusedFiles refused;
    refused.FailWriting(project);
    const bool written = Generate([&](GenerateProjectDialog &dialog) {
        dialog.BaseFile->setText(Index());
        dialog.ProjectName->setText(QStringLiteral("pelny"));
        dialog.Command2->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.Command1->click();
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{QStringLiteral("Nie można zapisać pliku ") + project + QStringLiteral(" !\r\nBrak miejsca na dysku")});
    EXPECT_FALSE(QFile::exists(project));
}

} // namespace
