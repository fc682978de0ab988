/*
 * Builds the FRAMESET, FRAME and IFRAME dialogs and the commands that open them, either to insert
 * new markup at the caret or to rewrite an existing start tag. Each dialog turns its widgets into
 * a fields struct with Fields() and fills them from a tag with FillFromTag(); the builders turn
 * that struct into tag text. InsertWith clears DialogValue so the dialog's Ok inserts the markup
 * itself, while EditWith fills the dialog, sets EditModeMarker and replaces the tag after Ok.
 * m_kept holds attribute names whose values the widgets cannot show; a user choice drops the name
 * so the widget's value is written instead.
 */
#include "tags/FrameDialogs.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "tags/InlineTagBuilders.h"
#include "tags/TagDialogParts.h"
#include "tags/TagEditing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

// Shown while EditWith replaces a tag; an empty ready text follows once the replacement is done.
const QString BusyText = QStringLiteral("Generowanie znacznika ramki...");

// A `selected` of -1 leaves no item chosen, which the tag builders take as writing nothing for
// that attribute.
QComboBox *NewList(QWidget *parent, const QString &name, const QStringList &items, int selected)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(selected);
    return list;
}

QCheckBox *NewBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The label goes in `column` and the field in the next one; the label gets the field's parent, so
// for FRAMESET it lives in the group box.
void AddRow(QGridLayout *grid, int row, int column, const QString &label, QWidget *field)
{
    grid->addWidget(new QLabel(label, field->parentWidget()), row, column);
    grid->addWidget(field, row, column + 1);
}

// The link-history combo box of the frame dialogs and the button beside it that picks a page.
// A cancelled pick leaves the text as it was.
QComboBox *AddSourceRow(QDialog *dialog, QGridLayout *grid, QToolButton *&pick)
{
    auto *src = new QComboBox(dialog);
    src->setObjectName(QStringLiteral("src"));
    src->setEditable(true);
    // NoInsert keeps typed links out of the items, so the list holds only what LoadHrefList
    // loaded.
    src->setInsertPolicy(QComboBox::NoInsert);
    LoadHrefList(src);
    // Clearing the index and the text after loading makes a new frame start with an empty source
    // rather than the first history entry.
    src->setCurrentIndex(-1);
    src->setEditText(QString());
    pick = new QToolButton(dialog);
    pick->setObjectName(QStringLiteral("Toolbar1"));
    pick->setText(QStringLiteral("..."));
    grid->addWidget(new QLabel(QStringLiteral("Zawartość"), dialog), 0, 0);
    grid->addWidget(src, 0, 1, 1, 2);
    grid->addWidget(pick, 0, 3);
    QObject::connect(pick, &QToolButton::clicked, src, [src] {
        // The source is written as typed: the chosen page's "&" goes in as "&amp;", so that the
        // frame names that file.
        const QString link = AskForHtmlLink();
        // An empty link is what a cancelled chooser gives.
        if (!link.isEmpty())
            src->setEditText(AmpersandsAsReferences(link));
    });
    return src;
}

// A choice the user sets takes over from a value kept as written.
void ForgetWhenSet(QComboBox *list, QStringList &kept, const QString &name)
{
    // activated is emitted only for a choice made by the user, not for setCurrentIndex in
    // FillFromTag, so loading a tag never drops a kept name. Once dropped, the rebuilt tag writes
    // the list's value instead of the old one.
    QObject::connect(list, &QComboBox::activated, list, [&kept, name] { kept.removeAll(name); });
}

bool Cancelled(int result)
{
    // reject puts the cancel mark into DialogValue, so Esc, the close box and "&Anuluj" all count
    // here; an accepted dialog carrying the mark counts as cancelled too.
    return result != QDialog::Accepted || DialogValue == DialogCancelMark;
}

// Shows `dialog` for the start tag at `tagPos` and, after "&Ok", replaces that tag by `rebuild`
// of the dialog's fields as one undo step.
template<typename Dialog, typename Rebuild>
void EditWith(const QString &tagText, qsizetype tagPos, Rebuild rebuild)
{
    // Without an editor window the tag stays as it is and no dialog appears.
    if (!HasEditorWindow())
        return;
    // The tag is read again from the document at tagPos; both the filling and the rebuild work on
    // this text.
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    // ChangeByUser stays false while the dialog is built and filled from the tag, and turns true
    // only just before it is shown.
    ChangeByUser = false;
    Dialog dialog;
    dialog.FillFromTag(oldTag);
    // Set after filling and before exec: Command2_Click then only accepts, leaving the replacing
    // to this function.
    DialogValue = EditModeMarker;
    ChangeByUser = true;
    const int result = dialog.exec();
    // Runs after Ok and cancel alike.
    ReturnToEditor();
    if (Cancelled(result))
        return;
    ShowBusyStatus(BusyText);
    // Fields() is read once exec has returned, from the dialog that still exists on this stack;
    // oldTag goes to the rebuild so attributes the dialog does not handle can be carried over.
    ReplaceStartTag(tagPos, rebuild(dialog.Fields(), oldTag));
    ShowReadyStatus(QString());
}

template<typename Dialog>
void InsertWith()
{
    if (!HasEditorWindow())
        return;
    // Cleared before the dialog is made, so its Command2_Click finds no EditModeMarker and inserts
    // the markup itself; the result of exec is therefore not needed.
    DialogValue.clear();
    Dialog dialog;
    dialog.exec();
    ReturnToEditor();
}

} // namespace

// ---- FRAMESET ----

FrameSetDialog::FrameSetDialog()
{
    auto *layout = BeginDialog(this, QStringLiteral("FrameSet"), QStringLiteral("Zarys ramek <FRAMESET>"));
    auto *box = new QGroupBox(QStringLiteral("Opis"), this);
    box->setObjectName(QStringLiteral("SSFrame1"));
    auto *grid = new QGridLayout(box);
    rows = NewSelectingField(box, QStringLiteral("rows"));
    rows->setText(QStringLiteral("*"));
    cols = NewSelectingField(box, QStringLiteral("cols"));
    cols->setText(QStringLiteral("*"));
    // With no border chosen FrameSetTagOpen writes no FRAMEBORDER; only items 1 and 2 write one.
    border = NewList(box, QStringLiteral("border"), FrameSetBorderItems, -1);
    spacing = NewSelectingField(box, QStringLiteral("spacing"));
    spacing->setMaxLength(2);
    // Val("0") is 0, so a new FRAMESET gets no FRAMESPACING until a number above 0 is typed.
    spacing->setText(QStringLiteral("0"));
    lnBorder = new QLineEdit(box);
    lnBorder->setObjectName(QStringLiteral("lnBorder"));
    AddRow(grid, 0, 0, QStringLiteral("Wierszy"), rows);
    AddRow(grid, 1, 0, QStringLiteral("Kolumn"), cols);
    AddRow(grid, 0, 2, QStringLiteral("Obramowanie"), border);
    AddRow(grid, 1, 2, QStringLiteral("Odległość ramek"), spacing);
    AddRow(grid, 2, 2, QStringLiteral("Grubość ramki"), lnBorder);
    layout->addWidget(box);
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});
    connect(Command2, &QPushButton::clicked, this, &FrameSetDialog::Command2_Click);
    // A border the user picks replaces a FRAMEBORDER value kept from the edited tag.
    ForgetWhenSet(border, m_kept, QStringLiteral("FRAMEBORDER"));
    CenterForm(this);
}

FrameSetFields FrameSetDialog::Fields() const
{
    FrameSetFields fields;
    fields.Cols = cols->text();
    fields.Rows = rows->text();
    fields.Border = border->currentIndex();
    fields.Spacing = spacing->text();
    fields.LnBorder = lnBorder->text();
    fields.Kept = m_kept;
    // A width typed over a BORDER without a value replaces it.
    if (!fields.LnBorder.isEmpty())
        fields.Kept.removeAll(QStringLiteral("BORDER"));
    return fields;
}

void FrameSetDialog::FillFromTag(const QString &tag)
{
    const FrameSetFields fields = FrameSetFieldsFromTag(tag);
    cols->setText(fields.Cols);
    rows->setText(fields.Rows);
    border->setCurrentIndex(fields.Border);
    // Typing is limited to two characters; a longer spacing read from the page is not cut.
    spacing->setMaxLength(std::max<int>(2, static_cast<int>(fields.Spacing.size())));
    spacing->setText(fields.Spacing);
    lnBorder->setText(fields.LnBorder);
    m_kept = fields.Kept;
}

void FrameSetDialog::Command2_Click()
{
    if (DialogValue != EditModeMarker)
        InsertTagAsOneStep(FrameSetTag(Fields()) + NL, QStringLiteral("</FRAMESET>"));
    // Accepted in both modes; in edit mode EditWith reads Fields() afterwards.
    accept();
}

void FrameSetDialog::reject()
{
    // The mark is how EditWith and Cancelled learn of a cancel; Esc and the close box also end up
    // here.
    DialogValue = DialogCancelMark;
    QDialog::reject();
}

// ---- FRAME ----

FrameDialog::FrameDialog()
{
    auto *layout = BeginDialog(this, QStringLiteral("Frame"), QStringLiteral("Nowa ramka"));
    auto *grid = new QGridLayout;
    // The source takes row 0, so the other rows start at 1.
    src = AddSourceRow(this, grid, Toolbar1);
    Name_ = NewSelectingField(this, QStringLiteral("Name_"));
    marginwidth = NewSelectingField(this, QStringLiteral("marginwidth"));
    marginheight = NewSelectingField(this, QStringLiteral("marginheight"));
    framespacing = NewSelectingField(this, QStringLiteral("framespacing"));
    // "0" counts as unset, so IfSet writes no FRAMESPACING for it.
    framespacing->setText(QStringLiteral("0"));
    scrolling = NewList(this, QStringLiteral("scrolling"), ScrollingItems, DefaultScrolling);
    FrameBorder = NewBox(this, QStringLiteral("FrameBorder"), QStringLiteral("Rozdziel ramki linią"));
    noresize = NewBox(this, QStringLiteral("noresize"), QStringLiteral("Nie zmieniaj rozmiaru ramki"));
    AddRow(grid, 1, 0, QStringLiteral("Etykieta"), Name_);
    AddRow(grid, 2, 0, QStringLiteral("Odstęp poziomy"), marginwidth);
    AddRow(grid, 3, 0, QStringLiteral("Odstęp pionowy"), marginheight);
    AddRow(grid, 4, 0, QStringLiteral("Odstęp między ramkami"), framespacing);
    AddRow(grid, 5, 0, QStringLiteral("Przewijanie"), scrolling);
    grid->addWidget(FrameBorder, 6, 1, 1, 3);
    grid->addWidget(noresize, 7, 1, 1, 3);
    layout->addLayout(grid);
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});
    connect(Command2, &QPushButton::clicked, this, &FrameDialog::Command2_Click);
    ForgetWhenSet(scrolling, m_kept, QStringLiteral("SCROLLING"));
    // clicked is emitted only for the user's clicks, not for setChecked in FillFromTag. After a
    // click the box is written as YES or NO, and an unrecognised FRAMEBORDER kept from the tag is
    // given up.
    connect(FrameBorder, &QCheckBox::clicked, this, [this] {
        m_writeBorder = true;
        m_kept.removeAll(QStringLiteral("FRAMEBORDER"));
    });
    CenterForm(this);
}

FrameFields FrameDialog::Fields() const
{
    FrameFields fields;
    fields.Src = src->currentText();
    fields.Name = Name_->text();
    fields.MarginWidth = marginwidth->text();
    fields.MarginHeight = marginheight->text();
    fields.FrameSpacing = framespacing->text();
    fields.NoResize = noresize->isChecked();
    fields.FrameBorderShown = FrameBorder->isChecked();
    // m_writeBorder starts true, so a new FRAME always gets FRAMEBORDER, NO when the box is clear.
    // Editing FRAMEBORDER="1" shows the box checked but writes nothing, the name being kept, so
    // "1" survives unless the box is clicked.
    fields.FrameBorder = m_writeBorder ? std::optional<bool>(FrameBorder->isChecked()) : std::nullopt;
    fields.Scrolling = scrolling->currentIndex();
    fields.Kept = m_kept;
    return fields;
}

void FrameDialog::FillFromTag(const QString &tag)
{
    const FrameFields fields = FrameFieldsFromTag(tag);
    src->setEditText(fields.Src);
    Name_->setText(fields.Name);
    framespacing->setText(fields.FrameSpacing);
    marginwidth->setText(fields.MarginWidth);
    marginheight->setText(fields.MarginHeight);
    noresize->setChecked(fields.NoResize);
    FrameBorder->setChecked(fields.FrameBorderShown);
    // False when the tag has no FRAMEBORDER or one other than yes or no; then nothing is written
    // for it until the box is clicked.
    m_writeBorder = fields.FrameBorder.has_value();
    scrolling->setCurrentIndex(fields.Scrolling);
    m_kept = fields.Kept;
}

void FrameDialog::Command2_Click()
{
    if (DialogValue != EditModeMarker)
        InsertTag(FrameTag(Fields()) + NL, QString());
    accept();
}

void FrameDialog::reject()
{
    DialogValue = DialogCancelMark;
    QDialog::reject();
}

// ---- IFRAME ----

IFrameDialog::IFrameDialog()
{
    auto *layout = BeginDialog(this, QStringLiteral("IFrame"), QStringLiteral("Pływająca ramka"));
    auto *grid = new QGridLayout;
    src = AddSourceRow(this, grid, Toolbar1);
    Name_ = NewSelectingField(this, QStringLiteral("Name_"));
    Height_ = NewSelectingField(this, QStringLiteral("Height_"));
    Width_ = NewSelectingField(this, QStringLiteral("Width_"));
    marginwidth = NewSelectingField(this, QStringLiteral("marginwidth"));
    marginheight = NewSelectingField(this, QStringLiteral("marginheight"));
    scrolling = NewList(this, QStringLiteral("scrolling"), ScrollingItems, DefaultScrolling);
    // No alignment chosen writes no ALIGN; IFrameAlignValue gives nothing for item 0 or below
    // either.
    Align = NewList(this, QStringLiteral("Align"), IFrameAlignItems, -1);
    FrameBorder = NewBox(this, QStringLiteral("FrameBorder"), QStringLiteral("Otocz ramkę linią"));
    AddRow(grid, 1, 0, QStringLiteral("Etykieta"), Name_);
    AddRow(grid, 2, 0, QStringLiteral("Wysokość"), Height_);
    AddRow(grid, 3, 0, QStringLiteral("Szerokość"), Width_);
    AddRow(grid, 4, 0, QStringLiteral("Odstęp poziomy"), marginwidth);
    AddRow(grid, 5, 0, QStringLiteral("Odstęp pionowy"), marginheight);
    AddRow(grid, 6, 0, QStringLiteral("Przewijanie"), scrolling);
    AddRow(grid, 7, 0, QStringLiteral("Położenie"), Align);
    grid->addWidget(FrameBorder, 8, 1, 1, 3);
    layout->addLayout(grid);
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});
    connect(Command2, &QPushButton::clicked, this, &IFrameDialog::Command2_Click);
    ForgetWhenSet(scrolling, m_kept, QStringLiteral("SCROLLING"));
    // Picking an alignment replaces an ALIGN value kept from the edited tag.
    ForgetWhenSet(Align, m_kept, QStringLiteral("ALIGN"));
    connect(FrameBorder, &QCheckBox::clicked, this, [this] {
        m_writeBorder = true;
        m_kept.removeAll(QStringLiteral("FRAMEBORDER"));
    });
    CenterForm(this);
}

IFrameFields IFrameDialog::Fields() const
{
    IFrameFields fields;
    fields.Src = src->currentText();
    fields.Name = Name_->text();
    fields.Height = Height_->text();
    fields.Width = Width_->text();
    fields.MarginWidth = marginwidth->text();
    fields.MarginHeight = marginheight->text();
    fields.FrameBorderShown = FrameBorder->isChecked();
    fields.FrameBorder = m_writeBorder ? std::optional<bool>(FrameBorder->isChecked()) : std::nullopt;
    fields.Scrolling = scrolling->currentIndex();
    fields.Align = Align->currentIndex();
    fields.Kept = m_kept;
    return fields;
}

void IFrameDialog::FillFromTag(const QString &tag)
{
    const IFrameFields fields = IFrameFieldsFromTag(tag);
    src->setEditText(fields.Src);
    Name_->setText(fields.Name);
    Height_->setText(fields.Height);
    Width_->setText(fields.Width);
    marginwidth->setText(fields.MarginWidth);
    marginheight->setText(fields.MarginHeight);
    FrameBorder->setChecked(fields.FrameBorderShown);
    m_writeBorder = fields.FrameBorder.has_value();
    Align->setCurrentIndex(fields.Align);
    scrolling->setCurrentIndex(fields.Scrolling);
    m_kept = fields.Kept;
}

void IFrameDialog::Command2_Click()
{
    if (DialogValue != EditModeMarker)
        InsertTagAsOneStep(IFrameTag(Fields()) + NL, QStringLiteral("</IFRAME>"));
    accept();
}

void IFrameDialog::reject()
{
    DialogValue = DialogCancelMark;
    QDialog::reject();
}

// ---- insert commands and tag editors ----

void ShowFrameSetDialog()
{
    InsertWith<FrameSetDialog>();
}

void ShowFrameTagDialog()
{
    InsertWith<FrameDialog>();
}

void ShowIFrameDialog()
{
    InsertWith<IFrameDialog>();
}

void EditFramesetTag(QString &tagText, qsizetype &tagPos)
{
    EditWith<FrameSetDialog>(tagText, tagPos, [](const FrameSetFields &fields, const QString &oldTag) {
        // HandledWithout takes the kept names out of the handled list, so RebuiltTag carries those
        // attributes over from oldTag like any attribute the dialog does not handle.
        return RebuiltTag(FrameSetTagOpen(fields), oldTag, HandledWithout(FrameSetHandledAttributes, fields.Kept));
    });
}

void EditFrameTag(QString &tagText, qsizetype &tagPos)
{
    EditWith<FrameDialog>(tagText, tagPos, [](const FrameFields &fields, const QString &oldTag) {
        // Same rule as for FRAMESET; no line break is added, unlike insert mode.
        return RebuiltTag(FrameTagOpen(fields), oldTag, HandledWithout(FrameHandledAttributes, fields.Kept));
    });
}

void EditIFrameTag(QString &tagText, qsizetype &tagPos)
{
    EditWith<IFrameDialog>(tagText, tagPos, [](const IFrameFields &fields, const QString &oldTag) {
        // Kept SCROLLING, ALIGN or FRAMEBORDER values come back from oldTag unchanged.
        return RebuiltTag(IFrameTagOpen(fields), oldTag, HandledWithout(IFrameHandledAttributes, fields.Kept));
    });
}

} // namespace orv
