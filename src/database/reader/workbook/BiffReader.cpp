#include "database/reader/workbook/BiffReader.h"

#include "database/reader/workbook/BiffDecryption.h"
#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordKinds.h"
#include "database/reader/workbook/BiffWalk.h"

#include <optional>

namespace orv {

BiffWorkbook ReadWorkbookStream(const QByteArray &workbookStream)
{
    BiffWorkbook workbook = WalkWorkbookStream(workbookStream);
    if (!workbook.encrypted)
        return workbook;
    // Encrypted under the built-in password, the workbook is read decrypted, as spreadsheet
    // programs open it; under any other it stays unread.
    const std::optional<QByteArray> decrypted = DecryptWorkbookWithDefaultPassword(workbookStream, workbook.filePassAt);
    if (!decrypted)
        return workbook;
    return WalkWorkbookStream(*decrypted, workbook.filePassAt);
}

bool IsPlainBiffStream(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return false;
    const quint16 id = U16At(bytes, 0);
    if (id == BiffBof58)
        return bytes.size() >= 8 && U16At(bytes, 6) == BiffStreamWorksheet
               && BiffStandAloneVersion(U16At(bytes, 4)) != 0;
    if (id != BiffBof2 && id != BiffBof3 && id != BiffBof4)
        return false;
    // A chart or a macro sheet of those versions is a file of its own, and no worksheet.
    const quint16 stream = bytes.size() >= 8 ? U16At(bytes, 6) : 0;
    return stream != BiffStreamChart && stream != BiffStreamMacro;
}

bool IsBareWorkbookStream(const QByteArray &bytes)
{
    const quint16 version = bytes.size() >= 8 ? U16At(bytes, 4) : 0;
    return bytes.size() >= 8 && U16At(bytes, 0) == BiffBof58
           && U16At(bytes, 6) == BiffStreamGlobals58 && (version == 0x0500 || version == 0x0600);
}

BiffWorkbook ReadPlainBiffStream(const QByteArray &bytes, const QString &standAloneName)
{
    if (!IsPlainBiffStream(bytes))
        throw OrvError(QStringLiteral("To nie jest arkusz programu Excel"), DbNotThisKindOfFile);
    return WalkPlainStream(bytes, standAloneName);
}

} // namespace orv
