#pragma once

// The records of a variable length whose fields say how long they are.

#include "database/reader/workbook/BiffRecordData.h"

#include <QByteArray>

#include <optional>

namespace orv {

// Where the formula that starts with its size at `at` ends in the record `data`, with the data
// that some of its tokens keep after it (the values of an array, the ranges of a reference list);
// none when a token is one the program does not know the length of. The tokens' lengths are those
// of `version` (5 for Excel 5.0/95, 8 for Excel 97).
std::optional<qsizetype> BiffFormulaEnd(const QByteArray &data, qsizetype at, int version);

// Records of a variable length whose fields say how long they are: a count of the entries
// that follow, or a text of a given length. Each must fill its record exactly, wherever it
// stands (a length damaged upward that lands on the next record's start passes every other
// check). Writers in use write them so, an empty text without its option byte included.
// NotTold for the other kinds and for a record that goes on in CONTINUE records; else whether
// the record `data` of kind `id` is filled exactly by its fields in `version` (5 for Excel 5.0/95,
// 8 for Excel 97).
enum class BiffFill { NotTold, Whole, Wrong };
BiffFill BiffFieldsFill(quint16 id, const BiffRecordData &data, int version);

// The length the fields of the record `data` of kind `id` tell it has in `version`; none for the
// kinds whose fields tell nothing, and for a record that goes on in CONTINUE records.
std::optional<qsizetype> BiffFieldsLength(quint16 id, const BiffRecordData &data, int version);

// The length the count and option byte of a number format of Excel 5.0 and later (the record
// `data`) give it in `version`, for telling which record a damaged length belongs to; none for a
// format of no characters, which holds what it will. (Not BiffFieldsLength's: a format whose
// count runs past its record is read, as xlrd reads it.)
std::optional<qsizetype> BiffFormatLength(const BiffRecordData &data, int version);

// Where an Excel 97 number format (the record `data`, of 5 bytes at least) ends by its `count`
// and `options` (its bytes 2-4): its characters after the option byte and the counts of its rich
// text's runs and of its phonetic block's bytes where the option byte says they are there, then
// the runs and the block.
inline qsizetype BiffFormat8End(const BiffRecordData &data, quint16 count, quint8 options)
{
    return 5 + (options & 0x08 ? 2 + 4 * qsizetype(data.u16(5)) : 0) + (options & 0x04 ? 4 + qsizetype(data.u32(options & 0x08 ? 7 : 5)) : 0)
           + qsizetype(count) * (options & 0x01 ? 2 : 1);
}

} // namespace orv
