/*
 * Lets the find commands search an editing control's live text through one shared buffer, EditBuf,
 * which keeps a selection of its own. Find next loads the active control, searches from SearchPos
 * to the end, copies the buffer's selection onto the control, then clears the buffer so it no
 * longer points at the control.
 */
#include "editor/SearchBuffer.h"

#include "core/SharedState.h"
#include "core/TextSearch.h"
#include "editor/OrvEditor.h"

namespace orv {

void SearchBuffer::Load(OrvEditor *text)
{
    m_text = text;
    m_selStart = 0;
    m_selLength = 0;
}

void SearchBuffer::Clear()
{
    Load(nullptr);
}

QString SearchBuffer::Text() const
{
    // A control deleted meanwhile reads as null through the QPointer, so the text is then empty.
    return m_text ? m_text->Text() : QString();
}

qsizetype SearchBuffer::Length() const
{
    return m_text ? m_text->Length() : 0;
}

bool SearchBuffer::Find(const QString &what, qsizetype start, qsizetype end, int options)
{
    if (!m_text)
        return false;
    // The control's own string, shared for the search only: it is let go before anyone edits.
    const qsizetype found = FindText(m_text->Text(), what, start, end, options);
    if (found < 0)
        return false;
    m_selStart = found;
    m_selLength = what.size();
    return true;
}

SearchBuffer &EditBuf()
{
    static SearchBuffer buffer;
    return buffer;
}

void CopyTextToEditBuf()
{
    EditBuf().Clear();
    EditBuf().Load(CurText.data());
}

void SelectAsEditBuf()
{
    if (OrvEditor *text = CurText.data()) {
        text->SetSelStart(EditBuf().SelStart());
        text->SetSelLength(EditBuf().SelLength());
        text->EnsureCaretVisible();
    }
}

void mn_findnext_Click()
{
    OrvEditor *text = CurText.data();
    if (!text)
        return;
    CopyTextToEditBuf();
    EditBuf().Find(SearchText, SearchPos, text->Length(), SearchOptions);
    SelectAsEditBuf();
    // A hit at 40 gives SearchPos 41; a miss leaves the selection at 0, where the load put it, so
    // SearchPos becomes 1.
    SearchPos = static_cast<int>(EditBuf().SelStart() + 1);
    EditBuf().Clear();
}

} // namespace orv
