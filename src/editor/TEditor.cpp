#include "editor/TEditor.h"

#include "core/DialogHelpers.h"
#include "core/MetaTags.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagDefinitions.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/Colorize.h"
#include "editor/DocumentCharSet.h"
#include "editor/EditPopup.h"
#include "editor/EditorFrame.h"
#include "editor/Documents.h"
#include "editor/FileInsertion.h"
#include "editor/InsertTag.h"
#include "editor/MainWindowServices.h"
#include "editor/OrvEditor.h"
#include "editor/QuickMenu.h"
#include "editor/SaveDocument.h"
#include "editor/ShortcutTable.h"
#include "editor/TagHint.h"
#include "editor/TagHintController.h"
#include "editor/TagProperties.h"
#include "editor/UndoIO.h"
#include "platform/FormRegistry.h"
#include "platform/KeyCodes.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace orv {

namespace {

QString Setting(const QString &section, const QString &key)
{
    return MainIni.GetSubItemValue(section, key);
}

// A colour setting as RRGGBB. A value shorter than six digits cannot be read: the colour
// stays as it was.
bool ReadColorSetting(const QString &key, int *color)
{
    const QString text = Setting(QStringLiteral("Colorize"), key);
    if (text.size() < 6)
        return false;
    *color = HexToColor(text);
    return true;
}

// The four colours of the control from [Colorize].
void ApplyColorSettings(OrvEditor &text)
{
    int color = 0;
    if (ReadColorSetting(QStringLiteral("GlobalColor"), &color))
        text.SetTextColor(color);
    if (ReadColorSetting(QStringLiteral("TagsColor"), &color))
        text.SetTagColor(color);
    if (ReadColorSetting(QStringLiteral("LinksColor"), &color))
        text.SetParameterColor(color);
    if (ReadColorSetting(QStringLiteral("CommentsColor"), &color))
        text.SetCommentColor(color);
}

// An editing aid of [Hint]: on when the key is missing or empty, else by its text.
bool HintSetting(const QString &key)
{
    const QString value = Setting(QStringLiteral("Hint"), key);
    return value.isEmpty() || StrToBool(value);
}

} // namespace

TEditor::TEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    EditedText = new OrvEditor(this);
    layout->addWidget(EditedText);
    setFocusProxy(EditedText);

    m_tagHint = std::make_unique<TagHintController>(*this, *EditedText);
    FastHelpC = m_tagHint->List();
    FastHelpL = m_tagHint->Panel();

    FormRegistry::RegisterForm(this, QStringLiteral("edytor"));

    connect(EditedText, &OrvEditor::OnKeyDown, this, &TEditor::EditedText_OnKeyDown, Qt::DirectConnection);
    connect(EditedText, &OrvEditor::onKeyPress, this, &TEditor::EditedText_onKeyPress, Qt::DirectConnection);
    connect(EditedText, &OrvEditor::OnKeyUp, this, &TEditor::EditedText_OnKeyUp, Qt::DirectConnection);
    connect(EditedText, &OrvEditor::onChange, this, &TEditor::editedtext_onChange, Qt::DirectConnection);
    connect(EditedText, &OrvEditor::GotFocus, this, &TEditor::EditedText_GotFocus, Qt::DirectConnection);
    connect(EditedText, &OrvEditor::OnMouseDown, this, &TEditor::EditedText_OnMouseDown, Qt::DirectConnection);
    connect(EditedText, &OrvEditor::UserEdited, this, &TEditor::RecordUserEdit, Qt::DirectConnection);
    // Files dragged over the control are accepted by the control itself; a drop inserts them.
    connect(EditedText, &OrvEditor::DragDrop, this, &TEditor::editedtext_DragDrop, Qt::DirectConnection);
    connect(FastHelpC, &QListWidget::itemDoubleClicked, this, [this] { FastHelpC_DblClick(); });
    connect(FastHelpC, &HintList::KeyPress, this, &TEditor::FastHelpC_KeyPress, Qt::DirectConnection);

    // A new window is created and then loaded at once.
    Form_Initialize();
    Form_Load();
}

TEditor::~TEditor()
{
    Form_Terminate();
}

UndoIO &TEditor::UNDO()
{
    if (!m_undo)
        m_undo = std::make_unique<UndoIO>();
    return *m_undo;
}

// --- creation, loading, activation -------------------------------------------------------

void TEditor::Form_Initialize()
{
    // Windows opened from files skip this: their procedure sets IgnoreChange meanwhile.
    if (IgnoreChange)
        return;
    ColorizeEnabled = StrToBool(Setting(QStringLiteral("Colorize"), QStringLiteral("UseColorize")));
    EditedText->SetUseColorise(ColorizeEnabled);
    ApplyColorSettings(*EditedText);
    GlobalColorValue = EditedText->TextColor();
    TagsColorValue = EditedText->TagColor();
    LinksColorValue = EditedText->ParameterColor();
    CommentsColorValue = EditedText->CommentColor();
    LastLength = 1;
    ChangeByUser = true;
    WordWrapChecked = true;
    EditedText->SetWordWrap(true);
}

void TEditor::Form_Load()
{
    SkipOnError([&] {
        EditedText->SetSelColor(0);
        CurText = EditedText;
        CurEditor = this;
        NeedToBeSaved = FalseText;
    });
    SkipOnError([&] { ApplyEditorSettings(); });
    SkipOnError([&] {
        ChangeByUser = true;
        EnableToolbars();
        EditedText->SetWordWrap(true);
    });
}

// Font, colours and editing aids of the control from the configuration.
void TEditor::ApplyEditorSettings()
{
    const QString fontSection = QStringLiteral("EditorFont");
    QFont font = EditedText->Font();
    const QString name = Setting(fontSection, QStringLiteral("FontName"));
    if (!name.isEmpty())
        font.setFamily(name);
    // The number the text begins with, "." as decimal point: "8,25" written under a Polish
    // locale gives 8. A size no font can take is skipped, as a failing step.
    const double size = Val(Setting(fontSection, QStringLiteral("FontSize")));
    if (size > 0 && size < 1000)
        font.setPointSizeF(size);
    font.setBold(StrToBool(Setting(fontSection, QStringLiteral("FontBold"))));
    font.setItalic(StrToBool(Setting(fontSection, QStringLiteral("FontItalic"))));
    font.setUnderline(StrToBool(Setting(fontSection, QStringLiteral("FontUnderline"))));
    font.setStrikeOut(StrToBool(Setting(fontSection, QStringLiteral("FontStrikeThrough"))));
    EditedText->SetFont(font);
    const QString fontColor = Setting(fontSection, QStringLiteral("FontColor"));
    if (fontColor.size() >= 6)
        EditedText->SetSelColor(HexToColor(fontColor));

    ApplyColorSettings(*EditedText);
    EditedText->SetUseColorise(StrToBool(Setting(QStringLiteral("Colorize"), QStringLiteral("UseColorize"))));

    EditedText->SetSetupCarret(HintSetting(QStringLiteral("SetupCarret")));
    EditedText->SetExtendLI(HintSetting(QStringLiteral("LIExtend")));
}

void TEditor::Form_Activate()
{
    // Activating an editor always leaves the internal preview, whatever else is going on.
    SkipOnError([] { UnloadBrowser(); });
    if (IgnoreChange)
        return;
    SkipOnError([&] {
        CurText = EditedText;
        CurEditor = this;
    });
    SkipOnError([&] { SelectWindowTab(Caption()); });
    SkipOnError([&] { ReadCharSetMarks(); });
    SkipOnError([&] {
        if (FileType == QLatin1String("cdf"))
            SetCdfMode();
        else
            SetHtmlMode();
    });
    SkipOnError([&] {
        for (int i = 0; i < 4; ++i)
            RecentFileCaptions[static_cast<size_t>(i)] =
                Setting(QStringLiteral("LastOpened"), QStringLiteral("Item") + QString::number(i));
    });
    SkipOnError([&] {
        SetStatusPanel(QStringLiteral("docsize"), FormatFileSize(static_cast<float>(EditedText->Length())));
    });
    SkipOnError([&] { EditedText->SetWordWrap(WordWrapChecked); });
    SkipOnError([&] { SetupDirs(); });
    SkipOnError([] { SetPreviewButtons(false, true); });
    SkipOnError([&] { ApplyWindowMenuState(*this); });
}

// The character-set marks from the set the document declares, as opening gives them; a page
// without a declaration that was read as UTF-8, and one saved in UTF-16, keep "Unicode".
void TEditor::ReadCharSetMarks()
{
    ClearCharSetMenuChecks();
    CharSetMarks = CharSetChecksFor(DocumentDeclaredCharSet(EditedText->Text()), SetToSaveIn(*this));
}

void TEditor::Form_GotFocus()
{
    if (IgnoreChange)
        return;
    CurText = EditedText;
    CurEditor = this;
}

void TEditor::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    Form_GotFocus();
}

// --- keys that reach the window itself ---------------------------------------------------

void TEditor::Form_KeyDown(int &KeyCode, int &Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == VK::Apps)
        EditedText_OnMouseDown(7, 0, 0, 0);
}

void TEditor::Form_KeyPress(int &KeyAscii)
{
    Q_UNUSED(KeyAscii);
    if (IgnoreChange)
        return;
    ReturnToEditor();
}

void TEditor::keyPressEvent(QKeyEvent *event)
{
    int keyCode = VirtualKeyCode(*event);
    int shift = ShiftState(event->modifiers());
    int ascii = KeyAscii(*event);
    bool handled = false;
    if (keyCode != 0) {
        Form_KeyDown(keyCode, shift);
        handled = keyCode == VK::Apps;
    }
    if (ascii != 0) {
        Form_KeyPress(ascii);
        handled = true;
    }
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// --- size and frame ----------------------------------------------------------------------

QMdiSubWindow *TEditor::Frame() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

bool TEditor::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        AttachFrame();
    return QWidget::event(event);
}

// Follows the MDI frame the window is put in: its activation and its state changes.
void TEditor::AttachFrame()
{
    QMdiSubWindow *frame = Frame();
    if (frame == m_frame.data())
        return;
    if (m_frame) {
        m_frame->removeEventFilter(this);
        disconnect(m_frame, nullptr, this, nullptr);
    }
    m_frame = frame;
    m_frameActive = false;
    if (!frame)
        return;
    frame->installEventFilter(this);
    // The frame reports its state changes nested inside one another, so the state it is in now
    // decides: the window is activated once each time the frame becomes active.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this] {
        QMdiSubWindow *frame = Frame();
        if (m_unloaded || !frame)
            return;
        const bool active = frame->windowState().testFlag(Qt::WindowActive);
        const bool activated = active && !m_frameActive;
        m_frameActive = active;
        if (activated)
            Form_Activate();
        if (frame->isMaximized()) {
            if (auto *area = qobject_cast<EditorArea *>(frame->mdiArea()))
                area->SetKeepsArrangement(false);
        } else {
            Form_Resize();
        }
    });
}

bool TEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame.data() && event->type() == QEvent::Close)
        m_frameClosing = true;
    return QWidget::eventFilter(watched, event);
}

void TEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void TEditor::Form_Resize()
{
    if (IgnoreChange)
        return;
    // The control fills the window through the layout.
    KeepMaximised();
}

namespace {

// Whether the area holds windows the user arranged.
bool KeepsArrangement(const QMdiSubWindow *frame)
{
    const auto *area = qobject_cast<const EditorArea *>(frame->mdiArea());
    return area && area->KeepsArrangement();
}

} // namespace

// A window that the user restores or minimises is maximised again, once the state change that
// is under way has finished; windows the user arranged keep their places until one of them is
// maximised. The MDI area shows one maximised window at a time:
// the active one. The others wait restored behind it and are maximised when they become active.
bool TEditor::IsFrontWindow() const
{
    QMdiSubWindow *frame = Frame();
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return frame != nullptr;
    QMdiSubWindow *active = area->activeSubWindow();
    return active == frame || active == nullptr;
}

void TEditor::KeepMaximised()
{
    QMdiSubWindow *frame = Frame();
    if (!frame || m_unloaded || m_maximisePending || frame->isMaximized() || !IsFrontWindow() || KeepsArrangement(frame))
        return;
    m_maximisePending = true;
    QTimer::singleShot(0, this, [this] {
        m_maximisePending = false;
        QMdiSubWindow *frame = Frame();
        if (frame && !m_unloaded && !IgnoreChange && !frame->isMaximized() && IsFrontWindow() && !KeepsArrangement(frame))
            frame->showMaximized();
    });
}

void TEditor::ResizeMe()
{
    SkipOnError([&] {
        QMdiSubWindow *frame = Frame();
        if (frame && !frame->isMaximized())
            frame->showMaximized();
    });
    SkipOnError([] { RefreshVisibility(); });
}

// --- closing -----------------------------------------------------------------------------

void TEditor::Form_Unload(bool &Cancel)
{
    if (m_unloaded)
        return;
    // The program closes windows it is building without a question.
    if (IgnoreChange) {
        LeaveForms();
        return;
    }

    if (HasUnsavedChanges()) {
        const int answer = Prompts().MessageBox(
            QStringLiteral("Plik ") + Caption() + QStringLiteral(" został zmieniony. Zapisać zmiany ?"),
            MsgBox::YesNoCancel | MsgBox::Question, QStringLiteral("Orvanta"));
        if (answer == MsgBox::Yes) {
            // This window's document is saved, also when another window is active. The user
            // was asked because the text changed, so it is written even if no change handler
            // has marked it yet.
            CurText = EditedText;
            CurEditor = this;
            NeedToBeSaved = TrueText;
            bool saved = false;
            SkipOnError([&] { saved = SaveDocument(); });
            if (!saved) {
                // The Save As dialog was cancelled or the file could not be written: closing
                // now would lose the document, so the window stays as after Cancel.
                Cancel = true;
                return;
            }
        } else if (answer != MsgBox::No) {
            Cancel = true;
            return;
        }
    }

    DialogResult = 1;
    LeaveForms();
    DoEvents();
    WindowsChanged = true;
    SkipOnError([] { RefreshWindowsManager(); });
}

bool TEditor::HasUnsavedChanges() const
{
    return EditedText->Length() > 0 && (StrToBool(NeedToBeSaved) || EditedText->TextModified());
}

// The window has closed: it is no longer one of the loaded forms nor the active editor, and it
// asks nothing when its frame goes.
void TEditor::LeaveForms()
{
    m_unloaded = true;
    m_tagHint->Hide();
    FormRegistry::UnregisterForm(this);
    if (CurEditor == this) {
        CurEditor = nullptr;
        CurText = nullptr;
    }
}

void TEditor::closeEvent(QCloseEvent *event)
{
    const bool throughFrame = std::exchange(m_frameClosing, false);
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    // Closed by itself rather than through its frame: the frame goes too.
    if (QMdiSubWindow *frame = Frame(); frame && !throughFrame)
        frame->close();
}

void TEditor::Form_Terminate()
{
    if (IgnoreChange || !QCoreApplication::instance())
        return;
    // Once the events queued now have run, the window tabs follow the windows that are left.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (WindowsChanged)
            RefreshWindowsManager();
        // With the last window gone, the status bar shows no document's size or line.
        if (!IsEditorOpen()) {
            for (const QString &key : {QStringLiteral("docsize"), QStringLiteral("docline")})
                if (QLabel *panel = StatusPanel(key))
                    panel->clear();
        }
    });
}

// --- services of the window --------------------------------------------------------------

void TEditor::SetupDirs()
{
    SkipOnError([&] {
        if (LastDir.isEmpty())
            LastDir = GetFileDir(Caption());
    });
    SkipOnError([&] {
        if (!LastDir.endsWith(QLatin1Char('/')) && !LastDir.endsWith(QLatin1Char('\\')))
            LastDir += QLatin1Char('/');
    });
    SkipOnError([&] {
        const QString folder = GetFileDir(LastDir);
        if (!folder.isEmpty())
            SetFileManagerFolder(folder + QLatin1Char('/'));
    });
}

void TEditor::ShowLineInfo()
{
    SkipOnError([] {
        OrvEditor *text = CurText.data();
        if (!text)
            return;
        const qsizetype caret = text->SelStart();
        const int line = text->LineFromChar(caret);
        const qsizetype start = text->LineIndex(line);
        SetStatusPanel(QStringLiteral("docline"),
                       QString::number(line + 1) + QLatin1Char('/') + QString::number(caret - start + 1));
    });
}

void TEditor::GetLinePos(int &Top) const
{
    m_tagHint->PanelTop(Top);
}

void TEditor::PopupEditMenu()
{
    if (!xmnm_editpopup)
        return;
    const QRect caret = EditedText->CaretRect();
    xmnm_editpopup->popup(EditedText->mapToGlobal(caret.bottomLeft()));
}

void TEditor::mn_undo_Click()
{
    UNDO().DoUndo(EditedText);
}

// --- the control's events ----------------------------------------------------------------

// Every edit the user makes in the control is one undo record of exactly what it replaced
// and what it put in: typed characters, the line break and indentation Enter inserts, the
// character or CR LF that Backspace and Delete remove, pastes, cuts and dropped text. Changes
// the program makes itself record their own changes.
void TEditor::RecordUserEdit(qsizetype start, const QString &removed, const QString &inserted)
{
    if (inserted.isEmpty())
        UNDO().AddChange(start, removed.size(), QString(), removed, UndoKind::Delete);
    else
        UNDO().AddChange(start, removed.size(), inserted, removed, UndoKind::Replace);
}

void TEditor::EditedText_OnKeyDown(int &KeyCode, int &Shift)
{
    // Keys coming in hold the line display back, also while the program works on the text.
    LineInfoTicks = 0;
    if (IgnoreChange)
        return;

    if (KeyCode == VK::KeyZ && Shift == CtrlMask) {
        KeyCode = 0;
        mn_undo_Click();
        return;
    }
    // Delete and Backspace make the tag hint rebuild at the next key (their undo records come
    // with the edit itself; the clipboard is the user's and stays as it is); the down arrow
    // takes the user into the attribute list on show.
    if (m_tagHint->KeyDown(KeyCode, Shift))
        return;
    if (KeyCode == VK::F4 && Shift == 0) {
        ShowPropertiesOfTagAtCaret();
        return;
    }
    if (KeyCode == 0 || Shift == 0)
        return;
    // Shift+V types its capital and Ctrl+V pastes plain text: the control does both itself.
    if ((Shift == ShiftMask || Shift == CtrlMask) && KeyCode == VK::KeyV) {
        KeyCode = 0;
        return;
    }

    if (KeyCode == VK::Apps) {
        SkipOnError([&] { EditedText_OnMouseDown(2, 0, 0, 0); });
        return;
    }
    if (KeyCode == VK::Tab) {
        if (Shift == CtrlMask) {
            KeyCode = 0;
            SkipOnError([] { NextWindow(); });
            return;
        }
        if (Shift == (CtrlMask | ShiftMask)) {
            KeyCode = 0;
            SkipOnError([] { PreviousWindow(); });
            return;
        }
    }
    if (KeyCode == VK::OemComma && Shift == CtrlMask) {
        SkipOnError([] { InsertTag(QStringLiteral("<"), QStringLiteral(">")); });
        KeyCode = 0;
        return;
    }
    if (KeyCode == VK::Space && (Shift == CtrlMask || Shift == AltMask))
        SkipOnError([] { InsertWithCursorMark(Nbsp); });
    if (KeyCode == VK::Return && Shift == CtrlMask)
        SkipOnError([] { InsertWithCursorMark(BR); });
    SkipOnError([&] {
        if (ExecuteShortcut(Shift, KeyCode)) {
            KeyCode = 0;
            Shift = 0;
        }
    });
}

// F4: the tag-properties dialog for the tag around the caret.
void TEditor::ShowPropertiesOfTagAtCaret()
{
    ShowBusyStatus();
    const std::optional<TagAtCaret> found = FindTagAtCaret(EditedText->Text(), EditedText->SelStart());
    if (!found) {
        ShowReadyStatus();
        // No tag here: the menu offers nothing that would act on an earlier tag.
        PrepareGeneralPopup(*this);
        PopupEditMenu();
        return;
    }
    CurrentTagPos = found->Pos;
    CurrentTag = found->Tag;
    ShowReadyStatus();
    if (IsDefinedTag(GetTagName(CurrentTag.toLower())) == TrueText) {
        ShowTagProperties();
        return;
    }
    // F4 is asked for, not typed: here the user may hear why a tag has no properties.
    const QString damage = TagDefinitionDamageMessage();
    if (!damage.isEmpty())
        ShowError(damage);
}

void TEditor::EditedText_onKeyPress(int &KeyAscii)
{
    if (IgnoreChange)
        return;
    m_tagHint->KeyPress(KeyAscii);
}

void TEditor::EditedText_OnKeyUp(int &KeyCode, int &Shift)
{
    if (IgnoreChange)
        return;
    const bool pasted = (KeyCode == VK::KeyV && Shift == CtrlMask) || (KeyCode == VK::Insert && Shift == ShiftMask);
    if (!pasted)
        return;
    // The caret stands behind the pasted text: colour that block.
    OrvEditor *text = CurText ? CurText.data() : EditedText;
    const qsizetype end = text->SelStart();
    const qsizetype pastedLength = QGuiApplication::clipboard()->text().size();
    ColorizeBlock(text, end - pastedLength, end);
    ReturnToEditor();
}

void TEditor::editedtext_onChange()
{
    if (IgnoreChange || Colorizing)
        return;
    SkipOnError([&] {
        const bool empty = EditedText->Length() == 0;
        // The first change of an unchanged document marks its tab.
        if (EditedText->TextModified() && !StrToBool(NeedToBeSaved) && !empty) {
            MarkWindowTabChanged(Caption());
            NeedToBeSaved = TrueText;
            DoEvents();
        } else if (StrToBool(NeedToBeSaved) && empty != m_emptied) {
            // An emptied document is no change to ask about when it closes, so its tab loses the
            // mark (the rebuild reads HasUnsavedChanges); filled again, it is marked again.
            if (empty)
                RefreshWindowsManager();
            else
                MarkWindowTabChanged(Caption());
        }
        m_emptied = empty && StrToBool(NeedToBeSaved);
    });
    SkipOnError([&] {
        const qsizetype length = EditedText->Length();
        if (std::abs(length - LastLength) > 10) {
            SetStatusPanel(QStringLiteral("docsize"), FormatFileSize(static_cast<float>(length)));
            LastLength = length;
        }
    });
}

void TEditor::EditedText_GotFocus()
{
    // The control pastes plain text by itself, so the clipboard stays as the user filled it;
    // the focus makes this window the active editor.
    Form_GotFocus();
}

void TEditor::EditedText_OnMouseDown(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (IgnoreChange)
        return;
    ShowLineInfo();
    m_tagHint->Hide();
    if (Colorizing)
        return;
    if (Button != 7)
        return;
    // Over selected text the quick formatting menu, at the caret as the edit menu; no tag is
    // recorded then, so no tag item may act on an earlier one.
    if (EditedText->SelLength() != 0) {
        SkipOnError([&] { PrepareGeneralPopup(*this); });
        SkipOnError([&] { QuickMenu_().Popup(EditedText->mapToGlobal(EditedText->CaretRect().bottomLeft())); });
        return;
    }
    SkipOnError([&] { PrepareEditPopup(*this); });
    SkipOnError([&] { PopupEditMenu(); });
}

void TEditor::editedtext_DragDrop(const QStringList &files, int X, int Y)
{
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (IgnoreChange)
        return;
    // The drop may land on a window behind the active one: it is the document the user meant.
    ActivateForm(this);
    Form_GotFocus();
    const QPointer<TEditor> alive(this);
    for (const QString &file : files) {
        // A question or dialog of one file may close this window; the rest has nowhere to go.
        if (!alive || CurEditor != this)
            return;
        // One file that fails is reported and does not keep the others out.
        try {
            InsertFileByKind(file, FileInsertOrigin::Drop);
        } catch (const OrvError &error) {
            ShowError(error.message());
        }
    }
}

void TEditor::FastHelpC_DblClick()
{
    m_tagHint->ChooseRow();
}

void TEditor::FastHelpC_KeyPress(int &KeyAscii)
{
    m_tagHint->ListKeyPress(KeyAscii);
}

} // namespace orv
