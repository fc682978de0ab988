#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace orv {

// A file of fixed-size records without a header (the shortcut tables, the fast-insert list),
// record i (counted from 0) at byte i * size. It is opened for the length of one call and read
// and written record by record in place, so what one call stored is what the next one reads,
// and a file too long to read whole costs no more than the records asked for. A file that cannot
// be opened, read or written throws OrvError naming it and the reason.
class RecordFile
{
public:
    enum class Mode { Read, ReadWrite };

    RecordFile(const QString &path, int recordSize, Mode mode);

    // The records the file reaches, the last one counted even when the file ends inside it.
    qint64 Count() const;

    // The bytes of record `index`: empty when the file ends before it; a record the file ends
    // inside has its missing bytes read as 0.
    QByteArray Read(qint64 index);

    // Writes `bytes` (one record) over record `index`. When the file ends before that record,
    // the records between its last whole record and `index` are first written as `filler`
    // gives them, so no record of the file is left undefined.
    void Write(qint64 index, const QByteArray &bytes, const std::function<QByteArray(qint64 index)> &filler);

private:
    QFile m_file;
    int m_size;
};

} // namespace orv
