#pragma once

#include "platform/Prompts.h"
#include "QtPrinters.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>

class QComboBox;
class QListWidget;
class QWidget;

#include <deque>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace orvtest {

// A prompt service with scripted answers. Every test starts with a fresh one installed, so an
// unexpected question fails the test (answered Cancel) instead of waiting for a user.
class ScriptedPrompts final : public orv::PromptService
{
public:
    struct Call
    {
        QString kind;   // "message", "input", "password", "open", "save", "color", "font"
        QString text;   // message or prompt text, or the file dialog's title
        QString title;
        int style = 0;
        orv::FileRequest file;
        QString defaultText;   // the text an input box opened with
    };

    void AnswerMessage(int answer) { m_messages.push_back(answer); }
    void AnswerInput(std::optional<QString> answer) { m_inputs.push_back(std::move(answer)); }
    void AnswerPassword(std::optional<QString> answer) { m_passwords.push_back(std::move(answer)); }
    void AnswerFile(const QString &path) { m_files.push_back(path); }
    void AnswerColor(std::optional<QColor> color) { m_colors.push_back(color); }
    void AnswerFont(std::optional<QFont> font) { m_fonts.push_back(font); }

    const QList<Call> &Calls() const { return m_calls; }
    QStringList Messages() const;    // the texts of the message boxes shown, in order
    bool AllAnswered() const;
    void Reset();

    int MessageBox(const QString &text, int style, const QString &title) override;
    std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    std::optional<QString> PasswordBox(const QString &prompt, const QString &title) override;
    QString OpenFileName(const orv::FileRequest &request) override;
    QString SaveFileName(const orv::FileRequest &request) override;
    std::optional<QColor> ChooseColor(const QColor &initial) override;
    std::optional<QFont> ChooseFont(const QFont &initial) override;

private:
    QList<Call> m_calls;
    std::deque<int> m_messages;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QString>> m_passwords;
    std::deque<QString> m_files;
    std::deque<std::optional<QColor>> m_colors;
    std::deque<std::optional<QFont>> m_fonts;
};

// The scripted service installed for the running test.
ScriptedPrompts &Prompts();

// What puts the shared state of each linked layer back before every test: the layers' test
// folders add their steps (FreshState.cpp files, built into the executables that link that
// layer).
std::vector<void (*)()> &FreshStateSteps();

// A private temporary folder for one test; Path() ends in "/". Its name holds a dot, as
// ~/.local/share does, so that code which takes extensions from folders fails here.
class TempFolder
{
public:
    TempFolder();
    QString Path() const;
    QString File(const QString &name) const { return Path() + name; }
    bool Write(const QString &name, const QByteArray &bytes) const;
    QByteArray Read(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// Sets an environment variable for the life of the guard, then puts the old value back.
class EnvGuard
{
public:
    EnvGuard(const char *name, const QString &value);
    ~EnvGuard();
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

// The bytes of the values, each one byte.
QByteArray Bytes(std::initializer_list<int> values);
// The bytes of a file, empty when it cannot be read.
QByteArray FileBytes(const QString &path);

// The META tag that declares a page's character set.
QByteArray ContentType(const QByteArray &charset);
// A page with `head` as the line before its title and `body` as its one paragraph.
QByteArray TitledPage(const QByteArray &head, const QByteArray &body);

// The text of a UTF-8 or a UTF-16 string literal.
QString U(const char *utf8);
QString U(const char16_t *utf16);
// The lines, each ended by CR LF, as the program writes text.
QString Lines(const QStringList &lines);
// The lines joined by CR LF, with no line break after the last.
QString JoinedLines(const QStringList &lines);

// A key pressed and released on `target`, as the window system delivers it.
void PressKey(QWidget *target, int key, const QString &text = QString(),
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key pressed on `target` and not released, a blank with its text.
void SendKeyPress(QWidget *target, int key);
// Each character of `text` pressed and released on `target` in turn, as typing delivers it.
void TypeKeys(QWidget *target, const QString &text);
// The texts of a combo box's items in their order.
QStringList ComboItems(const QComboBox *combo);
// The texts of a list's rows in their order.
QStringList ListItems(const QListWidget *list);
// The captions of the loaded editor windows (forms tagged "edytor"), in load order.
QStringList EditorCaptions();
// Gives a control the focus as a user would: its window active, the control focused by Tab,
// and the events of the focus change handled.
void FocusControl(QWidget *window, QWidget *control);
// Chooses an entry of a combo box as a user does with the keyboard: opens its list, goes to the
// first entry that starts with the typed `entry` and takes it with Enter, so that the combo
// reports the choice (activated) once. The entry must be found.
void PickComboEntry(QComboBox *combo, const QString &entry);
// Chooses the entry at `row` of a combo box as a user does with the arrow keys and Enter, where a
// typed search would not reach it (entries alike but for case, or beginning with a blank).
void PickComboEntryAt(QComboBox *combo, int row);
// Clicks the row of the list that shows `text` with the left mouse button; the row must be
// there once.
void ClickListItem(QListWidget *list, const QString &text);

// A file's name holding "&", which a browser reads otherwise unless each "&" is written as
// "&amp;", and that name as the user types it into a field that is written as typed.
struct AmpersandName
{
    QString name;
    QString typed;
};
// Such names ending in `extension` (".gif"): one that reads as a reference ("h&amp;i"), one
// with a bare "&" ("R&D") and one with a named and a numbered reference ("a&copy;b&#41").
QList<AmpersandName> AmpersandNames(const QString &extension);

} // namespace orvtest
