/*
 * Builds and runs the JavaScript wizard: a tab widget of ten script pages, each holding one
 * script's parameters, plus a choice between the document and the clipboard. BuildForm adds the
 * pages in index order 0 to 9 and connects their buttons; Form_Load then sets the fade colours and
 * the grid's column titles, and opens on page 9. "Wstaw" (Command7_Click) reads the current page's
 * fields, has the script builders make a body and, for pages 8 and 9, a head part, and passes both
 * to JavaInsertMethod before closing. Page 0 keeps its entries in the Datas grid, whose row 0
 * holds the titles and whose last row is kept empty. That list can be saved to and loaded from
 * list files, and is written to TempFile before its script is made; JSItemDialog asks for one
 * entry's name and URL.
 */
#include "scripts/JavaScriptWizardDialog.h"

#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/Grid.h"
#include "platform/Prompts.h"
#include "platform/SpinButton.h"
#include "scripts/JavaInsert.h"
#include "scripts/JavaScripts.h"
#include "scripts/ScriptListFile.h"
#include "tags/TagDialogParts.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

const QString WizardTitle = QStringLiteral("Kreator JavaScript'u");
const QString ListFileTitle = QStringLiteral("Zapisz parametry skryptu");
const QString ListFileFilter = QStringLiteral("Pliki skrypu (lista)(*.jsl)|*.jsl|");
const QString NoScriptList = QStringLiteral("Wskazany plik nie zawiera opisu skryptu");
// Shown by Command7_Click when page 8 has no tips.
const QString NoTips = QStringLiteral("Brak elementów w liście porad");
// The design texts of page 0's description and button text; Command6_Click puts them back.
const QString DefaultOpis = QStringLiteral("Wybierz stronę...");
const QString DefaultTekst = QStringLiteral("Idź tam...");

// The speed of the fade stays within these steps.
constexpr double SlowestFade = 255;
// The smallest number is the fastest fade, since a smaller value means a quicker change;
// Speed_LostFocus and both spin handlers keep the speed within 1 to 255.
constexpr double FastestFade = 1;

// A plain line edit with an object name and a starting text; unlike NewSelecting, it is not made
// by NewSelectingField.
QLineEdit *NewField(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

// A field made by NewSelectingField, with its starting text set afterwards.
QLineEdit *NewSelecting(QWidget *parent, const QString &name, const QString &text)
{
    QLineEdit *field = NewSelectingField(parent, name);
    field->setText(text);
    return field;
}

// The "..." button beside an address field; BuildForm connects its click to PickAddress for that
// field.
QToolButton *NewAddressButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Wybierz plik"));
    return button;
}

// The given widgets in one row, left to right, for a form row that takes the layout.
QHBoxLayout *Row(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

// The texts of all the list's items in row order; an empty list gives an empty QStringList.
QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

// ---------------------------------------------------------------------------------------------

JSItemDialog::JSItemDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("JSItem"), QStringLiteral("Parametry pozycji"));
    auto *frame = new QGroupBox(this);
    auto *form = new QFormLayout(frame);
    Nazwa = NewSelectingField(frame, QStringLiteral("Nazwa"));
    URL = NewSelectingField(frame, QStringLiteral("URL"));
    form->addRow(QStringLiteral("Nazwa"), Nazwa);
    form->addRow(QStringLiteral("URL"), URL);
    layout->addWidget(frame);

    // Only the OK button is connected to accept here; Ask reads whether the dialog ended accepted.
    AddOkCancelRow(this, layout, Command2, Command1, {.okCaption = QStringLiteral("&OK")});
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    CenterForm(this);
}

bool JSItemDialog::Ask()
{
    // Only "&OK" answers yes; the close box and Esc are a cancel like "&Anuluj".
    const bool ok = exec() == QDialog::Accepted;
    // Also left in the shared DialogResult: 100 after OK, 0 after any other close.
    DialogResult = ok ? 100 : 0;
    return ok;
}

// ---------------------------------------------------------------------------------------------

JavaScriptWizardDialog::JavaScriptWizardDialog(QWidget *parent)
    : QDialog(parent)
{
    // The widgets must exist before Form_Load sets their starting values.
    BuildForm();
    Form_Load();
}

JavaScriptWizardDialog::~JavaScriptWizardDialog() = default;

// Adds a page to Main: a sunken description panel above a "Parametry" group that takes the extra
// height. The group goes back through `parameters` for the caller to lay out. Pages are appended,
// so the order of the calls in BuildForm fixes each page's index, which Command7_Click switches
// on.
QWidget *JavaScriptWizardDialog::NewTab(const QString &caption, const QString &description, QGroupBox *&parameters)
{
    auto *page = new QWidget(Main);
    auto *layout = new QVBoxLayout(page);
    auto *panel = new QLabel(description, page);
    panel->setObjectName(QStringLiteral("Description"));
    // The texts hold tags ("<BODY ...") that must show as written.
    panel->setTextFormat(Qt::PlainText);
    panel->setWordWrap(true);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(panel);
    parameters = new QGroupBox(QStringLiteral("Parametry"), page);
    layout->addWidget(parameters, 1);
    Main->addTab(page, caption);
    return page;
}

void JavaScriptWizardDialog::BuildForm()
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("KreatorJavy"), WizardTitle);
    Main = new QTabWidget(this);
    ShowEveryTab(Main);
    Main->setObjectName(QStringLiteral("Main"));
    layout->addWidget(Main, 1);
    // Reused for every page: each NewTab call points it at that page's parameter group.
    QGroupBox *box = nullptr;

    // 0: a list of addresses to jump to.
    NewTab(QStringLiteral("Wybór z listy"),
           QStringLiteral("Skrypt służy do utworzenia listy adresów z której można dokonać bezpośredniego skoku do "
                          "wskazanego adresu."),
           box);
    {
        auto *grid = new QGridLayout(box);
        auto *texts = new QFormLayout;
        Opis = NewSelecting(box, QStringLiteral("Opis"), DefaultOpis);
        Tekst = NewSelecting(box, QStringLiteral("Tekst"), DefaultTekst);
        texts->addRow(QStringLiteral("Opis"), Opis);
        texts->addRow(QStringLiteral("Tekst na przycisku"), Tekst);
        grid->addLayout(texts, 0, 0, 1, 2);
        Datas = new Grid(box);
        Datas->setObjectName(QStringLiteral("Datas"));
        Datas->SetCols(2);
        Datas->SetFixed(1, 0);
        // Two rows to start: row 0 for the column titles that Form_Load writes, and the empty last
        // row that each new entry is inserted before.
        Datas->SetRows(2);
        grid->addWidget(Datas, 1, 0);
        auto *buttons = new QVBoxLayout;
        Command1 = NewPlainButton(box, QStringLiteral("Command1"), QStringLiteral("&Dodaj"));
        Command3 = NewPlainButton(box, QStringLiteral("Command3"), QStringLiteral("Edytuj"));
        Command2 = NewPlainButton(box, QStringLiteral("Command2"), QStringLiteral("Usuń"));
        Command4 = NewPlainButton(box, QStringLiteral("Command4"), QStringLiteral("&Zapisz"));
        Command5 = NewPlainButton(box, QStringLiteral("Command5"), QStringLiteral("&Otwórz"));
        Command6 = NewPlainButton(box, QStringLiteral("Command6"), QStringLiteral("Wyczyść"));
        // Laid out as Dodaj, Edytuj, Usuń, Zapisz, Otwórz, Wyczyść, which is not the order of the
        // numbers in their names.
        for (QPushButton *button : {Command1, Command3, Command2, Command4, Command5, Command6})
            buttons->addWidget(button);
        buttons->addStretch();
        grid->addLayout(buttons, 1, 1);
    }

    // 1: a fade of the background colour.
    NewTab(QStringLiteral("Przenikanie kolorów"),
           QStringLiteral("Skrypt umożliwia utworzenie efektu płynnej zmiany barwy tła z koloru początkowego do "
                          "końcowego. Prędkość zminay z zakresu 1-255, gdzie mniejsze wartości oznaczają większą "
                          "szybkość"),
           box);
    {
        auto *form = new QFormLayout(box);
        // The fade buttons show their colour as a background set by SetFadeColor; their text stays
        // empty.
        FadeFrom = NewPlainButton(box, QStringLiteral("FadeFrom"), QString());
        FadeTo = NewPlainButton(box, QStringLiteral("FadeTo"), QString());
        for (QPushButton *button : {FadeFrom, FadeTo})
            button->setMinimumSize(60, 24);
        // Starts at FadeDesignSpeed. Its edit line is watched in eventFilter, so leaving it clamps
        // the speed.
        Speed = new SpinButton(FadeDesignSpeed, box);
        Speed->setObjectName(QStringLiteral("Speed"));
        Speed->LineEdit()->setObjectName(QStringLiteral("SpeedText"));
        SelectWholeTextOnFocus(Speed->LineEdit());
        form->addRow(QStringLiteral("Kolor początkowy"), FadeFrom);
        form->addRow(QStringLiteral("Kolor końcowy"), FadeTo);
        form->addRow(QStringLiteral("Prędkość zmiany"), Speed);
    }

    // 2 to 4: a text before a value of the page.
    const struct
    {
        // One row per page with a single text field: its caption, description, label, object name
        // and starting text, and through `field` the member that keeps the field.
        QString caption, description, label, name, text;
        QLineEdit **field;
    } oneLiners[] = {
        {QStringLiteral("Data modyfikacji"),
         QStringLiteral("Skrypt powoduje wyświetlanie daty ostatniej modyfikacji aktualnie przeglądanego dokumentu"),
         QStringLiteral("Tekst przed datą"), QStringLiteral("LastModText"), QStringLiteral("Data ostatniej modyfikacji"),
         &LastModText},
        {QStringLiteral("Przeglądarka"),
         QStringLiteral("Skrypt powoduje wyświetlenie informacji o przeglądarce używanej do oglądania aktualnego "
                        "dokumentu"),
         QStringLiteral("Tekst przed opisem"), QStringLiteral("ViewerText"), QStringLiteral("Twoją przeglądarką jest"),
         &ViewerText},
        {QStringLiteral("Adres URL"), QStringLiteral("Skrypt wstawia adress URL aktualnie oglądanego dokumentu"),
         QStringLiteral("Tekst przed adresem"), QStringLiteral("URLText"),
         QStringLiteral("Adres URL aktualnie przeglądanej strony"), &URLText},
    };
    // Taken in table order, so these pages get indexes 2, 3 and 4, as Command7_Click expects.
    for (const auto &tab : oneLiners) {
        NewTab(tab.caption, tab.description, box);
        auto *form = new QFormLayout(box);
        *tab.field = NewSelecting(box, tab.name, tab.text);
        form->addRow(tab.label, *tab.field);
    }

    // 5: a clock.
    NewTab(QStringLiteral("Zegarek"),
           QStringLiteral("Pierwszy zegar (w polu tekstowym) można wstawić w dowolnym miejscu tworzonej strony. "
                          "Natomiast drugi skrypt, musi zostać umieszczony przed znacznikiem BODY. Aby uaktywnić "
                          "zegar, użytkownik powinien dodać do parametrów znacznika BODY następujący parametr "
                          "OnLoad=\"startlock()\" Np: <BODY OnLoad=\"startclock()\""),
           box);
    {
        auto *column = new QVBoxLayout(box);
        // Both radio buttons share the parent box, so Qt's auto-exclusive radio buttons let only
        // one be checked at a time.
        TextField = new QRadioButton(QStringLiteral("W polu tekstowym"), box);
        TextField->setObjectName(QStringLiteral("TextField"));
        StatusLine = new QRadioButton(QStringLiteral("W linii statusu"), box);
        StatusLine->setObjectName(QStringLiteral("StatusLine"));
        // The text-field clock is the default; Command7_Click makes the status-line clock only
        // when TextField is not checked.
        TextField->setChecked(true);
        column->addWidget(TextField);
        column->addWidget(StatusLine);
        column->addStretch();
    }

    // 6: buttons to the previous, main and next page.
    NewTab(QStringLiteral("Przewodnik"),
           QStringLiteral("Skrypt pozwala poruszać się w kolejności wymuszonej przez autora strony. "), box);
    {
        auto *row = new QHBoxLayout(box);
        const struct
        {
            // One row per frame of page 6: its title, the object names, the starting caption, and
            // the members that keep the caption field, the address field and its "..." button.
            QString frame, captionName, caption, addressName, buttonName;
            QLineEdit **captionField, **addressField;
            QToolButton **button;
        } frames[] = {
            {QStringLiteral("Do tyłu"), QStringLiteral("GuidePrevButton"), QStringLiteral("Poprzednia"),
             QStringLiteral("GuidePrevAddres"), QStringLiteral("Toolbar1"), &GuidePrevButton, &GuidePrevAddres,
             &Toolbar1},
            {QStringLiteral("Strona główna"), QStringLiteral("GuideMainButton"), QStringLiteral("Strona główna"),
             QStringLiteral("GuideMainAddres"), QStringLiteral("Toolbar2"), &GuideMainButton, &GuideMainAddres,
             &Toolbar2},
            {QStringLiteral("Do przodu"), QStringLiteral("GuideNextButton"), QStringLiteral("Następna"),
             QStringLiteral("GuideNextAddres"), QStringLiteral("Toolbar3"), &GuideNextButton, &GuideNextAddres,
             &Toolbar3},
        };
        // Laid out left to right: back, main page, forward.
        for (const auto &f : frames) {
            auto *frame = new QGroupBox(f.frame, box);
            auto *form = new QFormLayout(frame);
            *f.captionField = NewField(frame, f.captionName, f.caption);
            *f.addressField = NewField(frame, f.addressName);
            *f.button = NewAddressButton(frame, f.buttonName);
            form->addRow(QStringLiteral("Tekst na przycisku"), *f.captionField);
            // The address field and its "..." button share one row of the form.
            form->addRow(QStringLiteral("Skocz do"), Row({*f.addressField, *f.button}));
            row->addWidget(frame);
        }
    }

    // 7: back, main page and forward buttons.
    NewTab(QStringLiteral("Historia skoków"),
           QStringLiteral("Skrypt wstawia na stronę przyciski, działające na takiej samej zasadzie jak znane z "
                          "przeglądarek WWW przyciski Dalej i Wstecz "),
           box);
    {
        // Only the main page's button has an address; back and forward have just their captions.
        auto *row = new QHBoxLayout(box);
        auto *back = new QGroupBox(QStringLiteral("Do tyłu"), box);
        auto *backForm = new QFormLayout(back);
        HistoryPrevButton = NewField(back, QStringLiteral("HistoryPrevButton"), QStringLiteral("Wstecz"));
        backForm->addRow(QStringLiteral("Tekst na przycisku"), HistoryPrevButton);
        auto *home = new QGroupBox(QStringLiteral("Strona główna"), box);
        auto *homeForm = new QFormLayout(home);
        HistoryMainButton = NewField(home, QStringLiteral("HistoryMainButton"), QStringLiteral("Strona główna"));
        HistoryMainAddres = NewField(home, QStringLiteral("HistoryMainAddres"));
        Toolbar4 = NewAddressButton(home, QStringLiteral("Toolbar4"));
        homeForm->addRow(QStringLiteral("Tekst na przycisku"), HistoryMainButton);
        homeForm->addRow(QStringLiteral("Skocz do"), Row({HistoryMainAddres, Toolbar4}));
        auto *forward = new QGroupBox(QStringLiteral("Do przodu"), box);
        auto *forwardForm = new QFormLayout(forward);
        HistoryNextButton = NewField(forward, QStringLiteral("HistoryNextButton"), QStringLiteral("Dalej"));
        forwardForm->addRow(QStringLiteral("Tekst na przycisku"), HistoryNextButton);
        row->addWidget(back);
        row->addWidget(home);
        row->addWidget(forward);
    }

    // 8: a tip of the day.
    NewTab(QStringLiteral("Porada dnia"),
           QStringLiteral("Skrypt tworzy efekt znany z rónych programów. Wyświetla on na stronie poradę dla "
                          "internauty odwiedzającego stronę. Należy zaznaczyć, że tekst porady jest losowany, zatem "
                          "przy kolejnych przeładowaniach strony będzie się zmieniał. Na stronie może znaleźć się "
                          "tylko jeden taki skrypt."),
           box);
    {
        auto *grid = new QGridLayout(box);
        // The edit line above the list, where a tip is typed before "Wstaw tekst" or "Popraw".
        TipOfTheDayEdit = NewSelecting(box, QStringLiteral("TipOfTheDayEdit"), QString());
        TipOfTheDay = new QListWidget(box);
        TipOfTheDay->setObjectName(QStringLiteral("TipOfTheDay"));
        Command10 = NewPlainButton(box, QStringLiteral("Command10"), QStringLiteral("&Wstaw tekst"));
        Command11 = NewPlainButton(box, QStringLiteral("Command11"), QStringLiteral("Popraw"));
        Command9 = NewPlainButton(box, QStringLiteral("Command9"), QStringLiteral("&Usuń"));
        Command12 = NewPlainButton(box, QStringLiteral("Command12"), QStringLiteral("W&yczyść"));
        grid->addWidget(TipOfTheDayEdit, 0, 0);
        grid->addWidget(TipOfTheDay, 1, 0);
        auto *buttons = new QVBoxLayout;
        for (QPushButton *button : {Command10, Command11, Command9, Command12})
            buttons->addWidget(button);
        buttons->addStretch();
        // The button column spans both grid rows, beside the edit line and the list.
        grid->addLayout(buttons, 0, 1, 2, 1);
    }

    // 9: a text for the hour of the visit.
    NewTab(QStringLiteral("Czasomierz :)"),
           QStringLiteral("Ten skrypt wyświetla tekst w zależności od godziny, o której internauta odwiedził stronę."),
           box);
    {
        auto *column = new QVBoxLayout(box);
        TimerTip = new QListWidget(box);
        TimerTip->setObjectName(QStringLiteral("TimerTip"));
        // Starts with the texts from TimerTipDesignTexts; TimerTip_Click shows row n as hour n+1.
        TimerTip->addItems(TimerTipDesignTexts());
        // Shows the hour of the selected row and is set only by TimerTip_Click.
        TimerTipHour = new QLabel(box);
        TimerTipHour->setObjectName(QStringLiteral("TimerTipHour"));
        TimerTipHour->setFrameShape(QFrame::Panel);
        TimerTipHour->setFrameShadow(QFrame::Sunken);
        TimerTipHour->setMinimumWidth(30);
        TimerTipEdit = NewField(box, QStringLiteral("TimerTipEdit"));
        column->addWidget(TimerTip, 1);
        auto *hour = new QHBoxLayout;
        hour->addWidget(new QLabel(QStringLiteral("Godzina"), box));
        hour->addWidget(TimerTipHour);
        hour->addWidget(TimerTipEdit, 1);
        column->addLayout(hour);
    }

    // Where the script goes, and the buttons.
    auto *bottom = new QHBoxLayout;
    WhereToInsert0 = new QRadioButton(QStringLiteral("Wstaw skrypt do dokumentu"), this);
    WhereToInsert0->setObjectName(QStringLiteral("WhereToInsert0"));
    WhereToInsert1 = new QRadioButton(QStringLiteral("Wstaw skrypt do schowka"), this);
    WhereToInsert1->setObjectName(QStringLiteral("WhereToInsert1"));
    m_where = new QButtonGroup(this);
    // Ids 0 and 1 in the group; Command7_Click reads WhereToInsert1 directly rather than the
    // group's id.
    m_where->addButton(WhereToInsert0, 0);
    m_where->addButton(WhereToInsert1, 1);
    WhereToInsert0->setChecked(true);
    auto *where = new QVBoxLayout;
    where->addWidget(WhereToInsert0);
    where->addWidget(WhereToInsert1);
    bottom->addLayout(where);
    // Wstaw is Command7 and the cancel button Command8. Command7 is connected below to
    // Command7_Click, which accepts only once a script has been placed.
    AddOkCancelButtons(this, bottom, Command7, Command8,
                       {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("Wstaw"),
                        .okName = QStringLiteral("Command7"), .cancelName = QStringLiteral("Command8")});
    layout->addLayout(bottom);

    connect(Command1, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command3_Click);
    // Zapisz and Otwórz go straight to the list-file handlers, not through a CommandN_Click.
    connect(Command4, &QPushButton::clicked, this, &JavaScriptWizardDialog::Save_ChooseList);
    connect(Command5, &QPushButton::clicked, this, &JavaScriptWizardDialog::Load_ChooseList);
    connect(Command6, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command7_Click);
    connect(Command9, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &JavaScriptWizardDialog::Command12_Click);
    connect(FadeFrom, &QPushButton::clicked, this, &JavaScriptWizardDialog::FadeFrom_Click);
    connect(FadeTo, &QPushButton::clicked, this, &JavaScriptWizardDialog::FadeTo_Click);
    connect(Speed, &SpinButton::SpinUp, this, &JavaScriptWizardDialog::SpinButton1_SpinUp);
    connect(Speed, &SpinButton::SpinDown, this, &JavaScriptWizardDialog::SpinButton1_SpinDown);
    // Leaving the speed's edit line is caught in eventFilter, which then calls Speed_LostFocus.
    Speed->LineEdit()->installEventFilter(this);
    // Each "..." button fills only its own address field.
    connect(Toolbar1, &QToolButton::clicked, this, [this] { PickAddress(GuidePrevAddres); });
    connect(Toolbar2, &QToolButton::clicked, this, [this] { PickAddress(GuideMainAddres); });
    connect(Toolbar3, &QToolButton::clicked, this, [this] { PickAddress(GuideNextAddres); });
    connect(Toolbar4, &QToolButton::clicked, this, [this] { PickAddress(HistoryMainAddres); });
    // Both a click and a change of the current row, by mouse or keys, copy the chosen tip into the
    // edit line.
    connect(TipOfTheDay, &QListWidget::itemClicked, this, &JavaScriptWizardDialog::TipOfTheDay_Click);
    connect(TipOfTheDay, &QListWidget::currentRowChanged, this, &JavaScriptWizardDialog::TipOfTheDay_Click);
    // The same two signals drive the timer page, so each way of choosing an hour fills the edit
    // line and the hour label.
    connect(TimerTip, &QListWidget::itemClicked, this, &JavaScriptWizardDialog::TimerTip_Click);
    connect(TimerTip, &QListWidget::currentRowChanged, this, &JavaScriptWizardDialog::TimerTip_Click);
    // Every edit of TimerTipEdit is written straight back into the current hour's text.
    connect(TimerTipEdit, &QLineEdit::textChanged, this, &JavaScriptWizardDialog::TimerTipEdit_Change);
}

void JavaScriptWizardDialog::Form_Load()
{
    // Both buttons start with FadeDesignColor, which also becomes m_fadeFrom and m_fadeTo.
    SetFadeColor(FadeFrom, m_fadeFrom, FadeDesignColor);
    SetFadeColor(FadeTo, m_fadeTo, FadeDesignColor);
    // Making row 0 current fires currentRowChanged, so TimerTip_Click fills the edit line and
    // shows hour 1 before the dialog opens.
    TimerTip->setCurrentRow(0);
    resize(640, 480);
    CenterForm(this);
    // Each column gets half the grid's width less 10 twips, rounded half to even; for example, a
    // grid 4000 twips wide gives 1990 per column.
    const int width = static_cast<int>(RoundHalfEven(Datas->WidthTwips() / 2.0 - 10));
    Datas->SetColWidthTwips(0, width);
    Datas->SetColWidthTwips(1, width);
    Datas->SetText(0, 0, QStringLiteral("Nazwa"));
    Datas->SetText(0, 1, QStringLiteral("URL"));
    // Row 1, the empty last row, starts current, so Edytuj and Usuń find no entry until one is
    // added or chosen.
    Datas->SetCurrent(0, 1);
    // The wizard opens on page 9, the timer texts.
    Main->setCurrentIndex(9);
}

bool JavaScriptWizardDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only a focus loss to another control counts, as FocusMovesToAnotherControl decides from the
    // focus event's reason.
    if (watched == Speed->LineEdit() && event->type() == QEvent::FocusOut &&
        FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason()))
        Speed_LostFocus();
    // The event is passed on, never eaten, so the edit line still gets its focus-out.
    return QDialog::eventFilter(watched, event);
}

// --- The list of addresses ---------------------------------------------------------------------

ScriptList JavaScriptWizardDialog::ListOfTab() const
{
    // For example, a grid of 5 rows gives the entries of rows 1, 2 and 3, and the starting 2 rows
    // give none.
    ScriptList list;
    list.Opis = Opis->text();
    list.Tekst = Tekst->text();
    // Rows 1 to Rows-2 hold the entries; the last row is always the empty one.
    for (int row = 1; row <= Datas->Rows() - 2; ++row)
        list.Rows.append({Datas->Text(row, 0), Datas->Text(row, 1)});
    return list;
}

int JavaScriptWizardDialog::CurrentEntryRow() const
{
    const int row = Datas->Row();
    // -1 for the title row, the empty last row, or no current row.
    return row >= 1 && row <= Datas->Rows() - 2 ? row : -1;
}

void JavaScriptWizardDialog::Command1_Click()
{
    // A cancelled item dialog adds nothing.
    JSItemDialog item(this);
    if (!item.Ask())
        return;
    // One row more, and the new entry takes the old empty row, now at Rows-2, so the empty row
    // stays last. For example, 3 rows holding one entry become 4, and the new entry goes into row
    // 2.
    Datas->SetRows(Datas->Rows() + 1);
    const int row = Datas->Rows() - 2;
    // The new entry's row becomes current, keeping the current column, or column 0 when none is
    // set.
    Datas->SetCurrent(row, std::max(Datas->Col(), 0));
    Datas->SetText(row, 0, item.Nazwa->text());
    Datas->SetText(row, 1, item.URL->text());
}

void JavaScriptWizardDialog::Command3_Click()
{
    // Only entries are edited: the column titles and the empty last row are no entries.
    const int row = CurrentEntryRow();
    if (row < 0)
        return;
    // The item dialog opens with the entry's name and URL; a cancel leaves the entry as it was.
    JSItemDialog item(this);
    item.Nazwa->setText(Datas->Text(row, 0));
    item.URL->setText(Datas->Text(row, 1));
    if (!item.Ask())
        return;
    Datas->SetText(row, 0, item.Nazwa->text());
    Datas->SetText(row, 1, item.URL->text());
}

void JavaScriptWizardDialog::Command2_Click()
{
    // Removing the empty last row would leave the last entry in its place, uncounted.
    const int row = CurrentEntryRow();
    if (row >= 0)
        Datas->RemoveRow(row);
}

void JavaScriptWizardDialog::Command6_Click()
{
    Opis->setText(DefaultOpis);
    Tekst->setText(DefaultTekst);
    // Removing row 1 while 3 or more rows remain deletes every entry and keeps the title row and
    // the empty last row.
    while (Datas->Rows() >= 3)
        Datas->RemoveRow(1);
}

QString JavaScriptWizardDialog::InsertJavaList()
{
    DeleteTempFile();
    const ScriptList list = ListOfTab();
    // A failed write gives an empty body, which makes Command7_Click keep the wizard open.
    if (!WriteScriptList(TempFile, list))
        return QString();
    // With at least one entry, the last entry becomes current, in its URL column.
    if (!list.Rows.isEmpty())
        Datas->SetCurrent(Datas->Rows() - 2, 1);
    // The script is made from the file just written, not from the grid.
    return InsertJavaScriptList(TempFile);
}

void JavaScriptWizardDialog::Save_ChooseList()
{
    FileRequest request;
    request.title = ListFileTitle;
    request.filter = ListFileFilter;
    // The last list file chosen is offered again; both Zapisz and Otwórz remember the path chosen.
    request.fileName = m_listFileName;
    const QString path = Prompts().SaveFileName(request);
    // An empty path means the chooser was cancelled: nothing is written and the remembered path
    // stays.
    if (path.isEmpty())
        return;
    m_listFileName = path;
    const ScriptList list = ListOfTab();
    // After a successful save, the last entry becomes current, as after InsertJavaList.
    if (WriteScriptList(path, list) && !list.Rows.isEmpty())
        Datas->SetCurrent(Datas->Rows() - 2, 1);
}

void JavaScriptWizardDialog::Load_ChooseList()
{
    FileRequest request;
    request.title = ListFileTitle;
    request.filter = ListFileFilter;
    request.fileName = m_listFileName;
    const QString path = Prompts().OpenFileName(request);
    if (path.isEmpty())
        return;
    m_listFileName = path;
    const std::optional<ScriptList> list = ReadScriptList(path);
    // A file that holds no list is reported and leaves the page as it was, though its path is
    // already remembered.
    if (!list) {
        ShowError(NoScriptList);
        return;
    }
    Opis->setText(list->Opis);
    Tekst->setText(list->Tekst);
    // Down to the empty row first, so that no text of the old entries stays in the grid.
    Datas->SetRows(2);
    Datas->SetText(1, 0, QString());
    Datas->SetText(1, 1, QString());
    // Entries go into rows 1 to n, and row n+1 stays the empty last row; for example, 3 entries
    // give 5 rows.
    Datas->SetRows(static_cast<int>(list->Rows.size()) + 2);
    for (int i = 0; i < list->Rows.size(); ++i) {
        Datas->SetText(i + 1, 0, list->Rows.at(i).Name);
        Datas->SetText(i + 1, 1, list->Rows.at(i).URL);
    }
}

// --- The fade ------------------------------------------------------------------------------------

void JavaScriptWizardDialog::SetFadeColor(QPushButton *button, int &color, int value)
{
    // The colour is kept in the member and shown as the button's background. ColorOfLong turns it
    // into a QColor, whose name() gives the "#rrggbb" form for the style sheet.
    color = value;
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColorOfLong(value).name()));
}

void JavaScriptWizardDialog::PickFadeColor(QPushButton *button, int &color)
{
    // A negative answer means the colour chooser was cancelled, and the colour stays as it was.
    const int chosen = AskForColor();
    if (chosen >= 0)
        SetFadeColor(button, color, chosen);
}

void JavaScriptWizardDialog::FadeFrom_Click() { PickFadeColor(FadeFrom, m_fadeFrom); }

void JavaScriptWizardDialog::FadeTo_Click() { PickFadeColor(FadeTo, m_fadeTo); }

void JavaScriptWizardDialog::Speed_LostFocus()
{
    // Typing outside the range is pulled back into 1 to 255: 0 becomes 1 and 300 becomes 255.
    const double speed = std::clamp(Val(Speed->Text()), FastestFade, SlowestFade);
    Speed->SetText(NumToStr(speed));
}

void JavaScriptWizardDialog::SpinButton1_SpinUp()
{
    double speed = Val(Speed->Text());
    // A step past 255 is not taken, so at 255 the text stays 255; otherwise it grows by one.
    if (speed + 1 <= SlowestFade)
        speed += 1;
    Speed->SetText(NumToStr(speed));
}

void JavaScriptWizardDialog::SpinButton1_SpinDown()
{
    double speed = Val(Speed->Text());
    // A step below 1 is not taken, so at 1 the text stays 1.
    if (speed - 1 >= FastestFade)
        speed -= 1;
    Speed->SetText(NumToStr(speed));
}

// --- Addresses of the guide and the history ---------------------------------------------------

void JavaScriptWizardDialog::PickAddress(QLineEdit *field)
{
    // A cancelled picker keeps the address that was there. The address is written into the
    // button's handler as typed: the chosen page's "&" goes in as "&amp;", so that the button
    // leads to that file.
    const QString link = AskForHtmlLink();
    if (!link.isEmpty())
        field->setText(AmpersandsAsReferences(link));
}

// --- Tips ------------------------------------------------------------------------------------------

void JavaScriptWizardDialog::Command10_Click()
{
    // The typed text is appended as a new tip, and the edit line is cleared for the next one.
    TipOfTheDay->addItem(TipOfTheDayEdit->text());
    TipOfTheDayEdit->clear();
    TipOfTheDayEdit->setFocus();
}

void JavaScriptWizardDialog::Command11_Click()
{
    QListWidgetItem *item = TipOfTheDay->currentItem();
    // Only a current item that is also selected is changed, so a current item whose selection was
    // cleared is left alone.
    if (item && item->isSelected())
        item->setText(TipOfTheDayEdit->text());
    TipOfTheDayEdit->setFocus();
}

void JavaScriptWizardDialog::Command9_Click()
{
    QListWidgetItem *item = TipOfTheDay->currentItem();
    if (item && item->isSelected())
        delete TipOfTheDay->takeItem(TipOfTheDay->row(item));
    TipOfTheDayEdit->clear();
    TipOfTheDayEdit->setFocus();
}

void JavaScriptWizardDialog::Command12_Click()
{
    TipOfTheDayEdit->clear();
    // With the list empty, Command7_Click refuses page 8 until a tip is added.
    TipOfTheDay->clear();
    TipOfTheDayEdit->setFocus();
}

void JavaScriptWizardDialog::TipOfTheDay_Click()
{
    // The current item is read rather than the clicked one, so the currentRowChanged to -1 that
    // follows a clear finds none and leaves the edit line alone.
    if (const QListWidgetItem *item = TipOfTheDay->currentItem())
        TipOfTheDayEdit->setText(item->text());
}

void JavaScriptWizardDialog::TimerTip_Click()
{
    // Row n stands for hour n+1: row 0 shows 1, row 5 shows 6.
    const int row = TimerTip->currentRow();
    if (row < 0)
        return;
    // Setting the edit line fires TimerTipEdit_Change, which writes the same text back into this
    // row.
    TimerTipEdit->setText(TimerTip->item(row)->text());
    TimerTipHour->setText(NumToStr(row + 1));
}

void JavaScriptWizardDialog::TimerTipEdit_Change()
{
    // Typing in the edit changes the current hour's text; with no current row the typing is kept
    // nowhere.
    if (QListWidgetItem *item = TimerTip->currentItem())
        item->setText(TimerTipEdit->text());
}

// --- Wstaw -----------------------------------------------------------------------------------------

void JavaScriptWizardDialog::Command7_Click()
{
    QString body;
    QString head;
    // The index of the current page picks the script, and the cases follow the order in which
    // BuildForm added the pages.
    switch (Main->currentIndex()) {
    case 0:
        body = InsertJavaList();
        // The list could not be written: reported, and the wizard stays open.
        if (body.isEmpty())
            return;
        break;
    case 1:
        // The speed goes in as the edit line's text, which Speed_LostFocus keeps within 1 to 255
        // once the field has been left.
        body = InsertJavaFade(m_fadeFrom, m_fadeTo, Speed->Text());
        break;
    case 2:
        body = InsertJavaLastModDate(LastModText->text());
        break;
    case 3:
        body = InsertJavaViewerType(ViewerText->text());
        break;
    case 4:
        body = InsertJavaURL(URLText->text());
        break;
    case 5:
        body = TextField->isChecked() ? InsertJavaTextClock() : InsertJavaStatusClock();
        break;
    case 6:
        body = InsertJavaGuide({GuidePrevButton->text(), GuidePrevAddres->text()},
                               {GuideMainButton->text(), GuideMainAddres->text()},
                               {GuideNextButton->text(), GuideNextAddres->text()});
        break;
    case 7:
        body = InsertJavaHistory(HistoryPrevButton->text(), HistoryMainButton->text(), HistoryMainAddres->text(),
                                 HistoryNextButton->text());
        break;
    case 8:
        // An empty tip list is reported and the wizard stays open.
        if (TipOfTheDay->count() == 0) {
            ShowError(NoTips);
            return;
        }
        // Pages 8 and 9 make two parts: the body goes at the caret, and the head part, built from
        // the list's texts, goes before "</head>" by JavaInsertMethod.
        body = InsertJavaTipOfTheDayB();
        head = InsertJavaTipOfTheDay(Items(TipOfTheDay));
        break;
    case 9:
        body = InsertJavaTimerTipB();
        head = InsertJavaTimerTip(Items(TimerTip));
        break;
    // Any other index inserts nothing and leaves the wizard open.
    default:
        return;
    }
    // The clipboard choice decides the target, and the wizard closes either way, even when there
    // is no editor window to take the script.
    JavaInsertMethod(body, head, WhereToInsert1->isChecked() ? ScriptTarget::Clipboard : ScriptTarget::Document);
    accept();
}

// Runs the wizard modally; the inner block destroys the dialog before the focus goes back to the
// editor.
void mn_javascriptwizard_Click()
{
    {
        // Made without a parent widget, unlike the dialogs that AskFreshDialog makes with
        // PromptParent.
        JavaScriptWizardDialog wizard;
        wizard.exec();
    }
    ReturnToEditor();
}

} // namespace orv
