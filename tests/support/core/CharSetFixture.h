#pragma once

// A program folder holding a copy of the shipped CharSets.Def, and a status bar to read: the
// fixture of the character-set tests of core and of the editor's document glue.

#include "core/CharSetDefs.h"
#include "core/StatusBar.h"

#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <initializer_list>

namespace orvtest {

class CharSetFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        UseAsProgramDir(folder, {QStringLiteral("CharSets.Def")});
        orv::AttachStatusBar(window.statusBar());
        orv::AddStatusPanel(QStringLiteral("status"), 1);
    }
    void TearDown() override
    {
        orv::SetMousePointer(0);
        orv::AttachStatusBar(nullptr);
    }

    // A user-defined set with the given codes in slots 1.. (the rest unused).
    void AddUserSet(const QString &name, std::initializer_list<quint8> codes)
    {
        orv::CharSetDef def;
        def.Name = name;
        int i = 0;
        for (quint8 code : codes)
            def.Codes[i++] = code;
        ASSERT_TRUE(orv::SaveCharSetDef(QStringLiteral("CharSets.Def"), def));
    }

    TempFolder folder;
    QMainWindow window;
};

} // namespace orvtest
