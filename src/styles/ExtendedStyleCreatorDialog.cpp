/*
 * Builds and runs the extended style creator. The constructor lays out one grid per tab from
 * ExtendedStyleRows and registers every value and unit box in m_boxes under its style key. It then
 * fills the lists, clears every box, disables the starting unit boxes and wires up the unit rule,
 * pickers and buttons. Style data moves through StyleFromControls and ShowStyle, which walk
 * Style15ValueKeys and find each box with Box; SaveStyleAs and LoadStyleFrom wrap them with file
 * reading and writing and with error reports. "&Wstaw" saves to TempFile and passes that file to
 * InsertStyleFileAsk, and an event filter on every child sends Enter there.
 */
#include "styles/ExtendedStyleCreatorDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "styles/ExtendedStyleCreator.h"
#include "styles/ShadowedTextDialog.h"
#include "styles/StyleInsertion.h"
#include "tags/PropertyRows.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace orv {

namespace {

// Both the open and the save request share this filter.
const QString StyleFilter = QStringLiteral("Plik stylu (*.stl)|*.stl");

// The box is editable so that any value can be typed, not only the listed ones; its object name
// comes from ExtendedStyleControlName.
QComboBox *NewBox(QWidget *parent, const QString &key, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(ExtendedStyleControlName(key));
    box->setEditable(true);
    // Enter inserts the style; it never turns the typed value into an item of the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    return box;
}

QLabel *NewCaption(QWidget *parent, const ExtendedStyleRow &row)
{
    auto *label = new QLabel(row.caption, parent);
    label->setObjectName(QStringLiteral("label_") + ExtendedStyleControlName(row.key));
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    if (!row.toolTip.isEmpty())
        label->setToolTip(row.toolTip);
    return label;
}

// The toolbar holds exactly one action, and the constructor connects to actions().first(), which
// relies on that.
QToolBar *NewPicker(QWidget *parent, const QString &name, QStyle::StandardPixmap icon, const QString &toolTip)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(name);
    QAction *button = bar->addAction(parent->style()->standardIcon(icon), toolTip);
    button->setObjectName(name + QStringLiteral("_Button1"));
    return bar;
}

// Open and save both start in the STYLE folder under ProgramDir.
FileRequest StyleFileRequest(const QString &title)
{
    FileRequest request;
    request.title = title;
    request.folder = ProgramDir + QStringLiteral("STYLE/");
    request.filter = StyleFilter;
    request.confirmOverwrite = true;
    return request;
}

} // namespace

ExtendedStyleCreatorDialog::ExtendedStyleCreatorDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout =
        BeginDialog(this, QStringLiteral("StylesCreator2"), QStringLiteral("Rozszerzony Kreator Styli"));

    SSTab1 = new QTabWidget(this);
    ShowEveryTab(SSTab1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The grids are kept by tab index so that each row can be placed through row.tab without
    // looking the layout up from its page.
    QList<QGridLayout *> grids;
    for (const QString &tab : ExtendedStyleTabs()) {
        auto *page = new QWidget(SSTab1);
        auto *column = new QVBoxLayout(page);
        auto *grid = new QGridLayout;
        // Column 1, the value box, takes the spare width; the caption sits in column 0, the unit
        // box in column 2 and the picker in column 3.
        grid->setColumnStretch(1, 1);
        column->addLayout(grid);
        grids.append(grid);
        SSTab1->addTab(page, tab);
    }

    for (const ExtendedStyleRow &row : ExtendedStyleRows()) {
        QWidget *page = SSTab1->widget(row.tab);
        QGridLayout *grid = grids[row.tab];
        // Each row goes below the last row placed on its tab, so rows appear in the same order as
        // in ExtendedStyleRows.
        const int line = grid->rowCount();
        grid->addWidget(NewCaption(page, row), line, 0);

        QComboBox *value = NewBox(page, row.key, row.items);
        // The map is keyed by the style key, not by the control name, because Box() and the
        // style-key loops look boxes up that way.
        m_boxes.insert(row.key, value);
        grid->addWidget(value, line, 1);

        if (row.hasUnit) {
            // A unit box gets the key with "-j" added, for example "font-size-j", whose control
            // name is "font_size_j".
            const QString unitKey = row.key + QStringLiteral("-j");
            QComboBox *unit = NewBox(page, unitKey, row.unitItems);
            m_boxes.insert(unitKey, unit);
            grid->addWidget(unit, line, 2);
        }
        // Only background-image has a Picture picker, so Toolbar1 is set exactly once.
        if (row.picker == StylePicker::Picture) {
            Toolbar1 = NewPicker(page, QStringLiteral("Toolbar1"), QStyle::SP_DirOpenIcon, QStringLiteral("Wybierz obrazek"));
            grid->addWidget(Toolbar1, line, 3);
        } else if (row.picker == StylePicker::Color) {
            // "color" maps to 2, "background-color" to 3, and any other colour row to 4, which in
            // the rows table is border-color.
            const int number = row.key == QLatin1String("color") ? 2 : row.key == QLatin1String("background-color") ? 3 : 4;
            QToolBar *bar = NewPicker(page, QStringLiteral("Toolbar%1").arg(number), QStyle::SP_DesktopIcon,
                                      QStringLiteral("Wybierz kolor"));
            (number == 2 ? Toolbar2 : number == 3 ? Toolbar3 : Toolbar4) = bar;
            grid->addWidget(bar, line, 3);
        }
    }
    // The font-family frame goes under the first tab's grid. The cast relies on every page's
    // layout being the QVBoxLayout created above.
    qobject_cast<QVBoxLayout *>(SSTab1->widget(0)->layout())->addWidget(BuildFontFamilyFrame(SSTab1->widget(0)));
    // The stretch is added after all content, so the rows stay at the top of each page.
    for (int tab = 0; tab < SSTab1->count(); ++tab)
        qobject_cast<QVBoxLayout *>(SSTab1->widget(tab)->layout())->addStretch(1);
    layout->addWidget(SSTab1, 1);

    auto *buttons = new QHBoxLayout;
    Command5 = NewPlainButton(this, QStringLiteral("Command5"), QStringLiteral("&Nowy"));
    Command4 = NewPlainButton(this, QStringLiteral("Command4"), QStringLiteral("&Otwórz"));
    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("&Zapisz"));
    buttons->addWidget(Command5);
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);
    // Command2 becomes the button captioned "&Wstaw" and Command1 the other one.
    AddOkCancelButtons(this, buttons, Command2, Command1,
                       {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw")});
    layout->addLayout(buttons);

    // The lists every load gives the boxes, after their own items: the units, then the colours.
    for (const ExtendedStyleRow &row : ExtendedStyleRows())
        if (row.hasUnit)
            JLoad(Box(row.key + QStringLiteral("-j")));
    // The colour names follow any items the box already has; for example, background-color lists
    // "transparent" first.
    for (const char *key : {"color", "background-color", "border-color"})
        LoadColor(Box(QString::fromLatin1(key)));
    // Every box starts empty; the unit boxes of the first sized properties start disabled.
    for (QComboBox *box : std::as_const(m_boxes))
        box->setCurrentIndex(-1);
    // These boxes are disabled after the clearing and before the connections below, so no JChange
    // call runs in between to enable them again.
    for (const ExtendedStyleRow &row : ExtendedStyleRows())
        if (row.unitStartsDisabled)
            Box(row.key + QStringLiteral("-j"))->setEnabled(false);

    // A value typed, set by the program or picked from the list decides its unit box; the
    // paddings leave theirs alone.
    for (const ExtendedStyleRow &row : ExtendedStyleRows()) {
        // Paddings are skipped here, so their unit boxes are never enabled or disabled by their
        // value.
        if (!row.unitFollowsValue)
            continue;
        QComboBox *value = Box(row.key);
        QComboBox *unit = Box(row.key + QStringLiteral("-j"));
        // editTextChanged fires for typing and for setEditText, including calls from ShowStyle and
        // EmptyControls; textActivated fires when an item is picked from the list.
        connect(value, &QComboBox::editTextChanged, this, [value, unit] { JChange(value, unit); });
        connect(value, &QComboBox::textActivated, this, [value, unit] { JChange(value, unit); });
    }
    connect(AddFont, &QPushButton::clicked, this, [this] { AddFont_Click(); });
    connect(RemoveFont, &QPushButton::clicked, this, [this] { RemoveFont_Click(); });
    // The rows table guarantees that Toolbar1 to Toolbar4 were all created above, so these
    // pointers are set by this point.
    connect(Toolbar1->actions().first(), &QAction::triggered, this, [this] { Toolbar1_ButtonClick(); });
    connect(Toolbar2->actions().first(), &QAction::triggered, this, [this] { ColorPicker_Click(Box(QStringLiteral("color"))); });
    connect(Toolbar3->actions().first(), &QAction::triggered, this,
            [this] { ColorPicker_Click(Box(QStringLiteral("background-color"))); });
    connect(Toolbar4->actions().first(), &QAction::triggered, this,
            [this] { ColorPicker_Click(Box(QStringLiteral("border-color"))); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The dialog sees every key before its controls: Enter in any of them inserts the style.
    WatchEnter(this);
    // Only widgets that exist at this point are watched; a widget created later would not route
    // Enter to the insert action.
    for (QWidget *child : findChildren<QWidget *>())
        WatchEnter(child);
}

QWidget *ExtendedStyleCreatorDialog::BuildFontFamilyFrame(QWidget *page)
{
    // The frame is a child of the first page. The list allows one selection at a time, and Fonty
    // is not editable, so "Dodaj" always adds the name of a screen font.
    SSFrame1 = new QGroupBox(QStringLiteral("font-family"), page);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *frame = new QHBoxLayout(SSFrame1);
    font_family = new QListWidget(SSFrame1);
    font_family->setObjectName(QStringLiteral("font_family"));
    font_family->setSelectionMode(QAbstractItemView::SingleSelection);
    frame->addWidget(font_family, 1);

    auto *choice = new QVBoxLayout;
    Fonty = new QComboBox(SSFrame1);
    Fonty->setObjectName(QStringLiteral("Fonty"));
    LoadScreenFonts(Fonty);
    // The first font is preselected so that "Dodaj" has a name to add straight away.
    if (Fonty->count() > 0)
        Fonty->setCurrentIndex(0);
    AddFont = NewPlainButton(SSFrame1, QStringLiteral("AddFont"), QStringLiteral("Dodaj"));
    RemoveFont = NewPlainButton(SSFrame1, QStringLiteral("RemoveFont"), QStringLiteral("&Usuń"));
    choice->addWidget(Fonty);
    choice->addWidget(AddFont);
    choice->addWidget(RemoveFont);
    choice->addStretch(1);
    frame->addLayout(choice);
    return SSFrame1;
}

void ExtendedStyleCreatorDialog::WatchEnter(QWidget *widget)
{
    // Installing the dialog as the filter lets eventFilter see this widget's key presses before
    // the widget handles them.
    widget->installEventFilter(this);
}

QComboBox *ExtendedStyleCreatorDialog::Box(const QString &key) const
{
    // An unknown key gives null. Every key that StyleFromControls, ShowStyle and EmptyControls
    // take from Style15ValueKeys must therefore have a box registered in the constructor.
    return m_boxes.value(key, nullptr);
}

void ExtendedStyleCreatorDialog::JLoad(QComboBox *combo)
{
    // The units are appended, so they come after the box's own items.
    combo->addItems(StyleUnitItems());
}

void ExtendedStyleCreatorDialog::LoadColor(QComboBox *combo)
{
    combo->addItems(ColorNames());
}

void ExtendedStyleCreatorDialog::JChange(QComboBox *valueCombo, QComboBox *unitCombo)
{
    // For example, "auto" empties and disables the unit box, while "12" enables it and leaves its
    // text as it was.
    if (ValueTakesUnit(valueCombo->currentText())) {
        unitCombo->setEnabled(true);
        return;
    }
    // The text is cleared before the box is disabled, so a keyword value is saved with an empty
    // unit.
    unitCombo->setEditText(QString());
    unitCombo->setEnabled(false);
}

// The families are read in list order, and each value is the box's current text as it stands. The
// status changes only when the section changes, so each run of keys from one section shows its
// text once; the busy text stays until SaveStyleAs sets the ready status.
Style15 ExtendedStyleCreatorDialog::StyleFromControls() const
{
    Style15 style;
    for (int i = 0; i < font_family->count(); ++i)
        style.fontFamilies.append(font_family->item(i)->text());
    QString section;
    for (const StyleKey &key : Style15ValueKeys()) {
        if (key.section != section) {
            section = key.section;
            ShowBusyStatus(StyleSectionStatus(section, false));
        }
        style.SetValue(key.key, Box(key.key)->currentText());
    }
    return style;
}

// The families are appended, so the caller must empty the list first, as LoadStyleFrom does. Each
// setEditText fires editTextChanged, so the unit rule runs for every value as it is set.
void ExtendedStyleCreatorDialog::ShowStyle(const Style15 &style)
{
    font_family->addItems(style.fontFamilies);
    QString section;
    for (const StyleKey &key : Style15ValueKeys()) {
        if (key.section != section) {
            section = key.section;
            ShowBusyStatus(StyleSectionStatus(section, true));
        }
        Box(key.key)->setEditText(style.Value(key.key));
    }
    ShowReadyStatus();
}

// Clearing a followed value runs JChange with an empty text, which enables its unit box again; the
// boxes keep their list items.
void ExtendedStyleCreatorDialog::EmptyControls()
{
    font_family->clear();
    for (const StyleKey &key : Style15ValueKeys())
        Box(key.key)->setEditText(QString());
}

bool ExtendedStyleCreatorDialog::SaveStyleAs(const QString &fileName)
{
    // The ready status is set whatever the outcome, which replaces the busy text that
    // StyleFromControls left.
    const Style15 style = StyleFromControls();
    QString error;
    const bool written = WriteStyle15(fileName, style, &error);
    ShowReadyStatus();
    if (!written)
        ShowError(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(" !") + NL + error);
    return written;
}

bool ExtendedStyleCreatorDialog::LoadStyleFrom(const QString &fileName)
{
    Style15 style;
    QString error;
    // If the read fails, nothing has been cleared yet, so the dialog keeps its current values.
    if (!ReadStyleAs15(fileName, &style, &error)) {
        ShowError(QStringLiteral("Nie można odczytać pliku ") + fileName + QStringLiteral(" !") + NL + error);
        ShowReadyStatus();
        return false;
    }
    EmptyControls();
    ShowStyle(style);
    return true;
}

void ExtendedStyleCreatorDialog::AddFont_Click()
{
    // The name is added as it stands, even if it is already in the list.
    font_family->addItem(Fonty->currentText());
}

void ExtendedStyleCreatorDialog::RemoveFont_Click()
{
    // The selection is copied before any item is removed; takeItem gives up the item, and deleting
    // it frees it.
    const QList<QListWidgetItem *> selected = font_family->selectedItems();
    for (QListWidgetItem *item : selected)
        delete font_family->takeItem(font_family->row(item));
}

void ExtendedStyleCreatorDialog::Toolbar1_ButtonClick()
{
    // An empty result means nothing was chosen, and the box is left untouched.
    const QString picture = AskForGraphicFile2(QString());
    if (!picture.isEmpty())
        Box(QStringLiteral("background-image"))->setEditText(picture);
}

void ExtendedStyleCreatorDialog::ColorPicker_Click(QComboBox *combo)
{
    // The "#" is added here, in front of the digits the colour prompt returns.
    const QString color = AskForColorHex();
    if (!color.isEmpty())
        combo->setEditText(u'#' + color);
}

void ExtendedStyleCreatorDialog::Command5_Click()
{
    // Because this clears the values through setEditText, every followed unit box is enabled
    // again, including those that started disabled.
    EmptyControls();
}

void ExtendedStyleCreatorDialog::Command4_Click()
{
    // An empty name means the prompt was dismissed, and nothing is loaded.
    const QString fileName = Prompts().OpenFileName(StyleFileRequest(QStringLiteral("Otwórz styl")));
    if (fileName.isEmpty())
        return;
    LoadStyleFrom(fileName);
}

void ExtendedStyleCreatorDialog::Command3_Click()
{
    const QString fileName = Prompts().SaveFileName(StyleFileRequest(QStringLiteral("Zapisz styl")));
    if (fileName.isEmpty())
        return;
    // The file's name is the style's name: it must be a plain one.
    QString name = QFileInfo(fileName).fileName();
    // The extension is removed whatever its case; for example, "Header.STL" is checked as
    // "Header".
    if (name.endsWith(QLatin1String(".stl"), Qt::CaseInsensitive))
        name.chop(4);
    if (!CheckNameAllowed(name))
        return;
    SaveStyleAs(fileName);
}

void ExtendedStyleCreatorDialog::Command2_Click()
{
    // If the temporary file cannot be written, the error has already been shown and the dialog
    // stays open.
    if (!SaveStyleAs(TempFile))
        return;
    // The dialog closes once InsertStyleFileAsk returns.
    InsertStyleFileAsk(TempFile);
    accept();
}

bool ExtendedStyleCreatorDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter are consumed by returning true, so the focused control does not act on them
    // as well. All other events go to the base class.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // An open drop-down list is a window of its own: Enter there picks the item.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget && widget->window() == this) {
            Command2_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void mn_ExtendedStyleCreator_Click()
{
    // A new dialog is built on the stack for each call and destroyed when exec returns.
    SkipOnError([] {
        ExtendedStyleCreatorDialog dialog(PromptParent());
        dialog.exec();
    });
}

void InstallExtendedStyleCommands(CommandRegistry &commands)
{
    // Both handlers ignore the action they are given.
    commands.SetMenuHandler(QStringLiteral("mn_ExtendedStyleCreator"), [](QAction *) { mn_ExtendedStyleCreator_Click(); });
    commands.SetMenuHandler(QStringLiteral("mn_ShadowedText"), [](QAction *) { mn_ShadowedText_Click(); });
}

} // namespace orv
