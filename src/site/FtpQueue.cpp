/*
 * Keeps the one queue window behind a default instance that is made on first use, and turns byte
 * counts and times into the texts that window shows. LoadedFtpQueue and AppendToFtpQueue treat a
 * closed window as gone. The formatting helpers cut values rather than round them.
 */
#include "site/FtpQueue.h"

#include "core/Numbers.h"
#include "platform/FormRegistry.h"
#include "site/FtpQueueWindow.h"

#include <cmath>

namespace orv {

namespace {

DefaultInstance<FtpQueueWindow> &FtpQueueInstance()
{
    // The function-local static is made on first call and shared by both entry points.
    static DefaultInstance<FtpQueueWindow> instance;
    return instance;
}

// A whole count and a fraction cut to tenths, as "12" or "12.3".
QString WholeAndTenths(qint64 amount, qint64 unit)
{
    const qint64 whole = amount / unit;
    // Integer math cuts: 1587 bytes over 1024 gives whole 1 and 563*10/1024 = 5, so "1.5". A zero
    // tenth is dropped, so 1024 gives "1".
    const qint64 tenths = (amount % unit) * 10 / unit;
    return tenths == 0 ? QString::number(whole) : QStringLiteral("%1.%2").arg(whole).arg(tenths);
}

QString TwoDigits(qint64 value)
{
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

} // namespace

FtpQueueWindow *LoadedFtpQueue()
{
    DefaultInstance<FtpQueueWindow> &instance = FtpQueueInstance();
    // Null for a window never loaded or already closed, so callers never reach a window on its way
    // out.
    if (!instance.IsLoaded() || instance.Get().IsClosed())
        return nullptr;
    return &instance.Get();
}

void AppendToFtpQueue(const QList<FtpQueueItem> &rows)
{
    DefaultInstance<FtpQueueWindow> &instance = FtpQueueInstance();
    // A closed window goes; the next send starts a new queue in a new window.
    if (instance.IsLoaded() && instance.Get().IsClosed())
        instance.Unload();
    instance.Get().Append(rows);
}

QString SizeFormat(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return WholeAndTenths(bytes, 1024) + QStringLiteral(" KB");
    return WholeAndTenths(bytes, 1048576) + QStringLiteral(" MB");
}

QString SecToTime(qint64 seconds)
{
    // For 3725 seconds: hours 1, minutes (3725-3600)/60 = 2, seconds 5, giving "01:02:05".
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds - 3600 * hours) / 60;
    return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(minutes) + QLatin1Char(':') +
           TwoDigits(seconds - 3600 * hours - 60 * minutes);
}

FtpProgressTexts FtpProgress(qint64 total, qint64 sent, int ticks)
{
    FtpProgressTexts texts;
    texts.fileSize = SizeFormat(total);
    // A tick is a tenth of a second. For 51200 bytes after 20 ticks: 2 s and 50 KB, so 25 KB/s.
    const float seconds = float(ticks == 0 ? 1 : ticks) / 10.0f;
    const float speed = float(sent) / 1024.0f / seconds;
    texts.speed = NumToStr(std::trunc(speed * 100.0f) / 100.0f) + QStringLiteral(" KB/s");
    // A division by zero is skipped and counts as 0.
    if (total != 0)
        texts.percent = int(double(sent) / double(total) * 100.0);
    texts.fileDone = SizeFormat(sent) + QStringLiteral(" (") + QString::number(texts.percent) + QStringLiteral("%)");
    qint64 left = 0;
    // With a speed of 0 the estimate stays 00:00:00 instead of dividing by zero.
    if (speed > 0)
        left = qint64((float(total - sent) / 1024.0f) / speed);
    texts.estimated = SecToTime(left);
    return texts;
}

} // namespace orv
