#pragma once

// An editor window offscreen with the spelling control made by its library, as the main window
// makes it, and its host; the control's dialogs answer by script.

#include "spellcheck/OrvDicInterface.h"
#include "spellcheck/SpellingHost.h"

#include "core/AnsiText.h"
#include "core/DictionaryFiles.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "tags/DocumentLanguageDialog.h"

#include "EditorWindowFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace orvtest {

// The answers of the control's dialogs, in order; an unknown word beyond them is ignored. The
// words asked about are recorded with the proposals shown.
class ScriptedSpellingDialogs : public orv::OrvDicDialogs
{
public:
    struct Answer
    {
        quint8 button;
        QString changeTo;   // for Change: the text typed; empty keeps the word
    };
    std::deque<Answer> answers;
    std::deque<bool> stops;
    QStringList asked;
    QList<QStringList> proposals;
    int stopQuestions = 0;

    quint8 NotFound(const QString &word, const QStringList &shown, QString &changeTo) override
    {
        asked << word;
        proposals << shown;
        if (answers.empty())
            return Ignore;
        const Answer answer = answers.front();
        answers.pop_front();
        if (!answer.changeTo.isEmpty())
            changeTo = answer.changeTo;
        return answer.button;
    }
    bool StopChecking() override
    {
        ++stopQuestions;
        if (stops.empty())
            return false;
        const bool stop = stops.front();
        stops.pop_front();
        return stop;
    }
};

class SpellingHostTest : public ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        orv::ProgramDir = m_program.Path();
        orv::DictionaryExt.clear();
        orv::AttachStatusBar(&m_bar);
        orv::AddStatusPanel(QStringLiteral("status"), 1);
        m_loader.setFileName(QStringLiteral(ORV_ORVDIC_MODULE_BUILT));
        auto *server = qobject_cast<orv::OrvDicServer *>(m_loader.instance());
        ASSERT_TRUE(server) << m_loader.errorString().toStdString();
        control = server->DllGetClassObject(QString::fromLatin1(orv::orvdic::ClassId), nullptr);
        ASSERT_TRUE(control);
        m_controlObject.reset(control->Object());
        control->SetDialogs(&dialogs);
        host = std::make_unique<orv::SpellingHost>(*control);
    }

    void TearDown() override
    {
        host.reset();
        m_controlObject.reset();
        orv::AttachStatusBar(nullptr);
        ActiveEditorWindowTest::TearDown();
    }

    // The events as the control raises them: through its object, by reference.
    void Selection(qint32 startAt, qint32 length)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(control->Object(), "MissSpeldSelection", Qt::DirectConnection,
                                              Q_ARG(qint32 &, startAt), Q_ARG(qint32 &, length)));
    }
    void Replace(QString was, QString shouldBe, qint32 startAt, qint32 length)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(control->Object(), "MissSpeld", Qt::DirectConnection,
                                              Q_ARG(QString &, was), Q_ARG(QString &, shouldBe),
                                              Q_ARG(qint32 &, startAt), Q_ARG(qint32 &, length)));
    }

    static QString Status() { return orv::StatusPanelText(1); }
    void Configure(const QString &ini) { WriteIni(orv::EncodeAnsi(ini)); }
    // Copies a file the build made into the user's dictionary folder under `name`.
    static void CopyToUserFolder(const QString &builtName, const QString &name)
    {
        QDir().mkpath(orv::DictionaryFolder());
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_BUILD_DICTIONARY_DIR "/") + builtName, orv::DictionaryFolder() + name));
    }
    // The check of the active document, its language dialog (if shown) driven by `drive`.
    bool CheckWithLanguageDialog(const std::function<void(orv::DocumentLanguageDialog &)> &drive)
    {
        return DriveModal<orv::DocumentLanguageDialog>([&] { host->mn_checkspeeling_Click(); }, drive);
    }

    orv::OrvDicControl *control = nullptr;
    std::unique_ptr<orv::SpellingHost> host;
    ScriptedSpellingDialogs dialogs;

private:
    TempFolder m_program;
    QStatusBar m_bar;
    QPluginLoader m_loader;
    std::unique_ptr<QObject> m_controlObject;
};

// The languages of a fresh configuration.
inline const QString TwoLanguages = U("[Languages]\r\nCount=2\r\nLanguage1=Polski\r\nLanguage1f=pol\r\n"
                                      "Language2=Angielski\r\nLanguage2f=ang\r\n");

// A page whose META Language holds `language`, with `body`.
inline QString PageIn(const QString &language, const QString &body)
{
    return QStringLiteral("<HTML><HEAD>\r\n<META NAME=\"Language\" CONTENT=\"") + language
           + QStringLiteral("\">\r\n</HEAD><BODY>") + body + QStringLiteral("</BODY></HTML>");
}

} // namespace orvtest
