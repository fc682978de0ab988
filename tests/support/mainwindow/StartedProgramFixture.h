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

#include "StartFolders.h"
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
    // Starts the program; the active editor is then `editor`.
    void StartProgram();
    // Takes the active editor once the test's page is found.
    void TakeEditor();
    void TearDown() override;

    static void Mouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button);

    StartFolders folders;
    std::unique_ptr<orv::Orvan> window;
    QPointer<orv::TEditor> editor;
};

} // namespace orvtest
