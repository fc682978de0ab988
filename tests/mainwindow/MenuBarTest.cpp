/*
 * Tests for the main window's menu controller. Each test builds an Orvan window whose forwarded
 * services reach its menu, toolbar and window-tab controllers. The tests then check the dumped
 * menu tree against DesignedTree, and check that access letters and shortcuts are not shared. They
 * also check that editing items run their commands on a fresh document, that check marks and
 * captions follow the active editor, and that handlers can be attached or removed later. SetUp
 * wires the services after the window exists, and TearDown unregisters them before any window
 * closes.
 */
#include "mainwindow/MenuBar.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/panels/ProjectPanel.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "editor/QuickMenu.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/WindowTabs.h"
#include "platform/OrvError.h"
#include "site/FtpSendDialog.h"

#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// The main window's services as the main window forwards them: menus, modes and window order.
class MenuServices : public MainWindowServices
{
public:
    // Null until SetUp fills them; a QPointer turns null when its object is destroyed, so each
    // forwarding method below checks it and does nothing once the controller is gone.
    QPointer<MenuBarController> menus;
    QPointer<ToolbarsController> toolbars;
    QPointer<WindowTabsController> tabs;

    void SetHtmlMode() override
    {
        if (toolbars)
            toolbars->SetHtmlMode();
    }
    void SetCdfMode() override
    {
        if (toolbars)
            toolbars->SetCdfMode();
    }
    void NextWindow() override
    {
        if (tabs)
            tabs->NextWindow();
    }
    void PreviousWindow() override
    {
        if (tabs)
            tabs->PreviousWindow();
    }
    // Passes the editor to the menu controller, which sets the marks that belong to one editor
    // window; CheckMarksFollowTheActiveWindow shows the marks changing with activation.
    void ApplyWindowMenuState(TEditor &editor) override
    {
        if (menus)
            menus->ApplyWindowMenuState(editor);
    }
};

// Fixture giving each test a fresh main window, an ini file in its own temporary folder and the
// menu controller under test.
class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ini lives in the per-test temporary folder, so recent files written by one test
        // never reach another.
        MainIni.Init(m_folder.File(QStringLiteral("Orvanta.ini")));
        // Services are registered before the window is built, but their pointers are still null,
        // so forwarded calls made during construction are skipped.
        SetMainWindowServices(&services);
        m_orvan = std::make_unique<Orvan>();
        // For returns the controller attached to the window; the tree test checks that a second
        // call returns the same object.
        controller = MenuBarController::For(m_orvan.get());
        services.menus = controller;
        services.toolbars = m_orvan->Toolbars();
        services.tabs = m_orvan->WindowTabs();
        m_orvan->show();
        m_orvan->activateWindow();
        // Lets the show and activation events run, so every test starts with the window already
        // active.
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // Unregistered first, so closing the document windows below cannot forward into this
        // fixture's controllers.
        SetMainWindowServices(nullptr);
        // IgnoreChange is held true only while the sub-windows close and is reset before the
        // window is destroyed.
        IgnoreChange = true;
        m_orvan->MdiArea()->closeAllSubWindows();
        IgnoreChange = false;
        m_orvan.reset();
        // Runs pending deleteLater deletions now, so no object from this test outlives the
        // fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Opens an untitled document and returns the editor that CurEditor points to afterwards; an
    // empty caption keeps the title the window was given.
    TEditor *NewDocument(const QString &caption = QString())
    {
        CreateNewDocumentWindow();
        TEditor *editor = CurEditor.data();
        if (!caption.isEmpty())
            editor->setWindowTitle(caption);
        QCoreApplication::processEvents();
        return editor;
    }

    void Activate(TEditor *editor)
    {
        // Activates the sub-window holding this editor; if none holds it, nothing changes. Events
        // are then processed so the controller sees the activation.
        for (QMdiSubWindow *window : m_orvan->MdiArea()->subWindowList()) {
            if (window->widget() == editor)
                m_orvan->MdiArea()->setActiveSubWindow(window);
        }
        QCoreApplication::processEvents();
    }

    // Looks an item up by object name; callers use the result directly, so the name must exist in
    // the tree.
    QAction *Item(const char *name) const { return controller->Action(QString::fromUtf8(name)); }

    // The check marks that belong to an editor window, as the menus show them.
    QString Marks() const
    {
        // The names are listed in a fixed order, so two states compare as plain strings, e.g.
        // "xmn_warp=1 xmn_symbols=0 …".
        QString out;
        for (const char *name : {"xmn_warp", "xmn_symbols", "xmn_ModeHtml", "xmn_ModeCdf", "xmn_win1250",
                                 "xmn_iso88592", "xmn_ascii", "mn_unicode", "xmn_plcharinne"})
            out += QString::fromUtf8(name) + (Item(name)->isChecked() ? QStringLiteral("=1 ") : QStringLiteral("=0 "));
        // Removes the space left after the last pair.
        return out.trimmed();
    }

    // Members are destroyed in reverse order; m_orvan has already been reset in TearDown, before
    // the folder and services go.
    MenuServices services;
    MenuBarController *controller = nullptr;
    orvtest::TempFolder m_folder;
    std::unique_ptr<Orvan> m_orvan;
};

// The menus as designed, before any editor window has been opened: items whose commands the
// program has are enabled, the rest are off until their part arrives.
const char *const DesignedTree = R"(xmnm_files "&Pliki" #1
  xmn_files_new "&Nowy..." Ctrl+N #2
  xmn_open "&Otwórz..." Ctrl+O #3
  mn_openremote "Otwórz zdalnie..." #0
  xmn_save "&Zachowaj" Ctrl+S #4
  xmn_saveas "Zachowaj &jako..." #5
  -
  mn_import "&Importuj..." #0
  -
  xmn_ftpclient "&Wyślij plik na serwer..." #0
  -
  xmn_close(1) "Z&amknij" #6
  xmn_closeall(1) "Zamknij wsz&ystkie" #7
  -
  xmn_print "&Drukuj..." #8
  xmn_printersetup "&Ustawienia drukarki..." #9 off hidden
  -
  xmn_docinfo "O doku&mencie" #10
  -
  mn_lastopen(0) "-Pusty-" #0
  mn_lastopen(1) "-Pusty-" #0
  mn_lastopen(2) "-Pusty-" #0
  mn_lastopen(3) "-Pusty-" #0
  -
  xmn_quit "&Koniec pracy" #0
xmnm_edit "&Edycja" #1
  xmn_undo "&Cofnij" Ctrl+Z #12
  -
  xmn_repeatlastinsertion "Powtó&rz wstawienie" F8 #11
  -
  xmn_copy "&Kopiuj" Ctrl+C #12
  xmn_paste "&Wstaw" #12
  xmn_cut "W&ytnij" Ctrl+X #12
  -
  xmn_selectall "Zaznacz w&szystko" #12
  -
  xmn_fibd "&Znajdź" Ctrl+F #13
  xmn_findnext "Znajdź &następny" F7 #13
  xmn_findreplace "Zn&ajdź i zastąp" #13
  -
  xmn_lower "Zamień na &małe litery" #12
  xmn_upper "Zamień na w&ielkie litery" #12
xmnm_insert "W&staw" #1
  xmn_anchor "&Odnośnik" #20
  xmn_image "&Rysunek" #21
  xmn_email "Adres &E-Mail" #22
  xmn_coments "&Komentarz" #23
  xmn_line "&Linię" #24
  xmn_insertobject "O&biekt" #7004
  -
  xmn_insertdatabase "&Wstaw bazę danych" #25
    xmn_access "&Access" #25
    xmn_dbase "&DBase..." #25
      xmn_dbaseiii "...&III" #25
      xmn_dbasevi "...I&V" #25
    xmn_paradox "&Paradox..." #25
      xmn_paradox3 "...&3.x" #25
      xmn_paradox4 "...&4.x" #25
    xmn_foxpro "&FoxPro..." #25
      xmn_foxpro20 "...2.0" #25
      xmn_paradox25 "...2.5" #25
      xmn_paradox26 "...2.6" #25
      xmn_paradox30 "...3.0" #25
    xmn_excell "&Excel..." #25
      xmn_excell30 "...3.0" #25
      xmn_excel40 "...4.0" #25
      xmn_excell50 "...5.0" #25
  -
  xmn_insertdate "&Datę" #7007
  xmn_inserttime "&Godzinę" #7006
  mn_insertfileinfo "&Informacje o pliku" #7007
  -
  xmn_inserttextfile "Plik &tekstowy" #7008
xmnm_commands "Poleceni&a" #0
  xmn_preparetoupload "&Przygotuj do przesłania na serwer" #7009
  -
  mn_verifylinks "&Aktualność odnośników" #7010
  mn_CopySite "&Kopiuj witrynę" #7011
  -
  xmn_ustawzmienne "&Ustaw zmienne" #7012
  xmn_finishaddress "&Dokończ adres" Ctrl+Q #7013
  -
  xmn_frame "&Obramowanie" #7014
  -
  mn_valtostring "&Zapisz słownie" #7015
  -
  xmn_jumptolabel "Skocz do &etykiety" #7016
  -
  mn_tools "&Narzędzia..." #7017
  -
  xmn_checkspeeling "&Sprawdź pisownię" #7018
mnm_viewer "P&rzeglądarka" #7020
  xmn_htmlview "Zewnętrzny &podgląd dokumentu" Ctrl+Shift+F12 #7020
  mn_internal_view "&Wewnętrzny podgląd dokumentu" F5 #7020
  -
  mn_view_always "&Otwieraj zawsze..." #0
mnm_style "S&tyle" #0
  mn_stylecreator "&Kreator styli" #0
  mn_stylesheet "Kreator &arkusza styli" #0
  mn_ExtendedStyleCreator "Rozszerzony kreator styli" #0
  -
  mn_useexternal "&Użyj zewnętrznego arkusza" #0
  -
  mn_ShadowedText "&Napis z cieniem" #0
xmnm_tools "&Narzędzia" #1
  mn_channelwizard "Kreator kanałów informacyjnych" Shift+F2 #0
  xmn_mapmaking "Kreator map" Shift+F3 #0
  xmn_javascriptwizard "Kreator JavaScript'u" Shift+F4 #0
  xmn_splistwizard "Kreator &wykazu" Shift+F5 #0
  xmn_listwizard "Kreator &list" Shift+F6 #0
  xmn_tablecreator "Kreator &tabel" Shift+F7 #0
  xmn_colswizard "Kreator &kolumn" Shift+F8 #0
  xmn_frameswizard "Kreator &ramek" Shift+F9 #0
  xmn_contentscreator "Kreator &spisu treści" Shift+F11 #0
  xmn_linkscontext "Kreator spisu &odnośników" Shift+F12 #0
  -
  xmn_quicktable "Szybka tabela" #0
  xmn_quicklist "Szybka lista" #0
  -
  xmn_quickstart "S&zybki start" #0
xmnm_view "&Widok" #1
  xmn_tools_visible "Listwa &narzędziowa" #18 [x]
  xmn_status_visible "Listwa &statusu" #18 [x]
  xmn_filemanager_visible "&Menadżer plików" #18 [x]
  xmn_windowsmanager_visible "&Otwarte pliki" #18 [x]
  xmn_symbols_visible "S&ymbole" #0 [x]
  xmn_fullscreen "&Pełny ekran" #18 [ ]
  -
  xmn_ModeHtml "Tryb &HTML" #0 [x]
  xmn_ModeCdf "Tryb &CDF" #0 [ ]
  -
  xmn_warp "&Zawijaj wiersze" #0 [ ]
xmnm_options "&Opcje" #1
  xmn_config "&Konfiguracja..." #14
  xmn_customizesetup "&Dostosuj klawisze..." #7003
  mn_tageditor "&Edytor właściwości..." #7030
  -
  xmn_charsets "&Znaki narodowe" #16
    xmn_iso88592 "&ISO-8859-2" #16 [ ]
    xmn_win1250 "&Windows-1250" #16 [ ]
    xmn_ascii "&ASCII" #16 [ ]
    mn_unicode "&Unicode" #0 [ ]
    xmn_plcharinne "I&nne..." #16 [ ]
    -
    xmn_symbols "Zapisz &symbolicznie" #16 [ ]
  xmn_language "&Język dokumentu" #0
xmnm_windows "O&kna" #1
  xmn_arrange(0) "&Kaskada" #17
  xmn_arrange(1) "&Sąsiadująco w poziomie" #17
  xmn_arrange(2) "Sąsiadująco w &pionie" #17
  xmn_arrange(3) "&Uporządkuj ikony" #17
  -
  mn_nextwindow "&Następne" #0
  mn_prevwindow "P&oprzednie" #0
xmnm_help "Pomo&c" #0
  xmn_help "&Pomoc" F1 #0
  xmn_help_context "Pomoc kon&tekstowa" Shift+F1 #0
  xmn_htmlhemlp "Pomoc &HTML" #0
  xmn_macrohelp "Pomoc &makrodefinicje" #0
  xmn_helpchannels "Pomoc &kanały informacyjne" #0
  mn_help_styles "Pomoc &style" #0
  -
  xmn_shortcutslist "Klawisze skrótu" #0
  -
  xmn_about "&O programie" #0
  xmn_aboutinternet "Orvanta w &Internecie" #0
popup xmnm_filemanagermenu
  mn_fileview "Pod&gląd" #0
  xhmn_new "&Nowy" #0
  xhmn_insert "&Wstaw" #0
  xhmn_open "&Otwórz" #0
  -
  xhmn_delete "&Usuń" #0
  xhmn_rename "&Zmień nazwę" #0
  xhmn_copy "&Kopiuj" #0
  xmn_convert2 "Konwer&tuj" #0
  -
  xhmn_refresh "O&dśwież" #0
  xhmn_hidepanel "Ukryj &panel" #0
popup xmnm_editpopup
  xmn_tagname "" #0
  - xmn_editmenuline
  mn_properties "&Właściwości..." F4 #0 off hidden
  xmn_item "" #0
  xmn_item2 "" #0
  xmn_item3 "" #0 off hidden
  -
  xmn_files2 "&Pliki" #0
    xmn_new2 "&Nowy" #0
    xmn_open2 "&Otwórz" #0
    xmn_save2 "&Zapisz" #0
    xmn_saveas2 "Zapisz &jako" #0
  -
  xmn_close1 "&Zamknij" #0
  xmn_closeall1 "Zamknij wsz&ystkie" #0
  -
  mn_undo1 "&Cofnij" #0
  xmn_paste1 "Ws&taw" #0
  xmn_selectall2 "Zaznacz w&szystko" #0
  -
  xmn_docinfo1 "O &dokumencie" #0
popup xmnm_dir
  xmn_createdir "&Utwórz katalog" #0
  xmn_refreshdir "&Odśwież katalog" #0
  -
  xmn_hidefiles "Ukryj &panel" #0
popup xmnm_panels
  xpmn_hidepanel "Ukryj &panel" #0
  xmn_customize "&Dostosuj" #0 off hidden
  -
  xpmn_cancel "&Anuluj" #0
popup xmnm_projects
  xcommand2 "&Wstaw plik" #0
  xcommand1 "&Nowy projekt" #0
  xcommand4 "&Otwórz" #0
  xmn_openall "Otwór&z wszystkie pliki" #0
  mn_rename "Zmień n&azwę" #0
  xcommand3 "&Usuń" #0
  -
  xcommand5 "O projekcie" #0
  mn_checkprolinks "Aktualność odsyłaczy" #0
  xcommand12 "Przygotuj do przesłania" #0
  mn_generateproject "Generuj projekt" #0
  -
  xmn_convert "&Konwertuj..." #0
)";

// The dump is compared whole. In it, indentation marks submenus, "-" marks a separator, "(n)"
// marks an indexed item, "off hidden" marks a disabled hidden item, "[x]" or "[ ]" shows a check
// mark, and "popup" starts a menu outside the bar.
TEST_F(MenuBarTest, TreeHasEveryItemWithCaptionKeyHelpAndInitialState)
{
    EXPECT_EQ(controller->Dump(), QString::fromUtf8(DesignedTree));
    // One bar on the main window, the pop-up menus outside it; asking again gives the same.
    EXPECT_EQ(m_orvan->menuBar(), controller->Bar());
    EXPECT_EQ(MenuBarController::For(m_orvan.get()), controller);
    // Five, matching the five "popup" blocks in DesignedTree.
    EXPECT_EQ(controller->Popups().size(), 5);
}

namespace {

// The letter after the caption's "&" ("&&" is a plain "&"), in lower case; none without one.
QChar AccessLetter(const QString &caption)
{
    // Stops one short of the end, so a trailing "&" yields no letter. For example, "Pomo&c" gives
    // 'c', and "R&&D" gives none because the pair is skipped.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return {};
}

// "menu: caption / caption" for every letter that two items of one menu (its submenus each on
// their own) share. Hidden items count: the program shows them when they apply.
QStringList SharedAccessLetters(const QString &where, const QWidget &menu)
{
    // Each call keeps its own byLetter map, so a submenu's items are compared only with each
    // other, while the submenu's own item counts in its parent menu.
    QStringList shared;
    QMap<QChar, QStringList> byLetter;
    for (const QAction *item : menu.actions()) {
        if (item->isSeparator())
            continue;
        if (const QChar letter = AccessLetter(item->text()); !letter.isNull())
            byLetter[letter] << item->text();
        // The path gets the submenu's object name, e.g. "MenuBar/xmnm_insert/xmn_insertdatabase".
        if (item->menu())
            shared += SharedAccessLetters(where + u'/' + item->menu()->objectName(), *item->menu());
    }
    // QMap iterates in letter order, so the report comes out in the same order on every run.
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (it.value().size() > 1)
            shared << where + QStringLiteral(": ") + it.value().join(QStringLiteral(" / "));
    return shared;
}

} // namespace

// Alt and a letter in an open menu picks its item: two items on one letter only move between
// them ("&Drukuj..." and "O &dokumencie" once did).
TEST_F(MenuBarTest, NoTwoItemsOfAMenuShareAnAccessLetter)
{
    // Checks the menu bar, every pop-up, the quick menu's font pop-up and both contents of the
    // project pop-up.
    QStringList shared = SharedAccessLetters(QStringLiteral("MenuBar"), *controller->Bar());
    for (QMenu *popup : controller->Popups())
        shared += SharedAccessLetters(popup->objectName(), *popup);
    shared += SharedAccessLetters(QStringLiteral("QuickMenu_"), *QuickMenu_().mnm_editpopupfont);
    // The project panel's pop-up changes its items with what the panel lists.
    QMenu *projects = controller->Menu(QStringLiteral("xmnm_projects"));
    // The project pop-up is checked once after each of the panel's two selections, since its items
    // depend on what the panel lists.
    m_orvan->Menadzerplikow->Projects->SelectFiles();
    shared += SharedAccessLetters(QStringLiteral("xmnm_projects (files)"), *projects);
    m_orvan->Menadzerplikow->Projects->SelectProjects();
    shared += SharedAccessLetters(QStringLiteral("xmnm_projects (projects)"), *projects);
    EXPECT_EQ(shared, QStringList());
}

// Collects every shortcut of the window's actions and of the pop-ups, grouped by key text, and
// reports any key held by two different object names.
TEST_F(MenuBarTest, NoTwoActionsOfTheMainWindowShareAShortcut)
{
    QMap<QString, QStringList> owners;
    // The pop-ups' actions are collected as well, in addition to the window's children.
    QList<QAction *> actions = m_orvan->findChildren<QAction *>();
    for (QMenu *popup : controller->Popups())
        actions += popup->findChildren<QAction *>();
    for (QAction *action : actions) {
        for (const QKeySequence &key : action->shortcuts()) {
            // PortableText gives stable key names such as "Ctrl+Shift+F12" to use as map keys.
            QStringList &names = owners[key.toString(QKeySequence::PortableText)];
            // An object name is added only once per key, so two actions with the same name and key
            // are not reported as a clash.
            if (!names.contains(action->objectName()))
                names << action->objectName();
        }
    }
    QStringList shared;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it.value().size() > 1)
            shared << it.key() + u':' + it.value().join(u',');
    }
    EXPECT_EQ(shared, QStringList());
    // Ctrl+Z belongs only to the bar's undo item; the pop-up's mn_undo1 has no key.
    EXPECT_EQ(owners.value(QStringLiteral("Ctrl+Z")), QStringList({"xmn_undo"}));
    // Twenty-five distinct keys, the same count as the shortcuts listed in DesignedTree.
    EXPECT_EQ(owners.size(), 25);
}

// One editing item to trigger: before sets up the selection or pre-answers a prompt, and the last
// two fields are the expected results.
struct CommandCase
{
    const char *item;
    std::function<void(OrvEditor &)> before;
    QString text;        // the document afterwards
    QString clipboard;   // the clipboard afterwards
};

// Each case gets a new document holding "Ala ma kota", with "schowek" on the clipboard. The item
// must be enabled, and after it is triggered the text and clipboard are compared together.
TEST_F(MenuBarTest, EveryEnabledEditingItemReachesItsCommand)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto select = [](OrvEditor &text, qsizetype start, qsizetype length) {
        text.SetSelStart(start);
        text.SetSelLength(length);
    };
    const QString base = QStringLiteral("Ala ma kota");
    // Worked cases: copy of 4,2 gives "ma"; cut of 4,2 leaves "Ala  kota" with two spaces; paste
    // over 7,4 replaces "kota"; lower of 0,6 gives "ala ma"; upper of 4,7 gives "MA KOTA".
    const std::vector<CommandCase> cases = {
        {"xmn_undo", [](OrvEditor &text) { text.SetSelStart(3); InsertTag(QStringLiteral("<B>"), QString()); }, base,
         QStringLiteral("schowek")},
        {"mn_undo1", [](OrvEditor &text) { text.SetSelStart(0); InsertTag(QStringLiteral("<I>"), QString()); }, base,
         QStringLiteral("schowek")},
        {"xmn_copy", [&](OrvEditor &text) { select(text, 4, 2); }, base, QStringLiteral("ma")},
        {"xmn_cut", [&](OrvEditor &text) { select(text, 4, 2); }, QStringLiteral("Ala  kota"), QStringLiteral("ma")},
        {"xmn_paste", [](OrvEditor &text) { text.SetSelStart(0); }, QStringLiteral("schowekAla ma kota"),
         QStringLiteral("schowek")},
        {"xmn_paste1", [&](OrvEditor &text) { select(text, 7, 4); }, QStringLiteral("Ala ma schowek"),
         QStringLiteral("schowek")},
        {"xmn_repeatlastinsertion",
         [](OrvEditor &text) {
             // Inserting "<P>" at 0 makes it the last insertion; the caret then moves to the end,
             // so repeating it adds a second "<P>" there.
             text.SetSelStart(0);
             InsertTag(QStringLiteral("<P>"), QString());
             text.SetSelStart(text.Text().size());
         },
         QStringLiteral("<P>Ala ma kota<P>"), QStringLiteral("schowek")},
        {"xmn_selectall", [](OrvEditor &text) { text.SetSelStart(2); }, base, QStringLiteral("schowek")},
        {"xmn_lower", [&](OrvEditor &text) { select(text, 0, 6); }, QStringLiteral("ala ma kota"), QStringLiteral("schowek")},
        {"xmn_upper", [&](OrvEditor &text) { select(text, 4, 7); }, QStringLiteral("Ala MA KOTA"), QStringLiteral("schowek")},
        {"xpmn_cancel", [](OrvEditor &) {}, base, QStringLiteral("schowek")},
        {"mn_valtostring",
         [](OrvEditor &text) {
             // With the input prompt answered "2", the words for it ("dwa") go in at the caret
             // before "ma", giving "Ala dwama kota".
             text.SetSelStart(4);
             orvtest::Prompts().AnswerInput(QStringLiteral("2"));
         },
         QStringLiteral("Ala dwama kota"), QStringLiteral("schowek")},
        {"mn_useexternal",
         [this](OrvEditor &text) {
             // The expected text has the link at the very start, even though the caret is at 4.
             text.SetSelStart(4);
             // An untitled document links relative to the current folder.
             SetCurrentFolder(m_folder.Path());
             // The file must exist for the answered file prompt; the link is expected to use its
             // name relative to the current folder.
             ASSERT_TRUE(m_folder.Write(QStringLiteral("wygląd.css"), "p { }"));
             orvtest::Prompts().AnswerFile(m_folder.File(QStringLiteral("wygląd.css")));
         },
         QStringLiteral("<LINK REL=\"STYLESHEET\" TYPE=\"text/css\" HREF=\"wygląd.css\">Ala ma kota"),
         QStringLiteral("schowek")},
    };
    // SCOPED_TRACE adds the item name to any failure inside this loop.
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.item);
        TEditor *editor = NewDocument();
        OrvEditor &text = *editor->EditedText;
        text.SetText(base);
        clipboard->setText(QStringLiteral("schowek"));
        c.before(text);
        QAction *item = Item(c.item);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        // Joined with "|", a mismatch shows the text and the clipboard in one message.
        EXPECT_EQ(text.Text() + u'|' + clipboard->text(), c.text + u'|' + c.clipboard);
    }
}

TEST_F(MenuBarTest, MarkItemsChangeTheActiveWindowAndShowIt)
{
    // A new document starts with wrap on, HTML mode, and "I&nne..." as its character set.
    TEditor *editor = NewDocument();
    Activate(editor);
    EXPECT_EQ(Marks(), QStringLiteral("xmn_warp=1 xmn_symbols=0 xmn_ModeHtml=1 xmn_ModeCdf=0 xmn_win1250=0 "
                                      "xmn_iso88592=0 xmn_ascii=0 mn_unicode=0 xmn_plcharinne=1"));

    // Wrap and symbols toggle, and choosing CDF mode turns HTML mode off in the toolbars and
    // disables the whole Tools menu.
    Item("xmn_warp")->trigger();
    Item("xmn_symbols")->trigger();
    Item("xmn_ModeCdf")->trigger();
    EXPECT_FALSE(editor->WordWrapChecked);
    EXPECT_FALSE(editor->EditedText->WordWrap());
    EXPECT_TRUE(editor->SymbolsChecked);
    EXPECT_TRUE(editor->ModeCdfChecked);
    EXPECT_FALSE(m_orvan->Toolbars()->HtmlMode());
    EXPECT_FALSE(controller->Menu(QStringLiteral("xmnm_tools"))->menuAction()->isEnabled());
    EXPECT_EQ(Marks(), QStringLiteral("xmn_warp=0 xmn_symbols=1 xmn_ModeHtml=0 xmn_ModeCdf=1 xmn_win1250=0 "
                                      "xmn_iso88592=0 xmn_ascii=0 mn_unicode=0 xmn_plcharinne=1"));

    // Clicking a checked mode item keeps its mark: the mode stays.
    Item("xmn_ModeHtml")->trigger();
    // Triggering the checked HTML item a second time leaves the mode HTML; a third wrap toggle
    // turns wrapping back on.
    Item("xmn_ModeHtml")->trigger();
    Item("xmn_warp")->trigger();
    EXPECT_TRUE(editor->EditedText->WordWrap());
    EXPECT_TRUE(m_orvan->Toolbars()->HtmlMode());
    EXPECT_TRUE(controller->Menu(QStringLiteral("xmnm_tools"))->menuAction()->isEnabled());
    EXPECT_EQ(Marks(), QStringLiteral("xmn_warp=1 xmn_symbols=1 xmn_ModeHtml=1 xmn_ModeCdf=0 xmn_win1250=0 "
                                      "xmn_iso88592=0 xmn_ascii=0 mn_unicode=0 xmn_plcharinne=1"));
}

TEST_F(MenuBarTest, CheckMarksFollowTheActiveWindow)
{
    // The first document declares UTF-8 in a META tag, and its marks show mn_unicode after
    // activation. The second has no such tag and shows "I&nne...".
    TEditor *first = NewDocument(QStringLiteral("/strony/pierwsza.html"));
    first->EditedText->SetText(QStringLiteral(
        "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=UTF-8\"></HEAD></HTML>"));
    TEditor *second = NewDocument(QStringLiteral("/strony/druga.html"));
    Activate(first);
    Item("xmn_warp")->trigger();
    Item("xmn_symbols")->trigger();

    // Wrap and symbols were changed only on the first window, so the second keeps a new document's
    // defaults.
    Activate(second);
    EXPECT_EQ(CurEditor.data(), second);
    EXPECT_EQ(Marks(), QStringLiteral("xmn_warp=1 xmn_symbols=0 xmn_ModeHtml=1 xmn_ModeCdf=0 xmn_win1250=0 "
                                      "xmn_iso88592=0 xmn_ascii=0 mn_unicode=0 xmn_plcharinne=1"));
    Activate(first);
    EXPECT_EQ(CurEditor.data(), first);
    EXPECT_EQ(Marks(), QStringLiteral("xmn_warp=0 xmn_symbols=1 xmn_ModeHtml=1 xmn_ModeCdf=0 xmn_win1250=0 "
                                      "xmn_iso88592=0 xmn_ascii=0 mn_unicode=1 xmn_plcharinne=0"));
    EXPECT_FALSE(second->SymbolsChecked);
    EXPECT_TRUE(second->WordWrapChecked);
    EXPECT_TRUE(second->EditedText->WordWrap());
}

TEST_F(MenuBarTest, RecentFilesAndRepeatCaptionComeFromTheActiveWindow)
{
    // The ini file is written before any document opens; its two LastOpened entries fill the first
    // two of the four slots.
    QFile ini(MainIni.IniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // CRLF line ends and a path with "&" are used here.
    ini.write("[LastOpened]\r\nItem0=/strony/R&D.html\r\nItem1=/strony/b.html\r\n");
    ini.close();

    TEditor *first = NewDocument(QStringLiteral("/strony/pierwsza.html"));
    InsertTag(QStringLiteral("<TABLE>"), QStringLiteral("</TABLE>"));
    TEditor *second = NewDocument(QStringLiteral("/strony/druga.html"));
    Activate(second);

    auto captions = [&] {
        QStringList list;
        for (int i = 0; i < 4; ++i)
            list << controller->Action(QStringLiteral("mn_lastopen"), i)->text();
        list << Item("xmn_repeatlastinsertion")->text();
        return list;
    };
    // The "&" in the path is doubled in the caption so it shows as a literal character rather than
    // an access letter. Slots with no entry keep "-Pusty-", and the second window has no
    // insertion, so the repeat item keeps its designed caption.
    EXPECT_EQ(captions(), QStringList({"/strony/R&&D.html", "/strony/b.html", "-Pusty-", "-Pusty-",
                                       "Powtó&rz wstawienie"}));
    // The item's "path" property keeps the path as stored, with a single "&".
    EXPECT_EQ(controller->Action(QStringLiteral("mn_lastopen"), 0)->property("path").toString(),
              QStringLiteral("/strony/R&D.html"));

    Activate(first);
    // The caption shows the first window's last opening tag without the access "&": "Powtórz
    // wstawienie <TABLE>".
    EXPECT_EQ(captions().last(), QStringLiteral("Powtórz wstawienie <TABLE>"));
    // An insertion after the activation shows when the menu opens.
    InsertTag(QStringLiteral("<B>"), QStringLiteral("</B>"));
    // Emitting aboutToShow stands for opening the Edit menu, which refreshes the caption from the
    // latest insertion.
    emit controller->Menu(QStringLiteral("xmnm_edit"))->aboutToShow();
    EXPECT_EQ(captions().last(), QStringLiteral("Powtórz wstawienie <B>"));
}

TEST_F(MenuBarTest, WindowItemsSwitchWindows)
{
    TEditor *first = NewDocument(QStringLiteral("/strony/a&b.html"));
    TEditor *second = NewDocument(QStringLiteral("/strony/druga.html"));
    TEditor *third = NewDocument(QStringLiteral("/strony/trzecia.html"));
    Activate(first);

    // Order of creation is first, second, third. Next from first gives second; two steps back from
    // second pass first and wrap to third.
    Item("mn_nextwindow")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(CurEditor.data(), second);
    Item("mn_prevwindow")->trigger();
    Item("mn_prevwindow")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(CurEditor.data(), third);

    // The window list: one item per window, the active one checked; choosing one activates it.
    QMenu *windows = controller->Menu(QStringLiteral("xmnm_windows"));
    emit windows->aboutToShow();
    QStringList list;
    QList<QAction *> items;
    for (QAction *item : windows->actions()) {
        // Window entries are the only non-separator items without an object name; each gets a " *"
        // suffix if checked.
        if (item->objectName().isEmpty() && !item->isSeparator()) {
            list << item->text() + (item->isChecked() ? QStringLiteral(" *") : QString());
            items << item;
        }
    }
    // Numbered "&1", "&2", "&3" in creation order, with "&" in titles doubled; the active third
    // window carries the check.
    EXPECT_EQ(list, QStringList({"&1 /strony/a&&b.html", "&2 /strony/druga.html", "&3 /strony/trzecia.html *"}));
    items.at(0)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(CurEditor.data(), first);
    // Showing the list again rebuilds it instead of adding to it.
    emit windows->aboutToShow();
    // Seven designed entries counting the separator, one more entry, and three window items; had
    // the list been appended to, the count would be fourteen.
    EXPECT_EQ(windows->actions().size(), 7 + 1 + 3);
}

TEST_F(MenuBarTest, HiddenCustomizeItemOpensTheToolbarDialogOnceShown)
{
    // A hidden item cannot be chosen; shown, it runs its command.
    QAction *customize = Item("xmn_customize");
    // The item is designed hidden and is made visible here; it must already be enabled.
    customize->setVisible(true);
    ASSERT_TRUE(customize->isEnabled());
    auto *toolbar = new QToolBar(QStringLiteral("Toolbar1"), m_orvan.get());
    toolbar->addAction(QStringLiteral("a"))->setData(QStringLiteral("a"));
    // A toolbar is joined under number 1 and chosen as PopupToolbar, so the dialog has a toolbar
    // to work on.
    m_orvan->Toolbars()->JoinToolbar(1, toolbar);
    m_orvan->Toolbars()->PopupToolbar = 1;
    bool shown = false;
    // A zero timer runs once the dialog's modal loop has started and rejects the dialog. If
    // trigger opens no modal dialog, shown stays false.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    customize->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(MenuBarTest, TheSendingItemOpensTheSendDialog)
{
    QAction *send = Item("xmn_ftpclient");
    ASSERT_TRUE(send->isEnabled());
    // DriveModal triggers the item, then clicks Command2 in the dialog; the test expects the
    // helper to report true.
    EXPECT_TRUE(orvtest::DriveModal<FtpSendDialog>([&] { send->trigger(); },
                                                   [](FtpSendDialog &dialog) { dialog.Command2->click(); }));
}

TEST_F(MenuBarTest, ItemsGetTheirCommandsLater)
{
    int runs = -1;
    // The arrangement items start without their commands here.
    controller->SetHandler(QStringLiteral("xmn_arrange"), nullptr);
    // The handler receives the triggered action, and its "index" property gives 2 for the tile
    // item.
    controller->SetHandler(QStringLiteral("xmn_arrange"), [&](QAction *item) { runs = item->property("index").toInt(); }, 2);
    // Index 1 got no handler, so it stays disabled.
    EXPECT_FALSE(controller->Action(QStringLiteral("xmn_arrange"), 1)->isEnabled());
    QAction *tile = controller->Action(QStringLiteral("xmn_arrange"), 2);
    ASSERT_TRUE(tile->isEnabled());
    tile->trigger();
    EXPECT_EQ(runs, 2);
    // The sending item is on while it has its command, as every other item is.
    controller->SetHandler(QStringLiteral("xmn_ftpclient"), nullptr);
    EXPECT_FALSE(Item("xmn_ftpclient")->isEnabled());
    controller->SetHandler(QStringLiteral("xmn_ftpclient"), [](QAction *) {});
    EXPECT_TRUE(Item("xmn_ftpclient")->isEnabled());
    // Without an index the clear reaches index 2 too, so the tile that had a handler is disabled.
    controller->SetHandler(QStringLiteral("xmn_arrange"), nullptr);
    EXPECT_FALSE(tile->isEnabled());

    // A command's run-time error is reported and does not leave the menu.
    orvtest::Prompts().AnswerMessage(1);
    // The message prompt is pre-answered with 1 before the throwing handler runs. The OrvError
    // text is then expected among the recorded messages, and trigger returns normally.
    controller->SetHandler(QStringLiteral("xmn_quit"), [](QAction *) { throw OrvError(QStringLiteral("Brak pliku")); });
    Item("xmn_quit")->trigger();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Brak pliku"}));
}

} // namespace
