/*
 * Shows the program's HTML help in a separate window with contents, back and forward buttons. A
 * single HelpViewer maps keywords and context numbers to pages through a HelpIndex loaded from the
 * help folder, then creates the window lazily and points its browser at the page.
 * InstallHelpCommands must run first: it sets the help folder and parent window, binds the help
 * menu items to keywords, and installs a filter so F1 on a highlighted menu item opens that item's
 * topic.
 */
#include "mainwindow/help/HelpWindow.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "platform/Folders.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString ContentsKeyword = QStringLiteral("orvanta spis treści");

// F1 on the highlighted item of an open menu shows that item's topic; an item without one
// (number 0) shows the contents.
class MenuHelpKey : public QObject
{
public:
    using QObject::QObject;

protected:
    // Handles F1 in two steps. The ShortcutOverride is accepted and swallowed so no shortcut
    // fires, and the KeyPress that follows shows the topic.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        QAction *item = menu->activeAction();
        if (!item)
            return false;
        // Taken before the shortcuts see it, so F1 of the Help menu's own item does not answer.
        event->accept();
        if (event->type() == QEvent::ShortcutOverride)
            return true;
        // An item without a helpContext property gives 0 here, which leads to the contents page.
        const int context = item->property("helpContext").toInt();
        // The menu closes before the help window is raised, so the window is not left behind an
        // open pop-up.
        menu->close();
        if (context > 0)
            Help().ShowHelpContext(context);
        else
            Help().ShowHelpKeyword(ContentsKeyword);
        return true;
    }
};

void ShowKeywordCommand(CommandRegistry &commands, const char *item, const QString &keyword)
{
    // The keyword is captured by value, so the handler does not depend on the caller's string.
    commands.SetMenuHandler(QString::fromLatin1(item), [keyword](QAction *) { Help().ShowHelpKeyword(keyword); });
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Pomoc programu Orvanta"));

    m_contents = new QPushButton(QStringLiteral("&Spis treści"), this);
    m_contents->setObjectName(QStringLiteral("Contents"));
    m_back = new QPushButton(QStringLiteral("&Wstecz"), this);
    m_back->setObjectName(QStringLiteral("Back"));
    m_forward = new QPushButton(QStringLiteral("&Dalej"), this);
    m_forward->setObjectName(QStringLiteral("Forward"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Browser"));
    // Links in help pages are followed inside this browser, which feeds the back and forward
    // history.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(640, 560);

    connect(m_contents, &QPushButton::clicked, this, [] { Help().ShowHelpKeyword(ContentsKeyword); });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    // The history buttons are enabled and disabled by the browser's own availability signals.
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
}

void HelpWindow::ShowPage(const QString &folder, const QString &page)
{
    m_folder = folder;
    // Splits "page#anchor": "tags.htm#img" loads folder + "tags.htm" and scrolls to fragment
    // "img". The folder must end with a separator.
    const qsizetype hash = page.indexOf(u'#');
    QUrl url = QUrl::fromLocalFile(folder + (hash < 0 ? page : page.left(hash)));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    m_browser->setSource(url);
    show();
    raise();
    activateWindow();
}

QString HelpWindow::CurrentPage() const
{
    const QUrl source = m_browser->source();
    if (source.isEmpty())
        return QString();
    // The reverse of ShowPage: the file path relative to the help folder, with any fragment
    // re-attached. It is empty before any page is loaded.
    QString page = m_folder.isEmpty() ? source.toLocalFile() : QDir(m_folder).relativeFilePath(source.toLocalFile());
    if (source.hasFragment())
        page += u'#' + source.fragment();
    return page;
}

void HelpViewer::SetHelpFolder(const QString &folder)
{
    m_index = HelpIndex::Load(folder);
}

void HelpViewer::SetParentWindow(QWidget *parent)
{
    m_parent = parent;
}

HelpWindow *HelpViewer::EnsureWindow()
{
    // Created on first use with the parent set by SetParentWindow, so SetParentWindow must come
    // before this call to take effect.
    if (!m_window)
        m_window = new HelpWindow(m_parent);
    return m_window;
}

void HelpViewer::ShowHelpKeyword(const QString &keyword)
{
    ShowPage(m_index.PageForKeyword(keyword));
}

void HelpViewer::ShowHelpContext(int context)
{
    ShowPage(m_index.PageForContext(context));
}

void HelpViewer::ShowPage(const QString &page)
{
    EnsureWindow()->ShowPage(m_index.Folder(), page);
}

HelpViewer &ProgramHelp()
{
    static HelpViewer viewer;
    return viewer;
}

QString ProgramHelpFolder()
{
    return ShippedDataDir() + QStringLiteral("help/");
}

void mn_help_context_Click()
{
    ShowBusyStatus();
    // "{}" is the keyword used when no editor is open. An empty result from ContextHelpKeyword
    // shows nothing.
    QString keyword = QStringLiteral("{}");
    if (CurText)
        keyword = ContextHelpKeyword(CurText->Text(), CurText->SelStart());
    ShowReadyStatus();
    if (!keyword.isEmpty())
        Help().ShowHelpKeyword(keyword);
}

void InstallHelpCommands(CommandRegistry &commands, QWidget &frame, MenuBarController &menus)
{
    ProgramHelp().SetHelpFolder(ProgramHelpFolder());
    ProgramHelp().SetParentWindow(&frame);
    // Creates the window now so that it gets the frame as its parent.
    ProgramHelp().EnsureWindow();

    ShowKeywordCommand(commands, "xmn_help", ContentsKeyword);
    commands.SetMenuHandler(QStringLiteral("xmn_help_context"), [](QAction *) { mn_help_context_Click(); });
    ShowKeywordCommand(commands, "xmn_htmlhemlp", QStringLiteral("o html"));
    ShowKeywordCommand(commands, "xmn_macrohelp", QStringLiteral("makrodefinicje"));
    ShowKeywordCommand(commands, "xmn_helpchannels", QStringLiteral("kanał informacyjny"));
    ShowKeywordCommand(commands, "mn_help_styles", QStringLiteral("o stylach"));
    // The item shows the tag's name in angle brackets ("<IMG>"): its caption is the keyword.
    commands.SetMenuHandler(QStringLiteral("xmn_tagname"), [](QAction *item) {
        if (item)
            Help().ShowHelpKeyword(item->text().remove(u'&').toLower());
        ShowReadyStatus();
    });

    // Parented to the frame so it lives as long as the frame. It covers only the menus that exist
    // at this call.
    auto *filter = new MenuHelpKey(&frame);
    for (QMenu *menu : frame.findChildren<QMenu *>())
        menu->installEventFilter(filter);
    for (QMenu *menu : menus.Popups())
        menu->installEventFilter(filter);
}

} // namespace orv
