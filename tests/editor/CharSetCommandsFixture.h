#pragma once

// Editor windows with a program folder of their own (the shipped CharSets.Def), a registry that
// keeps the handlers the character-set commands install, and help to answer modal forms from
// inside their loops.

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/CharSetCommands.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/FormRegistry.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "MenuHandlers.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHash>
#include <QTimer>

#include <functional>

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
        for (QWidget *form : orv::FormRegistry::Forms())
            if (auto *editor = qobject_cast<orv::TEditor *>(form))
                editor->EditedText->SetTextModified(false);
        EditorWindowTest::TearDown();
    }

    // Chooses the menu item `name` as the menu does: through its handler, on a checkable item.
    void Choose(const QString &name)
    {
        ASSERT_TRUE(registry.menu.contains(name)) << name.toStdString();
        QAction item;
        item.setCheckable(true);
        registry.menu.value(name)(&item);
        QCoreApplication::processEvents();
    }

    // Runs `act` on the modal form of type Form once it is shown; a form of another type (or
    // none) fails the test and is closed, so the test never waits for a user.
    template<typename Form>
    static void WhenShown(std::function<void(Form &)> act)
    {
        QTimer::singleShot(0, [act] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *form = qobject_cast<Form *>(modal);
            if (!form) {
                ADD_FAILURE() << "expected form not shown";
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                return;
            }
            act(*form);
        });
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

    MenuHandlers registry;
    TempFolder m_program;
    TempFolder m_files;
};

} // namespace orvtest
