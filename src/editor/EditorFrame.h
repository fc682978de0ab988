#pragma once

#include <QMdiArea>

namespace orv {

// The area that holds the editor windows, as the main window provides it.
//
// A port: the main window installs its area at start-up (Port<EditorFrame>); without one an
// editor window stays a window of its own.
class EditorFrame
{
public:
    virtual ~EditorFrame() = default;

    // The area the editor windows are framed in; nullptr when there is none.
    virtual QMdiArea *Area() { return nullptr; }
};

// The area of the port in force (nullptr without one).
QMdiArea *EditorFrameArea();

// An MDI area for editor windows. Qt's MDI area takes Ctrl+Tab and Ctrl+Shift+Tab for itself,
// application-wide; the editor window switches windows on those keys in the program's own
// order, so this area lets them through to it.
class EditorArea : public QMdiArea
{
    Q_OBJECT

public:
    using QMdiArea::QMdiArea;

    // Whether the windows keep the places an arrangement gave them (a cascade or tiles): the
    // editor windows then stay as they are instead of maximising themselves again, until one of
    // them is maximised (by the user, or as a new or reopened document is shown).
    bool KeepsArrangement() const { return m_keepsArrangement; }
    void SetKeepsArrangement(bool keep) { m_keepsArrangement = keep; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool m_keepsArrangement = false;
};

} // namespace orv
