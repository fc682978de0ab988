#include "site/FtpQueue.h"

namespace orv {

void AppendToFtpQueue(const QList<FtpQueueItem> &)
{
}

} // namespace orv
