/*
 * The configuration dialog and the code that puts its settings into effect. The constructor builds
 * every tab, and Form_Load then fills the controls from MainIni. OK writes every control back in
 * Command2_Click, while Cancel, Esc and closing the window write nothing. mn_config_Click runs the
 * dialog modally and then always calls ApplySettings. ApplySettings reads MainIni again and pushes
 * the values into the panels, the autosave interval and each open editor window.
 * InstallSettingsCommands hooks that command to its menu entry.
 */
#include "mainwindow/settings/SettingsDialog.h"

#include "tags/DocumentLanguageDialog.h"

#include "core/CharSetDefs.h"
#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/IniFile.h"
#include "core/ListFiles.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/CharSetDialogs.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UserPrompts.h"
#include "mainwindow/Panels.h"
#include "mainwindow/settings/SettingsValues.h"
#include "mainwindow/StartUp.h"
#include "tags/DocumentLanguage.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace orv {

namespace {

// The character-set definition file that FillCharSetList reads for the save-format list.
const QString kCharSets = QStringLiteral("CharSets.Def");

// Reads one value of the main settings file; every read in this file goes through here.
QString Key(const QString &section, const QString &key)
{
    return MainIni.GetSubItemValue(section, key);
}

void Write(const QString &section, const QString &key, const QString &value)
{
    // Write failures are not reported: the next opening shows what the file holds.
    MainIni.SetSubItemValue(section, key, value);
}

// Colours are stored as one int with red in the lowest byte, then green, then blue: 0x123456 gives
// red 0x56, green 0x34, blue 0x12.
QColor ToQColor(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The inverse of ToQColor; the alpha channel is not kept.
int FromQColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Each group box gets a vertical layout here, which Add relies on.
QGroupBox *Frame(const QString &caption, QWidget *parent)
{
    auto *frame = new QGroupBox(caption, parent);
    new QVBoxLayout(frame);
    return frame;
}

// Precondition: the frame was made by Frame, since a group box without a layout has nothing to add
// to.
void Add(QGroupBox *frame, QWidget *widget)
{
    frame->layout()->addWidget(widget);
}

} // namespace

ConfigurationDialog::ConfigurationDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *outer = BeginDialog(this, QString(), QStringLiteral("Konfiguracja"));
    SSTab1 = new QTabWidget(this);
    ShowEveryTab(SSTab1);
    outer->addWidget(SSTab1);

    // "&Widok"
    {
        auto *page = new QWidget(SSTab1);
        auto *layout = new QVBoxLayout(page);
        QGroupBox *frame = Frame(QStringLiteral("Układ"), page);
        const char16_t *captions[] = {u"Lista otwartych plików widoczna", u"Listwa statusu widoczna",
                                      u"Listwa poleceń widoczna", u"Menadżer plików widoczny", u"Symbole"};
        // The five captions are in the same order as the LayOut keys used in Form_Load and
        // Command2_Click, so box i always maps to key i.
        for (size_t i = 0; i < SSCheck1.size(); ++i) {
            SSCheck1[i] = new QCheckBox(QString::fromUtf16(captions[i]), frame);
            Add(frame, SSCheck1[i]);
        }
        layout->addWidget(frame);
        layout->addStretch();
        SSTab1->addTab(page, QStringLiteral("&Widok"));
    }
    // "Edytor"
    {
        auto *page = new QWidget(SSTab1);
        auto *layout = new QVBoxLayout(page);
        QGroupBox *marks = Frame(QStringLiteral("Zakładki przeglądarek"), page);
        // The browser frames sit inside the bookmarks frame, one frame per browser.
        QGroupBox *explorer = Frame(QStringLiteral("MS Internet Explorer"), marks);
        ExplorerUse = new QCheckBox(QStringLiteral("Użyj zakładek"), explorer);
        Add(explorer, ExplorerUse);
        Add(marks, explorer);
        QGroupBox *netscape = Frame(QStringLiteral("Netscape Navigator"), marks);
        NetscapeUse = new QCheckBox(QStringLiteral("Użyj zakładek"), netscape);
        Add(netscape, NetscapeUse);
        Add(netscape, new QLabel(QStringLiteral("Gdzie jest Netscape Navigator"), netscape));
        auto *row = new QWidget(netscape);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        WhereIsNetscape = new QLineEdit(row);
        Toolbar1 = new QToolButton(row);
        Toolbar1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        rowLayout->addWidget(WhereIsNetscape);
        rowLayout->addWidget(Toolbar1);
        Add(netscape, row);
        Add(marks, netscape);
        layout->addWidget(marks);

        QGroupBox *autosave = Frame(QStringLiteral("Autozapis"), page);
        AutoSaveActivated = new QCheckBox(QStringLiteral("Uaktywnij autozapis"), autosave);
        Add(autosave, AutoSaveActivated);
        auto *timeRow = new QWidget(autosave);
        auto *timeLayout = new QHBoxLayout(timeRow);
        timeLayout->setContentsMargins(0, 0, 0, 0);
        timeLayout->addWidget(new QLabel(QStringLiteral("Zapisuj po"), timeRow));
        AutoSaveTime = new QLineEdit(timeRow);
        timeLayout->addWidget(AutoSaveTime);
        timeLayout->addWidget(new QLabel(QStringLiteral("min."), timeRow));
        Add(autosave, timeRow);
        layout->addWidget(autosave);

        QGroupBox *fonts = Frame(QStringLiteral("Czcionki"), page);
        auto *fontRow = new QWidget(fonts);
        auto *fontLayout = new QHBoxLayout(fontRow);
        fontLayout->setContentsMargins(0, 0, 0, 0);
        fontLayout->addWidget(new QLabel(QStringLiteral("Edytowany tekst"), fontRow));
        Command3 = new QPushButton(QStringLiteral("Czcionka"), fontRow);
        fontLayout->addWidget(Command3);
        Add(fonts, fontRow);
        layout->addWidget(fonts);

        QGroupBox *colours = Frame(QStringLiteral("Kolorowanie tagów"), page);
        UseColorize = new QCheckBox(QStringLiteral("Uaktywnij kolorowanie"), colours);
        Add(colours, UseColorize);
        auto *grid = new QWidget(colours);
        auto *gridLayout = new QGridLayout(grid);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        // Each entry holds the address of the member to set, so one loop makes the four colour
        // buttons and fills the members.
        const struct
        {
            QPushButton **button;
            const char16_t *label;
            const char16_t *tip;
        } buttons[] = {
            {&GlobalColor, u"Tekst podstawowy", u"Kolor tekstu"},
            {&TagsColor, u"Znaczniki", u"Kolor znaczników"},
            {&LinksColor, u"Wartości", u"Kolor odnośników"},
            {&CommentsColor, u"Komentarze", u"Kolor komentarzy"},
        };
        int line = 0;
        for (const auto &b : buttons) {
            gridLayout->addWidget(new QLabel(QString::fromUtf16(b.label), grid), line, 0);
            *b.button = new QPushButton(QStringLiteral("Kolor"), grid);
            (*b.button)->setToolTip(QString::fromUtf16(b.tip));
            // Colour 0 shows black until Form_Load reads the stored colours.
            SetButtonColor(*b.button, 0);
            gridLayout->addWidget(*b.button, line, 1);
            // The button pointer is copied out because buttons is a local table: a lambda
            // capturing b would point into it after the constructor returns.
            QPushButton *button = *b.button;
            connect(button, &QPushButton::clicked, this, [this, button] { ColorButton_Click(button); });
            ++line;
        }
        Add(colours, grid);
        layout->addWidget(colours);
        layout->addStretch();
        SSTab1->addTab(page, QStringLiteral("Edytor"));
    }
    // "Dokument"
    {
        auto *page = new QWidget(SSTab1);
        auto *layout = new QVBoxLayout(page);
        QGroupBox *saving = Frame(QStringLiteral("Zapisywanie"), page);
        CreateBackup = new QCheckBox(QStringLiteral("Utwórz kopię pliku"), saving);
        Add(saving, CreateBackup);
        layout->addWidget(saving);
        QGroupBox *format = Frame(QStringLiteral("Domyślny format zapisu"), page);
        saveformat = new QComboBox(format);
        Add(format, saveformat);
        Command8 = new QPushButton(QStringLiteral("Utwórz &nowy"), format);
        Add(format, Command8);
        layout->addWidget(format);
        layout->addStretch();
        SSTab1->addTab(page, QStringLiteral("Dokument"));
    }
    // "Pisownia"
    {
        auto *page = new QWidget(SSTab1);
        auto *layout = new QVBoxLayout(page);
        QGroupBox *ignore = Frame(QStringLiteral("Ignoruj"), page);
        Ignore[0] = new QCheckBox(QStringLiteral("Wyrazy zawierające cyfry"), ignore);
        Ignore[1] = new QCheckBox(QStringLiteral("Wyrazy pisane dużymi literami"), ignore);
        Add(ignore, Ignore[0]);
        Add(ignore, Ignore[1]);
        layout->addWidget(ignore);
        QGroupBox *languages = Frame(QStringLiteral("Dostępne słowniki"), page);
        Language = new QListWidget(languages);
        Add(languages, Language);
        Command4 = new QPushButton(QStringLiteral("&Nowy"), languages);
        Add(languages, Command4);
        layout->addWidget(languages);
        SSTab1->addTab(page, QStringLiteral("Pisownia"));
    }
    // "Przeglądarka"
    {
        auto *page = new QWidget(SSTab1);
        auto *layout = new QHBoxLayout(page);
        Browsers = new QListWidget(page);
        layout->addWidget(Browsers);
        auto *buttons = new QVBoxLayout();
        Command5 = new QPushButton(QStringLiteral("&Dodaj"), page);
        Command6 = new QPushButton(QStringLiteral("&Usuń"), page);
        Command7 = new QPushButton(QStringLiteral("&Użyj"), page);
        buttons->addWidget(Command5);
        buttons->addWidget(Command6);
        buttons->addWidget(Command7);
        buttons->addStretch();
        layout->addLayout(buttons);
        SSTab1->addTab(page, QStringLiteral("Przeglądarka"));
    }
    // "Internet"
    {
        auto *page = new QWidget(SSTab1);
        auto *layout = new QVBoxLayout(page);
        QGroupBox *proxy = Frame(QStringLiteral("Adres serwera Proxy"), page);
        Proxy = new QLineEdit(proxy);
        Add(proxy, Proxy);
        layout->addWidget(proxy);
        layout->addStretch();
        SSTab1->addTab(page, QStringLiteral("Internet"));
    }
    // "Ułatwienia"
    {
        auto *page = new QWidget(SSTab1);
        auto *layout = new QVBoxLayout(page);
        ExtendLI = new QCheckBox(QStringLiteral("Podczas edycji listy, dodawaj znacznik <LI> automatycznie."), page);
        SetupCarret =
            new QCheckBox(QStringLiteral("Po wciśnięciu ENTER ustaw kursor pod początkiem poprzedniej linii"), page);
        ShowHint = new QCheckBox(QStringLiteral("Wyświetlaj podpowiedzi w czasie edycji dokumentu"), page);
        ShowList = new QRadioButton(QStringLiteral("W postaci list parametrów edytowanego znacznika "), page);
        ShowBlock = new QRadioButton(QStringLiteral("W postaci paska z opisem edytowanego znacznika"), page);
        for (QWidget *w : {static_cast<QWidget *>(ExtendLI), static_cast<QWidget *>(SetupCarret),
                           static_cast<QWidget *>(ShowHint), static_cast<QWidget *>(ShowList),
                           static_cast<QWidget *>(ShowBlock)})
            layout->addWidget(w);
        layout->addStretch();
        SSTab1->addTab(page, QStringLiteral("Ułatwienia"));
    }

    // AddOkCancelRow creates Command2, Command1 and Command9, so the connections below must follow
    // it.
    AddOkCancelRow(this, outer, Command2, Command1,
                   {.enter = EnterPresses::FocusedOrOk, .okName = QString(), .cancelName = QString(),
                    .help = &Command9, .helpContext = HelpContext, .helpName = QString(), .helpAt = HelpAt::End});
    Command9->setToolTip(QStringLiteral("Pomoc"));

    // The states the controls start in, before the file fills them.
    ShowHint->setChecked(true);
    SetupCarret->setChecked(true);
    ExtendLI->setChecked(true);
    ShowList->setChecked(true);

    connect(Command2, &QPushButton::clicked, this, &ConfigurationDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ConfigurationDialog::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &ConfigurationDialog::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ConfigurationDialog::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &ConfigurationDialog::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &ConfigurationDialog::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &ConfigurationDialog::Command8_Click);
    connect(Toolbar1, &QToolButton::clicked, this, &ConfigurationDialog::Toolbar1_ButtonClick);
    // The filter sees the time field lose focus, and AutoSaveTime_LostFocus then rewrites its
    // text.
    AutoSaveTime->installEventFilter(this);

    // Runs last because it fills the controls made above.
    Form_Load();
}

void ConfigurationDialog::Form_Load()
{
    ColorsChanged = false;
    // The busy status shown here is cleared by ShowReadyStatus at the end.
    ShowBusyStatus(QStringLiteral("Zmiana konfiguracji..."));
    const QString hint = QStringLiteral("Hint");
    Proxy->setText(Key(QStringLiteral("Internet"), QStringLiteral("Proxy")));
    const QString show = Key(hint, QStringLiteral("Show"));
    // Without a Hint Show key the defaults hold: hints on, shown as the parameter list. With one,
    // ShowList chooses between the two radio buttons.
    if (show.isEmpty()) {
        ShowHint->setChecked(true);
        ShowList->setChecked(true);
    } else {
        const bool list = StrToBool(Key(hint, QStringLiteral("ShowList")));
        (list ? ShowList : ShowBlock)->setChecked(true);
        ShowHint->setChecked(StrToBool(show));
    }
    const QString setupCarret = Key(hint, QStringLiteral("SetupCarret"));
    // An empty value counts as ticked, so these two options stay on until the file says otherwise
    // through StrToBool.
    SetupCarret->setChecked(setupCarret.isEmpty() || StrToBool(setupCarret));
    const QString extend = Key(hint, QStringLiteral("LIExtend"));
    ExtendLI->setChecked(extend.isEmpty() || StrToBool(extend));

    const QString layout = QStringLiteral("LayOut");
    const char *layoutKeys[] = {"WindowsManager", "StatusBar", "CommandLine", "FileManager", "Symbols"};
    for (size_t i = 0; i < SSCheck1.size(); ++i)
        SetCheckedByText(SSCheck1[i], Key(layout, QString::fromLatin1(layoutKeys[i])));

    SetCheckedByText(AutoSaveActivated, Key(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveActivated")));
    AutoSaveTime->setText(Key(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveTime")));

    const QString colorize = QStringLiteral("Colorize");
    UseColorize->setChecked(StrToBool(Key(colorize, QStringLiteral("UseColorize"))));
    const std::pair<QPushButton *, const char *> colours[] = {
        {GlobalColor, "GlobalColor"}, {TagsColor, "TagsColor"}, {LinksColor, "LinksColor"},
        {CommentsColor, "CommentsColor"}};
    // The pairs hold the button pointers themselves, which the constructor has set by now.
    for (const auto &[button, key] : colours) {
        const QString text = Key(colorize, QString::fromLatin1(key));
        // A value shorter than six digits cannot be read: the button keeps its colour.
        if (text.size() >= 6)
            SetButtonColor(button, HexToColor(text));
    }

    SetCheckedByText(Ignore[0], Key(QStringLiteral("Spelling"), QStringLiteral("IgnoreNumbers")));
    SetCheckedByText(Ignore[1], Key(QStringLiteral("Spelling"), QStringLiteral("IgnoreUpperCase")));

    FillSaveFormat();

    const QString fontSection = QStringLiteral("EditorFont");
    // The font starts as the button's own, so any key that is missing or unreadable keeps that
    // part of it.
    QFont font = Command3->font();
    const QString name = Key(fontSection, QStringLiteral("FontName"));
    if (!name.isEmpty())
        font.setFamily(name);
    // Only a readable size above 0 and below 1000 replaces the button's size.
    if (const auto size = FontSizeFromText(Key(fontSection, QStringLiteral("FontSize"))); size && *size > 0 && *size < 1000)
        font.setPointSizeF(*size);
    // Only "true" or "false", in any case, changes an attribute; any other text, empty included,
    // leaves it as it was. ApplySettings instead passes every flag through StrToBool.
    auto fontFlag = [&](const char *key, auto setter) {
        const QString text = Key(fontSection, QString::fromLatin1(key));
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            (font.*setter)(true);
        else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            (font.*setter)(false);
    };
    fontFlag("FontBold", &QFont::setBold);
    fontFlag("FontItalic", &QFont::setItalic);
    fontFlag("FontUnderline", &QFont::setUnderline);
    fontFlag("FontStrikeThrough", &QFont::setStrikeOut);
    // The button's font is where the chosen font is kept: Command3_Click changes it, and
    // Command2_Click reads it back.
    Command3->setFont(font);

    const QString import = QStringLiteral("Import");
    SetCheckedByText(CreateBackup, Key(QStringLiteral("Document"), QStringLiteral("CreateBackup")));
    WhereIsNetscape->setText(Key(import, QStringLiteral("NetscapePath")));
    ExplorerUse->setChecked(StrToBool(Key(import, QStringLiteral("Explorer"))));
    NetscapeUse->setChecked(StrToBool(Key(import, QStringLiteral("Netscape"))));

    // Form_Load runs once per dialog, so adding to the list does not repeat entries.
    Language->addItems(ConfiguredLanguages(MainIni));
    if (Language->count() > 0)
        Language->setCurrentRow(0);

    LoadBrowsers();
    CenterForm(this);
    ShowReadyStatus();
}

// Fills the combo from the definitions file and reads its entries back as records. It then refills
// the combo with the names SaveFormatList derives and selects the one SaveFormatList picks for the
// stored Document CharSet. Command8_Click calls it again so that a newly made set appears.
void ConfigurationDialog::FillSaveFormat()
{
    saveformat->clear();
    FillCharSetList(saveformat, kCharSets);
    QStringList records;
    for (int i = 0; i < saveformat->count(); ++i)
        records << saveformat->itemText(i);
    const SaveFormatChoices choices =
        SaveFormatList(records, Key(QStringLiteral("Document"), QStringLiteral("CharSet")));
    saveformat->clear();
    saveformat->addItems(choices.names);
    saveformat->setCurrentIndex(choices.selected);
}

void ConfigurationDialog::SetButtonColor(QPushButton *button, int color)
{
    // The colour value rides on the button as the orvColor property, which ButtonColor reads back;
    // the palette only shows it as the caption colour.
    button->setProperty("orvColor", color);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, ToQColor(color));
    button->setPalette(palette);
}

int ConfigurationDialog::ButtonColor(const QPushButton *button) const
{
    // A null button reads as 0, which is black.
    return button ? button->property("orvColor").toInt() : 0;
}

void ConfigurationDialog::Command2_Click()
{
    ShowBusyStatus(QStringLiteral("Zapisuję konfigurację"));
    const QString hint = QStringLiteral("Hint");
    // Every control is written back, whether it changed or not.
    Write(hint, QStringLiteral("Show"), BoolText(ShowHint->isChecked()));
    Write(hint, QStringLiteral("ShowList"), BoolText(ShowList->isChecked()));
    Write(hint, QStringLiteral("SetupCarret"), BoolText(SetupCarret->isChecked()));
    Write(hint, QStringLiteral("LIExtend"), BoolText(ExtendLI->isChecked()));
    const char *layoutKeys[] = {"WindowsManager", "StatusBar", "CommandLine", "FileManager", "Symbols"};
    for (size_t i = 0; i < SSCheck1.size(); ++i)
        Write(QStringLiteral("LayOut"), QString::fromLatin1(layoutKeys[i]), BoolText(SSCheck1[i]->isChecked()));
    // The name shown in the combo is stored, and the next FillSaveFormat matches it to choose the
    // entry.
    Write(QStringLiteral("Document"), QStringLiteral("CharSet"), saveformat->currentText());
    Write(QStringLiteral("Document"), QStringLiteral("CreateBackup"), BoolText(CreateBackup->isChecked()));
    Write(QStringLiteral("Spelling"), QStringLiteral("IgnoreNumbers"), BoolText(Ignore[0]->isChecked()));
    Write(QStringLiteral("Spelling"), QStringLiteral("IgnoreUpperCase"), BoolText(Ignore[1]->isChecked()));
    Write(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveActivated"), BoolText(AutoSaveActivated->isChecked()));
    Write(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveTime"), AutoSaveTime->text());
    const QFont font = Command3->font();
    const QString fontSection = QStringLiteral("EditorFont");
    Write(fontSection, QStringLiteral("FontName"), font.family());
    // The point size is written as FontSizeText gives it; ApplySettings reads it with Val, which
    // keeps only the leading digits.
    Write(fontSection, QStringLiteral("FontSize"), FontSizeText(font.pointSizeF()));
    Write(fontSection, QStringLiteral("FontBold"), BoolText(font.bold()));
    Write(fontSection, QStringLiteral("FontItalic"), BoolText(font.italic()));
    Write(fontSection, QStringLiteral("FontUnderline"), BoolText(font.underline()));
    Write(fontSection, QStringLiteral("FontStrikeThrough"), BoolText(font.strikeOut()));
    Write(QStringLiteral("Import"), QStringLiteral("Explorer"), BoolText(ExplorerUse->isChecked()));
    Write(QStringLiteral("Import"), QStringLiteral("Netscape"), BoolText(NetscapeUse->isChecked()));
    Write(QStringLiteral("Import"), QStringLiteral("NetscapePath"), WhereIsNetscape->text());
    const QString colorize = QStringLiteral("Colorize");
    Write(colorize, QStringLiteral("UseColorize"), BoolText(UseColorize->isChecked()));
    Write(colorize, QStringLiteral("GlobalColor"), ColorToHex(ButtonColor(GlobalColor)));
    Write(colorize, QStringLiteral("TagsColor"), ColorToHex(ButtonColor(TagsColor)));
    Write(colorize, QStringLiteral("LinksColor"), ColorToHex(ButtonColor(LinksColor)));
    Write(colorize, QStringLiteral("CommentsColor"), ColorToHex(ButtonColor(CommentsColor)));
    Write(QStringLiteral("Internet"), QStringLiteral("Proxy"), Proxy->text());
    // The browser list is written in its current order, with any removals and Use changes made in
    // the dialog.
    SaveBrowsers();
    ShowReadyStatus();
    // These two globals change at once; the other values take effect when ApplySettings reads the
    // file after the dialog closes.
    HintShow = ShowHint->isChecked();
    HintShowList = ShowList->isChecked();
    accept();
}

void ConfigurationDialog::Command1_Click()
{
    // Calls the base reject, not this class's reject, which would call Command1_Click again
    // without end.
    QDialog::reject();
}

void ConfigurationDialog::reject()
{
    // Esc and the window's close button come through here, so leaving without OK ends in
    // Command1_Click and writes nothing.
    Command1_Click();
}

void ConfigurationDialog::Command3_Click()
{
    // Making no choice leaves the button's font unchanged.
    if (const std::optional<QFont> font = Prompts().ChooseFont(Command3->font()))
        Command3->setFont(*font);
}

void ConfigurationDialog::ColorButton_Click(QPushButton *button)
{
    // The colour dialog is not given the button's colour, as the user picks anew.
    if (const std::optional<QColor> color = Prompts().ChooseColor(QColor(Qt::black))) {
        SetButtonColor(button, FromQColor(*color));
        // ColorsChanged marks that a colour was picked; Form_Load resets it.
        ColorsChanged = true;
    }
}

void ConfigurationDialog::Command4_Click()
{
    // The check against names already in the list is handed to AskForNewLanguage; a name it
    // returns is added to the list.
    if (const std::optional<QString> name =
            AskForNewLanguage([this](const QString &text) { return ListContains(Language, text); }))
        Language->addItem(*name);
}

QStringList ConfigurationDialog::BrowserLines() const
{
    QStringList lines;
    for (int i = 0; i < Browsers->count(); ++i)
        lines << Browsers->item(i)->text();
    return lines;
}

// Rebuilds the list from lines; an index outside the list, such as -1 from LoadBrowsers, leaves no
// row current.
void ConfigurationDialog::SetBrowserLines(const QStringList &lines, int select)
{
    Browsers->clear();
    Browsers->addItems(lines);
    if (select >= 0 && select < Browsers->count())
        Browsers->setCurrentRow(select);
}

void ConfigurationDialog::LoadBrowsers()
{
    // The list starts with no row selected, so Remove and Use do nothing until the user picks one.
    SetBrowserLines(LoadBrowserLines(MainIni), -1);
}

void ConfigurationDialog::SaveBrowsers()
{
    SaveBrowserLines(MainIni, BrowserLines());
}

void ConfigurationDialog::Command5_Click()
{
    const QString path = Prompts().OpenFileName(BrowserFileRequest());
    QStringList lines = BrowserLines();
    // AddBrowserLine returns the row of the new line, or a negative number when it added nothing;
    // in that case the list stays as it was.
    const int added = AddBrowserLine(lines, path);
    if (added >= 0)
        SetBrowserLines(lines, added);
}

void ConfigurationDialog::Command6_Click()
{
    const int row = Browsers->currentRow();
    // A current row is not enough: the item must also be selected, so nothing is removed while the
    // list shows no selection.
    if (row < 0 || !Browsers->currentItem() || !Browsers->currentItem()->isSelected())
        return;
    // takeItem hands the item over, so it is deleted here; the settings file changes only on OK.
    delete Browsers->takeItem(row);
}

void ConfigurationDialog::Command7_Click()
{
    const int row = Browsers->currentRow();
    if (row < 0 || !Browsers->currentItem() || !Browsers->currentItem()->isSelected())
        return;
    QStringList lines = BrowserLines();
    // UseBrowserLine rewrites the lines for the chosen row, and the list is rebuilt with that row
    // selected again.
    UseBrowserLine(lines, row);
    SetBrowserLines(lines, row);
}

void ConfigurationDialog::Command8_Click()
{
    {
        // The form lives in its own block, so it is destroyed before the list is refilled with any
        // sets it added.
        CreateCharSet form(this);
        form.exec();
    }
    FillSaveFormat();
}

void ConfigurationDialog::AutoSaveTime_LostFocus()
{
    // AutoSaveTimeText gives the text the field should show for what was typed.
    AutoSaveTime->setText(AutoSaveTimeText(AutoSaveTime->text()));
}

void ConfigurationDialog::Toolbar1_ButtonClick()
{
    // The chosen folder comes back in DialogValue; an empty value means none was chosen, and the
    // field is kept.
    FolderChooserInForce().ChooseFolder();
    if (!DialogValue.isEmpty()) {
        WhereIsNetscape->setText(DialogValue);
        // Brings the settings dialog back to the front after the folder chooser.
        raise();
        activateWindow();
    }
}

bool ConfigurationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == AutoSaveTime && event->type() == QEvent::FocusOut)
        AutoSaveTime_LostFocus();
    // Always passes the event on, so the field still loses focus normally.
    return QDialog::eventFilter(watched, event);
}

// --- applying the settings ---------------------------------------------------------------

void ApplySettings(PanelsController *panels)
{
    const QString layout = QStringLiteral("LayOut");
    // A null panels pointer, as from a destroyed controller, skips the panels and applies the
    // rest.
    if (panels) {
        // The order the panels are shown or hidden in; anything but "true" hides a panel.
        for (Panel panel : {Panel::FileManager, Panel::StatusBar, Panel::WindowsManager, Panel::ToolbarPanel,
                            Panel::Symbols})
            panels->SetPanelVisible(panel, StrToBool(Key(layout, PanelsController::LayoutKey(panel))));
        // Visibility is refreshed once, after all five panels are set.
        panels->RefreshVisibility();
    }

    // The tick count is kept: a new interval not above it makes the next tick save.
    AutoSaveInterval = AutoSaveIntervalFromSettings(Key(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveTime")),
                                                    Key(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveActivated")));

    const QString fontSection = QStringLiteral("EditorFont");
    // Each registered form that is an editor window with a text control gets the stored font and
    // options.
    for (QWidget *form : FormRegistry::Forms()) {
        auto *editor = qobject_cast<TEditor *>(form);
        if (!editor || !editor->EditedText)
            continue;
        OrvEditor *text = editor->EditedText;
        // The selection is saved first and put back at the end, so the changes below leave it
        // where it was.
        const qsizetype selStart = text->SelStart();
        const qsizetype selLength = text->SelLength();
        QFont font = text->Font();
        const QString name = Key(fontSection, QStringLiteral("FontName"));
        if (!name.isEmpty())
            font.setFamily(name);
        // Only the leading digits count here ("8,25" gives 8); a size of 0 keeps the old one.
        const double size = Val(Key(fontSection, QStringLiteral("FontSize")));
        if (size > 0 && size < 1000)
            font.setPointSizeF(size);
        // Unlike Form_Load, which changes these only for "true" or "false", each flag here is set
        // from StrToBool of the stored text.
        font.setBold(StrToBool(Key(fontSection, QStringLiteral("FontBold"))));
        font.setItalic(StrToBool(Key(fontSection, QStringLiteral("FontItalic"))));
        font.setUnderline(StrToBool(Key(fontSection, QStringLiteral("FontUnderline"))));
        font.setStrikeOut(StrToBool(Key(fontSection, QStringLiteral("FontStrikeThrough"))));
        text->SetFont(font);
        text->SetUseColorise(StrToBool(Key(QStringLiteral("Colorize"), QStringLiteral("UseColorize"))));
        text->SetSetupCarret(StrToBool(Key(QStringLiteral("Hint"), QStringLiteral("SetupCarret"))));
        text->SetExtendLI(StrToBool(Key(QStringLiteral("Hint"), QStringLiteral("LIExtend"))));
        text->SetSelStart(selStart);
        text->SetSelLength(selLength);
    }

    // Colouring a whole document again leaves its caret behind the last tag; every window keeps
    // the selection it had instead.
    struct Kept
    {
        // A QPointer, so a text control destroyed while colours are reloaded is skipped below
        // rather than used.
        QPointer<OrvEditor> text;
        qsizetype start;
        qsizetype length;
    };
    std::vector<Kept> kept;
    for (QWidget *form : FormRegistry::Forms())
        if (auto *editor = qobject_cast<TEditor *>(form); editor && editor->EditedText)
            kept.push_back({editor->EditedText, editor->EditedText->SelStart(), editor->EditedText->SelLength()});
    // Reloads the colour settings and recolours every editor; each surviving control then gets its
    // saved selection back.
    LoadColorSettings();
    RecolorAllEditors();
    for (const Kept &k : kept) {
        if (!k.text)
            continue;
        k.text->SetSelStart(k.start);
        k.text->SetSelLength(k.length);
    }
}

void mn_config_Click(PanelsController *panels)
{
    {
        // The dialog sits in its own block, so it is gone before the editor regains focus and the
        // settings are applied.
        ConfigurationDialog dialog(PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
    // Runs after Cancel too; it reads the file, so an unchanged file re-applies the same values.
    ApplySettings(panels);
}

void InstallSettingsCommands(CommandRegistry &commands, PanelsController *panels)
{
    // A QPointer, so once the controller is destroyed the handler passes null and ApplySettings
    // skips the panels.
    const QPointer<PanelsController> controller(panels);
    commands.SetMenuHandler(QStringLiteral("xmn_config"),
                            [controller](QAction *) { mn_config_Click(controller.data()); });
}

} // namespace orv
