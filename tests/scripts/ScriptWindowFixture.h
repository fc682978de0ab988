#pragma once

// An editor window on a document in the test's own folder, with a program folder that holds the
// shipped history lists of the script dialogs, and a way to drive a modal dialog through its
// buttons.

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "../editor/EditorWindowFixture.h"
#include "../tags/DialogButtons.h"
#include "CoreTestSupport.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace orvtest {

class ScriptWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        QDir().mkpath(m_program.File(QStringLiteral("Listy")));
        for (const char *list : {"Listy/Language.lst", "Listy/RunAt.lst"}) {
            const QString name = QString::fromLatin1(list);
            QFile::copy(QStringLiteral(ORV_SOURCE_DATA_DIR "/") + name, m_program.File(name));
            QFile::setPermissions(m_program.File(name), QFile::ReadOwner | QFile::WriteOwner);
        }
        orv::ProgramDir = m_program.Path();
    }

    // A window on the document "strona.html" of the test's folder, holding `text`, active as the
    // commands see it.
    orv::TEditor *WindowWith(const QString &text)
    {
        orv::TEditor *window = NewWindow(File(QStringLiteral("strona.html")));
        orv::CurEditor = window;
        orv::CurText = window->EditedText;
        window->EditedText->SetText(text);
        return window;
    }

    static QString Text() { return orv::CurText->Text(); }

    QString ProgramFile(const QString &name) const { return m_program.File(name); }
    QByteArray ProgramBytes(const QString &name) const { return m_program.Read(name); }

    // Runs `show` and drives the dialog of type Dialog it opens; false when none was shown.
    template<class Dialog>
    static bool Drive(const std::function<void()> &show, const std::function<void(Dialog &)> &drive)
    {
        return DriveModal<Dialog>(show, drive);
    }

private:
    TempFolder m_program;
};

} // namespace orvtest
