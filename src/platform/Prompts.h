#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

#include <optional>

class QWidget;

namespace orv {

// Message-box buttons, icons and answers, with the numbers the program's procedures use.
namespace MsgBox {
enum Style : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace MsgBox

// A request for a file name. Filter is written "label|pattern;pattern|label|pattern|..."
// as the program's dialogs give it; patterns match without regard to letter case.
struct FileRequest
{
    QString title;
    QString folder;
    QString fileName;
    QString filter;
    int filterIndex = 1;     // 1-based, which filter is chosen first
    bool confirmOverwrite = false;
};

// Every question the program puts to the user goes through this service, so that tests can
// replace it with scripted answers. Closing a box or dialog with its close box or Esc answers
// Cancel (or No where the box has no Cancel), never OK.
class PromptService
{
public:
    virtual ~PromptService() = default;

    // Style combines buttons, icon and default button; the answer is one of MsgBox::Answer.
    // The text is shown as it reads, markup and all.
    virtual int MessageBox(const QString &text, int style, const QString &title) = 0;
    // std::nullopt when the user cancels.
    virtual std::optional<QString> InputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText) = 0;
    // A box whose text shows "*" for every character, for a password; std::nullopt when the
    // user cancels. A service that cannot ask answers Cancel, so a secret is never asked for
    // in a box that shows it.
    virtual std::optional<QString> PasswordBox(const QString &prompt, const QString &title)
    {
        (void)prompt;
        (void)title;
        return std::nullopt;
    }
    // Empty when the user cancels.
    virtual QString OpenFileName(const FileRequest &request) = 0;
    virtual QString SaveFileName(const FileRequest &request) = 0;
    virtual std::optional<QColor> ChooseColor(const QColor &initial) = 0;
    virtual std::optional<QFont> ChooseFont(const QFont &initial) = 0;
};

// The service in force: the Qt dialogs unless a test installed another one.
PromptService &Prompts();

// Installs a replacement (not owned); nullptr restores the Qt dialogs.
void SetPromptService(PromptService *service);

// The parent for the program's message boxes and dialogs: the modal dialog that asks, else the
// main window (once it exists).
void SetPromptParent(QWidget *parent);
QWidget *PromptParent();

// Where a file dialog asked for without a folder starts: the program's own current folder, which
// the layers above keep (the process's working folder is never the user's). Without a source the
// dialog starts where Qt puts it.
void SetDialogStartFolder(std::function<QString()> folder);

// "label|*.htm;*.html|label2|*.*|" -> Qt's "label (*.[hH][tT][mM] ...);;label2 (*)".
// Letter classes make the patterns match without regard to case on a case-sensitive system.
// The label is kept whole; the file dialog shows it without the pattern list added after it.
QString QtFileFilter(const QString &filter);

} // namespace orv
