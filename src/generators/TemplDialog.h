#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTabWidget;

namespace orv {

struct TemplateItem;

// The page creators the dialog can start while it stays open. Each produces its page by
// itself; the dialog then closes with answer 0. The generators folder installs both
// (InstallQuestionnaireCreator, InstallGalleryCreator); one not installed is an empty function,
// and its items are shown disabled.
struct TemplCreators
{
    std::function<void(const QString &definitionPath)> questionnaire; // a ".frm" entry
    std::function<void()> gallery;                                    // the thumbnail gallery
};
void SetTemplCreators(TemplCreators creators);
const TemplCreators &InstalledTemplCreators();

// The form Templ, "Nowy dokument": seven tabs of templates and creators read from the
// template catalogue. It answers in DialogResult (0 to 3) and DialogValue (a template's path),
// as ShowTempl describes. The dialog owns its widgets and nothing else; it is made for one
// showing and deleted afterwards.
class TemplDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TemplDialog(QWidget *parent = nullptr);

    // Item data: the entry (key), the item's own text (which may hold a line break) and the
    // key of its picture.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TextRole = Qt::UserRole + 1;
    static constexpr int IconRole = Qt::UserRole + 2;

    QTabWidget *Tabs() const { return m_tabs; }
    // The list of tab `index` (0 "Standardowe" to 6 "Informacyjne").
    QListWidget *List(int index) const { return m_lists.at(index); }
    // The list that last had the focus (CurrentList); null until one had it.
    QListWidget *CurrentList() const { return m_currentList; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    QMenu *PopupMenu() const { return m_popup; }
    QAction *OpenAction() const { return m_open; }
    QAction *NewTemplateAction() const { return m_newTemplate; }
    QAction *EditTemplateAction() const { return m_editTemplate; }

    // The pictures of the lists ("doc", "creator").
    static QIcon ImageList1(const QString &key);

    void mn_open_Click();
    void mn_newtempl_Click();
    void mn_templedit_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void LoadTemplData(const QString &section, QListWidget *list);
    void AddCreator(QListWidget *list, const QString &text, const QString &key);
    QListWidgetItem *AddItem(QListWidget *list, const TemplateItem &item);
    bool CreatorAvailable(const QString &key) const;
    void RunCreator(const QString &key);
    QListWidgetItem *SelectedItem(QListWidget *list) const;
    QListWidget *ListOf(QObject *watched) const;
    void Answer(int code, const QString &path);

    QTabWidget *m_tabs = nullptr;
    std::array<QListWidget *, 7> m_lists{};
    QListWidget *m_currentList = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_open = nullptr;
    QAction *m_newTemplate = nullptr;
    QAction *m_editTemplate = nullptr;
};

} // namespace orv
