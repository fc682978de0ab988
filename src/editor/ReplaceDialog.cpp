#include "editor/ReplaceDialog.h"

#include "core/DialogHelpers.h"
#include "core/LargeText.h"
#include "core/SharedState.h"
#include "core/TextSearch.h"
#include "core/TextUtils.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/SearchBuffer.h"
#include "editor/SearchDialogParts.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

DefaultInstance<ReplaceDialog> g_replace;

constexpr int ReplaceHelpTopic = 13;

// "1 fragment", "2 fragmenty", "5 fragmentów": the count of a replace run's report.
QString ReplacedFragments(qint64 count)
{
    return QString::number(count) + u' '
           + CountedNoun(count, QStringLiteral("fragment"), QStringLiteral("fragmenty"), QStringLiteral("fragmentów"));
}

// Puts `with` in place of the active control's selection, recorded for undo as one step, and
// colours the new text (its tags would otherwise show plain).
void ReplaceSelectedMatch(TEditor *editor, OrvEditor *text, const QString &with)
{
    const qsizetype start = text->SelStart();
    editor->UNDO().AddChange(start, text->SelLength(), with, text->SelText(), UndoKind::Replace);
    text->SetSelText(with);
    ColorizeBlock(text, start, start + with.size());
}

// How every run ends: the buffer emptied and the focus back in the editor.
void EndRun()
{
    EditBuf().Clear();
    ReturnToEditor();
}

// A run that went to its end first says what it did.
void EndRun(const QString &summary)
{
    Prompts().MessageBox(summary, MsgBox::OkOnly, QStringLiteral("Orvanta"));
    EndRun();
}

} // namespace

ReplaceDialog::ReplaceDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchReplace"));
    setWindowTitle(QStringLiteral("Szukaj & Zastąp"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Szukany tekst"), this);
    Szukaj = NewSearchTextBox(this, QStringLiteral("Szukaj"));
    Label1->setBuddy(Szukaj);
    Label2 = new QLabel(QStringLiteral("Nowy tekst"), this);
    zastap = NewSearchTextBox(this, QStringLiteral("zastap"));
    Label2->setBuddy(zastap);

    SSFrame1 = NewSearchOptionsBox(this, wholewords, matchcase);

    // A column of its own, "Zastąp &wszystkie" standing between "&Zastąp" and "&Anuluj"; no
    // button takes Enter.
    Command2 = NewPlainButton(this, QStringLiteral("Command2"), QStringLiteral("&Zastąp"));
    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("Zastąp &wszystkie"));
    Command1 = NewPlainButton(this, QStringLiteral("Command1"), QStringLiteral("&Anuluj"));
    Command4 = NewHelpButton(this, QStringLiteral("Command4"), ReplaceHelpTopic);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addWidget(Command1);
    buttons->addWidget(Command4);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(Szukaj);
    left->addWidget(Label2);
    left->addWidget(zastap);
    left->addWidget(SSFrame1);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &ReplaceDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ReplaceDialog::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &ReplaceDialog::Command1_Click);
    connect(Szukaj, &QComboBox::editTextChanged, this, &ReplaceDialog::Szukaj_Change);
    connect(zastap, &QComboBox::editTextChanged, this, &ReplaceDialog::zastap_Change);

    adjustSize();
    CenterForm(this);
    raise();
}

int ReplaceDialog::Options() const
{
    return SearchOptionsOf(wholewords, matchcase);
}

void ReplaceDialog::Szukaj_Change()
{
    SearchPos = 0;
}

void ReplaceDialog::zastap_Change()
{
    SearchPos = 0;
}

void ReplaceDialog::Command1_Click()
{
    reject();
}

std::optional<ReplaceDialog::Run> ReplaceDialog::BeginRun()
{
    TEditor *editor = CurEditor.data();
    OrvEditor *text = CurText.data();
    if (!editor || !text)
        return std::nullopt;
    CopyTextToEditBuf();
    const QString what = Szukaj->currentText();
    ListSearchText(Szukaj, what);
    SearchOptions = Options();
    SearchText = what;
    hide();
    return Run{editor, text, what, zastap->currentText()};
}

// Each occurrence from the start of the document is shown selected and the user answers Yes
// (replace), No (leave it) or Cancel (stop at once, without the summary).
void ReplaceDialog::Command2_Click()
{
    const std::optional<Run> run = BeginRun();
    if (!run)
        return;
    const auto &[editor, text, what, with] = *run;
    SearchPos = 0;
    int replaced = 0;
    int skipped = 0;
    while (true) {
        const bool found = EditBuf().Find(what, SearchPos, EditBuf().Length(), SearchOptions);
        SearchPos = static_cast<int>(EditBuf().SelStart() + 1);
        SelectAsEditBuf();
        if (!found)
            break;
        const int answer = Prompts().MessageBox(QStringLiteral("Zastąpić znaleziony fragment"),
                                                MsgBox::YesNoCancel | MsgBox::Question,
                                                QStringLiteral("Szukaj & Zastąp"));
        if (answer == MsgBox::Yes) {
            const qsizetype start = text->SelStart();
            ReplaceSelectedMatch(editor, text, with);
            CopyTextToEditBuf();
            ++replaced;
            // An occurrence deleted outright leaves the next one where it began: looking one
            // character further on would pass over an occurrence that follows right behind it.
            if (with.isEmpty())
                SearchPos = static_cast<int>(start);
        } else if (answer == MsgBox::No) {
            ++skipped;
        } else {
            EndRun();
            return;
        }
    }
    EndRun(QStringLiteral("Zastąpiłem ") + ReplacedFragments(replaced) + QStringLiteral(", pominąłem ")
           + QString::number(skipped));
}

// Every occurrence from SearchPos on is replaced in one edit of the control, which undo takes
// back whole; the search goes on behind each inserted text, so the run always ends.
void ReplaceDialog::Command3_Click()
{
    const std::optional<Run> run = BeginRun();
    if (!run)
        return;
    const auto &[editor, text, what, with] = *run;
    ReplaceAllResult result;
    QString replaced;   // the text the run takes out, which undo puts back
    {
        // The control's own string, shared only while the occurrences are worked out.
        const QString current = text->Text();
        result = ReplaceAllIn(current, what, with, SearchPos, SearchOptions);
        if (result.count > 0) {
            ReserveLarge(replaced, result.to - result.from);
            replaced.append(QStringView(current).sliced(result.from, result.to - result.from));
        }
    }
    if (result.count > 0) {
        {
            const UndoGroup group(editor->UNDO());
            // Undo selects the first occurrence again, as it stood before the run.
            editor->UNDO().AddChange(result.from, what.size(), result.replacement, replaced, UndoKind::Replace);
        }
        text->SetSelStart(result.from);
        text->SetSelLength(result.to - result.from);
        text->SetSelText(result.replacement);
        const qsizetype end = result.from + result.replacement.size();
        ColorizeBlock(text, result.from, end);
        text->SetSelStart(end);
        text->EnsureCaretVisible();
        SearchPos = static_cast<int>(result.lastStart + 1);
    }
    EndRun(QStringLiteral("Zastąpiłem ") + ReplacedFragments(result.count) + u'.');
}

void UnloadReplaceDialog()
{
    g_replace.Unload();
}

void mn_findreplace_Click()
{
    if (!CurText)
        return;
    ReplaceDialog &dialog = g_replace.Get();
    dialog.Szukaj->setFocus();
    dialog.Szukaj->lineEdit()->selectAll();
    dialog.raise();
    dialog.exec();
}

} // namespace orv
