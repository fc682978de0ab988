#pragma once

#include "spellcheck/OrvDicInterface.h"
#include "spellcheck/orvdic/FramedWords.h"
#include "spellcheck/orvdic/MainDictionary.h"
#include "spellcheck/orvdic/NotFoundDialog.h"

#include <QObject>
#include <QString>

#include <memory>

namespace orv {

// The spelling control: the properties the host sets, the methods it calls and the five events
// it answers. Every event argument is a reference to the control's own variable, so a handler
// connected directly changes the scan.
class OrvDic : public QObject, public OrvDicControl
{
    Q_OBJECT

public:
    explicit OrvDic(QObject *parent = nullptr);
    ~OrvDic() override;

    // How many controls are alive in this library.
    static int LiveControls();

    QObject *Object() override { return this; }

    QString MainDic() const override { return m_mainDic; }
    void SetMainDic(const QString &value) override { m_mainDic = value; }
    QString MainIndex() const override { return m_mainIndex; }
    void SetMainIndex(const QString &value) override { m_mainIndex = value; }
    QString UserDic() const override { return m_userDic; }
    void SetUserDic(const QString &value) override { m_userDic = value; }
    QString TextToCheck() const override { return m_textToCheck; }
    void SetTextToCheck(const QString &value) override { m_textToCheck = value; }
    quint8 Language() const override { return m_language; }
    void SetLanguage(quint8 value) override { m_language = value; }
    qint32 SeekInLength() const override { return m_seekInLength; }
    void SetSeekInLength(qint32 value) override { m_seekInLength = value; }
    bool IgnoreNumbers() const override { return m_ignoreNumbers; }
    void SetIgnoreNumbers(bool value) override { m_ignoreNumbers = value; }
    bool IgnoreCapitalized() const override { return m_ignoreCapitalized; }
    void SetIgnoreCapitalized(bool value) override { m_ignoreCapitalized = value; }
    quint8 RaiseEventEach() const override { return m_raiseEventEach; }
    void SetRaiseEventEach(quint8 value) override { m_raiseEventEach = value; }

    void AddWord(const QString &Word) override;
    void DoCheckSpelling() override;
    QString MakeSentence(const QString &s) override;
    bool IsWord(const QString &s) override;
    void MakeProposal(const QString &c) override;
    void ReLoadIndex() override;
    void Restart() override;

    QStringList Proposals() const override { return m_proposals; }
    void SetDialogs(OrvDicDialogs *dialogs) override { m_dialogs = dialogs; }

    QString LastError() const override { return m_lastError; }

signals:
    void MissSpeld(QString &Was, QString &ShouldBe, qint32 &StartAt, qint32 &Length);
    void NextPartDone(qint32 &ReadWords, quint8 &PercentDone);
    void CheckingFinished(qint32 &ReadWords);
    void CheckingStoped(qint32 &ReadWords, quint8 &PercentDone);
    void MissSpeldSelection(qint32 &StartAt, qint32 &Length);

private:
    orvdic::IndexEntry FindIndexEntry(QByteArrayView key) const;
    // The group of `entry`, read once and kept; null when the entry has no group in the word
    // file (or the file could not be read, with m_lastError set).
    std::shared_ptr<const orvdic::WordGroup> LoadDictionaryBlock(const orvdic::IndexEntry &entry);
    void LoadUserDictionary();
    void RememberRecentWord(const QString &word);
    // The proposal `candidate` joins the list when it is a word; false when the lookup failed.
    bool Propose(const QString &candidate);
    // Skips the markup that begins with the "<" at m_scanPos.
    void SkipMarkup(const QString &text);
    // Asks the user about the unknown word `word` at m_scanPos; false when the check ends here
    // (stopped, or an error).
    bool AskAbout(const QString &word);
    OrvDicDialogs &Dialogs();

    // The properties.
    QString m_mainDic;
    QString m_mainIndex;
    QString m_userDic;
    QString m_textToCheck;
    quint8 m_language = 0;
    qint32 m_seekInLength = 0;
    bool m_ignoreNumbers = false;
    bool m_ignoreCapitalized = false;
    quint8 m_raiseEventEach = 0;

    // The state kept between calls.
    orvdic::DictionaryIndex m_index;
    // The groups of the main dictionary read so far, each with its lookup table, kept for the
    // control's life while MainDic names the same, unchanged file.
    orvdic::WordGroupCache m_groups;
    // Words found in the main dictionary and words the user chose to ignore; it outlives Restart.
    orvdic::FramedWords m_recentWords;
    // The user dictionary as read at Restart, plus the words added since.
    orvdic::FramedWords m_userWords;
    qint32 m_readWords = 0;
    qint32 m_scanPos = 0;
    qint32 m_textLength = 0;
    // The current word's length and the last percentage reported, during a check.
    qint32 m_wordLength = 0;
    quint8 m_percentDone = 0;
    QString m_lastError;
    QStringList m_proposals;
    OrvDicDialogs *m_dialogs = nullptr;
    // The control's own dialogs, made by the first check that asks them.
    std::unique_ptr<orvdic::OwnDialogs> m_ownDialogs;
};

} // namespace orv
