#include "platform/Prompts.h"

#include "QtPrinters.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QApplication>

#include <gtest/gtest.h>

using namespace orv;

TEST(Prompts, FileFiltersBecomeQtFiltersThatIgnoreCase)
{
    EXPECT_EQ(QtFileFilter(QStringLiteral("Dokumenty HTML (*.htm;*.html)|*.htm;*.html|Wszystkie pliki (*.*)|*.*|")),
              QStringLiteral("Dokumenty HTML (*.[hH][tT][mM] *.[hH][tT][mM][lL]);;Wszystkie pliki (*)"));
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
