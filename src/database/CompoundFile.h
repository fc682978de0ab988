#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

// The bytes of one stream of a compound file (the container of Excel 5.0 and later workbooks),
// found by the first of `names` that the file holds, compared without case. Empty when the file
// is no compound file, is damaged, or holds none of them. Private to this folder.
QByteArray ReadCompoundStream(const QString &path, const QStringList &names);

} // namespace orv
