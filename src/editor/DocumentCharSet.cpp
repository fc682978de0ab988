#include "editor/DocumentCharSet.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/AutoUpdateBlocks.h"
#include "editor/TEditor.h"

namespace orv {

namespace {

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

void WarnInvalidBytes(int count, const QString &setName)
{
    if (count > 0)
        ShowReadyStatus(QStringLiteral("Uwaga: plik zawiera bajty niezgodne z zestawem znaków ") + setName
                        + QStringLiteral("; zostaną zapisane bez zmian."));
}

void WarnReferencesWritten(int count, const QString &setName)
{
    if (count > 0)
        ShowReadyStatus(QStringLiteral("Uwaga: ") + QString::number(count) + u' ' + PolishCharacters(count)
                        + QStringLiteral(" spoza zestawu ") + setName
                        + QStringLiteral(" zapisano jako odwołania &#...;"));
}

// Shows what a conversion says while it works on the status bar, busy, and the bar ready again
// once it is done.
class StatusProgress
{
public:
    ConversionProgress Function()
    {
        return [this](const QString &text) {
            m_shown = true;
            ShowBusyStatus(text);
        };
    }
    void Done()
    {
        if (m_shown)
            ShowReadyStatus(QString());
    }

private:
    bool m_shown = false;
};

} // namespace

OpenedText ConvertTextOnOpen(const QByteArray &bytes, const QString &path)
{
    CurCharSet = QStringLiteral("Win1250");
    StatusProgress progress;
    DecodedDocument decoded = DecodeDocument(bytes, progress.Function());
    progress.Done();
    CurCharSet = decoded.charSet;

    OpenedText opened;
    opened.charSet = decoded.charSet;
    opened.checks = decoded.checks;
    opened.referencesRead = decoded.referencesRead;
    opened.invalidBytes = decoded.invalidBytes;
    opened.text = UpdateAutoUpdateBlocks(decoded.text, path);
    if (!decoded.declared.isEmpty())
        WarnInvalidBytes(opened.invalidBytes, decoded.declared);
    return opened;
}

SavedText ConvertTextForSave(const QString &text, bool symbols)
{
    StatusProgress progress;
    SavedText saved = EncodeDocument(text, DocumentDeclaredCharSet(text), symbols, progress.Function());
    progress.Done();
    WarnReferencesWritten(saved.referencesWritten, saved.charSet);
    return saved;
}

void ClearCharSetMenuChecks()
{
    if (CurEditor)
        CurEditor->CharSetMarks = CharSetChecks {};
}

} // namespace orv
