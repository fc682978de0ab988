#pragma once

#include "database/reader/workbook/BiffReader.h"

#include <QByteArray>
#include <QString>

// The walk of a workbook's record stream: each record framed by its length with its CONTINUE
// records, the parts of the stream (the workbook's own records, then each sheet, from its start
// record to its end record), where the walk must land, the records outside the format's
// documentation, and which record a refusal names. It hands the records it reads on to a
// BiffRecordReader (BiffRecordReader.h). Private to this folder.
namespace orv {

// The workbook stream of Excel 5.0 and later, walked strictly (ReadWorkbookStream).
// `decryptedFilePassAt`: where the FILEPASS record of a stream already decrypted stands, to be
// passed over; -1 for a stream as its file holds it.
BiffWorkbook WalkWorkbookStream(const QByteArray &stream, qsizetype decryptedFilePassAt = -1);

// A plain stream of Excel 2.1 to 4.0, or a worksheet standing alone (ReadPlainBiffStream).
BiffWorkbook WalkPlainStream(const QByteArray &stream, const QString &standAloneName);

} // namespace orv
