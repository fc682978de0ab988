#pragma once

#include "editor/OrvEditor.h"

#include "SelectionPicture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace orvtest {

// An editing control of 400 × 300 pixels on a shown window, with the keys and mouse events a
// user sends to its view.
class EditorViewFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        editor = new orv::OrvEditor(window.get());
        editor->resize(400, 300);
        window->resize(400, 300);
        window->show();
        editor->SetFocus();
        QApplication::processEvents();
    }

    QAbstractScrollArea *View() const { return static_cast<QAbstractScrollArea *>(editor->focusProxy()); }
    QWidget *Viewport() const { return View()->viewport(); }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(View(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(View(), &release);
    }

    // Loads a text written with its caret "|" or its selection "[...]" marked in it.
    void Load(const QString &marked) { orvtest::Load(*editor, marked); }
    // The text with the caret or the selection marked as Load takes it.
    QString Marked() const { return Picture(*editor); }

    // The viewport point in the middle of the caret when it stands at `position`.
    QPoint PointAt(qsizetype position)
    {
        editor->SetSelStart(position);
        QApplication::processEvents();
        return Viewport()->mapFrom(editor, editor->CaretRect().center());
    }

    // The caret's rectangle in the viewport.
    QRect CaretInViewport() const
    {
        return editor->CaretRect().translated(-Viewport()->mapTo(editor, QPoint(0, 0)));
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), Viewport()->mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(Viewport(), &event);
    }

    void Click(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
    }

    std::unique_ptr<QWidget> window;
    orv::OrvEditor *editor = nullptr;
};

} // namespace orvtest
