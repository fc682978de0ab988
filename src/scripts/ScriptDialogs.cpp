/*
 * Builds the script dialogs and the texts they produce. Aplet and Script derive from
 * AttributeDialog: each pairs its controls with attribute names in Fields(), from which
 * AttributeText writes the attributes and SetFieldsFromTag reads them back, and their OK passes
 * the text to AnswerDialog. Message and OpenWindow insert a JavaScript call at the caret
 * themselves through InsertTag; the call text comes from MessageCallTexts and OpenWindowText,
 * which escape the typed texts. The entry points at the end make each dialog on the stack or
 * through AskFreshDialog.
 */
#include "scripts/ScriptDialogs.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/SearchDialogParts.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "scripts/DialogAnswers.h"
#include "tags/TagDialogParts.h"
#include "tags/TagPropertiesValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The list files the Language and RunAt combos load their items from; Script's OK adds the typed
// values to them.
const QString LanguageList = QStringLiteral("Listy/Language.lst");
const QString RunAtList = QStringLiteral("Listy/RunAt.lst");

struct WindowFeature
{
    const char *caption;
    const char *name;
};

// The check box caption and window.open feature name for each index; the same index places the box
// in OpenWindow::w and the flag in WindowFeatureFlags.
constexpr WindowFeature WindowFeatures[WindowFeatureCount] = {
    {"ToolBar", "toolbar"},         {"MenuBar", "menubar"},   {"ScrollBars", "scrollbars"},
    {"Resizable", "resizable"},     {"StatusBar", "statusbar"}, {"Location", "location"},
    {"Directories", "directories"}, {"Copy History", "copyhistory"},
};

// The frame around a dialog's fields, its grid, and the dialog's column.
QGridLayout *FieldFrame(QDialog *dialog, QVBoxLayout *column, const QString &title = QString())
{
    // Every field frame gets the object name "SSFrame1"; callers take the grid's parent widget,
    // this frame, as the parent of their fields.
    auto *frame = new QGroupBox(title, dialog);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    column->addWidget(frame);
    return new QGridLayout(frame);
}

void AddFieldRow(QGridLayout *grid, const QString &label, QWidget *field, QWidget *button = nullptr)
{
    // rowCount gives the next row, so rows stack in the order AddFieldRow is called, with the
    // label, the field and an optional button in columns 0 to 2.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
    if (button)
        grid->addWidget(button, row, 2);
}

QLineEdit *NewPlainField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// NoFocus keeps the "..." button out of the Tab order, so Tab moves straight from field to field.
QToolButton *NewFileButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("Toolbar1"));
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Puts the file chosen with the open dialog into `field`, relative to the active document, its
// "&" as "&amp;" (the field is written as typed, so the attribute names that file); a
// cancelled choice leaves the field as it was. The dialog comes back to the front afterwards.
void PutChosenFile(QDialog *dialog, QLineEdit *field, const QString &title, const QString &filter)
{
    FileRequest request;
    request.title = title;
    request.filter = filter;
    const QString chosen = Prompts().OpenFileName(request);
    // The dialog is brought back to the front even when the choice was cancelled.
    dialog->raise();
    dialog->activateWindow();
    if (!chosen.isEmpty())
        field->setText(AmpersandsAsReferences(DocumentRelativePath(chosen)));
}

} // namespace

// --- What the dialogs write -------------------------------------------------------------------

QString AttributeResultText(const QList<AttributeField> &fields)
{
    // Concatenates each field's attribute text in Fields() order; AttributeFromText decides for
    // each field what, if anything, it writes.
    QString text;
    for (const AttributeField &field : fields)
        text += AttributeFromText(field.control, field.name);
    return text;
}

std::pair<QString, QString> MessageCallTexts(bool question, const QString &text)
{
    // Returns the two parts InsertTag takes: the opening "confirm(" or "alert(" plus Quote and the
    // text escaped for a double-quoted string, and the closing Quote plus ");".
    const QString call = question ? QStringLiteral("confirm(") : QStringLiteral("alert(");
    return {call + Quote + JsStringEscaped(text, u'"'), Quote + QStringLiteral(");")};
}

QString WindowFeatureName(int index)
{
    // An index outside 0..WindowFeatureCount-1 gives an empty name.
    if (index < 0 || index >= WindowFeatureCount)
        return {};
    return QString::fromLatin1(WindowFeatures[index].name);
}

QString OpenWindowText(const QString &url, const QString &title, const WindowFeatureFlags &features,
                       const QString &height, const QString &width)
{
    // Every typed text stands in a '…' string of the call.
    const auto inString = [](const QString &text) { return JsStringEscaped(text, u'\''); };
    QString s = QStringLiteral("window.open('") + inString(url) + QStringLiteral("','") + inString(title) +
                QStringLiteral("','");
    // Checked features are joined by commas, and the trailing comma is chopped. With ToolBar and
    // Resizable checked, height "200" and width empty, the result is
    // window.open('u','t','toolbar,resizable,height=200');
    for (int i = 0; i < WindowFeatureCount; ++i) {
        if (features[i])
            s += WindowFeatureName(i) + u',';
    }
    if (s.endsWith(u','))
        s.chop(1);
    // Val must find a positive number at the start of the text; "0", an empty text or "abc" leave
    // the size out, while "200px" is written whole as height=200px.
    if (Val(height) > 0)
        s += QStringLiteral(",height=") + inString(height);
    if (Val(width) > 0)
        s += QStringLiteral(",width=") + inString(width);
    return s + QStringLiteral("');");
}

// --- AttributeDialog ---------------------------------------------------------------------------

QString AttributeDialog::AttributeText() const
{
    return AttributeResultText(Fields());
}

QStringList AttributeDialog::AttributeNames() const
{
    QStringList names;
    for (const AttributeField &field : Fields())
        names << field.name;
    return names;
}

// Each field takes the value its attribute has in the tag; a line edit gets it as text and a combo
// as edit text, and other controls are left alone.
void AttributeDialog::SetFieldsFromTag(const QString &tag)
{
    for (const AttributeField &field : Fields()) {
        const QString value = PropertyValueOf(tag, field.name);
        if (auto *edit = qobject_cast<QLineEdit *>(field.control))
            edit->setText(value);
        else if (auto *combo = qobject_cast<QComboBox *>(field.control))
            combo->setEditText(value);
    }
}

// Esc and the cancel button both end in reject, which goes through CancelDialog instead of
// QDialog's own reject.
void AttributeDialog::reject()
{
    CancelDialog(this);
}

// The attribute text of all fields is handed to AnswerDialog as the dialog's answer.
void AttributeDialog::Answer()
{
    AnswerDialog(this, AttributeText());
}

// --- Aplet -------------------------------------------------------------------------------------

Aplet::Aplet(QWidget *parent) : AttributeDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("Aplet"), QStringLiteral("Aplet"));
    QGridLayout *grid = FieldFrame(this, column);
    QWidget *frame = grid->parentWidget();
    // The class name is typed or picked; the other fields select their text for retyping.
    code = NewPlainField(frame, QStringLiteral("code"));
    Toolbar1 = NewFileButton(frame);
    codebase = NewSelectingField(frame, QStringLiteral("codebase"));
    Name_ = NewSelectingField(frame, QStringLiteral("Name_"));
    Title = NewSelectingField(frame, QStringLiteral("Title"));
    Align = NewSearchTextBox(frame, QStringLiteral("Align"));
    Align->addItems({QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("TOP"), QStringLiteral("MIDDLE"),
                     QStringLiteral("BOTTOM")});
    // No position is chosen at first, so the Align field starts empty.
    Align->setCurrentIndex(-1);
    Width_ = NewSelectingField(frame, QStringLiteral("Width_"));
    Height_ = NewSelectingField(frame, QStringLiteral("Height_"));
    AddFieldRow(grid, QStringLiteral("Kod"), code, Toolbar1);
    AddFieldRow(grid, QStringLiteral("Podstawa kodu"), codebase);
    AddFieldRow(grid, QStringLiteral("Nazwa"), Name_);
    AddFieldRow(grid, QStringLiteral("Tytuł"), Title);
    AddFieldRow(grid, QStringLiteral("Położenie"), Align);
    AddFieldRow(grid, QStringLiteral("Szerokość"), Width_);
    AddFieldRow(grid, QStringLiteral("Wysokość"), Height_);
    AddOkCancelRow(this, column, Command2, Command1);

    connect(Command2, &QPushButton::clicked, this, &Aplet::Command2_Click);
    connect(Toolbar1, &QToolButton::clicked, this, &Aplet::Toolbar1_ButtonClick);
    CenterForm(this);
}

QList<AttributeField> Aplet::Fields() const
{
    return {{code, QStringLiteral("CODE")},   {codebase, QStringLiteral("CODEBASE")}, {Name_, QStringLiteral("NAME")},
            {Title, QStringLiteral("TITLE")}, {Align, QStringLiteral("ALIGN")},       {Width_, QStringLiteral("WIDTH")},
            {Height_, QStringLiteral("HEIGHT")}};
}

void Aplet::Command2_Click()
{
    Answer();
}

void Aplet::Toolbar1_ButtonClick()
{
    // The filter is a list of description|pattern pairs: class files first, then all files.
    PutChosenFile(this, code, QStringLiteral("Kod"),
                  QStringLiteral("Pliki Klas(*.class)|*.class|Wszystkie pliki (*.*)|*.*|"));
}

void Aplet::showEvent(QShowEvent *event)
{
    // The focus is set after the base showEvent, so the first field has it every time the dialog
    // is shown.
    QDialog::showEvent(event);
    code->setFocus();
}

// --- Script ------------------------------------------------------------------------------------

Script::Script(QWidget *parent) : AttributeDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("Script"), QStringLiteral("Script"));
    QGridLayout *grid = FieldFrame(this, column);
    QWidget *frame = grid->parentWidget();
    Language = NewSearchTextBox(frame, QStringLiteral("Language"));
    Source = NewSelectingField(frame, QStringLiteral("Source"));
    Toolbar1 = NewFileButton(frame);
    RunAt = NewSearchTextBox(frame, QStringLiteral("RunAt"));
    AddFieldRow(grid, QStringLiteral("Język"), Language);
    AddFieldRow(grid, QStringLiteral("Źródło"), Source, Toolbar1);
    AddFieldRow(grid, QStringLiteral("Gdzie uruchomić"), RunAt);
    AddOkCancelRow(this, column, Command2, Command1);

    connect(Command2, &QPushButton::clicked, this, &Script::Command2_Click);
    connect(Toolbar1, &QToolButton::clicked, this, &Script::Toolbar1_ButtonClick);
    CenterForm(this);
    LoadComboFromList(Language, LanguageList);
    LoadComboFromList(RunAt, RunAtList);
    // RunAt's edit text is cleared after loading, so it starts empty while its list items are
    // still offered.
    RunAt->clearEditText();
}

QList<AttributeField> Script::Fields() const
{
    return {{Language, QStringLiteral("LANGUAGE")}, {Source, QStringLiteral("SOURCE")}, {RunAt, QStringLiteral("RUNAT")}};
}

void Script::Command2_Click()
{
    // The typed language and run-at values are added to their lists before answering, so they are
    // offered the next time.
    AddComboTextToList(Language, LanguageList);
    AddComboTextToList(RunAt, RunAtList);
    Answer();
}

void Script::Toolbar1_ButtonClick()
{
    PutChosenFile(this, Source, QStringLiteral("Źródło"), QStringLiteral("Wszystkie pliki (*.*)|*.*|"));
}

void Script::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Language->setFocus();
}

// --- Message -----------------------------------------------------------------------------------

Message::Message(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("Message"), QStringLiteral("Komunikat"));
    auto *kind = new QGroupBox(QStringLiteral("Rodzaj"), this);
    kind->setObjectName(QStringLiteral("Frame1"));
    auto *kindRows = new QGridLayout(kind);
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
    const QString captions[] = {QStringLiteral("Komunikat"), QStringLiteral("Pytanie")};
    // Option 0 is a plain message and option 1 a question, each beside its standard 32x32 icon.
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(captions[i], kind);
        option->setObjectName(QStringLiteral("w_%1").arg(i));
        auto *picture = new QLabel(kind);
        picture->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        picture->setPixmap(style()->standardIcon(pictures[i]).pixmap(32, 32));
        kindRows->addWidget(picture, i, 0);
        kindRows->addWidget(option, i, 1);
        w << option;
        (i == 0 ? Image1 : Image2) = picture;
    }
    // A plain message is the default kind.
    w[0]->setChecked(true);
    column->addWidget(kind);

    auto *textFrame = new QGroupBox(QStringLiteral("Tekst"), this);
    textFrame->setObjectName(QStringLiteral("Frame2"));
    auto *textRow = new QVBoxLayout(textFrame);
    tekst = NewSelectingField(textFrame, QStringLiteral("tekst"));
    textRow->addWidget(tekst);
    column->addWidget(textFrame);
    AddOkCancelRow(this, column, Command2, Command1);

    connect(Command2, &QPushButton::clicked, this, &Message::Command2_Click);
    CenterForm(this);
}

void Message::Command2_Click()
{
    // A question (confirm) is chosen whenever option 0 is not checked, that is when option 1 is.
    const auto [open, close] = MessageCallTexts(!w[0]->isChecked(), tekst->text());
    InsertTag(open, close);
    accept();
}

void Message::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    tekst->setFocus();
}

// --- OpenWindow --------------------------------------------------------------------------------

OpenWindow::OpenWindow(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("OpenWindow"), QStringLiteral("Otwórz okno"));
    QGridLayout *grid = FieldFrame(this, column);
    QWidget *frame = grid->parentWidget();
    URL = NewSelectingField(frame, QStringLiteral("URL"));
    Title = NewSelectingField(frame, QStringLiteral("Title"));
    Height_ = NewSelectingField(frame, QStringLiteral("Height_"));
    Width_ = NewSelectingField(frame, QStringLiteral("Width_"));
    AddFieldRow(grid, QStringLiteral("URL"), URL);
    AddFieldRow(grid, QStringLiteral("Tytuł"), Title);
    AddFieldRow(grid, QStringLiteral("Wysokość"), Height_);
    AddFieldRow(grid, QStringLiteral("Szerokość"), Width_);

    auto *options = new QGroupBox(QStringLiteral("Opcje"), this);
    options->setObjectName(QStringLiteral("Frame1"));
    auto *boxes = new QGridLayout(options);
    for (int i = 0; i < WindowFeatureCount; ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(WindowFeatures[i].caption), options);
        box->setObjectName(QStringLiteral("w_%1").arg(i));
        box->setProperty("tag", WindowFeatureName(i));
        boxes->addWidget(box, i / 2, i % 2);
        w << box;
    }
    column->addWidget(options);
    AddOkCancelRow(this, column, Command2, Command1);

    connect(Command2, &QPushButton::clicked, this, &OpenWindow::Command2_Click);
    CenterForm(this);
}

QString OpenWindow::CallText() const
{
    // All flags start false and are then copied from the check boxes by index.
    WindowFeatureFlags features{};
    for (int i = 0; i < WindowFeatureCount; ++i)
        features[i] = w[i]->isChecked();
    // The four texts are passed as typed; OpenWindowText escapes them and decides which sizes to
    // write.
    return OpenWindowText(URL->text(), Title->text(), features, Height_->text(), Width_->text());
}

void OpenWindow::Command2_Click()
{
    InsertTag(CallText(), QString());
    accept();
}

void OpenWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    URL->setFocus();
}

// --- Entry points ------------------------------------------------------------------------------

QString AskApplet()
{
    // Returns whatever AskFreshDialog gives for an Aplet dialog.
    return AskFreshDialog<Aplet>();
}

QString AskScript()
{
    return AskFreshDialog<Script>();
}

void ShowMessageDialog()
{
    {
        // The inner scope destroys the dialog before ReturnToEditor runs.
        Message dialog(PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
}

void ShowOpenWindowDialog()
{
    {
        // As with Message, the dialog is destroyed before the editor gets the focus back.
        OpenWindow dialog(PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
