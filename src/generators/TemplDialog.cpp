/*
 * Builds the modal new-document dialog: one icon list per catalogue category, filled from the
 * template catalogue, with the gallery creator added to the fifth list, plus a right-click menu to
 * open, edit or create templates. Opening and editing act on the selected item of m_currentList,
 * which the event filter sets on focus, press or right-button release. A template choice ends in
 * Answer, which writes DialogResult and DialogValue and accepts. A started creator closes the
 * dialog with 0 through reject. The creators live in a function-local static that SetTemplCreators
 * replaces whole, and items whose creator is absent are added disabled.
 */
#include "generators/TemplDialog.h"

#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "generators/TemplateCatalogue.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace orv {

namespace {

// A function-local static is built on first use and outlives every dialog, so creators installed
// once serve each later showing.
TemplCreators &Creators()
{
    static TemplCreators creators;
    return creators;
}

const QString DocIcon = QStringLiteral("doc");
const QString CreatorIcon = QStringLiteral("creator");

// A sheet of paper with a folded corner; a creator's sheet carries a star.
QPixmap DrawSheet(bool star)
{
    // The drawing coordinates assume 32 px, the icon size the constructor gives every list.
    constexpr int size = 32;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath sheet;
    sheet.moveTo(6, 2);
    sheet.lineTo(20, 2);
    sheet.lineTo(26, 8);
    sheet.lineTo(26, 30);
    sheet.lineTo(6, 30);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.drawPolyline(QPolygonF({QPointF(20, 2), QPointF(20, 8), QPointF(26, 8)}));

    painter.setPen(QPen(QColor(0x80, 0x80, 0xa0), 1));
    // This draws four rule lines, at y 12, 16, 20 and 24; with a star they stop at x 15 to leave
    // room for it.
    for (int y = 12; y <= 26; y += 4)
        painter.drawLine(9, y, star ? 15 : 23, y);

    if (star) {
        QPolygonF shape;
        // Ten points alternate between radius 7 and radius 3. They start straight up at -pi/2 and
        // step 36 degrees, giving a five-pointed star centred at (21, 20).
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 == 0 ? 7.0 : 3.0;
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            shape << QPointF(21 + radius * std::cos(angle), 20 + radius * std::sin(angle));
        }
        painter.setPen(QPen(QColor(0xa0, 0x60, 0x00), 1));
        painter.setBrush(QColor(0xff, 0xc8, 0x20));
        painter.drawPolygon(shape);
    }
    return pixmap;
}

// An item's own text may hold CR LF (the gallery creator's does); a list line breaks at "\n".
QString DisplayText(const QString &text)
{
    QString shown = text;
    // Only the shown text changes; AddItem stores the unchanged text under TextRole.
    shown.replace(NL, QStringLiteral("\n"));
    return shown;
}

} // namespace

void SetTemplCreators(TemplCreators creators)
{
    Creators() = std::move(creators);
}

const TemplCreators &InstalledTemplCreators()
{
    return Creators();
}

QIcon TemplDialog::ImageList1(const QString &key)
{
    // Both icons are drawn once, on the first call, and shared by every dialog; any key other than
    // "creator" gets the plain sheet.
    static const QIcon doc(DrawSheet(false));
    static const QIcon creator(DrawSheet(true));
    return key == CreatorIcon ? creator : doc;
}

TemplDialog::TemplDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Nowy dokument"));
    setObjectName(QStringLiteral("Templ"));

    m_tabs = new QTabWidget(this);
    ShowEveryTab(m_tabs);
    const auto &categories = TemplateCategories();
    // The index i addresses both the categories and m_lists, whose seven slots match the seven
    // categories.
    for (size_t i = 0; i < categories.size(); ++i) {
        auto *list = new QListWidget;
        list->setObjectName(categories[i].listName);
        list->setViewMode(QListView::IconMode);
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setWrapping(true);
        list->setWordWrap(true);
        list->setIconSize(QSize(32, 32));
        list->setGridSize(QSize(120, 92));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Item texts cannot be changed in place.
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Both the list and its viewport are filtered, because Qt delivers mouse events to the
        // viewport and focus events to the list; ListOf maps either one back to its list.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        // A double-click takes the same path as the menu's open and as Ok, reading m_currentList,
        // which the preceding press has set.
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { mn_open_Click(); });
        m_lists[i] = list;
        m_tabs->addTab(list, categories[i].caption);
    }

    auto *buttons = new QHBoxLayout;
    AddOkCancelButtons(this, buttons, m_ok, m_cancel, {.enter = EnterPresses::FocusedOrOk});
    connect(m_ok, &QPushButton::clicked, this, &TemplDialog::Command2_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnm_popup"));
    m_open = m_popup->addAction(QStringLiteral("&Otwórz"));
    m_open->setObjectName(QStringLiteral("mn_open"));
    m_popup->addSeparator();
    m_newTemplate = m_popup->addAction(QStringLiteral("&Nowy szablon"));
    m_newTemplate->setObjectName(QStringLiteral("mn_newtempl"));
    m_editTemplate = m_popup->addAction(QStringLiteral("&Edytuj szablon"));
    m_editTemplate->setObjectName(QStringLiteral("mn_templedit"));
    connect(m_open, &QAction::triggered, this, &TemplDialog::mn_open_Click);
    connect(m_newTemplate, &QAction::triggered, this, &TemplDialog::mn_newtempl_Click);
    connect(m_editTemplate, &QAction::triggered, this, &TemplDialog::mn_templedit_Click);

    resize(640, 400);
    m_lists[0]->setFocus();
    // Form_Load runs last because it fills lists through m_lists by index, so every list must
    // exist first.
    FormRegistry::RegisterForm(this);
    Form_Load();
}

void TemplDialog::Form_Load()
{
    // This reset means that closing by Cancel or by the window's close button answers 0.
    DialogResult = 0;
    const auto &categories = TemplateCategories();
    for (size_t i = 0; i < categories.size(); ++i)
        LoadTemplData(categories[i].section, m_lists[i]);
    // Index 4 is the "Galerie" tab, so the gallery creator follows that section's catalogue
    // entries.
    AddCreator(m_lists[4], GalleryCreatorText(), GalleryCreatorKey);
    // Each list starts with its first item chosen, so that Enter (or "&Ok") at once starts a
    // document from it, as the focus frame on that item promises.
    for (QListWidget *list : m_lists)
        if (list->count() > 0)
            list->setCurrentRow(0);
}

void TemplDialog::LoadTemplData(const QString &section, QListWidget *list)
{
    for (const TemplateItem &item : ReadTemplateSection(section))
        AddItem(list, item);
}

void TemplDialog::AddCreator(QListWidget *list, const QString &text, const QString &key)
{
    AddItem(list, TemplateItem{key, text, CreatorIcon});
}

QListWidgetItem *TemplDialog::AddItem(QListWidget *list, const TemplateItem &item)
{
    // The tooltip shows the stored entry, such as a full path, which the shortened text hides.
    auto *widgetItem = new QListWidgetItem(ImageList1(item.icon), DisplayText(item.text), list);
    widgetItem->setData(KeyRole, item.key);
    widgetItem->setData(TextRole, item.text);
    widgetItem->setData(IconRole, item.icon);
    widgetItem->setToolTip(item.key);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // An item with no flags is visible but neither enabled nor selectable, so SelectedItem never
    // returns it and no action can start its missing creator.
    if (!CreatorAvailable(item.key))
        flags = Qt::NoItemFlags;
    widgetItem->setFlags(flags);
    return widgetItem;
}

// Entries that start a creator not installed are shown, but cannot be chosen.
bool TemplDialog::CreatorAvailable(const QString &key) const
{
    // A ".frm" entry depends on the questionnaire creator and the gallery key on the gallery
    // creator; every other entry is a template and is always available.
    if (IsQuestionnaireEntry(key))
        return bool(Creators().questionnaire);
    if (key == GalleryCreatorKey)
        return bool(Creators().gallery);
    return true;
}

QListWidgetItem *TemplDialog::SelectedItem(QListWidget *list) const
{
    if (!list)
        return nullptr;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // Selection is single, so there is at most one item; an empty selection gives null, and open
    // and edit then do nothing.
    return selected.isEmpty() ? nullptr : selected.first();
}

QListWidget *TemplDialog::ListOf(QObject *watched) const
{
    for (QListWidget *list : m_lists)
        if (watched == list || watched == list->viewport())
            return list;
    return nullptr;
}

bool TemplDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Events for other objects pass through untouched. The event is always handed on, so the list
    // still gets its focus and clicks.
    if (QListWidget *list = ListOf(watched)) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
            // A click gives the list the focus; the press is noted too, so that the list is
            // current even while the window is not active.
            m_currentList = list;
            break;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                m_currentList = list;
                m_popup->popup(mouse->globalPosition().toPoint());
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TemplDialog::Answer(int code, const QString &path)
{
    DialogResult = code;
    DialogValue = path;
    // accept ends the dialog's exec; ShowTempl's caller then reads DialogResult and DialogValue.
    accept();
}

void TemplDialog::mn_open_Click()
{
    // m_currentList stays null until some list has had focus or a press, and SelectedItem then
    // returns null.
    QListWidgetItem *item = SelectedItem(m_currentList);
    if (!item)
        return;
    const QString text = item->data(TextRole).toString();
    const QString key = item->data(KeyRole).toString();
    if (text.isEmpty())
        return;
    // The choice goes by the creator mark in the text, not by the key. For example, entry "a.hst"
    // shows "a" and answers 1 with TemplateFullPath("a.hst"), while "q.frm" shows "q (Kreator)"
    // and starts its creator.
    if (!IsCreatorText(text)) {
        Answer(1, TemplateFullPath(key));
        return;
    }
    RunCreator(key);
}

void TemplDialog::RunCreator(const QString &key)
{
    // One message serves both cases where no creator can run.
    const QString missing = QStringLiteral("Kreator ") + key + QStringLiteral(" nie istnieje ???");
    if (IsQuestionnaireEntry(key)) {
        // A missing definition file is reported before the check for an installed creator.
        const QString path = FindDefinitionFile(key);
        if (path.isEmpty()) {
            ShowError(QStringLiteral("Brak definicji kreatora ") + key);
            return;
        }
        if (!Creators().questionnaire) {
            ShowError(missing);
            return;
        }
        Creators().questionnaire(path);
    } else if (key == GalleryCreatorKey && Creators().gallery) {
        Creators().gallery();
    } else {
        ShowError(missing);
        return;
    }
    // The creator has made its own document by now, so the dialog closes with 0 and the caller
    // opens nothing.
    DialogResult = 0;
    reject();
}

void TemplDialog::mn_templedit_Click()
{
    QListWidgetItem *item = SelectedItem(m_currentList);
    if (!item)
        return;
    const QString text = item->data(TextRole).toString();
    // Creators cannot be edited; only template items give answer 2.
    if (text.isEmpty() || IsCreatorText(text))
        return;
    Answer(2, TemplateFullPath(item->data(KeyRole).toString()));
}

void TemplDialog::mn_newtempl_Click()
{
    const std::optional<QString> answer =
        Prompts().InputBox(QStringLiteral("Podaj nazwę dla nowego szablonu"), QString(), QString());
    // Cancelling the prompt, which gives no answer, and entering an empty name both leave the
    // dialog open and unchanged.
    if (!answer || answer->isEmpty())
        return;
    const QString name = *answer;
    // The name becomes a file in SZABLONY and must stay there.
    if (!CheckNameAllowed(name))
        return;

    // With no current list, the list of the visible tab is used. Its object name without "lv"
    // gives the section, e.g. "lvForm" gives "Form".
    QListWidget *list = m_currentList ? m_currentList : m_lists[m_tabs->currentIndex()];
    const QString section = list->objectName().mid(2);
    // For example, the name "Faktura" becomes "Faktura.hst" in TemplateFolder().
    const QString fileName = name + TemplateExtension;
    const QString path = TemplateFolder() + fileName;

    const bool existed = QFileInfo::exists(path);
    // Only an existing regular file brings the question, with No as the default button.
    if (existed && QFileInfo(path).isFile()) {
        const int reply = Prompts().MessageBox(
            QStringLiteral("Szablon ") + fileName + QStringLiteral(" już istnieje.\nCzy zastąpić go nowym, pustym szablonem?"),
            MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, QStringLiteral("Orvanta"));
        if (reply != MsgBox::Yes)
            return;
    }

    QString error;
    if (!WriteEmptyTemplate(path, &error)) {
        ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral("\n") + error);
        return;
    }
    // A name already listed in this tab is not listed twice: a repeated entry would end the
    // loading of the tab there.
    if (!SectionHasEntry(section, fileName) && !AppendTemplateEntry(section, fileName, &error)) {
        // Only a file this call created is removed; a file that existed before stays, since it was
        // already replaced by the empty template.
        if (!existed)
            QFile::remove(path);
        ShowError(QStringLiteral("Nie można zapisać pliku ") + TemplateCatalogPath() + QStringLiteral("\n") + error);
        return;
    }
    // Answer 3 passes the new file's path, which the caller opens under that name.
    Answer(3, path);
}

void TemplDialog::Command2_Click()
{
    // Ok opens the selected item exactly as the menu's open does.
    mn_open_Click();
}

} // namespace orv
