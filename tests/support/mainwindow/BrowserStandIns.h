#pragma once

// Stand-ins for the browsers a page is shown in: the system's default browser (a url handler)
// and a browser program named in the settings (a script that records its arguments).

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

// Receives what would go to the system's default browser, once installed with
// QDesktopServices::setUrlHandler(scheme, &catcher, "Open").
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void Open(const QUrl &url) { urls << url; }
};

namespace orvtest {

// Writes, as `name` in `folder`, a browser program that adds each argument it gets on a line of
// its own to the file `record`; returns the program's path. The record appears whole or not at
// all: the program writes the new record beside it and renames it over the old one.
inline QString FakeBrowser(const TempFolder &folder, const QString &name, const QString &record)
{
    QByteArray quoted = QFile::encodeName(record);
    quoted.replace('\'', "'\\''");
    EXPECT_TRUE(folder.Write(name, "#!/bin/sh\nrecord='" + quoted + "'\n"
                                   "{ cat \"$record\" 2>/dev/null; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
                                   "> \"$record.$$\" && mv \"$record.$$\" \"$record\"\n"));
    QFile::setPermissions(folder.File(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder.File(name);
}

// The lines the fake browser recorded into `record`, once it has written them: as long as a busy
// machine needs to start it (half a minute at most; events are handled while waiting).
inline QStringList FakeBrowserRecord(const QString &record)
{
    QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(record) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace orvtest
