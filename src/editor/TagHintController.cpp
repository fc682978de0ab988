#include "editor/TagHintController.h"

#include "core/SharedState.h"
#include "core/TagDefinitions.h"
#include "editor/Colorize.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TagHint.h"
#include "platform/KeyCodes.h"

#include <algorithm>

namespace orv {

TagHintController::TagHintController(QWidget &window, OrvEditor &text)
    : m_window(window)
    , m_text(text)
    // The hints float over the control, outside the window's layout.
    , m_list(new HintList(&window))
    , m_panel(new HintPanel(&window))
{
    m_list->SetTypingTarget(&text);
}

bool TagHintController::KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == VK::Delete || KeyCode == VK::Back) {
        m_list->Tag.clear();
        m_panel->Tag.clear();
        return false;
    }
    // The arrows and Enter choose a row as well as the mouse does. The down arrow that enters
    // the list moves its selection too, as in every completion list: the first row is already
    // chosen, so the first press chooses the second.
    if (KeyCode == VK::Down && Shift == 0 && m_list->isVisible() && m_list->count() > 0) {
        KeyCode = 0;
        m_list->setCurrentRow(std::min(m_list->currentRow() + 1, m_list->count() - 1));
        m_list->setFocus();
        return true;
    }
    return false;
}

void TagHintController::KeyPress(int KeyAscii)
{
    if (KeyAscii == 13 || KeyAscii == 27) {
        Hide();
        return;
    }
    if (!HintShow)
        return;

    QString tag = m_text.EditedTagName();
    qsizetype blanks = 0;
    while (blanks < tag.size() && tag.at(blanks) == QLatin1Char(' '))
        ++blanks;
    tag.remove(0, blanks);

    if (tag.isEmpty()) {
        Hide();
        return;
    }
    if (HintShowList)
        ShowList(tag);
    else
        ShowPanel(tag);
}

void TagHintController::ShowList(const QString &tag)
{
    const bool refilled = m_list->Tag != tag;
    if (refilled)
        FillAttributeList(m_list, tag);
    m_list->Tag = tag;
    // A list emptied for a tag without attributes must not stay on show.
    if (m_list->count() == 0) {
        m_list->hide();
        return;
    }
    // The rows kept from the last tag of this name come back at the caret, not where that
    // tag was typed; a list on show stays where it is.
    if (!refilled && m_list->isHidden())
        PlaceHintList(m_list, &m_text);
    m_list->show();
    m_list->raise();
}

void TagHintController::ShowPanel(const QString &tag)
{
    // A visible panel is not updated.
    if (m_panel->isVisible())
        return;
    if (m_panel->Tag != tag) {
        m_panel->SetCaption(GetTagTemplate(tag), m_text.width());
        m_panel->Tag = tag;
    }
    if (m_panel->text().isEmpty())
        return;
    // Centred over the control, below the caret's line, or above it when the panel would
    // reach below the control; never outside the control.
    const int left = m_text.width() / 2 - m_panel->width() / 2;
    int top = m_panel->y();
    PanelTop(top);
    if (top + m_panel->height() > m_text.height())
        top = m_text.CaretRect().top() - HintGap - m_panel->height();
    top = std::max(0, std::min(top, m_text.height() - m_panel->height()));
    m_panel->move(m_text.mapTo(&m_window, QPoint(std::max(0, left), top)));
    m_panel->show();
    m_panel->raise();
}

void TagHintController::ListKeyPress(int &KeyAscii)
{
    // After a choice by Enter the user goes on typing the value between the quotes.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        ChooseRow();
        m_text.setFocus();
    } else if (KeyAscii == 27) {
        KeyAscii = 0;
        Hide();
        m_text.setFocus();
    }
}

void TagHintController::ChooseRow()
{
    OrvEditor *text = CurText ? CurText.data() : &m_text;
    const QListWidgetItem *item = m_list->currentItem();
    const QString row = item ? item->text() : QString();
    text->SetSelColor(TagsColorValue);
    if (!row.isEmpty())
        InsertWithCursorMark(row);
    text->SetSelColor(TagsColorValue);
}

void TagHintController::Hide()
{
    m_panel->hide();
    m_list->hide();
}

void TagHintController::PanelTop(int &Top) const
{
    const QRect caret = m_text.CaretRect();
    if (caret.top() <= m_text.height())
        Top = caret.bottom() + 1 + HintGap;
}

} // namespace orv
