#pragma once

// One start of the program with the shipped data and a program folder of its own, for the tests
// of a page of the panels: the window, its active editor, and help to press a widget with the
// mouse.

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
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace orvtest {

class StartedProgramTest : public ::testing::Test
{
protected:
    StartedProgramTest();

    // Starts the program; the active editor is then `editor`.
    void StartProgram();
    // Takes the active editor once the test's page is found.
    void TakeEditor();
    void TearDown() override;

    static void Mouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button);

    std::unique_ptr<orv::Orvan> window;
    QPointer<orv::TEditor> editor;
    TempFolder m_config, m_program, m_apps;

private:
    EnvGuard m_windir, m_programDir, m_dataDir, m_xdg;
};

} // namespace orvtest
