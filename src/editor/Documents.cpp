/*
 * Creates, names, places, raises and closes the editor windows of documents, working on the shared
 * CurEditor and CurText pointers. Each window operation goes through the window's QMdiSubWindow
 * frame when it has one, so the frame is shown, activated or closed along with it; a window
 * without a frame is handled directly. CreateNewDocumentWindow runs the steps in order: caption,
 * file type and untitled mark are set first, then the window joins the frame and is shown
 * maximised, and only after that does it get its tab and the focus.
 */
#include "editor/Documents.h"

#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/EditorFrame.h"
#include "editor/MainWindowServices.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

namespace orv {

namespace {

const QString UntitledStem = QStringLiteral("BezTytułu");


// Raises a window, through its MDI frame when it has one; the frame becomes its area's active
// sub-window.
void RaiseWindow(QWidget *form)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
        frame->show();
        if (QMdiArea *area = frame->mdiArea())
            area->setActiveSubWindow(frame);
        frame->raise();
    } else {
        form->show();
        form->raise();
    }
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
    if (QMdiArea *frame = EditorFrameArea())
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
    // When there is a frame but no current sub-window, the result is nullptr even if CurEditor is
    // set. CurEditor is used only when there is no frame at all.
    if (QMdiArea *frame = EditorFrameArea()) {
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

void ActivateForm(QWidget *form)
{
    if (!form)
        return;
    RaiseWindow(form);
    // A framed window is activated through its area in RaiseWindow. Only a form without a frame
    // needs activateWindow.
    if (!qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        form->activateWindow();
    form->setFocus();
}

void ReturnToEditor()
{
    if (!IsEditorOpen())
        return;
    // Pending events are handled before the editor is raised and given the focus.
    QCoreApplication::processEvents();
    if (QWidget *editor = CurEditor.data())
        RaiseWindow(editor);
    if (QWidget *text = CurText.data())
        text->setFocus();
}

QString MakeRelativePath(const QString &filePath)
{
    if (!CurEditor)
        throw OrvError(QStringLiteral("Brak otwartego okna edytora."), 91);
    return MakeRelativePathFrom(filePath, CurEditor->windowTitle());
}

void CreateNewDocumentWindow(const QString &untitledName, const QString &fileType)
{
    const QString caption = untitledName.isEmpty() ? GetUntitledHtmlName() : untitledName;
    auto *window = new TEditor();
    // The window becomes the active editor before it joins the frame or is shown.
    CurEditor = window;
    CurText = window->EditedText;
    window->setWindowTitle(caption);
    window->FileType = fileType;
    MarkUntitled(*window);

    // NeedToBeSaved holds a string, and "False" marks the window as unchanged.
    window->NeedToBeSaved = QStringLiteral("False");
    AddToEditorFrame(*window);
    ShowEditorWindow(*window);
    AddWindowTab(caption);
    window->EditedText->SetFocus();
}

void IncDocumentCounter()
{
    // The check comes before the increment, so the count never goes past 32767.
    if (DocumentCounter >= 32767)
        throw OrvError(QStringLiteral("Przepełnienie"), 6);
    ++DocumentCounter;
}

} // namespace orv
