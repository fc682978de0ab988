#pragma once

// Editor windows with a program folder of the test's own (ProgramDir) holding the folder MAKRO,
// for the tests of the macro files.

#include "core/SharedState.h"

#include "EditorWindowFixture.h"
#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvtest {

class MacroFolderTest : public DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        orv::ProgramDir = m_program.Path();
        ASSERT_TRUE(QDir(m_program.Path()).mkpath(QStringLiteral("MAKRO")));
    }

    // A file of MAKRO by its name without the extension.
    QString MacroPath(const QString &name, const QString &extension = QStringLiteral(".mac")) const
    {
        return m_program.File(QStringLiteral("MAKRO/") + name + extension);
    }
    // The names of the files in MAKRO.
    QStringList MacroFiles() const { return QDir(m_program.File(QStringLiteral("MAKRO"))).entryList(QDir::Files); }

    static ScriptedPrompts &Asked() { return Prompts(); }

    TempFolder m_program;
};

} // namespace orvtest
