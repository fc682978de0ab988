/*
 * Builds what the control tests need around a control loaded from the built module: small
 * dictionaries in the index-and-word-file format, mouse clicks on a list, a host that logs the
 * control's five signals as text lines, and dialogs that answer from a script. ControlFixture
 * loads the plugin once and asks its server for each control. It keeps every control's object
 * alive until the fixture ends. ControlWith writes a numbered dictionary pair into the fixture's
 * folder, then points a new control at it with the scripted dialogs.
 */
#include "OrvDicCheckSupport.h"

#include "platform/Cp1250.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

namespace orvtest::check {

SmallDictionary SmallDictionaryOf(const QStringList &words)
{
    // std::map orders the groups by key bytes, and std::set sorts each group's words and drops
    // repeats. Keys are the upper-cased first two characters framed by blanks.
    std::map<QByteArray, std::set<QByteArray>> groups;
    for (const QString &word : words)
        groups[' ' + orv::EncodeCp1250(orv::UpperCp1250(word.left(2))) + ' '].insert(
            orv::EncodeCp1250(orv::LowerCp1250(word)));
    SmallDictionary dictionary;
    for (const auto &[key, group] : groups) {
        const qint32 start = qint32(dictionary.words.size());
        for (const QByteArray &word : group)
            dictionary.words += ' ' + word;
        dictionary.words += ' ';
        char record[12];
        // The key is four bytes only when the word's first two characters each encode to one byte,
        // as the header asks.
        std::memcpy(record, key.constData(), 4);
        qToLittleEndian(start, record + 4);
        // End is the offset of the group's last word byte, found as size minus 2 to skip the
        // closing blank. For a single group " kot ", start is 0 and end is 3.
        qToLittleEndian(qint32(dictionary.words.size()) - 2, record + 8);
        dictionary.index += QByteArray(record, 12);
    }
    return dictionary;
}

void ClickListEntry(QListWidget &list, int row)
{
    // Clicks at the centre of the row's rectangle in viewport coordinates, because item views take
    // their mouse events on the viewport.
    const QPoint at = list.visualItemRect(list.item(row)).center();
    const QPoint global = list.viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &release);
}

QStringList ListEntries(const QListWidget &list)
{
    QStringList entries;
    for (int row = 0; row < list.count(); ++row)
        entries << list.item(row)->text();
    return entries;
}

RecordingHost::RecordingHost(QObject *control)
{
    using namespace orv::orvdic;
    // Direct connections run each slot inside the emit. Events are therefore recorded in the order
    // they are raised, and a slot's writes to the reference arguments are in place when the
    // control reads them again.
    connect(control, MissSpeldSignal, this, SLOT(OnMissSpeld(QString &, QString &, qint32 &, qint32 &)),
            Qt::DirectConnection);
    connect(control, NextPartDoneSignal, this, SLOT(OnNextPartDone(qint32 &, quint8 &)), Qt::DirectConnection);
    connect(control, CheckingFinishedSignal, this, SLOT(OnCheckingFinished(qint32 &)), Qt::DirectConnection);
    connect(control, CheckingStopedSignal, this, SLOT(OnCheckingStoped(qint32 &, quint8 &)), Qt::DirectConnection);
    connect(control, MissSpeldSelectionSignal, this, SLOT(OnMissSpeldSelection(qint32 &, qint32 &)),
            Qt::DirectConnection);
}

void RecordingHost::OnMissSpeld(QString &was, QString &shouldBe, qint32 &startAt, qint32 &length)
{
    events << QStringLiteral("MissSpeld %1 %2 %3 %4").arg(was, shouldBe).arg(startAt).arg(length);
}

void RecordingHost::OnNextPartDone(qint32 &readWords, quint8 &percentDone)
{
    events << QStringLiteral("NextPartDone %1 %2").arg(readWords).arg(percentDone);
}

void RecordingHost::OnCheckingFinished(qint32 &readWords)
{
    events << QStringLiteral("CheckingFinished %1").arg(readWords);
}

void RecordingHost::OnCheckingStoped(qint32 &readWords, quint8 &percentDone)
{
    events << QStringLiteral("CheckingStoped %1 %2").arg(readWords).arg(percentDone);
}

void RecordingHost::OnMissSpeldSelection(qint32 &startAt, qint32 &length)
{
    events << QStringLiteral("MissSpeldSelection %1 %2").arg(startAt).arg(length);
    // The hook runs after recording, so the log shows the values the control reported, not the
    // ones the hook sets.
    if (onSelection)
        onSelection(startAt, length);
}

quint8 ScriptedDialogs::NotFound(const QString &word, const QStringList &shown, QString &changeTo)
{
    asked << word;
    proposals.push_back(shown);
    EXPECT_EQ(changeTo, word) << "the dialog starts with the word itself to change to";
    // Once the script is empty, every further word is ignored, and m_stop keeps the flag of the
    // last answer taken.
    if (script.empty())
        return Ignore;
    const ScriptedAnswer answer = script.front();
    script.pop_front();
    m_stop = answer.stop;
    // Cancel leaves changeTo as the control gave it. Any other answer overwrites it, even with an
    // empty text.
    if (answer.result != Cancel)
        changeTo = answer.changeTo;
    return answer.result;
}

bool ScriptedDialogs::StopChecking()
{
    ++stopQuestions;
    // Answers with the stop flag of the latest scripted answer. The count lets tests check how
    // often the control asked.
    return m_stop;
}

ControlFixture::ControlFixture() = default;
ControlFixture::~ControlFixture() = default;

OrvDicControl *ControlFixture::NewControl()
{
    // The plugin is loaded on the first call only, and its server is reused for later controls.
    if (!m_server) {
        m_loader.setFileName(QStringLiteral(ORV_ORVDIC_MODULE_BUILT));
        m_server = qobject_cast<orv::OrvDicServer *>(m_loader.instance());
    }
    if (!m_server) {
        // A failed load is a non-fatal test failure carrying the loader's message, and the caller
        // gets null.
        ADD_FAILURE() << m_loader.errorString().toStdString();
        return nullptr;
    }
    OrvDicControl *control = m_server->DllGetClassObject(QString::fromLatin1(orv::orvdic::ClassId), nullptr);
    // The fixture takes ownership of the control's object, so each control lives until the fixture
    // is destroyed.
    if (control)
        m_controls.emplace_back(control->Object());
    return control;
}

OrvDicControl *ControlFixture::ControlWith(const QStringList &words, quint8 language)
{
    const SmallDictionary dictionary = SmallDictionaryOf(words);
    // The counter gives each dictionary its own file names, so several controls in one test do not
    // overwrite each other's files.
    const QString name = QStringLiteral("dictionary%1").arg(++m_made);
    folder.Write(name + QStringLiteral(".words"), dictionary.words);
    folder.Write(name + QStringLiteral(".index"), dictionary.index);
    OrvDicControl *control = NewControl();
    if (!control)
        return nullptr;
    control->SetMainDic(folder.File(name + QStringLiteral(".words")));
    control->SetMainIndex(folder.File(name + QStringLiteral(".index")));
    // The user file is not written here, so it does not exist when a check starts.
    control->SetUserDic(folder.File(name + QStringLiteral(".user")));
    control->SetLanguage(language);
    control->SetDialogs(&dialogs);
    return control;
}

} // namespace orvtest::check
