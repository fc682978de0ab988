#pragma once

// The program's main window, shown, on a configuration file and a configuration folder of the
// test's own (the folder holds what the program keeps beside the file, such as the registry with
// the toolbars' layouts), with help to open documents in it and to reach its menu items; the
// document windows are closed without their questions at the end.

#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class QAction;

namespace orvtest {

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new document window as the program makes one, holding `text`.
    orv::TEditor *NewDocument(const QString &text);
    // The menu item of that name.
    QAction *Item(const char *name) const;

    TempFolder m_folder;
    EnvGuard m_windir {"ORVANTA_WINDIR", m_folder.Path()};
    std::unique_ptr<orv::Orvan> m_orvan;
};

} // namespace orvtest
