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

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

} // namespace orv
