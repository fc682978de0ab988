#pragma once

// Editor windows with a program folder of their own (the shipped CharSets.Def) and a registry that
// keeps the handlers the character-set commands install.

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/CharSetCommands.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "core/Commands.h"
#include "TestSupport.h"

#include <QAction>
#include <QFile>
#include <QHash>

namespace orvtest {

class CharSetCommandsTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        UseAsProgramDir(m_program, {QStringLiteral("CharSets.Def")});
        orv::InstallCharSetCommands(registry);
    }

    void TearDown() override
    {
        ForgetChanges();
        EditorWindowTest::TearDown();
    }

    // Chooses the menu item `name` as the menu does: through its handler, on a checkable item.
    void Choose(const QString &name)
    {
        ASSERT_TRUE(registry.MenuHandlerOf(name) != nullptr) << name.toStdString();
        QAction item;
        item.setCheckable(true);
        registry.MenuHandlerOf(name)(&item);
        QCoreApplication::processEvents();
    }

    QString Path(const QString &name) const { return m_files.File(name); }
    bool WriteFile(const QString &name, const QByteArray &bytes) const { return m_files.Write(name, bytes); }
    QByteArray ReadFile(const QString &name) const { return m_files.Read(name); }

    orv::TEditor *Open(const QString &name)
    {
        orv::OpenDocument(Path(name));
        QCoreApplication::processEvents();
        return orv::CurEditor.data();
    }

    static orv::CharSetChecks Marks(bool orv::CharSetChecks::*mark)
    {
        orv::CharSetChecks marks;
        marks.*mark = true;
        return marks;
    }

    orv::CommandRegistry registry;
    TempFolder m_program;
    TempFolder m_files;
    // The steps close the forms they answer themselves: one left open is a failure.
    const StepsCloseDialogs m_stepsClose;
};

} // namespace orvtest
