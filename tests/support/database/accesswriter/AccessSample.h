#pragma once

// The Access database the tests read, written at test time, and its make-up.

#include "AccessWriter.h"

namespace orvtest {

// The tables, in the catalog's order after MSysObjects:
// - "DateTest": IDCol (long), DateTimeCol, DateCol, TimeCol (date/time), LongTextCol (memo),
//   ShortTextCol (text): six records of dates from the year 632 to 9999 and texts with line
//   breaks.
// - "Rodzaje pól": a column of each kind the import reads, over more data pages than one:
//   Nr (long, 1 up), Nazwa (text), Opis (memo), Bajt (byte), Liczba (integer), Długa (long),
//   Kwota (currency), Pojedyncza (single), Podwójna (double), Data (date/time), Zgoda (yes/no),
//   Obraz (OLE). Records 1 to 4 hold the extremes: Polish letters, the ranges' ends, a memo in
//   the record, one on a long-value page and one over a chain of them, dates before 1900 and
//   after 2000; record 2 is Null in every column (and "no"). Records 5 to kSampleKindsRecords
//   follow SampleKindsRecord.
// - "Pusta": Kod (text), Ilość (integer), no records.
QList<AccessTable> AccessSampleTables();

inline constexpr int kSampleKindsRecords = 250;
// The name of the table of kinds.
QString SampleKindsTable();
// Record `number` (5 and up) of the table of kinds: each value follows from the number, so that
// a test can tell what any record holds.
QVariantList SampleKindsRecord(int number);
// The memo of record 4 of the table of kinds: numbered lines, over many long-value pages.
QString SampleLongMemo();

AccessFileLayout WriteAccessSample(const QString &path, JetVersion version);

} // namespace orvtest
