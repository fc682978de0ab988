#pragma once

// What the tests of a check share: a control made by the library as the host makes it, small
// dictionaries written for a test, a host that records the five events, and scripted answers
// to the control's two questions.

#include "spellcheck/OrvDicInterface.h"

#include "TestSupport.h"

#include <QObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

class QListWidget;

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace orvtest::check {

using orv::OrvDicControl;
using orv::OrvDicDialogs;

// The word file and the index of the words given (in any case, at least two letters each),
// grouped by their first two letters as the dictionary tool writes them.
struct SmallDictionary
{
    QByteArray words;
    QByteArray index;
};
SmallDictionary SmallDictionaryOf(const QStringList &words);

// The events as the host saw them, one line each: the event's name and its arguments, e.g.
// "MissSpeldSelection 5 3" or "MissSpeld Kot Pies 1 3".
class RecordingHost : public QObject
{
    Q_OBJECT

public:
    explicit RecordingHost(QObject *control);

    QStringList events;
    // Run inside MissSpeldSelection with its arguments, after it is recorded.
    std::function<void(qint32 &startAt, qint32 &length)> onSelection;

public slots:
    void OnMissSpeld(QString &was, QString &shouldBe, qint32 &startAt, qint32 &length);
    void OnNextPartDone(qint32 &readWords, quint8 &percentDone);
    void OnCheckingFinished(qint32 &readWords);
    void OnCheckingStoped(qint32 &readWords, quint8 &percentDone);
    void OnMissSpeldSelection(qint32 &startAt, qint32 &length);
};

// One scripted answer of the not-found dialog, with the answer to the question that follows
// "Anuluj".
struct ScriptedAnswer
{
    quint8 result = OrvDicDialogs::Ignore;
    QString changeTo;  // the text of ChangeTo when a button other than "Anuluj" is pressed
    bool stop = false; // for Cancel: Yes to "Przerwać sprawdzanie pisowni?"
};

// Answers from a script, in order; when the script runs out, every word is ignored.
class ScriptedDialogs : public OrvDicDialogs
{
public:
    std::deque<ScriptedAnswer> script;
    // The words asked about, and the proposals shown with each.
    QStringList asked;
    std::vector<QStringList> proposals;
    int stopQuestions = 0;

    quint8 NotFound(const QString &word, const QStringList &shown, QString &changeTo) override;
    bool StopChecking() override;

private:
    bool m_stop = false;
};

// Clicks the entry of `row` of the not-found dialog's list with the mouse, as the user chooses a
// proposal.
void ClickListEntry(QListWidget &list, int row);
// The entries of that list, in the order it shows them.
QStringList ListEntries(const QListWidget &list);

// A test of the control: makes controls through the library's server over files in its own
// folder.
class ControlFixture
{
public:
    ControlFixture();
    ~ControlFixture();

    // A new control, its events not connected.
    OrvDicControl *NewControl();
    // A new control on the dictionary of `words`, with an empty user dictionary in the folder,
    // `language` and the scripted dialogs.
    OrvDicControl *ControlWith(const QStringList &words, quint8 language = 1);

    TempFolder folder;
    ScriptedDialogs dialogs;

private:
    QPluginLoader m_loader;
    orv::OrvDicServer *m_server = nullptr;
    std::vector<std::unique_ptr<QObject>> m_controls;
    int m_made = 0;
};

} // namespace orvtest::check
