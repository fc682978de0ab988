#include "site/DocumentSize.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "site/ReferenceScanner.h"

#include <QFileInfo>
#include <QStringList>

namespace orv {

namespace {

// The page's own path takes the first place, so 99 files are remembered; the file counted
// after them fills the table and nothing more is counted.
constexpr qsizetype DocumentSizeTablePlaces = 100;

} // namespace

qint64 GetDocumentTotalSize()
{
    if (!CurEditor || !CurText)
        return 0;
    ShowBusyStatus(QStringLiteral("Analiza dokumentu..."));

    const QString caption = CurEditor->Caption();
    qint64 total = CurText->Length();
    QStringList counted{LowerKeepingPositions(caption)};
    qsizetype count = 1;

    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = true;
    settings.LoweredPrefixTest = true;
    settings.BackgroundName = QStringLiteral("background=");
    settings.BaseFolder = ReferenceFolderOf(caption);

    ScanReferences(CurText->Text(), settings, [&](const FoundReference &reference) {
        if (count >= DocumentSizeTablePlaces + 1)
            return false;
        const QString key = LowerKeepingPositions(reference.Path);
        if (counted.contains(key))
            return true;
        total += QFileInfo(reference.FilePath).size();
        ++count;
        if (count <= DocumentSizeTablePlaces)
            counted << key;
        return true;
    });

    ShowReadyStatus();
    return total;
}

} // namespace orv
