#include "platform/Prompts.h"

#include "platform/DialogKit.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>

#include <functional>
#include <QApplication>

#include <gtest/gtest.h>

using namespace orv;

TEST(Prompts, FileFiltersBecomeQtFiltersThatIgnoreCase)
{
    EXPECT_EQ(QtFileFilter(QStringLiteral("Dokumenty HTML (*.htm;*.html)|*.htm;*.html|Wszystkie pliki (*.*)|*.*|")),
              QStringLiteral("Dokumenty HTML (*.htm;*.html) (*.[hH][tT][mM] *.[hH][tT][mM][lL]);;Wszystkie pliki (*.*) (*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Szablony|*.hst")), QStringLiteral("Szablony (*.[hH][sS][tT])"));
    EXPECT_EQ(QtFileFilter(QString()), QString());
}

namespace {

// Closes the next message box the way a user would: with Esc.
void pressEscapeOnNextBox()
{
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                box->reject();
                return;
            }
        pressEscapeOnNextBox();
    });
}

} // namespace

// Closing a question with Esc or the close box must never count as an accepting answer.
TEST(Prompts, EscapeAnswersCancelOrNoNeverYes)
{
    SetPromptService(nullptr);
    const struct { int style; int answer; } cases[] = {
        {MsgBox::YesNoCancel | MsgBox::Question, MsgBox::Cancel},
        {MsgBox::YesNo | MsgBox::Question, MsgBox::No},
        {MsgBox::OkCancel, MsgBox::Cancel},
        {MsgBox::OkOnly | MsgBox::Critical, MsgBox::Ok},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        pressEscapeOnNextBox();
        EXPECT_EQ(Prompts().MessageBox(QStringLiteral("Zapisać?"), c.style, QStringLiteral("Orvanta")), c.answer);
    }
}

// The boxes and dialogs speak Polish: the buttons of a question, and the file dialog's filter
// list shows the program's own labels (the patterns that make them match without case hidden).
TEST(Prompts, QuestionButtonsAndFileFiltersReadAsTheProgramWroteThem)
{
    SetPromptService(nullptr);
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                for (QAbstractButton *button : box->buttons())
                    buttons << button->text();
                box->reject();
                return;
            }
    });
    Prompts().MessageBox(QStringLiteral("Zapisać?"), MsgBox::YesNoCancel | MsgBox::Question, QStringLiteral("Orvanta"));
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("&Nie"), QStringLiteral("&Tak"), QStringLiteral("Anuluj")}));

    QStringList shown;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible()) {
                if (auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                    for (int i = 0; i < combo->count(); ++i)
                        shown << combo->itemText(i);
                dialog->reject();
                return;
            }
    });
    FileRequest request;
    request.title = QStringLiteral("Otwórz dokument");
    request.filter = QStringLiteral("Pliki HTML (*.HTML,*.HTM)|*.html;*.htm|Wszystkie pliki (*.*)|*.*|");
    request.filterIndex = 1;
    EXPECT_EQ(Prompts().OpenFileName(request), QString());
    EXPECT_EQ(shown, QStringList({QStringLiteral("Pliki HTML (*.HTML,*.HTM)"), QStringLiteral("Wszystkie pliki (*.*)")}));
}

// A message often carries text from outside (a server's answer, a file's name, a page's tag):
// it is shown as it reads, never taken for markup that would hide part of it or offer a link.
TEST(Prompts, AMessageIsShownAsItsLiteralText)
{
    SetPromptService(nullptr);
    const QString text = QStringLiteral("530 <a href='http://x/'>zmień hasło</a>");
    QString shown;
    bool plain = false;
    int shownWidth = 0;
    int literalWidth = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                    shown = label->text();
                    plain = label->textFormat() == Qt::PlainText;
                    // Laid out as markup, the label would be as wide as "530 zmień hasło" alone.
                    shownWidth = label->sizeHint().width();
                    literalWidth = label->fontMetrics().horizontalAdvance(text);
                }
                box->reject();
                return;
            }
    });
    Prompts().MessageBox(text, MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Orvanta"));
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(plain);
    EXPECT_GE(shownWidth, literalWidth);
}

// An input box with a short prompt was narrower than its title, and the title bar cut
// "Menedżer projektów". It keeps the typed text and the answer as before.
TEST(Prompts, AnInputBoxIsWideEnoughForItsWholeTitle)
{
    SetPromptService(nullptr);
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QInputDialog *>(w); box && box->isVisible()) {
                width = box->width();
                needed = TitleBarWidth(*box);
                box->setTextValue(QStringLiteral("Witryna"));
                box->accept();
                return;
            }
    });
    EXPECT_EQ(Prompts().InputBox(QStringLiteral("Nazwa"), QStringLiteral("Menedżer projektów"), QStringLiteral("x")),
              std::optional<QString>(QStringLiteral("Witryna")));
    EXPECT_GT(needed, 120);
    EXPECT_GE(width, needed);
}

// A file dialog asked for without a folder starts in the program's current folder, not in the
// process's working folder; a folder given by the request wins.
TEST(Prompts, FileDialogsWithoutAFolderStartInTheProgramsFolder)
{
    SetPromptService(nullptr);
    orvtest::TempFolder own;
    orvtest::TempFolder given;
    SetDialogStartFolder([&] { return own.Path(); });
    auto startOf = [](const FileRequest &request) {
        QString start;
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible()) {
                    start = dialog->directory().absolutePath();
                    dialog->reject();
                    return;
                }
        });
        Prompts().SaveFileName(request);
        return start;
    };
    FileRequest request;
    request.title = QStringLiteral("Zapisz jako");
    EXPECT_EQ(startOf(request) + u'/', QDir(own.Path()).absolutePath() + u'/');
    request.folder = given.Path();
    EXPECT_EQ(startOf(request) + u'/', QDir(given.Path()).absolutePath() + u'/');
    SetDialogStartFolder({});
}

// Accepting the font dialog unchanged gives back the font it was shown: a family whose regular
// face is not called "Regular" ("Book") must not come back slanted or bold.
TEST(Prompts, TheFontDialogStartsAtTheGivenFace)
{
    SetPromptService(nullptr);
    for (const char *family : {"DejaVu Sans Mono", "DejaVu Sans"}) {
        SCOPED_TRACE(family);
        QFont initial(QString::fromLatin1(family));
        initial.setPointSize(11);
        QTimer::singleShot(0, [] {
            std::function<void()> accept = [&accept] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *dialog = qobject_cast<QFontDialog *>(w); dialog && dialog->isVisible()) {
                        dialog->accept();
                        return;
                    }
                QTimer::singleShot(10, accept);
            };
            accept();
        });
        const std::optional<QFont> chosen = Prompts().ChooseFont(initial);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->family(), initial.family());
        EXPECT_FALSE(chosen->italic());
        EXPECT_FALSE(chosen->bold());
        EXPECT_EQ(chosen->pointSize(), 11);
    }
}
