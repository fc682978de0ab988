/*
 * Refuses every Excel workbook by throwing OrvError with DbNotThisKindOfFile.
 */
#include "database/Backends.h"

namespace orv {

std::unique_ptr<Database> OpenExcelDatabase(const QString &)
{
    throw OrvError(QStringLiteral("Ten rodzaj bazy danych nie jest jeszcze obsługiwany"), DbNotThisKindOfFile);
}

} // namespace orv
