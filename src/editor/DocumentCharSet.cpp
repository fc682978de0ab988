/*
 * Turns a document's bytes into text on opening and its text back into bytes on saving, around the
 * program's decoders and encoders. Macro files are read and written as Windows-1250 with no
 * declaration looked at. Other documents are decoded by DecodeDocument, have their auto-update
 * blocks refreshed on opening and on saving a file, and are encoded in the set their text
 * declares. Each conversion shows its progress on the status bar through StatusProgress and any
 * warning about bytes or references through ShowWarning. Every opening sets CurCharSet.
 */
#include "editor/DocumentCharSet.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/AutoUpdateBlocks.h"
#include "editor/OpenDocument.h"
#include "editor/TEditor.h"
#include "platform/Cp1250.h"

namespace orv {

namespace {

// Picks the Polish plural for n: only 1 gives "znak"; a number ending in 2 to 4, except those
// ending in 12 to 14, gives "znaki"; every other one gives "znaków". So 22 gives "znaki", while 13
// and 21 give "znaków".
QString PolishCharacters(int n)
{
    const int lastTwo = n % 100;
    const int last = n % 10;
    if (n == 1)
        return QStringLiteral("znak");
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return QStringLiteral("znaki");
    return QStringLiteral("znaków");
}

QString InvalidBytesWarning(int count, const QString &setName)
{
    // An empty warning when no bad byte was met, which ShowWarning then leaves unshown; the
    // message does not give the count.
    if (count <= 0)
        return QString();
    return QStringLiteral("Uwaga: plik zawiera bajty niezgodne z zestawem znaków ") + setName
        + QStringLiteral("; zostaną zapisane bez zmian.");
}

QString ReferencesWrittenWarning(int count, const QString &setName)
{
    if (count <= 0)
        return QString();
    return QStringLiteral("Uwaga: ") + QString::number(count) + u' ' + PolishCharacters(count)
        + QStringLiteral(" spoza zestawu ") + setName + QStringLiteral(" zapisano jako odwołania &#...;");
}

void ShowWarning(const QString &warning)
{
    if (!warning.isEmpty())
        ShowReadyStatus(warning);
}

// Shows what a conversion says while it works on the status bar, busy, and the bar ready again
// once it is done.
class StatusProgress
{
public:
    ConversionProgress Function()
    {
        // The callback keeps this, so it must not be called once the StatusProgress is gone; each
        // call marks the bar as shown.
        return [this](const QString &text) {
            m_shown = true;
            ShowBusyStatus(text);
        };
    }
    void Done()
    {
        // The bar is set ready only when the conversion reported something, so a quiet conversion
        // leaves the status bar as it was.
        if (m_shown)
            ShowReadyStatus(QString());
    }

private:
    bool m_shown = false;
};

} // namespace

bool IsMacroFile(const QString &path)
{
    return FileTypeForPath(path) == u"makro";
}

OpenedText ConvertTextOnOpen(const QByteArray &bytes, const QString &path)
{
    // Set before the macro check, so that a macro leaves it at Win1250; other documents overwrite
    // it with the set they were decoded in.
    CurCharSet = QStringLiteral("Win1250");
    if (IsMacroFile(path)) {
        // A macro runs its bytes as Windows-1250 whatever they look like, so the editor shows it
        // so: no declaration is looked for, no UTF-8 guessed and no block refreshed.
        OpenedText opened;
        opened.text = DecodeCp1250(bytes);
        opened.charSet = CurCharSet;
        opened.checks.Win1250 = true;
        return opened;
    }
    StatusProgress progress;
    DecodedDocument decoded = DecodeDocument(bytes, progress.Function());
    progress.Done();
    CurCharSet = decoded.charSet;

    OpenedText opened;
    opened.charSet = decoded.charSet;
    opened.checks = decoded.checks;
    opened.referencesRead = decoded.referencesRead;
    opened.invalidBytes = decoded.invalidBytes;
    // The blocks are refreshed on the decoded text, so the opened text already holds their current
    // values.
    opened.text = UpdateAutoUpdateBlocks(decoded.text, path);
    // The warning names the set the document declares, or the set it was read in when it declares
    // none.
    opened.warning = InvalidBytesWarning(opened.invalidBytes, decoded.declared.isEmpty() ? decoded.charSet : decoded.declared);
    ShowWarning(opened.warning);
    return opened;
}

SavedDocument ConvertTextForSave(const QString &text, bool symbols, const QString &readIn)
{
    // A document read behind a UTF-16 mark goes back so whatever its text declares (as the mark
    // decided its reading): one-byte letters among its units would corrupt it.
    if (const Utf16Order order = Utf16OrderOfSet(readIn); order != Utf16Order::None) {
        SavedDocument saved;
        static_cast<SavedText &>(saved) = EncodeUtf16Document(text, order);
        return saved;
    }
    QString declared = DocumentDeclaredCharSet(text);
    // A document read as UTF-8 that declares no set is saved as UTF-8 again.
    if (declared.isEmpty() && readIn.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0)
        declared = QStringLiteral("utf-8");
    StatusProgress progress;
    SavedDocument saved;
    static_cast<SavedText &>(saved) = EncodeDocument(text, declared, symbols, progress.Function());
    progress.Done();
    saved.warning = ReferencesWrittenWarning(saved.referencesWritten, saved.charSet);
    ShowWarning(saved.warning);
    return saved;
}

SavedDocument ConvertFileForSave(const QString &path, const QString &text, bool symbols, const QString &readIn)
{
    // Only a non-macro file has its blocks refreshed before encoding; a macro is written as
    // Windows-1250, with the number of characters it cannot hold written as references counted for
    // the warning.
    if (!IsMacroFile(path))
        return ConvertTextForSave(UpdateAutoUpdateBlocks(text, path), symbols, readIn);
    SavedDocument saved;
    qsizetype references = 0;
    saved.bytes = EncodeCp1250WithReferences(text, &references);
    saved.charSet = QStringLiteral("Win1250");
    saved.referencesWritten = static_cast<int>(references);
    saved.warning = ReferencesWrittenWarning(saved.referencesWritten, saved.charSet);
    ShowWarning(saved.warning);
    return saved;
}

QString SetToSaveIn(const TEditor &window)
{
    // A window read in a set other than UTF-16 always saves in that set.
    if (Utf16OrderOfSet(window.CharSet) == Utf16Order::None)
        return window.CharSet;
    const QString declared = DocumentDeclaredCharSet(window.EditedText->Text());
    // A UTF-16 window keeps its set while its text declares nothing, declares what it declared
    // when read, or declares a UTF-16 name; when the declaration has changed to another set, the
    // result is empty.
    if (declared.isEmpty() || declared == window.DeclaredWhenRead || NamesUtf16(declared))
        return window.CharSet;
    return QString();
}

void ClearCharSetMenuChecks()
{
    // Only the active editor window's marks are reset; with no CurEditor nothing happens.
    if (CurEditor)
        CurEditor->CharSetMarks = CharSetChecks {};
}

} // namespace orv
