#include "mainwindow/WindowTabs.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "platform/FormRegistry.h"
#include "platform/KeyCodes.h"
#include "platform/OrvError.h"

#include <QApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>

namespace orv {
namespace {

const QString EditorTag = QStringLiteral("edytor");

bool IsEditorWindow(const QWidget *form)
{
    return form && FormRegistry::Tag(form) == EditorTag;
}

// The unsaved-changes mark: the style's save picture, or a small dot when the style has none.
QIcon MakeChangedIcon()
{
    QIcon icon = QApplication::style() ? QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton) : QIcon();
    if (!icon.isNull())
        return icon;
    QPixmap dot(12, 12);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x80, 0x10, 0x10));
    painter.setBrush(QColor(0xe0, 0x30, 0x30));
    painter.drawEllipse(2, 2, 8, 8);
    return QIcon(dot);
}

} // namespace

bool IsCaptionedEditorWindow(const QWidget *form)
{
    return IsEditorWindow(form) && !FormRegistry::Caption(form).isEmpty();
}

WindowTabsController::WindowTabsController(QWidget *tabParent)
    : QObject(tabParent)
{
    m_tabs = new QTabBar(tabParent);
    m_tabs->setObjectName(QStringLiteral("WindowsManager"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDocumentMode(true);
    m_tabs->setDrawBase(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    if (tabParent && tabParent->layout())
        tabParent->layout()->addWidget(m_tabs);
    m_tabs->installEventFilter(this);
    m_changedIcon = MakeChangedIcon();
}

WindowTabsController::~WindowTabsController()
{
    // Made without a parent widget, the strip is the controller's own.
    if (m_tabs && !m_tabs->parent())
        delete m_tabs.data();
}

int WindowTabsController::TabIndex(const QString &caption) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (TabKey(i) == caption)
            return i;
    return -1;
}

QString WindowTabsController::TabKey(int index) const
{
    return m_tabs->tabData(index).toString();
}

void WindowTabsController::RefreshWindowsManager()
{
    // Closing a captionless window below runs its unload handler, which asks for a rebuild
    // while this one is under way; this pass finishes the strip, and must not close that
    // window a second time.
    if (m_refreshing)
        return;
    m_refreshing = true;
    const auto leave = qScopeGuard([this] { m_refreshing = false; });

    int captioned = 0;
    const QString current = CurEditor ? CurEditor->Caption() : QString();

    {
        const QSignalBlocker block(m_tabs);
        while (m_tabs->count() > 0)
            m_tabs->removeTab(m_tabs->count() - 1);
    }

    // The forms loaded now, each visited once; one that has gone meanwhile is passed over.
    QList<QPointer<QWidget>> forms;
    for (QWidget *form : FormRegistry::Forms())
        forms.append(form);

    for (const QPointer<QWidget> &form : forms) {
        SkipOnError([&] {
            if (!form || !FormRegistry::IsLoaded(form) || !IsEditorWindow(form))
                return;
            const QString caption = FormRegistry::Caption(form);
            if (caption.isEmpty()) {
                UnloadWindow(form);
                return;
            }
            ++captioned;
            // A second window on the same path shares the first one's tab.
            if (TabIndex(caption) >= 0)
                return;
            const int index = AppendTab(caption);
            if (auto *editor = qobject_cast<TEditor *>(form.data()); editor && editor->HasUnsavedChanges())
                m_tabs->setTabIcon(index, m_changedIcon);
        });
    }

    if (captioned == 0)
        SkipOnError([] { DisableToolbars(); });

    // The active window's tab stays selected across the rebuild.
    if (const int index = TabIndex(current); index >= 0) {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    m_tabs->update();
    WindowsChanged = true;
}

int WindowTabsController::AppendTab(const QString &caption)
{
    const QSignalBlocker block(m_tabs);
    // The tab shows the file name as it is: an "&" in it is not a keyboard mark.
    QString shown = GetFileName(caption);
    shown.replace(u'&', QStringLiteral("&&"));
    const int index = m_tabs->addTab(shown);
    m_tabs->setTabData(index, caption);
    m_tabs->setTabToolTip(index, caption);
    return index;
}

void WindowTabsController::AddWindowTab(const QString &caption)
{
    if (caption.isEmpty())
        return;
    int index = TabIndex(caption);
    if (index < 0)
        index = AppendTab(caption);
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(index);
}

void WindowTabsController::SelectWindowTab(const QString &caption)
{
    const int index = TabIndex(caption);
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
}

void WindowTabsController::MarkWindowTabChanged(const QString &caption)
{
    const int index = TabIndex(caption);
    if (index >= 0)
        m_tabs->setTabIcon(index, m_changedIcon);
}

// Showing and focusing the window runs its activation handler, which makes it CurEditor and
// selects its tab; the tab is selected here too, for a window whose handler did not run.
void WindowTabsController::ActivateEditorWindow(QWidget *form)
{
    const QPointer<QWidget> window = form;
    SkipOnError([&] { ActivateForm(window); });
    if (window)
        SkipOnError([&] { SelectWindowTab(FormRegistry::Caption(window)); });
}

// direction 1: the window after the current one, else the first; -1: the one before, else
// the last. Only the direct neighbour in load order counts: a hidden dialog loaded between two
// editor windows sends the step to the first (last) editor window instead.
void WindowTabsController::StepWindow(int direction)
{
    const QList<QWidget *> forms = FormRegistry::Forms();
    const auto count = forms.size();

    if (CurEditor) {
        const QString current = CurEditor->Caption();
        for (qsizetype i = 0; i < count; ++i) {
            if (FormRegistry::Caption(forms[i]) != current)
                continue;
            const qsizetype neighbour = i + direction;
            if (neighbour >= 0 && neighbour < count && IsCaptionedEditorWindow(forms[neighbour])) {
                ActivateEditorWindow(forms[neighbour]);
                return;
            }
        }
    }

    if (direction > 0) {
        for (QWidget *form : forms)
            if (IsCaptionedEditorWindow(form)) {
                ActivateEditorWindow(form);
                return;
            }
    } else {
        for (auto i = count - 1; i >= 0; --i)
            if (IsCaptionedEditorWindow(forms[i])) {
                ActivateEditorWindow(forms[i]);
                return;
            }
    }
}

void WindowTabsController::NextWindow()
{
    StepWindow(1);
}

void WindowTabsController::PreviousWindow()
{
    StepWindow(-1);
}

void WindowTabsController::WindowsManager_MouseUp(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    SkipOnError([] { UnloadBrowser(); });
    const int selected = m_tabs->currentIndex();
    if (selected < 0)
        return;
    // Keys are compared exactly: on a case-sensitive file system two paths that differ only in
    // case are two documents.
    const QString key = TabKey(selected);
    for (QWidget *form : FormRegistry::Forms()) {
        if (IsEditorWindow(form) && FormRegistry::Caption(form) == key) {
            SkipOnError([&] { ActivateForm(form); });
            return;
        }
    }
}

bool WindowTabsController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabs) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            emit WindowsManagerMouseDown(MouseButtonNumber(mouse->button()), ShiftState(mouse->modifiers()),
                                         mouse->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            WindowsManager_MouseUp(MouseButtonNumber(mouse->button()), ShiftState(mouse->modifiers()), at.x(), at.y());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv
