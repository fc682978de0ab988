#pragma once

// The main window's side of a spelling check: it prepares the control for the active document,
// starts the check and answers the control's events, which select each unknown word in the
// document and put the user's corrections in place, each one undoable on its own.

#include "spellcheck/SpellingControl.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace orv {

class OrvDicControl;
class TEditor;

// The number the control knows a language's proposal rules by: 1 for the extension "pol", 2 for
// "ang", in any case; 0 for every other one.
quint8 SpellingLanguageOf(const QString &extension);

// The word file and the index of the language with that file extension, whose names are found
// without regard to letter case: from the user's dictionary folder (DictionaryFolder()) when it
// holds both, else from the dictionaries installed with the program; `userDic` is left empty
// (the check takes UserDictionaryFile() once DictionaryExt is set). Nothing when neither folder
// holds both files.
std::optional<OrvDicFiles> SpellingDictionaryFiles(const QString &extension);

// The host of one control: made with the control, it takes its five events (connected directly,
// so that the handlers run inside the control's call and may change its by-reference
// arguments).
class SpellingHost : public QObject
{
    Q_OBJECT

public:
    explicit SpellingHost(OrvDicControl &control, QObject *parent = nullptr);

    // "Spr&awdź pisownię": checks the active document in its language (META Language; the
    // document-language dialog first when it states none). A language the configuration does not
    // list is not checked; one without dictionary files is refused with a message.
    void mn_checkspeeling_Click();

    OrvDicControl &Control() const { return m_control; }

public slots:
    void OrvDictionary_MissSpeldSelection(qint32 &StartAt, qint32 &Length);
    void OrvDictionary_MissSpeld(QString &Was, QString &ShouldBe, qint32 &StartAt, qint32 &Length);
    void OrvDictionary_NextPartDone(qint32 &ReadWords, quint8 &PercentDone);
    void OrvDictionary_CheckingFinished(qint32 &ReadWords);
    void OrvDictionary_CheckingStoped(qint32 &ReadWords, quint8 &PercentDone);

private:
    // The document the events reach: the one the running check was started on (none when it
    // was closed meanwhile), else the active one.
    TEditor *Document() const;
    // Selects `length` characters of the checked document from the control's 1-based `startAt`,
    // moved by the replacements made so far; false when the document is gone.
    bool SelectReported(qint32 startAt, qint32 length);
    void EndOfCheck(const QString &message);

    OrvDicControl &m_control;
    // The control's object: a control gone before its host is not called.
    QPointer<QObject> m_object;
    // The document the running check was started on.
    QPointer<TEditor> m_editor;
    bool m_checking = false;
    bool m_ended = false;
};

} // namespace orv
