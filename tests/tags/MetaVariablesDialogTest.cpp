/*
 * Tests MetaVariablesDialog, opened by mn_ustawzmienne_Click, which sets one META tag in the page
 * head by NAME or by HTTP-EQUIV. The typ radio buttons choose whether the nazwa or the http combo
 * is enabled, and wartosc holds the value. Command2 applies and Command1 leaves without writing.
 * Names used are kept as CR LF lines in Listy/NVariables.lst and Listy/HVariables.lst. A derived
 * fixture opens a real UTF-8 HTML5 file to check empty names and the bytes saved.
 */
#include "tags/MetaVariablesDialog.h"

#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/SaveDocument.h"
#include "editor/TEditor.h"
#include "platform/Prompts.h"

#include "CoreTestSupport.h"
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

// Each test gets a Listy folder in the program directory, so the list files can be written and
// read by name.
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
    // Reads a list file back; tests compare it with an empty array where the file was never
    // written.
    QByteArray List(const char *name) const { return m_program.Read(QStringLiteral("Listy/") + QString::fromLatin1(name)); }

    // Runs the menu command and drives the dialog while it is open; false when none was shown.
    static bool Drive(const std::function<void(MetaVariablesDialog &)> &drive)
    {
        return orvtest::DriveModal<MetaVariablesDialog>(mn_ustawzmienne_Click, drive);
    }
};

// With no list files the dialog opens on the NAME type with both name and value empty. Each radio
// enables its own combo and disables the other, and the page text is unchanged afterwards.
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
    // The NAME list holds author and keywords and the HTTP list Refresh, while the page holds META
    // tags for keywords and refresh.
    WriteList("NVariables.lst", "author\r\nkeywords\r\n");
    WriteList("HVariables.lst", "Refresh\r\n");
    WindowWith(QStringLiteral("<HEAD>\r\n<META NAME=\"keywords\" CONTENT=\"html\">\r\n"
                              "<META HTTP-EQUIV=\"refresh\" CONTENT=\"10\">\r\n</HEAD>"));
    ASSERT_TRUE(Drive([](MetaVariablesDialog &dialog) {
        EXPECT_EQ(dialog.nazwa->currentText(), QStringLiteral("keywords"));
        EXPECT_EQ(dialog.http->currentText(), QStringLiteral("Refresh"));
        // The value shown is that of the page's refresh tag, found although the list spells it
        // Refresh.
        EXPECT_EQ(dialog.wartosc->text(), QStringLiteral("10"));
        // Editing the name looks the value up again: a name with no tag in the page empties the
        // value, even overwriting what was typed there.
        dialog.nazwa->setEditText(QString());
        EXPECT_EQ(dialog.wartosc->text(), QString());
        dialog.wartosc->setText(QStringLiteral("lost"));
        for (const QString &typed : {QStringLiteral("k"), QStringLiteral("keyword"), QStringLiteral("keywords")}) {
            dialog.nazwa->setEditText(typed);
            // Only the full name "keywords" matches; the prefixes "k" and "keyword" give an empty
            // value.
            EXPECT_EQ(dialog.wartosc->text(), typed == u"keywords" ? QStringLiteral("html") : QString()) << typed.toStdString();
        }
        dialog.nazwa->setCurrentIndex(0);
        EXPECT_EQ(dialog.wartosc->text(), QString());
        // Command1 closes the dialog without writing.
        dialog.Command1->click();
    }));
}

// Each case sets one META in a fresh window holding a refresh tag and an author tag. A tag of the
// same name, matched regardless of case, is replaced in place with the typed spelling. A new name
// gets a tag right after the head start tag, indented by one space.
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
        // Both lists are rewritten per case, so each case starts from author alone.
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

// Command1 and closing the window both leave the page and NVariables.lst untouched, although a
// name and a new value were entered.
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
        // NVariables.lst was never written in this test, so it still reads back empty.
        EXPECT_EQ(List("NVariables.lst"), QByteArray());
    }
}

TEST_F(MetaVariablesDialogTest, WithoutAnEditorWindowNoDialogOpens)
{
    CurEditor = nullptr;
    CurText = nullptr;
    // Drive returns false, meaning the command opened no dialog at all.
    EXPECT_FALSE(Drive([](MetaVariablesDialog &) {}));
}

// An HTML5 page in UTF-8 keeps its declaration through the dialog: what is typed as the dialog
// opens is the name, an empty name is refused, and the page is saved as UTF-8 again.
class MetaVariablesOnAnHtml5PageTest : public MetaVariablesDialogTest
{
protected:
    // Makes the program directory hold CharSets.Def, then opens strona.html, written from Page, so
    // the dialog works on a file opened from disk.
    void SetUp() override
    {
        MetaVariablesDialogTest::SetUp();
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("CharSets.Def")});
        QDir(m_program.Path()).mkpath(QStringLiteral("Listy"));
        ASSERT_TRUE(m_files.Write(QStringLiteral("strona.html"), Page));
        OpenDocument(m_files.File(QStringLiteral("strona.html")));
        // Lets the opening finish before checking that an editor became current.
        QCoreApplication::processEvents();
        ASSERT_TRUE(CurEditor);
    }

    void TearDown() override
    {
        // Drops unsaved changes first, before the base fixture's own teardown.
        orvtest::ForgetChanges();
        MetaVariablesDialogTest::TearDown();
    }

    QByteArray Saved() const { return m_files.Read(QStringLiteral("strona.html")); }

    // LF line endings and UTF-8 text under a charset meta; the save test compares the file with
    // this byte for byte.
    static inline const QByteArray Page = "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
                                          "<title>Zażółć gęślą jaźń</title>\n</head>\n<body>\n<p>Źdźbło „cytat”</p>\n"
                                          "</body>\n</html>\n";

    orvtest::TempFolder m_files;
    const orvtest::StepsCloseDialogs m_stepsClose;
};

// An empty NAME or an all-blank HTTP-EQUIV name is refused with EmptyNameMessage. The dialog stays
// open with the value kept, and cancelling afterwards leaves the page and both lists as they were.
TEST_F(MetaVariablesOnAnHtml5PageTest, AnEmptyNameIsRefusedAndTheDialogStaysOpen)
{
    const QString opened = CurText->Text();
    for (const bool http : {false, true}) {
        SCOPED_TRACE(http ? "HTTP-EQUIV" : "NAME");
        // Prompts are reset on each pass, and one Ok answer is queued for the refusal message box.
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        ASSERT_TRUE(Drive([&](MetaVariablesDialog &dialog) {
            if (http)
                dialog.typ[1]->click();
            // The value is typed, the name left empty (or blank).
            (http ? dialog.http : dialog.nazwa)->setEditText(http ? QStringLiteral("  ") : QString());
            dialog.wartosc->setText(QStringLiteral("Jan Kowalski"));
            dialog.Command2->click();
            EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{MetaVariablesDialog::EmptyNameMessage()});
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.wartosc->text(), QStringLiteral("Jan Kowalski"));
            dialog.Command1->click();
        }));
        EXPECT_EQ(CurText->Text(), opened);
        EXPECT_EQ(List("NVariables.lst"), QByteArray());
        EXPECT_EQ(List("HVariables.lst"), QByteArray());
    }
}

TEST_F(MetaVariablesOnAnHtml5PageTest, WhatIsTypedAsTheDialogOpensIsTheNameAndThePageStaysUtf8)
{
    ASSERT_TRUE(Drive([](MetaVariablesDialog &dialog) {
        QWidget *focused = dialog.focusWidget();
        ASSERT_TRUE(focused);
        // Keys go to whichever widget holds focus as the dialog opens; the name box must be the
        // one that receives them.
        orvtest::TypeKeys(focused, QStringLiteral("author"));
        EXPECT_EQ(dialog.nazwa->currentText(), QStringLiteral("author"));
        dialog.wartosc->setText(QStringLiteral("Łucja Żak"));
        dialog.Command2->click();
    }));
    ASSERT_TRUE(SaveDocument());
    // The expected file is Page with the new META and the generator META after "<head>\n", each
    // indented by one space and ending in LF like the rest of the file. The literal is split after
    // its last hex escape because the escape would otherwise take the following 'a' as another hex
    // digit.
    QByteArray expected = Page;
    // Saving names the program as the generator, beside the declaration as well.
    expected.replace("<head>\n", "<head>\n <META NAME=\"author\" CONTENT=\"\xc5\x81ucja \xc5\xbb" "ak\">\n"
                                  " <META HTTP-EQUIV=\"Generator\" CONTENT=\"" + GeneratorContent().toUtf8() + "\">\n");
    EXPECT_EQ(Saved(), expected);
}
