#pragma once

// One start of the program with the shipped data and a program folder of its own, for the tests
// of a page of the panels: the window, its active editor, and help to read a combo and to press
// a widget with the mouse.

#include "core/SharedState.h"
#include "editor/MainWindowServices.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/StartUp.h"

#include "TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace orvtest {

class StartedProgramTest : public ::testing::Test
{
protected:
    StartedProgramTest()
        : m_windir("ORVANTA_WINDIR", m_config.Path())
        , m_programDir("ORVANTA_PROGRAMDIR", m_program.Path())
        , m_dataDir("ORVANTA_DATADIR", QStringLiteral(ORV_SOURCE_DATA_DIR))
        , m_xdg("XDG_DATA_HOME", m_apps.Path())
    {
    }

    // Starts the program; the active editor is then `editor`.
    void StartProgram()
    {
        // The About box of the first activation is not part of these tests.
        orv::Activated = true;
        window = std::make_unique<orv::Orvan>();
        window->show();
        orv::MDIForm_Load(*window, {});
    }

    // Takes the active editor once the test's page is found.
    void TakeEditor()
    {
        editor = orv::CurEditor.data();
        ASSERT_TRUE(editor);
    }

    void TearDown() override
    {
        if (editor) {
            editor->EditedText->SetTextModified(false);
            editor->NeedToBeSaved = QStringLiteral("False");
        }
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orv::SetMainWindowServices(nullptr);
    }

    static QStringList Items(const QComboBox *combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    static void Mouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button)
    {
        const QPointF at(2, 2);
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    std::unique_ptr<orv::Orvan> window;
    QPointer<orv::TEditor> editor;
    TempFolder m_config, m_program, m_apps;

private:
    EnvGuard m_windir, m_programDir, m_dataDir, m_xdg;
};

} // namespace orvtest
