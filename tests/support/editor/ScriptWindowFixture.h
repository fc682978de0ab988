#pragma once

// An editor window on a document in the test's own folder, with a program folder that holds the
// shipped history lists of the script dialogs, and a way to drive a modal dialog through its
// buttons.

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "CoreTestSupport.h"
#include "DialogButtons.h"
#include "EditorWindowFixture.h"

#include <functional>

namespace orvtest {

class ScriptWindowTest : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        UseAsProgramDir(m_program, {QStringLiteral("Listy/Language.lst"), QStringLiteral("Listy/RunAt.lst")});
    }

    // A window on the document "strona.html" of the test's folder, holding `text`, active as the
    // commands see it.
    orv::TEditor *WindowWith(const QString &text)
    {
        return EditorWindowTest::WindowWith(text, File(QStringLiteral("strona.html")));
    }

    QString ProgramFile(const QString &name) const { return m_program.File(name); }
    QByteArray ProgramBytes(const QString &name) const { return m_program.Read(name); }

    // Runs `show` and drives the dialog of type Dialog it opens; false when none was shown.
    template <class Dialog>
    static bool Drive(const std::function<void()> &show, const std::function<void(Dialog &)> &drive)
    {
        return DriveModal<Dialog>(show, drive);
    }
};

} // namespace orvtest
