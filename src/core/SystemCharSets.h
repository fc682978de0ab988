#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>

namespace orv {

// A character set that the system's iconv converts: for a page that declares a set of which the
// program has neither a table nor a CharSets.Def record (iso-8859-1, windows-1252, koi8-r,
// shift_jis, ...). Only sets that read every ASCII byte as that character are taken (a page
// declares its set in ASCII, so the declaration must read the same in its bytes and in the
// editor's text); a set that reads "\" and "~" otherwise (the yen sign of some Japanese sets) is
// taken too, as these two play no part in a declaration, and so are the shifts of ISO-2022 sets
// (control codes).
//
// Conversions keep what the program's own sets keep: a byte the set does not allow is held as
// its escape (ByteEscape) and written back as the same byte; a character the set cannot hold is
// written as "&#N;" with its Unicode number.
class SystemCharSet
{
public:
    // The set iconv knows by `name`; null when it knows none by that name or the set is not one
    // that can be taken (see above). Found once per name.
    static std::shared_ptr<const SystemCharSet> Find(const QString &name);

    QString Decode(QByteArrayView bytes, int *invalidBytes = nullptr) const;
    QByteArray Encode(QStringView text, int *referencesWritten = nullptr) const;

    const QString &Name() const { return m_name; }

    struct Tables;
    SystemCharSet(const QString &name, bool singleByte, std::unique_ptr<Tables> tables);
    ~SystemCharSet();

private:
    QString m_name;
    bool m_singleByte = false;
    std::unique_ptr<Tables> m_tables;
};

} // namespace orv
