#include "database/reader/CodePages.h"

#include "core/StandardCharSets.h"
#include "core/SystemCharSets.h"

namespace orv {

QString DecodeCodePage(const QByteArray &bytes, int codePage)
{
    switch (codePage) {
    case 852:
        return DecodeByteSet(bytes, ByteSet::Cp852);
    case 65001:
        return DecodeUtf8Exact(bytes);
    case 0:
    case 1250:
        break;
    default: {
        if (const auto set = SystemCharSet::Find(QStringLiteral("CP%1").arg(codePage)))
            return set->Decode(bytes);
        break;
    }
    }
    return DecodeByteSet(bytes, ByteSet::Windows1250);
}

} // namespace orv
