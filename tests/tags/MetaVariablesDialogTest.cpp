#include "tags/MetaVariablesDialog.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

class MetaVariablesDialogTest : public orvtest::DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        QDir(m_program.Path()).mkpath(QStringLiteral("Listy"));
    }

    void WriteList(const char *name, const QByteArray &bytes)
    {
        m_program.Write(QStringLiteral("Listy/") + QString::fromLatin1(name), bytes);
    }
    QByteArray List(const char *name) const { return m_program.Read(QStringLiteral("Listy/") + QString::fromLatin1(name)); }

    // Runs the menu command and drives the dialog while it is open; false when none was shown.
    static bool Drive(const std::function<void(MetaVariablesDialog &)> &drive)
    {
        return orvtest::DriveModal<MetaVariablesDialog>(mn_ustawzmienne_Click, drive);
    }
};

TEST_F(MetaVariablesDialogTest, FirstUseWithEmptyHistoriesSelectsNothingAndOnlyTheNameBoxTakesInput)
{
    TEditor *editor = WindowWith(QStringLiteral("<HTML><HEAD>\r\n</HEAD></HTML>"));
    ASSERT_TRUE(Drive([](MetaVariablesDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ustaw zmienne"));
        EXPECT_TRUE(dialog.typ[0]->isChecked());
        EXPECT_TRUE(dialog.nazwa->isEnabled());
        EXPECT_FALSE(dialog.http->isEnabled());
        EXPECT_EQ(dialog.nazwa->currentText(), QString());
        EXPECT_EQ(dialog.wartosc->text(), QString());
        dialog.typ[1]->click();
        EXPECT_FALSE(dialog.nazwa->isEnabled());
        EXPECT_TRUE(dialog.http->isEnabled());
        dialog.typ[0]->click();
        EXPECT_TRUE(dialog.nazwa->isEnabled());
        EXPECT_FALSE(dialog.http->isEnabled());
    }));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<HTML><HEAD>\r\n</HEAD></HTML>"));
}

TEST_F(MetaVariablesDialogTest, LoadingShowsTheValueOfTheLastHttpNameAndTypingLooksTheValueUpAgain)
{
    WriteList("NVariables.lst", "author\r\nkeywords\r\n");
    WriteList("HVariables.lst", "Refresh\r\n");
    WindowWith(QStringLiteral("<HEAD>\r\n<META NAME=\"keywords\" CONTENT=\"html\">\r\n"
                              "<META HTTP-EQUIV=\"refresh\" CONTENT=\"10\">\r\n</HEAD>"));
    ASSERT_TRUE(Drive([](MetaVariablesDialog &dialog) {
        EXPECT_EQ(dialog.nazwa->currentText(), QStringLiteral("keywords"));
        EXPECT_EQ(dialog.http->currentText(), QStringLiteral("Refresh"));
        EXPECT_EQ(dialog.wartosc->text(), QStringLiteral("10"));
        dialog.nazwa->setEditText(QString());
        EXPECT_EQ(dialog.wartosc->text(), QString());
        dialog.wartosc->setText(QStringLiteral("lost"));
        for (const QString &typed : {QStringLiteral("k"), QStringLiteral("keyword"), QStringLiteral("keywords")}) {
            dialog.nazwa->setEditText(typed);
            EXPECT_EQ(dialog.wartosc->text(), typed == u"keywords" ? QStringLiteral("html") : QString()) << typed.toStdString();
        }
        dialog.nazwa->setCurrentIndex(0);
        EXPECT_EQ(dialog.wartosc->text(), QString());
        dialog.Command1->click();
    }));
}

TEST_F(MetaVariablesDialogTest, SettingReplacesTheTagOfThatNameAndRemembersTheNames)
{
    const struct
    {
        bool http;
        const char *name;
        const char *value;
        const char *result;
    } cases[] = {
        {true, "Refresh", "5",
         "<head>\r\n<META HTTP-EQUIV=\"Refresh\" CONTENT=\"5\">\r\n<META NAME=\"author\" CONTENT=\"ja\">\r\n</head>"},
        {false, "AUTHOR", "ty",
         "<head>\r\n<meta http-equiv=\"refresh\" content=\"10\">\r\n<META NAME=\"AUTHOR\" CONTENT=\"ty\">\r\n</head>"},
        {false, "keywords", "html",
         "<head>\r\n <META NAME=\"keywords\" CONTENT=\"html\">\r\n<meta http-equiv=\"refresh\" content=\"10\">\r\n"
         "<META NAME=\"author\" CONTENT=\"ja\">\r\n</head>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteList("NVariables.lst", "author\r\n");
        WriteList("HVariables.lst", "");
        TEditor *editor = WindowWith(QStringLiteral("<head>\r\n<meta http-equiv=\"refresh\" content=\"10\">\r\n"
                                                    "<META NAME=\"author\" CONTENT=\"ja\">\r\n</head>"));
        ASSERT_TRUE(Drive([&](MetaVariablesDialog &dialog) {
            if (c.http) {
                dialog.typ[1]->click();
                dialog.http->setEditText(QString::fromUtf8(c.name));
            } else {
                dialog.nazwa->setEditText(QString::fromUtf8(c.name));
            }
            dialog.wartosc->setText(QString::fromUtf8(c.value));
            dialog.Command2->click();
        }));
        EXPECT_EQ(editor->EditedText->Text(), QString::fromUtf8(c.result));
        // Both names are remembered, each once, and an empty one never.
        EXPECT_EQ(List("NVariables.lst"), c.http || QByteArray(c.name) == "AUTHOR" ? QByteArray("author\r\n")
                                                                                  : QByteArray("author\r\nkeywords\r\n"));
        EXPECT_EQ(List("HVariables.lst"), c.http ? QByteArray("Refresh\r\n") : QByteArray());
        Discard(editor);
    }
}

TEST_F(MetaVariablesDialogTest, CancelAndTheCloseBoxWriteNothing)
{
    const QString text = QStringLiteral("<head>\r\n<META NAME=\"author\" CONTENT=\"ja\">\r\n</head>");
    TEditor *editor = WindowWith(text);
    const std::function<void(MetaVariablesDialog &)> ends[] = {
        [](MetaVariablesDialog &dialog) { dialog.Command1->click(); },
        [](MetaVariablesDialog &dialog) { dialog.close(); },
    };
    for (const auto &end : ends) {
        ASSERT_TRUE(Drive([&](MetaVariablesDialog &dialog) {
            dialog.nazwa->setEditText(QStringLiteral("author"));
            dialog.wartosc->setText(QStringLiteral("inny"));
            end(dialog);
        }));
        EXPECT_EQ(editor->EditedText->Text(), text);
        EXPECT_EQ(List("NVariables.lst"), QByteArray());
    }
}

TEST_F(MetaVariablesDialogTest, WithoutAnEditorWindowNoDialogOpens)
{
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_FALSE(Drive([](MetaVariablesDialog &) {}));
}
