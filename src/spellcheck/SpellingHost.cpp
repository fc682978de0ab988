#include "spellcheck/SpellingHost.h"

#include "core/DialogHelpers.h"
#include "core/DictionaryFiles.h"
#include "core/IniFile.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagReaders.h"
#include "editor/Colorize.h"
#include "editor/MetaTagsEditor.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Prompts.h"
#include "spellcheck/OrvDicInterface.h"
#include "tags/DocumentLanguage.h"
#include "tags/DocumentLanguageDialog.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

namespace spelling_host_check {

const QString LanguagesSection = QStringLiteral("Languages");
const QString SpellingSection = QStringLiteral("Spelling");

// The file of `folder` whose name equals `name` without regard to letter case; "" when there is
// none. The exact name is tried first; of several that differ only in case the first in the
// folder's order is taken.
QString FileWithoutCase(const QString &folder, const QString &name)
{
    const QString onDisk = GetPathAsOnDisk(folder + name);
    return GetFileName(onDisk).isEmpty() ? QString() : onDisk;
}

// The word file and the index of `folder`, when it holds both.
std::optional<OrvDicFiles> WordFilesIn(const QString &folder, const QString &extension)
{
    const QString words = FileWithoutCase(folder, QStringLiteral("orvantas.") + extension);
    const QString index = FileWithoutCase(folder, QStringLiteral("orvantai.") + extension);
    if (words.isEmpty() || index.isEmpty())
        return std::nullopt;
    return OrvDicFiles{words, index, QString()};
}

} // namespace spelling_host_check

quint8 SpellingLanguageOf(const QString &extension)
{
    const QString lower = extension.toLower();
    if (lower == QStringLiteral("pol"))
        return 1;
    if (lower == QStringLiteral("ang"))
        return 2;
    return 0;
}

std::optional<OrvDicFiles> SpellingDictionaryFiles(const QString &extension)
{
    // Without an extension the names would end in a bare dot: no language has such files.
    if (extension.isEmpty())
        return std::nullopt;
    std::optional<OrvDicFiles> files = spelling_host_check::WordFilesIn(DictionaryFolder(), extension);
    if (!files)
        files = spelling_host_check::WordFilesIn(InstalledDictionaryFolder(), extension);
    return files;
}

SpellingHost::SpellingHost(OrvDicControl &control, QObject *parent)
    : QObject(parent)
    , m_control(control)
    , m_object(control.Object())
{
    QObject *source = control.Object();
    connect(source, orvdic::MissSpeldSelectionSignal, this,
            SLOT(OrvDictionary_MissSpeldSelection(qint32 &, qint32 &)), Qt::DirectConnection);
    connect(source, orvdic::MissSpeldSignal, this,
            SLOT(OrvDictionary_MissSpeld(QString &, QString &, qint32 &, qint32 &)), Qt::DirectConnection);
    connect(source, orvdic::NextPartDoneSignal, this, SLOT(OrvDictionary_NextPartDone(qint32 &, quint8 &)),
            Qt::DirectConnection);
    connect(source, orvdic::CheckingFinishedSignal, this, SLOT(OrvDictionary_CheckingFinished(qint32 &)),
            Qt::DirectConnection);
    connect(source, orvdic::CheckingStopedSignal, this, SLOT(OrvDictionary_CheckingStoped(qint32 &, quint8 &)),
            Qt::DirectConnection);
}

void SpellingHost::mn_checkspeeling_Click()
{
    // The control's dialogs are modal, but a timer or a script could still ask again while a
    // check runs: one check at a time.
    if (m_checking || !m_object || !CurEditor || !CurText)
        return;
    QString language = GetMetaContent(QStringLiteral("Language"));
    if (language.isEmpty()) {
        mn_language_Click();
        language = GetMetaContent(QStringLiteral("Language"));
        if (language.isEmpty())
            return;
    }

    const QStringList names = ConfiguredLanguages(MainIni);
    const QString wanted = language.toLower();
    qsizetype found = -1;
    for (qsizetype i = 0; i < names.size() && found < 0; ++i) {
        if (names.at(i).toLower() == wanted)
            found = i;
    }
    if (found < 0)
        return;
    const QString extension = MainIni.GetSubItemValue(spelling_host_check::LanguagesSection,
                                                      QStringLiteral("Language%1f").arg(found + 1));

    // A missing word file would read as empty and every word would be reported unknown.
    const std::optional<OrvDicFiles> files = SpellingDictionaryFiles(extension);
    if (!files) {
        ShowError(QStringLiteral("Brak słownika dla języka ") + names.at(found));
        return;
    }
    DictionaryExt = extension.toLower();
    // The user dictionary is made by the control with the first word added: its folder must be
    // there by then.
    QDir().mkpath(DictionaryFolder());

    m_control.SetMainDic(files->mainDic);
    m_control.SetMainIndex(files->mainIndex);
    m_control.SetUserDic(UserDictionaryFile());
    m_control.SetIgnoreCapitalized(
        StrToBool(MainIni.GetSubItemValue(spelling_host_check::SpellingSection, QStringLiteral("IgnoreUpperCase"))));
    m_control.SetIgnoreNumbers(
        StrToBool(MainIni.GetSubItemValue(spelling_host_check::SpellingSection, QStringLiteral("IgnoreNumbers"))));
    m_control.SetLanguage(SpellingLanguageOf(extension));
    m_control.SetTextToCheck(CurText->Text());

    m_editor = CurEditor;
    m_checking = true;
    m_ended = false;
    m_control.DoCheckSpelling();
    m_checking = false;
    if (!m_object)
        return;
    m_editor = nullptr;
    // A check that failed (a dictionary file that could not be read) ends without its end
    // event; the user learns why instead of taking the text for checked.
    const QString error = m_control.LastError();
    if (!m_ended && !error.isEmpty()) {
        ShowError(error);
        ShowReadyStatus();
    }
}

TEditor *SpellingHost::Document() const
{
    if (m_checking)
        return m_editor;
    return CurEditor;
}

bool SpellingHost::SelectReported(qint32 startAt, qint32 length)
{
    TEditor *editor = Document();
    if (!editor || !editor->EditedText)
        return false;
    OrvEditor *text = editor->EditedText;
    const qint64 start = qint64(startAt) + m_control.SeekInLength() - 1;
    text->SetSelStart(start < 0 ? 0 : start);
    text->SetSelLength(length < 0 ? 0 : length);
    return true;
}

void SpellingHost::OrvDictionary_MissSpeldSelection(qint32 &StartAt, qint32 &Length)
{
    SelectReported(StartAt, Length);
}

void SpellingHost::OrvDictionary_MissSpeld(QString &Was, QString &ShouldBe, qint32 &StartAt, qint32 &Length)
{
    const qint32 difference = static_cast<qint32>(ShouldBe.size() - Was.size());
    const qint32 seek = m_control.SeekInLength();
    if (!SelectReported(StartAt, Length))
        return;
    TEditor *editor = Document();
    OrvEditor *text = editor->EditedText;
    const qsizetype start = text->SelStart();
    // Each correction is its own undo step, as each replacement of a questioning replace run.
    editor->UNDO().AddChange(start, text->SelLength(), ShouldBe, text->SelText(), UndoKind::Replace);
    text->SetSelText(ShouldBe);
    ColorizeBlock(text, start, start + ShouldBe.size());
    m_control.SetSeekInLength(seek + difference);
}

void SpellingHost::OrvDictionary_NextPartDone(qint32 &ReadWords, quint8 &PercentDone)
{
    // Reported every few dozen words: painting the window for each report would cost more than
    // the check itself.
    ShowReadyProgress(QStringLiteral("Pisownia...") + QString::number(PercentDone) + QStringLiteral(" % (")
                      + QString::number(ReadWords) + QStringLiteral(" słów)"));
}

void SpellingHost::EndOfCheck(const QString &message)
{
    m_ended = true;
    Prompts().MessageBox(message, MsgBox::OkOnly, QStringLiteral("Orvanta"));
    ShowReadyStatus();
}

void SpellingHost::OrvDictionary_CheckingFinished(qint32 & /*ReadWords*/)
{
    EndOfCheck(QStringLiteral("Sprawdzanie pisowni zakończone"));
}

void SpellingHost::OrvDictionary_CheckingStoped(qint32 & /*ReadWords*/, quint8 & /*PercentDone*/)
{
    EndOfCheck(QStringLiteral("Sprawdzanie pisowni przerwane"));
}

} // namespace orv
