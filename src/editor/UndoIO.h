#pragma once

#include <QList>
#include <QString>

#include <deque>

namespace orv {

class OrvEditor;

// What a recorded change did.
enum class UndoKind : quint8 {
    Replace = 1,   // NewText was put in place of OldText at SelStart (OldText may be empty)
    Delete = 2,    // OldText was removed at SelStart
};

// One change of an editing control's text, as the program saw it. Positions are exact offsets
// of the control: 0-based, a CR LF counts two. The texts are kept exactly as given, line
// breaks of any kind included.
struct UndoRecord
{
    QString NewText;           // what the change put in (empty for a deletion)
    qsizetype SelStart = 0;    // selection start (or caret) before the change
    qsizetype SelLength = 0;   // selection length before the change, 0 without a selection
    UndoKind Kind = UndoKind::Replace;
    QString OldText;           // what the change took out (empty when nothing was removed)
};

// One undo step: a single record, or the records of a group in the order they were made.
using UndoStep = QList<UndoRecord>;

// The undo buffer of one editor window: the last 50 steps the program recorded, newest last.
// It lives in memory only and references no control; DoUndo is told which control to revert.
//
// Typed characters are never merged: every recorded change is its own step unless the caller
// opens a group. Between BeginGroup and the matching EndGroup (or for the life of an UndoGroup
// guard) every record joins one step; groups may nest and only the outermost one counts. A
// group counts as one of the 50 steps and is undone whole, newest record first.
//
// Undo checks that a step still fits the text before it touches anything: every position must
// lie inside the text and the text a Replace record put in must still stand at its place. A
// step that does not fit (the text was changed by something that did not record) is dropped and
// the text is left as it is, so a stale record can never delete text it did not insert.
class UndoIO
{
public:
    static constexpr int MaxChanges = 50;

    // Records one change as the newest step (or into the open group). A call whose texts are
    // both empty and whose selLength is 0 removed and inserted nothing and records nothing.
    void AddChange(qsizetype selStart, qsizetype selLength, const QString &newText,
                   const QString &oldText, UndoKind kind);

    // Reverts the newest step on the given control: the text becomes exactly what it was before
    // the change, the restored text is recoloured, and the selection that existed before the
    // change is selected again (without one the caret stands after the restored text). Raises
    // the control's change event like any edit. Does nothing on an empty buffer or without a
    // control. Undo records nothing and there is no redo.
    void DoUndo(OrvEditor *text);
    // The same on the active editing control (CurText).
    void DoUndo();

    // Number of steps held, 0 to MaxChanges.
    int ChangeCount() const { return static_cast<int>(m_steps.size()); }
    // The steps, 1 (oldest) to ChangeCount() (newest).
    const UndoStep &Changes(int index) const { return m_steps.at(static_cast<size_t>(index - 1)); }

    void BeginGroup();
    void EndGroup();

private:
    void AddStep(UndoStep step);

    std::deque<UndoStep> m_steps;
    int m_groupDepth = 0;
    bool m_groupStepOpen = false;   // the newest step is the open group's and takes more records
};

// Makes every change recorded while it lives one undo step (e.g. a tag rewritten by a tag
// editor: the old tag deleted, the new one inserted).
class UndoGroup
{
public:
    explicit UndoGroup(UndoIO &undo) : m_undo(undo) { m_undo.BeginGroup(); }
    ~UndoGroup() { m_undo.EndGroup(); }
    UndoGroup(const UndoGroup &) = delete;
    UndoGroup &operator=(const UndoGroup &) = delete;

private:
    UndoIO &m_undo;
};

} // namespace orv
