/*
 * Lists the open editor windows for the left panel's "&Otwarte" page. RebuildList fills Lista and
 * m_rowWindows side by side, so row n of the list and entry n of the vector stand for the same
 * window. WindowOfRow and the double-click handler rely on that pairing.
 */
#include "mainwindow/panels/WindowManagerPanel.h"

#include "core/PathUtils.h"
#include "editor/Documents.h"
#include "mainwindow/WindowTabs.h"
#include "platform/FormRegistry.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace orv {

void AddToList(QListWidget &List, const QString &Text)
{
    List.addItem(Text);
}

WindowManagerPanel::WindowManagerPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    layout->addWidget(Lista);
    connect(Lista, &QListWidget::itemClicked, this, [this] { Lista_Click(); });
    connect(Lista, &QListWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });
}

void WindowManagerPanel::RebuildList()
{
    Lista->clear();
    // Both are cleared together to keep their indices aligned.
    m_rowWindows.clear();
    for (QWidget *form : FormRegistry::Forms()) {
        // Only forms tagged "edytor" are listed; the browser, registered as "browser", is skipped.
        if (FormRegistry::Tag(form) != QLatin1String("edytor"))
            continue;
        AddToList(*Lista, GetFileName(FormRegistry::Caption(form)));
        m_rowWindows.emplace_back(form);
    }
}

QWidget *WindowManagerPanel::WindowOfRow(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rowWindows.size())
        return nullptr;
    // The QPointer turns null once its window is deleted; IsLoaded also drops a window the
    // registry no longer counts as loaded.
    QWidget *window = m_rowWindows[static_cast<size_t>(row)].data();
    return FormRegistry::IsLoaded(window) ? window : nullptr;
}

void WindowManagerPanel::Lista_Click()
{
}

void WindowManagerPanel::Lista_DblClick()
{
    const int row = Lista->currentRow();
    if (row < 0)
        return;
    if (QWidget *window = WindowOfRow(row)) {
        ActivateForm(window);
        return;
    }
    // Fallback: the first editor window whose file name equals the row's text wins, so two windows
    // with the same name fall back to the earlier one.
    const QString name = Lista->item(row)->text();
    for (QWidget *form : FormRegistry::Forms()) {
        if (FormRegistry::Tag(form) == QLatin1String("edytor") && GetFileName(FormRegistry::Caption(form)) == name) {
            ActivateForm(form);
            return;
        }
    }
}

} // namespace orv
