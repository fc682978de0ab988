/*
 * Builds and runs the modal properties dialog for the start tag under the caret. It has a tab of
 * attribute rows, a tab of event rows and a style tab; the rows come from
 * PropertiesIO::BuildPropertyRows for the tag's name, and the values from the tag as the document
 * holds it. The constructor lays out Rows widgets of each kind, wires them and calls Form_Load,
 * which hides unused rows and records m_tagAsOpened. OK rebuilds the tag from Values() and writes
 * it only when the result differs from that record. The style and class lists load once, on the
 * first visit to the style tab.
 */
#include "tags/TagPropertiesDialog.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/PictureFiles.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagProperties.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Port.h"
#include "platform/Prompts.h"
#include "tags/DefinedStyles.h"
#include "tags/TagEditing.h"
#include "tags/TagPropertiesValues.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {
namespace {

QComboBox *NewEditableCombo(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list, so the list holds only the
    // offered values and what was typed stays in currentText, which Values() reads.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// The folder relative links of the active document start from: the document's own, the
// program's current folder for a document without a file.
QString ActiveDocumentFolder()
{
    if (!CurEditor || CurEditor->Untitled)
        return CurrentFolder();
    const QString caption = CurEditor->Caption();
    // Cuts the file name off the end of the caption: if GetFileName gives the 9 characters of
    // "index.htm" for the 16-character caption "C:/www/index.htm", the first 7, "C:/www/", remain
    // with their trailing separator.
    return caption.left(caption.size() - GetFileName(caption).size());
}

} // namespace

PropertiesDialog::PropertiesDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Properties"));

    SSTab1 = new QTabWidget(this);
    ShowEveryTab(SSTab1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *general = new QWidget;
    auto *generalGrid = new QGridLayout(general);
    // All Rows rows are built whatever the tag is. Form_Load shows only as many as the tag's
    // definition has, so a definition longer than Rows shows just its first Rows rows.
    for (int i = 0; i < Rows; ++i) {
        Name_[i] = new QLabel(general);
        Name_[i]->setObjectName(QStringLiteral("Name_%1").arg(i));
        Value_[i] = NewEditableCombo(general, QStringLiteral("Value_%1").arg(i));
        Value_[i]->setMinimumWidth(220);
        // Focus on an editable combo may be reported for the combo or for its line edit, so both
        // are watched, and eventFilter accepts either when it shows the row's help.
        Value_[i]->installEventFilter(this);
        if (Value_[i]->lineEdit())
            Value_[i]->lineEdit()->installEventFilter(this);
        Dialog_[i] = new QToolButton(general);
        Dialog_[i]->setObjectName(QStringLiteral("Dialog_%1").arg(i));
        Dialog_[i]->setText(QStringLiteral("..."));
        Dialog_[i]->setToolTip(QStringLiteral("Otwórz"));
        connect(Dialog_[i], &QToolButton::clicked, this, [this, i] { Dialog__ButtonClick(i); });
        generalGrid->addWidget(Name_[i], i, 0);
        generalGrid->addWidget(Value_[i], i, 1);
        generalGrid->addWidget(Dialog_[i], i, 2);
    }
    generalGrid->setRowStretch(Rows, 1);
    SSTab1->addTab(general, QStringLiteral("Ogólne"));

    auto *events = new QWidget;
    auto *eventsGrid = new QGridLayout(events);
    for (int i = 0; i < Rows; ++i) {
        Event_[i] = new QLabel(events);
        Event_[i]->setObjectName(QStringLiteral("Event_%1").arg(i));
        EvValue_[i] = new QLineEdit(events);
        EvValue_[i]->setObjectName(QStringLiteral("EvValue_%1").arg(i));
        EvValue_[i]->installEventFilter(this);
        eventsGrid->addWidget(Event_[i], i, 0);
        eventsGrid->addWidget(EvValue_[i], i, 1);
    }
    eventsGrid->setRowStretch(Rows, 1);
    SSTab1->addTab(events, QStringLiteral(" Zdarzenia"));

    auto *styleTab = new QWidget;
    auto *styleLayout = new QVBoxLayout(styleTab);
    CSS = new QGroupBox(styleTab);
    CSS->setObjectName(QStringLiteral("CSS"));
    auto *cssLayout = new QVBoxLayout(CSS);
    UseDef = new QRadioButton(QStringLiteral("&Użyj &definicji"), CSS);
    UseDef->setObjectName(QStringLiteral("UseDef"));
    UseClass = new QRadioButton(QStringLiteral("Użyj &klasy"), CSS);
    UseClass->setObjectName(QStringLiteral("UseClass"));
    auto *choice = new QButtonGroup(this);
    choice->addButton(UseDef);
    choice->addButton(UseClass);
    Definition = new QGroupBox(QStringLiteral("Definicja"), CSS);
    Definition->setObjectName(QStringLiteral("Definition"));
    auto *definitionLayout = new QHBoxLayout(Definition);
    StyleList = new QComboBox(Definition);
    StyleList->setObjectName(QStringLiteral("StyleList"));
    Command3 = new QPushButton(QStringLiteral("&Nowa"), Definition);
    Command3->setObjectName(QStringLiteral("Command3"));
    // Without auto-default the button does not become the default one when it has focus, so
    // pressing Enter does not create a new style.
    Command3->setAutoDefault(false);
    definitionLayout->addWidget(StyleList, 1);
    definitionLayout->addWidget(Command3);
    Class = new QGroupBox(QStringLiteral("Klasa"), CSS);
    Class->setObjectName(QStringLiteral("Class"));
    auto *classLayout = new QHBoxLayout(Class);
    ClassList = NewEditableCombo(Class, QStringLiteral("ClassList"));
    classLayout->addWidget(ClassList);
    cssLayout->addWidget(UseDef);
    cssLayout->addWidget(Definition);
    cssLayout->addWidget(UseClass);
    cssLayout->addWidget(Class);
    styleLayout->addWidget(CSS);
    styleLayout->addStretch();
    SSTab1->addTab(styleTab, QStringLiteral(" Styl"));

    Header = new QLabel(this);
    Header->setObjectName(QStringLiteral("Header"));
    QFont bold = Header->font();
    bold.setBold(true);
    Header->setFont(bold);
    Info = new QLabel(this);
    Info->setObjectName(QStringLiteral("Info"));
    Info->setWordWrap(true);
    Info->setFrameShape(QFrame::StyledPanel);
    Info->setMinimumHeight(48);
    Info->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    AddOkCancelButtons(this, buttons, Command2, Command1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addWidget(Header);
    layout->addWidget(Info);
    layout->addLayout(buttons);

    UseDef->setChecked(true);
    Class->setEnabled(false);

    connect(Command2, &QPushButton::clicked, this, &PropertiesDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &PropertiesDialog::Command3_Click);
    // Each switch toggles both buttons, so UseClass_Click runs twice. It reads the current state
    // each time, so the second call only repeats the first.
    connect(UseDef, &QRadioButton::toggled, this, [this] { UseClass_Click(); });
    connect(UseClass, &QRadioButton::toggled, this, [this] { UseClass_Click(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    // Form_Load runs after the connections so that checking UseClass for a tag that has a class
    // also enables the Class box through UseClass_Click.
    Form_Load();
}

void PropertiesDialog::Form_Load()
{
    m_tagName = GetTagName(CurrentTag);
    setWindowTitle(QStringLiteral("Właściwości <") + m_tagName + u'>');
    SkipOnError([&] { m_rows = PropertiesIO::BuildPropertyRows(m_tagName); });

    for (int i = 0; i < Rows; ++i) {
        const bool used = i < int(m_rows.Attributes.size());
        // Rows past the definition's count get an empty PropertyRow, so their caption, list and
        // picker are cleared as well as hidden.
        const PropertyRow row = used ? m_rows.Attributes[size_t(i)] : PropertyRow{};
        Name_[i]->setText(row.Caption);
        Value_[i]->clear();
        QStringList values = row.Values;
        SortPolish(values);
        Value_[i]->addItems(values);
        // No list entry is preselected: the tag's own value is put in as edit text below, or the
        // field stays empty.
        Value_[i]->setCurrentIndex(-1);
        Name_[i]->setVisible(used);
        Value_[i]->setVisible(used);
        Dialog_[i]->setVisible(used && row.DialogVisible);
    }
    for (int i = 0; i < Rows; ++i) {
        const bool used = i < int(m_rows.Events.size());
        Event_[i]->setText(used ? m_rows.Events[size_t(i)].Caption : QString());
        Event_[i]->setVisible(used);
        EvValue_[i]->setVisible(used);
    }
    // The style group appears only for tags whose rows set HasStyle. When it is hidden, its radio
    // and class state still go into Values().
    CSS->setVisible(m_rows.HasStyle);

    // The whole tag as the document holds it, not the part the caret search gave.
    const QString tag = StartTagInDocument(CurrentTag, CurrentTagPos);
    const PropertyValues values = ReadPropertyValues(m_rows, tag);
    for (int i = 0; i < Rows && i < values.Attributes.size(); ++i)
        Value_[i]->setEditText(values.Attributes[i]);
    for (int i = 0; i < Rows && i < values.Events.size(); ++i)
        EvValue_[i]->setText(values.Events[i]);
    // A CLASS in the tag puts its name into ClassList and switches to class mode, so OK keeps that
    // class.
    if (!values.ClassName.isEmpty()) {
        ClassList->setEditText(values.ClassName);
        UseClass->setChecked(true);
    }
    if (Value_[0]->lineEdit())
        Value_[0]->lineEdit()->selectAll();
    // Built by the same call Command2_Click makes, from the controls just filled and the tag just
    // read, so OK with nothing edited gives an equal string. The style list is still empty at this
    // point, so StyleCss plays no part. With an SRC row, for example, <img src=a.gif> rebuilds as
    // <IMG SRC="a.gif">, which matches this record, so the document keeps its own spelling.
    m_tagAsOpened = BuildPropertiesTag(m_tagName, m_rows, Values(), tag);
}

PropertyValues PropertiesDialog::Values() const
{
    PropertyValues values;
    for (int i = 0; i < Rows && i < int(m_rows.Attributes.size()); ++i)
        values.Attributes << Value_[i]->currentText();
    for (int i = 0; i < Rows && i < int(m_rows.Events.size()); ++i)
        values.Events << EvValue_[i]->text();
    values.UseClass = UseClass->isChecked();
    values.ClassName = ClassList->currentText();
    // StyleCss is looked up only in definition mode with a style named. In class mode or with no
    // choice it stays empty, and BuildPropertiesTag then keeps the old STYLE.
    if (!values.UseClass && !StyleList->currentText().isEmpty())
        values.StyleCss = Port<DefinedStyles>::InForce().StyleCss(StyleList->currentText());
    return values;
}

void PropertiesDialog::Command2_Click()
{
    // The old tag is read again from the document when OK is pressed, and BuildPropertiesTag
    // carries its unhandled attributes into the new tag.
    const QString oldTag = StartTagInDocument(CurrentTag, CurrentTagPos);
    const QString newTag = BuildPropertiesTag(m_tagName, m_rows, Values(), oldTag);
    // Nothing changed: the tag stays as written, its attributes in their order, the page unchanged.
    if (newTag != m_tagAsOpened)
        ReplaceStartTag(CurrentTagPos, newTag);
    accept();
}

void PropertiesDialog::Command3_Click()
{
    Port<DefinedStyles>::InForce().NewStyle();
    // Reloads the list so that the new style is offered; the reload also clears the current style
    // choice.
    LoadStyles();
}

void PropertiesDialog::Dialog__ButtonClick(int index)
{
    if (index < 0 || index >= Rows || index >= int(m_rows.Attributes.size()))
        return;
    QString value;
    // DialogType selects the picker: 0 colour, 1 picture, 2 HTML link, 3 any file. Any other type
    // leaves the field alone, and so does an empty answer from a picker.
    switch (m_rows.Attributes[size_t(index)].DialogType) {
    case 0: {
        const QString hex = AskForColorHex();
        if (hex.isEmpty())
            return;
        value = u'#' + hex;
        break;
    }
    case 1: {
        const QString file = AskForGraphicFile(QString());
        if (file.isEmpty())
            return;
        // The window title holds the tag name, so "Właściwości <img>" matches in any case. The
        // rows captioned width and height then get the picture's size.
        if (windowTitle().toLower().contains(QStringLiteral("img"))) {
            const PictureInfo size = PictureInfoOf(file);
            for (int i = 0; i < Rows && i < int(m_rows.Attributes.size()); ++i) {
                const QString caption = Name_[i]->text().toLower();
                if (caption == u"width")
                    Value_[i]->setEditText(QString::number(size.Width));
                else if (caption == u"height")
                    Value_[i]->setEditText(QString::number(size.Height));
            }
        }
        value = AmpersandsAsReferences(MakeRelativePath(file));
        break;
    }
    case 2:
        value = AmpersandsAsReferences(AskForHtmlLink());
        if (value.isEmpty())
            return;
        break;
    case 3: {
        FileRequest request;
        request.title = QStringLiteral("Otwórz");
        request.filter = QStringLiteral("Wszystkie pliki (*.*)|*.*|");
        request.folder = CurrentFolder();
        const QString file = Prompts().OpenFileName(request);
        if (file.isEmpty())
            return;
        value = AmpersandsAsReferences(MakeRelativePath(file));
        break;
    }
    default:
        return;
    }
    // Values are written as typed: a chosen file's "&" went in as "&amp;" above, so that the
    // tag names that file.
    Value_[index]->setEditText(value);
}

void PropertiesDialog::SSTab1_Click()
{
    // Index 2 is the third tab added, " Styl". m_styleListsLoaded limits the loading to the first
    // visit to that tab.
    if (SSTab1->currentIndex() != 2 || m_styleListsLoaded)
        return;
    m_styleListsLoaded = true;
    LoadStyles();
    LoadLocalClass();
    LoadExternalClass();
    update();
}

void PropertiesDialog::LoadStyles()
{
    ShowBusyStatus(QStringLiteral("Wczytuję listę zdefiniowanych styli"));
    StyleList->clear();
    // Replaces the list with the names SavedFileNames gives for the .stl files of the STYLE folder
    // under ProgramDir.
    StyleList->addItems(SavedFileNames(ProgramDir + QStringLiteral("STYLE"), QStringLiteral(".stl")));
    StyleList->setCurrentIndex(-1);
    ShowReadyStatus(QString());
}

void PropertiesDialog::LoadLocalClass()
{
    ShowBusyStatus(QStringLiteral("Wczytuję listę klas lokalnych"));
    if (CurText) {
        // The edit text is put back after the names go in, so the class read from the tag, or
        // typed, stays shown.
        const QString kept = ClassList->currentText();
        for (const QString &name : StyleBlockClasses(CurText->Text(), m_tagName))
            AddSorted(ClassList, name);
        ClassList->setEditText(kept);
    }
    ShowReadyStatus(QString());
}

void PropertiesDialog::LoadExternalClass()
{
    ShowBusyStatus(QStringLiteral("Wczytuję listę klas zewnętrzych"));
    if (CurText) {
        // Relative links are resolved from the active document's folder, or from the current
        // folder for an untitled document. An empty path skips the reading.
        const QString path = LinkedStyleSheetPath(CurText->Text(), ActiveDocumentFolder());
        if (!path.isEmpty()) {
            const QString kept = ClassList->currentText();
            for (const QString &name : StyleBlockClasses(ReadWholeFile(path), m_tagName))
                AddSorted(ClassList, name);
            ClassList->setEditText(kept);
        }
    }
    ShowReadyStatus(QString());
}

void PropertiesDialog::UseClass_Click()
{
    const bool useClass = UseClass->isChecked();
    Class->setEnabled(useClass);
    Definition->setEnabled(!useClass);
}

void PropertiesDialog::ShowRowHelp(const QString &caption, const QString &help)
{
    Header->setText(u'(' + caption + u')');
    Info->setText(help);
}

bool PropertiesDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus-in is acted on. Every event is passed on to QDialog::eventFilter and its answer
    // is returned.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < Rows; ++i) {
            if (watched == Value_[i] || watched == Value_[i]->lineEdit()) {
                const QString help = i < int(m_rows.Attributes.size()) ? m_rows.Attributes[size_t(i)].Help : QString();
                ShowRowHelp(Name_[i]->text(), help);
                break;
            }
            if (watched == EvValue_[i]) {
                const QString help = i < int(m_rows.Events.size()) ? m_rows.Events[size_t(i)].Help : QString();
                ShowRowHelp(Event_[i]->text(), help);
                EvValue_[i]->selectAll();
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowTagPropertiesDialog()
{
    // A CurrentTagPos of 0 or less means there is no tag to edit.
    if (!HasEditorWindow() || CurrentTagPos <= 0)
        return;
    PropertiesDialog dialog;
    dialog.exec();
    ReturnToEditor();
}

} // namespace orv
