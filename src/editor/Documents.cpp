#include "editor/Documents.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/Orvan.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

namespace orv {

namespace {

const QString UntitledStem = QStringLiteral("BezTytułu");

// The frame of the editor windows: the MDI area of the main window, when there is one.
QMdiArea *EditorFrame()
{
    for (QWidget *form : FormRegistry::Forms())
        if (auto *mainWindow = qobject_cast<Orvan *>(form))
            return mainWindow->MdiArea();
    return nullptr;
}

QString FirstFreeUntitledName(const QString &extension)
{
    QSet<QString> taken;
    for (QWidget *form : FormRegistry::Forms())
        if (FormRegistry::Tag(form) == QLatin1String("edytor"))
            taken.insert(GetFileName(FormRegistry::Caption(form)));

    QString candidate = UntitledStem + extension;
    for (int number = 1; taken.contains(candidate); ++number)
        candidate = UntitledStem + QString::number(number) + extension;
    return candidate;
}

} // namespace

QString GetUntitledHtmlName()
{
    return FirstFreeUntitledName(QStringLiteral(".html"));
}

QString GetUntitledCdfName()
{
    return FirstFreeUntitledName(QStringLiteral(".cdf"));
}

void MarkUntitled(TEditor &window)
{
    window.Untitled = true;
}

void AddToEditorFrame(TEditor &window)
{
    if (QMdiArea *frame = EditorFrame())
        frame->addSubWindow(&window);
}

void ShowEditorWindow(TEditor &window)
{
    if (auto *child = qobject_cast<QMdiSubWindow *>(window.parentWidget()))
        child->showMaximized();
    else
        window.showMaximized();
}

QWidget *ActiveChildWindow()
{
    if (QMdiArea *frame = EditorFrame()) {
        QMdiSubWindow *child = frame->currentSubWindow();
        return child ? child->widget() : nullptr;
    }
    return CurEditor.data();
}

bool UnloadWindow(QWidget *form)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        return frame->close();
    return form->close();
}

void CreateNewDocumentWindow()
{
    const QString caption = GetUntitledHtmlName();
    auto *window = new TEditor();
    CurEditor = window;
    CurText = window->EditedText;
    window->setWindowTitle(caption);
    MarkUntitled(*window);

    window->NeedToBeSaved = QStringLiteral("False");
    AddToEditorFrame(*window);
    ShowEditorWindow(*window);
    AddWindowTab(caption);
    window->EditedText->SetFocus();
}

void IncDocumentCounter()
{
    if (DocumentCounter >= 32767)
        throw OrvError(QStringLiteral("Przepełnienie"), 6);
    ++DocumentCounter;
}

} // namespace orv
