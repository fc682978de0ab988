#include "editor/EditorOwnCommands.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QAction>

#include <cmath>

namespace orv {

namespace {

// The 0-based index just behind the ">" of the first start tag named `name` (lower case); -1
// when there is none. The name must be followed by the tag's end, a blank or a "/", so that
// "<head" does not find "<header>".
qsizetype BehindStartTag(const QString &text, QLatin1StringView name)
{
    QString opening(QLatin1Char('<'));
    opening += name;
    for (qsizetype from = 0;;) {
        const qsizetype lt = text.indexOf(opening, from, Qt::CaseInsensitive);
        if (lt < 0)
            return -1;
        from = lt + 1;
        const qsizetype after = lt + opening.size();
        if (after < text.size()) {
            const QChar next = text.at(after);
            if (next != u'>' && next != u'/' && !next.isSpace())
                continue;
        }
        const qsizetype end = TagEndOutsideQuotes(text, lt);
        return end < 0 ? -1 : end + 1;
    }
}

} // namespace

QString StyleSheetLinkTag(const QString &href)
{
    return QStringLiteral("<LINK REL=\"STYLESHEET\" TYPE=\"text/css\" HREF=") + QuotedNameValue(href) + u'>';
}

qsizetype StyleSheetLinkPosition(const QString &text)
{
    const qsizetype head = BehindStartTag(text, QLatin1StringView("head"));
    if (head >= 0)
        return head;
    const qsizetype html = BehindStartTag(text, QLatin1StringView("html"));
    if (html >= 0)
        return html;
    return 0;
}

void LinkExternalStyleSheet()
{
    if (!CurText)
        return;
    FileRequest request;
    request.title = QStringLiteral("Użyj zewnętrznego arkusza");
    request.folder = CurrentFolder();
    request.filter = QStringLiteral("Plik stylu (*.CSS)|*.css|");
    const QString chosen = Prompts().OpenFileName(request);
    if (chosen.isEmpty() || GetFileName(chosen).isEmpty())
        return;

    // The dialog may have outlived the window.
    OrvEditor *text = CurText;
    if (!text)
        return;
    // Relative to the folder an untitled document would be saved in, which is the current
    // folder from before the dialog.
    QString href = chosen;
    try {
        href = MakeRelativePath(chosen);
    } catch (const OrvError &) {
        // No document to be relative to: the full path links the same file.
    }
    SetCurrentFolder(WithSlash(GetFileDir(chosen)));
    const QString tag = StyleSheetLinkTag(href);

    // The link goes into the head; the caret or selection stays with the characters it was at.
    const qsizetype start = text->SelStart();
    const qsizetype end = start + text->SelLength();
    const qsizetype position = StyleSheetLinkPosition(text->Text());
    text->SetSelStart(position);
    InsertTagAsOneStep(tag, QString());
    const auto follow = [&](qsizetype at) { return at > position ? at + tag.size() : at; };
    text->SetSelStart(follow(start));
    text->SetSelLength(follow(end) - follow(start));
}

NumberInWordsResult NumberInWords(const QString &answer)
{
    if (answer.size() >= 7)
        return {QString(), QStringLiteral("Za długa liczba. Maks. 6 cyfr")};
    if (answer.isEmpty())
        return {};
    // The words function reads the answer as a number itself and says what is wrong with it;
    // its message is an error to show, never text for the page.
    const QString words = AmountInWords(answer);
    if (IsAmountInWordsMessage(words))
        return {QString(), words};
    return {words, QString()};
}

void WriteNumberInWords()
{
    if (!CurText)
        return;
    // After an error the box comes back holding what was typed, for the user to correct it.
    QString typed;
    for (;;) {
        const std::optional<QString> answer = Prompts().InputBox(
            QStringLiteral("Podaj liczbę, którą mam zapisać słownie (maks. 6 cyfr)"), QStringLiteral("Zapisz słownie"),
            typed);
        if (!answer)
            return;
        const NumberInWordsResult result = NumberInWords(*answer);
        if (result.error.isEmpty()) {
            if (!result.words.isEmpty() && CurText)
                InsertTag(result.words, QString());
            return;
        }
        ShowError(result.error);
        typed = *answer;
    }
}

void InstallEditorOwnCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("mn_useexternal"), [](QAction *) { LinkExternalStyleSheet(); });
    commands.SetMenuHandler(QStringLiteral("mn_valtostring"), [](QAction *) { WriteNumberInWords(); });
}

} // namespace orv
