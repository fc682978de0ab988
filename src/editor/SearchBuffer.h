#pragma once

#include <QPointer>
#include <QString>

namespace orv {

class OrvEditor;

// The search buffer of the find commands. It searches the exact text of an editing control
// where it stands, without a copy, and keeps a selection of its own that a search moves onto
// the occurrence it finds; a search that finds nothing leaves that selection as it was. The
// find commands then give the control the buffer's selection.
class SearchBuffer
{
public:
    // Takes the control's text as the text to search (the control's current text, whatever it
    // becomes later); the buffer's selection goes to the start, with nothing selected.
    void Load(OrvEditor *text);
    // The buffer holds no text again; its selection goes to the start.
    void Clear();

    // The text searched now ("" when empty or when the control is gone).
    QString Text() const;
    qsizetype Length() const;
    qsizetype SelStart() const { return m_selStart; }
    qsizetype SelLength() const { return m_selLength; }

    // Finds `what` between `start` and `end` with the options of SearchOptions (2 whole words,
    // 4 match case); an occurrence becomes the buffer's selection. True when one was found.
    bool Find(const QString &what, qsizetype start, qsizetype end, int options);

private:
    QPointer<OrvEditor> m_text;
    qsizetype m_selStart = 0;
    qsizetype m_selLength = 0;
};

// The one buffer that the find, find-next and replace commands share.
SearchBuffer &EditBuf();

// Puts the active document's text (CurText) into the search buffer, its selection at the start.
void CopyTextToEditBuf();

// Gives the active editing control the buffer's selection: its start, then its length.
void SelectAsEditBuf();

// Find next: the last search's text and options (SearchText, SearchOptions) from SearchPos on;
// the occurrence is selected and SearchPos moves one character past its start. When there is
// none, the caret goes to the start of the document and SearchPos becomes 1. No message.
void mn_findnext_Click();

} // namespace orv
