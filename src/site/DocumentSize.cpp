#include "site/DocumentSize.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "site/LocalFiles.h"
#include "site/ReferenceScanner.h"

#include <QFileInfo>

namespace orv {

namespace {

// The page's own path takes the first place; the files counted after it fill the rest, and
// once they are full nothing more is counted.
constexpr qsizetype DocumentSizeTablePlaces = 100;

} // namespace

qint64 GetDocumentTotalSize()
{
    if (!CurEditor || !CurText)
        return 0;
    ShowBusyStatus(QStringLiteral("Analiza dokumentu..."));

    const QString caption = CurEditor->Caption();
    qint64 total = CurText->Length();
    // The page itself takes the first place, so a link to it counts nothing.
    MetFiles counted;
    counted.First(caption);
    qsizetype count = 1;

    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = true;
    settings.LoweredPrefixTest = true;
    settings.BaseFolder = ReferenceFolderOf(caption);

    ScanReferences(CurText->Text(), settings, [&](const FoundReference &reference) {
        if (count >= DocumentSizeTablePlaces + 1)
            return false;
        if (!counted.First(reference.FilePath))
            return true;
        total += QFileInfo(reference.FilePath).size();
        ++count;
        return true;
    });

    ShowReadyStatus();
    return total;
}

} // namespace orv
