/*
 * Tests the new-document dialog, which lists templates from SZABLONY/Szablony.ini in a temporary
 * program folder on seven tabs. The dialog answers through the shared DialogResult and
 * DialogValue: 0 when closed without a choice, 1 to open, 2 to edit and 3 for a new template,
 * together with the template's path. Most tests show the dialog non-modally through Open, click
 * items with mouse events sent to the list viewport, and read the answer once it has hidden. The
 * pop-up menu is opened with a right click and its action triggered directly, while Prompts()
 * supplies scripted answers to input and message boxes and records each call. Creator items run
 * the functions given to SetTemplCreators instead of answering with a path, and ShowTempl runs the
 * dialog modally unless a service installed by ScriptTempl takes its place.
 */
#include "QtPrinters.h"
#include "ScriptedTempl.h"
#include "CoreTestSupport.h"
#include "TestSupport.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "generators/Templ.h"
#include "generators/TemplDialog.h"
#include "generators/TemplateCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

using orvtest::Ansi;

namespace {

// Tab indices in the order the dialog shows its tabs, as the tab listing below confirms.
constexpr int Standard = 0, Table = 1, List = 2, Form = 3, Gallery = 4, Other = 5, Info = 6;

QString Utf8(const char *text)
{
    // The Polish literals in this file are UTF-8, so every item text and file name is converted
    // through here.
    return QString::fromUtf8(text);
}

class TemplDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Gives the test its own copy of the SZABLONY folder, so writes to the catalogue and to
        // templates do not touch other tests.
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("SZABLONY")});
        // A separate current folder; a creator definition found here is used before the one in
        // SZABLONY.
        SetCurrentFolder(m_current.Path());
        // No creators installed, so creator items start disabled unless a test installs some.
        SetTemplCreators({});
        // A marker that shows whether an answer overwrote DialogValue.
        DialogValue = QStringLiteral("before");
    }

    void TearDown() override
    {
        // The dialog is destroyed first, then the shared creators and service are cleared so the
        // next test starts clean.
        m_dialog.reset();
        SetTemplCreators({});
        orvtest::ScriptTempl({});
    }

    // A fresh dialog, shown (not modally) so that its lists are laid out.
    TemplDialog &Open()
    {
        // Replacing the pointer destroys any earlier dialog, so a second Open in one test starts
        // from fresh state.
        m_dialog = std::make_unique<TemplDialog>();
        m_dialog->show();
        // Processing events lets the lists lay out, so visualItemRect returns real rectangles to
        // click on.
        QApplication::processEvents();
        return *m_dialog;
    }

    TemplDialog &Dialog() { return *m_dialog; }

    QListWidget *ShowTab(int tab)
    {
        // Switching the tab and processing events makes that tab's list visible and laid out
        // before items are looked up on it.
        Dialog().Tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        return Dialog().List(tab);
    }

    static QListWidgetItem *Find(QListWidget *list, const QString &text)
    {
        // Matches on TextRole data rather than the displayed text.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(TemplDialog::TextRole).toString() == text)
                return list->item(i);
        return nullptr;
    }

    static void Mouse(QListWidget *list, QPoint pos, Qt::MouseButton button, bool twice = false)
    {
        QWidget *viewport = list->viewport();
        // Each event carries the viewport-local point and its global position, and is sent
        // straight to the viewport.
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        // A plain click is a press followed by a release with no buttons held.
        send(QEvent::MouseButtonPress, button);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        if (twice) {
            // A double click adds a DblClick event and a second release after the first click, the
            // order Qt itself delivers them in.
            send(QEvent::MouseButtonDblClick, button);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
        }
    }

    // Clicks the item with this text on its tab; fails the test when the tab lacks it.
    QListWidgetItem *Click(int tab, const QString &text, Qt::MouseButton button = Qt::LeftButton, bool twice = false)
    {
        QListWidget *list = ShowTab(tab);
        QListWidgetItem *item = Find(list, text);
        // EXPECT rather than ASSERT because this function returns a value. Returning nullptr lets
        // the caller go on without clicking.
        EXPECT_NE(item, nullptr) << text.toStdString();
        if (!item)
            return nullptr;
        // Scrolling first keeps the item's centre inside the visible viewport.
        list->scrollToItem(item);
        Mouse(list, list->visualItemRect(item).center(), button, twice);
        return item;
    }

    // Opens the pop-up menu with the right button (on the item, or on an empty spot of the tab's
    // list) and picks one of its commands.
    void Popup(int tab, const QString &itemText, QAction *command)
    {
        if (itemText.isEmpty()) {
            QListWidget *list = ShowTab(tab);
            list->clearSelection();
            // With the selection cleared, the right click goes to a point 3 pixels in from the
            // viewport's bottom right corner.
            Mouse(list, QPoint(list->viewport()->width() - 3, list->viewport()->height() - 3), Qt::RightButton);
        } else {
            Click(tab, itemText, Qt::RightButton);
        }
        // Proves that the right click opened the menu. It is then hidden without running its loop,
        // and the command is triggered directly.
        ASSERT_TRUE(Dialog().PopupMenu()->isVisible());
        Dialog().PopupMenu()->hide();
        command->trigger();
    }

    // The dialog's answer once it has closed: "code path".
    QString Answer() const
    {
        EXPECT_FALSE(m_dialog->isVisible()) << "the dialog is still open";
        // Formatted as "code path", for example "1 …/SZABLONY/Pusta strona.hst".
        return QString::number(DialogResult) + u' ' + DialogValue;
    }

    QString Szablony(const QString &name) const { return m_program.Path() + QStringLiteral("SZABLONY/") + name; }
    QByteArray CatalogBytes() const { return m_program.Read(QStringLiteral("SZABLONY/Szablony.ini")); }
    // Ansi turns the UTF-8 literal into the bytes the catalogue file holds.
    void WriteCatalog(const char *utf8) { ASSERT_TRUE(m_program.Write(QStringLiteral("SZABLONY/Szablony.ini"), Ansi(utf8))); }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_current;
    std::unique_ptr<TemplDialog> m_dialog;
};

// The shipped templates, where they are listed and what kind of document each starts.
struct Shipped
{
    // Index of the tab that lists the template.
    int tab;
    const char *text;
    const char *file;
    // True for the template whose text must carry the channel doctype mark.
    bool channel;
};
const std::vector<Shipped> ShippedTemplates = {
    {Standard, "Pusta strona", "Pusta strona.hst", false},
    {Standard, "Strona z ramkami", "Strona z ramkami.hst", false},
    {Standard, "Ramka - menu", "Ramka - menu.hst", false},
    {Standard, "Ramka - treść", "Ramka - treść.hst", false},
    {Table, "Układ tabelaryczny", "Układ tabelaryczny.hst", false},
    {Info, "Kanał informacyjny", "Kanał informacyjny.hst", true},
};

TEST_F(TemplDialogTest, TabsListsAndShippedItems)
{
    Open();
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Nowy dokument"));
    EXPECT_EQ(Dialog().OkButton()->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(Dialog().CancelButton()->text(), QStringLiteral("&Anuluj"));
    QStringList menu;
    // Separators are written as "-" so the menu can be compared as one string.
    for (QAction *action : Dialog().PopupMenu()->actions())
        menu.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(menu.join(u'|'), QStringLiteral("&Otwórz|-|&Nowy szablon|&Edytuj szablon"));

    // caption, list name, then the items: text [icon] (disabled marked "x")
    QStringList tabs;
    for (int tab = 0; tab < Dialog().Tabs()->count(); ++tab) {
        QListWidget *list = Dialog().List(tab);
        // Each tab's page is the list widget itself.
        EXPECT_EQ(Dialog().Tabs()->widget(tab), list);
        QString line = Dialog().Tabs()->tabText(tab) + u' ' + list->objectName() + u':';
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem *item = list->item(i);
            line += u' ' + item->data(TemplDialog::TextRole).toString() + u'['
                + item->data(TemplDialog::IconRole).toString() + u']'
                + ((item->flags() & Qt::ItemIsEnabled) ? QString() : QStringLiteral("x"));
        }
        tabs.append(line);
    }
    // Listy and Inne are empty, the creator items are disabled because no creators are installed,
    // and the gallery item's text contains a CR LF.
    EXPECT_EQ(tabs.join(u'\n'), Utf8("Standardowe lvStandard: Pusta strona[doc] Strona z ramkami[doc] Ramka - menu[doc] Ramka - treść[doc]\n"
                                     "Tabele lvTable: Układ tabelaryczny[doc]\n"
                                     "Listy lvList:\n"
                                     "Formularze lvForm: Formularz kontaktowy (Kreator)[creator]x Krótka ankieta (Kreator)[creator]x\n"
                                     "Galerie lvGallery: Galeria miniaturek \r\n(Kreator)[creator]x\n"
                                     "Inne lvOther:\n"
                                     "Informacyjne lvInfo: Kanał informacyjny[doc]"));
    // Opening alone sets no answer.
    EXPECT_EQ(DialogResult, 0);
}

TEST_F(TemplDialogTest, ShippedTemplatesAreCrLfTextWithAHeadOrTheChannelMark)
{
    for (const Shipped &s : ShippedTemplates) {
        SCOPED_TRACE(s.file);
        const QByteArray bytes = m_program.Read(QStringLiteral("SZABLONY/") + Utf8(s.file));
        ASSERT_FALSE(bytes.isEmpty());
        // Once every CR LF pair is removed, any LF or CR still left would be a different line end.
        EXPECT_EQ(QByteArray(bytes).replace("\r\n", "").count('\n') + QByteArray(bytes).replace("\r\n", "").count('\r'), 0)
            << "line ends other than CR LF";
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // No UTF-8 byte order mark at the start.
        EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf")) << "written as Windows-1250 text";
        // Decoded and lowercased so the checks below ignore letter case.
        const QString lower = DecodeAnsi(bytes).toLower();
        EXPECT_EQ(lower.contains(QStringLiteral("<!doctype channel")), s.channel);
        // New pages get their META tags right after the HEAD start tag, the first "head".
        if (!s.channel) {
            // The first "head" in the page must be the one inside "<head>", one character after
            // its "<".
            EXPECT_EQ(lower.indexOf(QStringLiteral("head")), lower.indexOf(QStringLiteral("<head>")) + 1);
        }
    }
}

TEST_F(TemplDialogTest, ChoosingAShippedTemplateAnswersOneWithItsPath)
{
    for (const Shipped &s : ShippedTemplates) {
        for (const bool doubleClick : {false, true}) {
            SCOPED_TRACE(std::string(s.text) + (doubleClick ? " double click" : " Ok"));
            Open();
            Click(s.tab, Utf8(s.text), Qt::LeftButton, doubleClick);
            // A double click answers by itself; a single click needs OK.
            if (!doubleClick)
                Dialog().OkButton()->click();
            EXPECT_EQ(Answer(), QStringLiteral("1 ") + Szablony(Utf8(s.file)));
            // Every shipped path points at a real file.
            EXPECT_TRUE(QFileInfo::exists(DialogValue));
        }
    }
}

TEST_F(TemplDialogTest, OkWithoutASelectedItemDoesNothing)
{
    Open();
    Dialog().List(Standard)->clearSelection();
    // With nothing selected, OK neither closes the dialog nor writes an answer.
    Dialog().OkButton()->click();
    EXPECT_TRUE(Dialog().isVisible());
    Click(Standard, QStringLiteral("Pusta strona"));
    Dialog().List(Standard)->clearSelection();
    Dialog().OkButton()->click();
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(DialogResult, 0);
    EXPECT_EQ(DialogValue, QStringLiteral("before"));
}

TEST_F(TemplDialogTest, EditTemplateFromThePopupAnswersTwo)
{
    Open();
    // Edit from the pop-up answers 2 and Open answers 1, both with the item's path.
    Popup(Table, Utf8("Układ tabelaryczny"), Dialog().EditTemplateAction());
    EXPECT_EQ(Answer(), QStringLiteral("2 ") + Szablony(Utf8("Układ tabelaryczny.hst")));

    Open();
    Popup(Standard, QStringLiteral("Strona z ramkami"), Dialog().OpenAction());
    EXPECT_EQ(Answer(), QStringLiteral("1 ") + Szablony(QStringLiteral("Strona z ramkami.hst")));
}

TEST_F(TemplDialogTest, MissingTemplateFileIsStillAnsweredWithItsPath)
{
    // The item's text is its file name without ".hst"; the file itself does not exist.
    WriteCatalog("[Other]\r\nItems=1\r\nItem1=Zniknął.hst\r\n");
    Open();
    Click(Other, Utf8("Zniknął"));
    Dialog().OkButton()->click();
    EXPECT_EQ(Answer(), QStringLiteral("1 ") + Szablony(Utf8("Zniknął.hst")));
}

TEST_F(TemplDialogTest, CancelEscAndCloseBoxAnswerZeroAndKeepTheValue)
{
    const std::vector<std::pair<const char *, std::function<void(TemplDialog &)>>> ways = {
        {"Anuluj", [](TemplDialog &d) { d.CancelButton()->click(); }},
        {"Esc",
         [](TemplDialog &d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // Esc is sent to a list, not to the dialog, so the key must reach the dialog from a
             // child.
             QApplication::sendEvent(d.List(Standard), &escape);
         }},
        {"close box", [](TemplDialog &d) { d.close(); }},
    };
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        // A non-zero value before, so the test sees each close reset it to 0 while DialogValue
        // keeps "before".
        DialogResult = 7;
        Open();
        Click(Standard, QStringLiteral("Pusta strona"));
        close(Dialog());
        EXPECT_EQ(Answer(), QStringLiteral("0 before"));
    }
}

TEST_F(TemplDialogTest, NewTemplateIsWrittenEnteredInItsTabAndAnsweredThree)
{
    struct Case
    {
        int tab;
        // An empty string right-clicks an empty spot of the list.
        const char *onItem;   // "" for an empty spot of the list
        const char *name;
        const char *catalog;  // the catalogue before
        const char *expected; // the catalogue after
    };
    // A section with Items gets the next ItemN and a raised count. A section without Items gets
    // Item1 written first and Items=1 after it. A name already listed is not added again, even
    // though its file is missing.
    const std::vector<Case> cases = {
        {Standard, "Pusta strona", "Moja strona", "[Standard]\r\nItems=1\r\nItem1=Pusta strona.hst\r\n[Table]\r\nItems=0\r\n",
         "[Standard]\r\nItems=2\r\nItem1=Pusta strona.hst\r\nItem2=Moja strona.hst\r\n[Table]\r\nItems=0\r\n"},
        {List, "", "Wykaz ćwiczeń", "[Standard]\r\nItems=1\r\nItem1=Pusta strona.hst\r\n[List]\r\nItems=0\r\n",
         "[Standard]\r\nItems=1\r\nItem1=Pusta strona.hst\r\n[List]\r\nItems=1\r\nItem1=Wykaz ćwiczeń.hst\r\n"},
        {Gallery, "", "Album", "[Gallery]\r\n", "[Gallery]\r\nItem1=Album.hst\r\nItems=1\r\n"},
        // A name that is listed already, but whose file is gone, is not listed twice.
        {Other, "Stary", "Stary", "[Other]\r\nItems=1\r\nItem1=Stary.hst\r\n", "[Other]\r\nItems=1\r\nItem1=Stary.hst\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteCatalog(c.catalog);
        Open();
        // The input answer is queued before the pop-up because the prompt is shown inside the
        // action.
        orvtest::Prompts().AnswerInput(Utf8(c.name));
        Popup(c.tab, Utf8(c.onItem), Dialog().NewTemplateAction());
        const QString path = Szablony(Utf8(c.name) + QStringLiteral(".hst"));
        EXPECT_EQ(Answer(), QStringLiteral("3 ") + path);
        // A new template file holds only CR LF.
        EXPECT_EQ(m_program.Read(QStringLiteral("SZABLONY/") + Utf8(c.name) + QStringLiteral(".hst")), QByteArray("\r\n"));
        EXPECT_EQ(CatalogBytes(), Ansi(c.expected));
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        // Exactly one prompt, the name question.
        EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);
        EXPECT_EQ(orvtest::Prompts().Calls().value(0).text, QStringLiteral("Podaj nazwę dla nowego szablonu"));
        // Clears scripted answers and recorded calls before the next row.
        orvtest::Prompts().Reset();
    }
}

TEST_F(TemplDialogTest, NewTemplateEnteredInTheCatalogueShowsNextTime)
{
    Open();
    // A name entered from the Table tab is written to the catalogue and listed there on the next
    // open.
    orvtest::Prompts().AnswerInput(QStringLiteral("Wizytówka"));
    Popup(Table, Utf8("Układ tabelaryczny"), Dialog().NewTemplateAction());
    ASSERT_EQ(DialogResult, 3);

    Open();
    Click(Table, Utf8("Wizytówka"));
    Dialog().OkButton()->click();
    EXPECT_EQ(Answer(), QStringLiteral("1 ") + Szablony(Utf8("Wizytówka.hst")));
}

TEST_F(TemplDialogTest, NamesThatLeaveTheTemplateFolderAreRefusedAndTheDialogStays)
{
    const QByteArray catalog = CatalogBytes();
    const QStringList shipped = QDir(m_program.File(QStringLiteral("SZABLONY"))).entryList(QDir::Files);
    // Path separators, "..", an absolute path, an embedded CR LF section header and a tab are all
    // refused.
    const QStringList names = {QStringLiteral("../poza"), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral(".."),
                               QStringLiteral("/tmp/x"), QStringLiteral("wiersz\r\n[Table]"), QStringLiteral("tab\tulator")};
    Open();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerInput(name);
        Popup(Standard, QStringLiteral("Pusta strona"), Dialog().NewTemplateAction());
        // Each refusal shows the same single message, keeps the dialog open, sets no answer and
        // leaves the catalogue as it was.
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Nazwa zawiera niedozwolone znaki.")});
        EXPECT_TRUE(Dialog().isVisible());
        EXPECT_EQ(DialogResult, 0);
        EXPECT_EQ(CatalogBytes(), catalog);
    }
    // Nothing was created outside the folder, and the folder's files are the shipped ones.
    EXPECT_FALSE(QFileInfo::exists(m_program.File(QStringLiteral("poza.hst"))));
    EXPECT_EQ(QDir(m_program.File(QStringLiteral("SZABLONY"))).entryList(QDir::Files), shipped);
}

TEST_F(TemplDialogTest, EmptyOrCancelledNameDoesNothing)
{
    const QByteArray catalog = CatalogBytes();
    Open();
    // An empty name and a cancelled input both do nothing and show no message.
    for (const std::optional<QString> &answer : {std::optional<QString>(QString()), std::optional<QString>()}) {
        orvtest::Prompts().AnswerInput(answer);
        Popup(Standard, QStringLiteral("Pusta strona"), Dialog().NewTemplateAction());
        EXPECT_TRUE(Dialog().isVisible());
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(CatalogBytes(), catalog);
    EXPECT_EQ(DialogResult, 0);
}

TEST_F(TemplDialogTest, ExistingTemplateIsReplacedOnlyWhenTheUserSaysYes)
{
    const QByteArray own = Ansi("<P>Mój szablon</P>\r\n");
    ASSERT_TRUE(m_program.Write(QStringLiteral("SZABLONY/Pusta strona.hst"), own));
    const QByteArray catalog = CatalogBytes();
    const QString question = Utf8("Szablon Pusta strona.hst już istnieje.\nCzy zastąpić go nowym, pustym szablonem?");

    Open();
    orvtest::Prompts().AnswerInput(QStringLiteral("Pusta strona"));
    // No keeps the existing file and the dialog stays open.
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    Popup(Standard, QStringLiteral("Pusta strona"), Dialog().NewTemplateAction());
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{question});
    // The second recorded call is the question, after the input box: Yes/No, question icon, second
    // button (No) as default.
    EXPECT_EQ(orvtest::Prompts().Calls().value(1).style, MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2);
    EXPECT_EQ(m_program.Read(QStringLiteral("SZABLONY/Pusta strona.hst")), own);
    EXPECT_EQ(DialogResult, 0);

    orvtest::Prompts().Reset();
    orvtest::Prompts().AnswerInput(QStringLiteral("Pusta strona"));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    // Yes overwrites the file with a CR LF-only template and answers 3.
    Popup(Standard, QStringLiteral("Pusta strona"), Dialog().NewTemplateAction());
    EXPECT_EQ(Answer(), QStringLiteral("3 ") + Szablony(QStringLiteral("Pusta strona.hst")));
    EXPECT_EQ(m_program.Read(QStringLiteral("SZABLONY/Pusta strona.hst")), QByteArray("\r\n"));
    // Already listed in "Standardowe": the catalogue is left as it was.
    EXPECT_EQ(CatalogBytes(), catalog);
}

TEST_F(TemplDialogTest, ExistingTemplateListedInAnotherTabIsAskedAboutAndListedHereToo)
{
    ASSERT_TRUE(m_program.Write(QStringLiteral("SZABLONY/Pusta strona.hst"), "<P>x</P>\r\n"));
    Open();
    orvtest::Prompts().AnswerInput(QStringLiteral("Pusta strona"));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    // Here the template is named from an empty spot of the Other tab.
    Popup(Other, QString(), Dialog().NewTemplateAction());
    EXPECT_EQ(Answer(), QStringLiteral("3 ") + Szablony(QStringLiteral("Pusta strona.hst")));
    // Saying yes lists the file in Other too, starting that section's count at 1.
    EXPECT_TRUE(DecodeAnsi(CatalogBytes()).contains(QStringLiteral("[Other]\r\nItems=1\r\nItem1=Pusta strona.hst\r\n")));
}

TEST_F(TemplDialogTest, FailedWritesAreShownAndLeaveNothingBehind)
{
    // A folder where the template file would go: nothing to ask about, the write fails.
    QDir().mkpath(Szablony(QStringLiteral("Folder.hst")));
    const QByteArray catalog = CatalogBytes();
    Open();
    orvtest::Prompts().AnswerInput(QStringLiteral("Folder"));
    Popup(Standard, QStringLiteral("Pusta strona"), Dialog().NewTemplateAction());
    EXPECT_TRUE(Dialog().isVisible());
    ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
    // The failure message starts with the template's path, and the catalogue is untouched.
    EXPECT_TRUE(orvtest::Prompts().Messages().first().startsWith(QStringLiteral("Nie można zapisać pliku ") + Szablony(QStringLiteral("Folder.hst"))));
    EXPECT_EQ(CatalogBytes(), catalog);

    // A catalogue that cannot be written: the new file goes again and the dialog stays.
    ASSERT_TRUE(QFile::remove(TemplateCatalogPath()));
    // The catalogue path becomes a folder, so writing the catalogue fails after the template file
    // was written.
    ASSERT_TRUE(QDir().mkpath(TemplateCatalogPath()));
    orvtest::Prompts().Reset();
    orvtest::Prompts().AnswerInput(QStringLiteral("Nowy"));
    Popup(Standard, QStringLiteral("Pusta strona"), Dialog().NewTemplateAction());
    EXPECT_TRUE(Dialog().isVisible());
    ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
    EXPECT_TRUE(orvtest::Prompts().Messages().first().startsWith(QStringLiteral("Nie można zapisać pliku ") + TemplateCatalogPath()));
    // The just-written template file is removed again, and no answer is set.
    EXPECT_FALSE(QFileInfo::exists(Szablony(QStringLiteral("Nowy.hst"))));
    EXPECT_EQ(DialogResult, 0);
}

TEST_F(TemplDialogTest, TemplateNamedLikeACreatorReportsAMissingCreator)
{
    // A plain template whose name ends in " (Kreator)" is treated as a creator.
    WriteCatalog("[Other]\r\nItems=2\r\nItem1=Mój (Kreator).hst\r\nItem2=Zwykły.hst\r\n");
    Open();
    Click(Other, Utf8("Mój (Kreator)"));
    Dialog().OkButton()->click();
    // Reported with an OK-only critical message box, and the dialog stays open.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{Utf8("Kreator Mój (Kreator).hst nie istnieje ???")});
    EXPECT_EQ(orvtest::Prompts().Calls().value(0).style, MsgBox::OkOnly | MsgBox::Critical);
    EXPECT_TRUE(Dialog().isVisible());

    // Edit does nothing on a creator item.
    Popup(Other, Utf8("Mój (Kreator)"), Dialog().EditTemplateAction());
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);

    Dialog().CancelButton()->click();
    EXPECT_EQ(Answer(), QStringLiteral("0 before"));
}

TEST_F(TemplDialogTest, CreatorsRunWhileTheDialogIsOpenThenItClosesWithZero)
{
    // Brak.frm is listed but has no file. Tutaj.frm exists in both SZABLONY and the current
    // folder.
    WriteCatalog("[Form]\r\nItems=3\r\nItem1=Ankieta.frm\r\nItem2=Brak.frm\r\nItem3=Tutaj.frm\r\n[Gallery]\r\nItems=1\r\nItem1=Album.hst\r\n");
    ASSERT_TRUE(m_program.Write(QStringLiteral("SZABLONY/Ankieta.frm"), "x"));
    ASSERT_TRUE(m_program.Write(QStringLiteral("SZABLONY/Tutaj.frm"), "x"));
    // A same-named file in the current folder is the one used.
    ASSERT_TRUE(m_current.Write(QStringLiteral("Tutaj.frm"), "x"));

    QStringList ran;
    bool dialogOpenWhileRunning = false;
    // The first creator gets the definition's path; the second takes no arguments and is the
    // gallery creator.
    SetTemplCreators({[&](const QString &path) {
                          ran.append(QStringLiteral("questionnaire ") + path);
                          // Records whether the dialog was still visible while the creator ran.
                          dialogOpenWhileRunning = Dialog().isVisible();
                      },
                      [&] { ran.append(QStringLiteral("gallery")); }});

    Open();
    const QListWidget *gallery = Dialog().List(Gallery);
    // The gallery tab holds the catalogue's Album item and, after it, the creator item keyed
    // "gallery-small", which is enabled now that a creator is installed.
    ASSERT_EQ(gallery->count(), 2);
    EXPECT_EQ(gallery->item(1)->data(TemplDialog::KeyRole).toString(), QStringLiteral("gallery-small"));
    EXPECT_TRUE(gallery->item(1)->flags() & Qt::ItemIsEnabled);

    Click(Form, QStringLiteral("Brak (Kreator)"));
    Dialog().OkButton()->click();
    // A missing definition file gives a message and keeps the dialog open.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Brak definicji kreatora Brak.frm")});
    EXPECT_TRUE(Dialog().isVisible());
    Click(Form, QStringLiteral("Ankieta (Kreator)"), Qt::LeftButton, true);
    // After a creator runs, the dialog closes with 0 and DialogValue is left alone.
    EXPECT_EQ(Answer(), QStringLiteral("0 before"));
    EXPECT_TRUE(dialogOpenWhileRunning);

    Open();
    Click(Form, QStringLiteral("Tutaj (Kreator)"));
    Dialog().OkButton()->click();
    EXPECT_EQ(Answer(), QStringLiteral("0 before"));

    Open();
    Click(Gallery, GalleryCreatorText());
    Dialog().OkButton()->click();
    EXPECT_EQ(Answer(), QStringLiteral("0 before"));

    // Creators ran in order, and the Tutaj definition came from the current folder rather than
    // from SZABLONY.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("questionnaire ") + Szablony(QStringLiteral("Ankieta.frm")),
                                QStringLiteral("questionnaire ") + m_current.File(QStringLiteral("Tutaj.frm")),
                                QStringLiteral("gallery")}));
}

TEST_F(TemplDialogTest, CreatorsNotInTheProgramAreShownDisabled)
{
    WriteCatalog("[Form]\r\nItems=1\r\nItem1=Ankieta.frm\r\n");
    Open();
    const QListWidgetItem *form = Dialog().List(Form)->item(0);
    const QListWidgetItem *gallery = Dialog().List(Gallery)->item(0);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(form->data(TemplDialog::TextRole).toString(), QStringLiteral("Ankieta (Kreator)"));
    // With no creators installed, both creator items have no flags, so they can be neither
    // selected nor enabled.
    EXPECT_EQ(form->flags(), Qt::NoItemFlags);
    EXPECT_EQ(gallery->flags(), Qt::NoItemFlags);

    Click(Form, QStringLiteral("Ankieta (Kreator)"), Qt::LeftButton, true);
    Dialog().OkButton()->click();
    EXPECT_TRUE(Dialog().isVisible());
    // Clicking a disabled item and pressing OK leaves the dialog open and shows no prompt.
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(TemplDialogTest, ShowTemplRunsTheDialogModally)
{
    struct Case
    {
        const char *name;
        std::function<void(TemplDialog &)> drive;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"Esc",
         [](TemplDialog &d) {
             // Here Esc goes to the dialog itself.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         },
         QStringLiteral("0 before")},
        {"choose",
         [](TemplDialog &d) {
             QListWidget *list = d.List(Standard);
             // The modal dialog was never laid out through Open, so the list is laid out here
             // before its first item's rectangle is used.
             list->doItemsLayout();
             Mouse(list, list->visualItemRect(list->item(0)).center(), Qt::LeftButton);
             d.OkButton()->click();
         },
         QStringLiteral("1 ") + Szablony(QStringLiteral("Pusta strona.hst"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogResult = 5;
        DialogValue = QStringLiteral("before");
        bool driven = false;
        // Fires inside ShowTempl's modal loop. A failing ASSERT only leaves this lambda, and
        // `driven` then stays false.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TemplDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            driven = true;
            c.drive(*dialog);
        });
        // Returns only after the dialog has closed.
        ShowTempl();
        EXPECT_TRUE(driven);
        EXPECT_EQ(QString::number(DialogResult) + u' ' + DialogValue, c.expected);
    }
}

TEST_F(TemplDialogTest, AnInstalledServiceReplacesTheDialog)
{
    DialogResult = 9;
    orvtest::ScriptTempl([] {
        // ShowTempl sets DialogResult to 0 before calling the service, so the earlier 9 is gone.
        EXPECT_EQ(DialogResult, 0);
        DialogResult = 2;
        DialogValue = QStringLiteral("/x.hst");
    });
    ShowTempl();
    // The service's own result and value are what ShowTempl leaves behind.
    EXPECT_EQ(QString::number(DialogResult) + u' ' + DialogValue, QStringLiteral("2 /x.hst"));
}

// The first item of each tab is chosen from the start: Enter in a list that has the focus
// answers with it, without a click first.
TEST_F(TemplDialogTest, EnterInAListAnswersWithItsFirstItem)
{
    // The first items of the Standard, Table and Info tabs.
    const std::vector<Shipped> firsts = {ShippedTemplates[0], ShippedTemplates[4], ShippedTemplates[5]};
    for (const Shipped &s : firsts) {
        SCOPED_TRACE(s.text);
        Open();
        QListWidget *list = ShowTab(s.tab);
        // A focus-in event, without a click, is enough to make the first item current.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &focus);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Return on the focused list answers 1 with that item's path.
        QApplication::sendEvent(list, &press);
        EXPECT_EQ(Answer(), QStringLiteral("1 ") + Szablony(Utf8(s.file)));
    }
}

} // namespace
