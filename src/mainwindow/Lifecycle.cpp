#include "mainwindow/Lifecycle.h"

#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/SaveDocument.h"
#include "editor/TEditor.h"
#include "mainwindow/help/AboutBox.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/preview/PreviewFile.h"
#include "mainwindow/StartUp.h"
#include "mainwindow/WindowPlacement.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace orv {
namespace {

QPointer<Orvan> g_window;
// The same window as a plain object, for comparisons that must not cast a window that is
// already being destroyed.
QPointer<QObject> g_windowObject;

// Runs the window's handlers for the events that the program reacts to.
class LifecycleFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != g_windowObject.data())
            return false;
        if (event->type() == QEvent::WindowActivate) {
            // After the activation has been delivered, so that a modal box shown by the
            // handler does not open inside the window system's activation.
            QTimer::singleShot(0, this, [] { MDIForm_Activate(); });
            return false;
        }
        if (event->type() == QEvent::Close) {
            if (m_closing) {
                event->ignore();
                return true;
            }
            m_closing = true;
            const bool mayEnd = MDIForm_QueryUnload();
            m_closing = false;
            if (!mayEnd) {
                event->ignore();
                return true;
            }
            event->accept();
            // Whatever is still loaded (hidden dialogs, other top-level windows) goes with it.
            QCoreApplication::quit();
            return false;
        }
        return false;
    }

private:
    bool m_closing = false;
};

QList<QWidget *> EditorWindows()
{
    QList<QWidget *> editors;
    for (QWidget *form : FormRegistry::Forms()) {
        if (FormRegistry::Tag(form) == QLatin1String("edytor"))
            editors.append(form);
    }
    return editors;
}

} // namespace

void AttachLifecycle(Orvan &window)
{
    if (window.findChild<QTimer *>(QStringLiteral("Timer1")))
        return;
    g_window = &window;
    g_windowObject = &window;
    window.installEventFilter(new LifecycleFilter(&window));

    auto *timer1 = new QTimer(&window);
    timer1->setObjectName(QStringLiteral("Timer1"));
    timer1->setInterval(750);
    QObject::connect(timer1, &QTimer::timeout, &window, [] { Timer1_Timer(); });
    timer1->start();

    auto *timeCounter = new QTimer(&window);
    timeCounter->setObjectName(QStringLiteral("TimeCounter"));
    timeCounter->setInterval(65535);
    QObject::connect(timeCounter, &QTimer::timeout, &window, [] { TimeCounter_Timer(); });
    timeCounter->start();
}

void MDIForm_Activate()
{
    static bool running = false;
    if (running)
        return;
    running = true;
    ReturnToEditor();
    if (!StartDocument().isEmpty() && FileExists(StartDocument()))
        Activated = true;
    if (!Activated) {
        // Set before the box shows: the main window is activated again when the box closes.
        Activated = true;
        ShowAboutBox();
    }
    RefreshWindowsManager();
    ReturnToEditor();
    running = false;
}

void Timer1_Timer()
{
    SkipOnError([] {
        ++LineInfoTicks;
        if (LineInfoTicks >= 2) {
            if (TEditor *editor = CurEditor.data())
                editor->ShowLineInfo();
            LineInfoTicks = 0;
        }
    });
}

void TimeCounter_Timer()
{
    ++AutoSaveCounter;
    if (AutoSaveInterval <= 0 || AutoSaveCounter < AutoSaveInterval)
        return;
    AutoSaveCounter = 0;
    if (IsEditorOpen2() && CurEditor && CurEditor->NeedToBeSaved == QLatin1String("True")) {
        ShowBusyStatus(QStringLiteral("Autozapis..."));
        // A file that another program changed is left alone; the status bar says so.
        QString heldBack;
        SkipOnError([&] { heldBack = AutoSaveDocument(); });
        ShowReadyStatus(heldBack);
    }
}

bool CloseEditorWindows()
{
    for (QWidget *editor : EditorWindows()) {
        QPointer<QWidget> guard = editor;
        const bool closed = UnloadWindow(editor);
        if (!closed && guard && FormRegistry::IsLoaded(guard))
            return false;
    }
    return true;
}

void MDIForm_Unload(bool &Cancel)
{
    // Asked before anything closes: "Nie" must leave the user's documents open.
    const int answer = Prompts().MessageBox(QStringLiteral("Chcesz zakończyć pracę ?"),
                                            MsgBox::YesNo | MsgBox::Question, QStringLiteral("Orvanta"));
    if (answer != MsgBox::Yes || !CloseEditorWindows()) {
        Cancel = true;
        return;
    }
    if (g_window) {
        for (int i = 0; i <= 5; ++i) {
            const auto *button = g_window->findChild<QAbstractButton *>(QStringLiteral("Chars2_") + QString::number(i));
            if (button)
                MainIni.SetSubItemValue(QStringLiteral("UserSymbols"), QStringLiteral("Symbol") + QString::number(i), button->text());
        }
    }
    if (g_window && !g_window->FileManagerFolder().isEmpty())
        MainIni.SetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("StartPath"), g_window->FileManagerFolder());
    if (g_window)
        SaveWindowPlacement(*g_window);
    ReleaseForeignPreviewFile();
    DeleteTempFiles();
}

bool MDIForm_QueryUnload()
{
    bool cancel = false;
    MDIForm_Unload(cancel);
    return !cancel;
}

void mn_quit_Click()
{
    if (g_window)
        g_window->close();
}

void xmn_quit_Click()
{
    mn_quit_Click();
}

} // namespace orv
