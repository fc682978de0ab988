/*
 * A prompt service for the tests that logs every call and answers each kind of question from its
 * own first-in, first-out queue filled by the test. A question with no queued answer fails the
 * test but still returns a cancel-like value, so the code under test goes on. Two function-local
 * singletons, the prompts and the fresh-state steps, are shared with main's listener, which resets
 * them before each test. The rest builds files and text and drives widgets with the key and mouse
 * events a user would cause.
 */
#include "TestSupport.h"

#include "platform/FormRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvtest {

// Only calls of kind "message" count, so input, password and file prompts are left out.
QStringList ScriptedPrompts::Messages() const
{
    QStringList out;
    for (const Call &call : m_calls)
        if (call.kind == QLatin1String("message"))
            out << call.text;
    return out;
}

// True only when every queue is empty: a scripted answer left over means fewer questions were
// asked than expected. The call log is not checked.
bool ScriptedPrompts::AllAnswered() const
{
    return m_messages.empty() && m_inputs.empty() && m_passwords.empty() && m_files.empty() && m_colors.empty() && m_fonts.empty();
}

// Assigning a fresh object clears the call log and every queue at once.
void ScriptedPrompts::Reset()
{
    *this = ScriptedPrompts();
}

int ScriptedPrompts::MessageBox(const QString &text, int style, const QString &title)
{
    // The call is logged before any answer is sought, so an unexpected box still shows in Calls()
    // and Messages().
    m_calls.append({QStringLiteral("message"), text, title, style, {}, {}});
    // Only the low three bits of style are compared, so a style with other flags above them still
    // counts as a plain box.
    if (m_messages.empty()) {
        // A plain error or information box needs no answer: it can only be closed.
        if ((style & 0x7) == orv::MsgBox::OkOnly)
            return orv::MsgBox::Ok;
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return orv::MsgBox::Cancel;
    }
    // Answers go out in the order queued, one per box, whatever its text.
    const int answer = m_messages.front();
    m_messages.pop_front();
    return answer;
}

namespace {

// Shared by input and password boxes: a queued nullopt is the user cancelling, a queued text is OK
// with that text, and an empty queue fails the test and reports a cancel.
std::optional<QString> NextTextAnswer(std::deque<std::optional<QString>> &answers, const char *what,
                                      const QString &prompt)
{
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what << ": " << prompt.toStdString();
        return std::nullopt;
    }
    // Read before pop_front, which destroys the front answer.
    const bool given = answers.front().has_value();
    const QString text = given ? *answers.front() : QString();
    answers.pop_front();
    if (!given)
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> ScriptedPrompts::InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    // The opening text is logged so a test can check what the box offered.
    m_calls.append({QStringLiteral("input"), prompt, title, 0, {}, defaultText});
    return NextTextAnswer(m_inputs, "input box", prompt);
}

std::optional<QString> ScriptedPrompts::PasswordBox(const QString &prompt, const QString &title)
{
    m_calls.append({QStringLiteral("password"), prompt, title, 0, {}, {}});
    return NextTextAnswer(m_passwords, "password box", prompt);
}

// Open and save dialogs take answers from one queue, so answers are queued in the order the
// dialogs come, whatever their kind; with none left the result is an empty path.
QString ScriptedPrompts::OpenFileName(const orv::FileRequest &request)
{
    // The title is logged as both text and title, and the whole request is kept for checks.
    m_calls.append({QStringLiteral("open"), request.title, request.title, 0, request, {}});
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected open dialog: " << request.title.toStdString();
        return QString();
    }
    const QString answer = m_files.front();
    m_files.pop_front();
    return answer;
}

QString ScriptedPrompts::SaveFileName(const orv::FileRequest &request)
{
    m_calls.append({QStringLiteral("save"), request.title, request.title, 0, request, {}});
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected save dialog: " << request.title.toStdString();
        return QString();
    }
    const QString answer = m_files.front();
    m_files.pop_front();
    return answer;
}

// The initial colour is ignored; a queued nullopt is the dialog cancelled.
std::optional<QColor> ScriptedPrompts::ChooseColor(const QColor &)
{
    m_calls.append({QStringLiteral("color"), {}, {}, 0, {}, {}});
    if (m_colors.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    auto answer = m_colors.front();
    m_colors.pop_front();
    return answer;
}

std::optional<QFont> ScriptedPrompts::ChooseFont(const QFont &)
{
    m_calls.append({QStringLiteral("font"), {}, {}, 0, {}, {}});
    if (m_fonts.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return std::nullopt;
    }
    auto answer = m_fonts.front();
    m_fonts.pop_front();
    return answer;
}

// A function-local static is built on first use, so steps added from other files' static
// initialisers find it ready.
std::vector<void (*)()> &FreshStateSteps()
{
    static std::vector<void (*)()> steps;
    return steps;
}

// One object for the whole executable: tests script the same one main's listener resets and
// installs.
ScriptedPrompts &Prompts()
{
    static ScriptedPrompts prompts;
    return prompts;
}

// Made under QDir::tempPath(), which main points through TMPDIR at its own folder; the folder goes
// when the object does.
TempFolder::TempFolder()
    : m_dir(QDir::tempPath() + QStringLiteral("/orv-test.XXXXXX"))
{
}

QString TempFolder::Path() const
{
    // The trailing "/" lets File() simply append the name.
    return m_dir.path() + QLatin1Char('/');
}

bool TempFolder::Write(const QString &name, const QByteArray &bytes) const
{
    const QString path = File(name);
    // A name with subfolders, such as "a/b.txt", gets its folders made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // True only when the file opened and every byte was written; an existing file is truncated.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray TempFolder::Read(const QString &name) const
{
    QFile file(File(name));
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both the old value and whether it was set are kept, since a variable set to empty differs from
// one unset. Only the pointer to the name is kept, so the name must outlive the guard.
EnvGuard::EnvGuard(const char *name, const QString &value)
    : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
{
    qputenv(name, QFile::encodeName(value));
}

EnvGuard::~EnvGuard()
{
    // A variable that was unset before is unset again, not left empty.
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    // Only the low byte counts: 0xE9 and -23 both give the byte 0xE9.
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray ContentType(const QByteArray &charset)
{
    return "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset + "\">";
}

QByteArray TitledPage(const QByteArray &head, const QByteArray &body)
{
    return "<HTML>\r\n<HEAD>\r\n " + head + "\r\n <TITLE>Strona</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<P>" + body
        + "</P>\r\n</BODY>\r\n</HTML>\r\n";
}

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString U(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

// For "a" and "b" this gives "a\r\nb\r\n"; JoinedLines gives "a\r\nb".
QString Lines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString JoinedLines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

void SendKeyPress(QWidget *target, int key)
{
    // Only Space carries text; any other key arrives with an empty text.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(target, &press);
}

void PressKey(QWidget *target, int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void TypeKeys(QWidget *target, const QString &text)
{
    // Key code 0 with the character as text: widgets that read the event's text take it from
    // there.
    for (const QChar ch : text)
        PressKey(target, 0, QString(ch));
}

QStringList ComboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList ListItems(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

QStringList EditorCaptions()
{
    QStringList captions;
    for (QWidget *form : orv::FormRegistry::Forms())
        if (orv::FormRegistry::Tag(form) == QLatin1String("edytor"))
            captions << orv::FormRegistry::Caption(form);
    return captions;
}

void FocusControl(QWidget *window, QWidget *control)
{
    // Handling events at the end lets focus-in handlers run before the caller goes on.
    window->activateWindow();
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

void PickComboEntry(QComboBox *combo, const QString &entry)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // A search from no row finds the first entry that starts with the text typed.
    view->keyboardSearch(QString());
    view->setCurrentIndex(QModelIndex());
    TypeKeys(view, entry);
    // An ASSERT in a void function returns at once on failure, leaving the popup open and the
    // later steps undone.
    ASSERT_EQ(view->currentIndex().data().toString(), entry);
    PressKey(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(combo->currentText(), entry);
}

void PickComboEntryAt(QComboBox *combo, int row)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // From row 0, one Down press per row: row 2 takes two presses.
    view->setCurrentIndex(view->model()->index(0, 0));
    for (int i = 0; i < row; ++i)
        PressKey(view, Qt::Key_Down);
    PressKey(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(combo->currentIndex(), row);
}

void ClickListItem(QListWidget *list, const QString &text)
{
    // An exact match; no row or two rows that show the text fail the test.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // Scrolled first so the row's centre lies inside the viewport.
    list->scrollToItem(found.first());
    const QPoint at = list->visualItemRect(found.first()).center();
    QWidget *viewport = list->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press holds the left button down; the release reports no button held.
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    ASSERT_EQ(list->currentItem(), found.first());
}

// Each typed form writes every "&" of the name as "&amp;": "R&D.gif" becomes "R&amp;D.gif".
QList<AmpersandName> AmpersandNames(const QString &extension)
{
    return {
        {QStringLiteral("h&amp;i") + extension, QStringLiteral("h&amp;amp;i") + extension},
        {QStringLiteral("R&D") + extension, QStringLiteral("R&amp;D") + extension},
        {QStringLiteral("a&copy;b&#41") + extension, QStringLiteral("a&amp;copy;b&amp;#41") + extension},
    };
}

} // namespace orvtest
