// The pages the benchmarks open: the book page of the shared benchmark data (1.9 MB, as it is)
// and the 10 MB page made of copies of it one after another. A benchmark without its input
// measures nothing worth a figure, so a missing book ends the run with the path it wanted.
#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace orv::bench {

inline constexpr qsizetype kLargePageSize = 10 * 1024 * 1024;

inline constexpr const char kBookPath[] = ORV_BENCH_DATA_DIR "/book.html";

// The whole content of `path`, or the end of the run when it cannot be read.
inline QByteArray RequiredInput(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "benchmark input missing: %s (%s)\n", qPrintable(path), qPrintable(file.errorString()));
        std::exit(2);
    }
    return file.readAll();
}

inline QByteArray BookBytes()
{
    static const QByteArray bytes = RequiredInput(QString::fromUtf8(kBookPath));
    return bytes;
}

// The book with its opening <html ...> tag written as "<html>", so that the program takes the
// page for HTML and colours it.
inline QByteArray BookAsHtmlBytes()
{
    static const QByteArray bytes = [] {
        QByteArray book = BookBytes();
        const qsizetype open = book.indexOf("<html");
        const qsizetype close = open >= 0 ? book.indexOf('>', open) : -1;
        if (close > open)
            book.replace(open, close - open + 1, "<html>");
        return book;
    }();
    return bytes;
}

// Copies of `page` one after another up to 10 MB.
inline QByteArray LargePageBytes(const QByteArray &page = BookBytes())
{
    QByteArray large;
    large.reserve(kLargePageSize + page.size());
    while (large.size() < kLargePageSize)
        large += page;
    return large;
}

} // namespace orv::bench
