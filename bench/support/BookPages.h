// The pages the benchmarks open: the book page (a real HTML page of 1.9 MB, given by the
// variable ORV_BENCH_BOOK; bench/README.md says where to get one) and the 10 MB page made of
// copies of it one after another. A benchmark without its input measures nothing worth a figure,
// so a missing book ends the run with the input's name and the variable to set.
#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace orv::bench {

inline constexpr qsizetype kLargePageSize = 10 * 1024 * 1024;

// An input a benchmark reads from outside the clone: what it is, and the environment variable
// that holds its path.
struct BenchInput
{
    const char *what;
    const char *variable;
};

inline constexpr BenchInput kBook{"the book page (a large real HTML page, see bench/README.md)", "ORV_BENCH_BOOK"};

// The whole content of `input`, or the end of the run (exit code 2) when its variable is not set
// or its file cannot be read or is empty.
inline QByteArray RequiredInput(const BenchInput &input)
{
    const QString path = qEnvironmentVariable(input.variable);
    if (path.isEmpty()) {
        std::fprintf(stderr, "benchmark input missing: %s; set %s to its path\n", input.what, input.variable);
        std::exit(2);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "benchmark input missing: %s: %s=%s cannot be read (%s)\n", input.what, input.variable,
                     qPrintable(path), qPrintable(file.errorString()));
        std::exit(2);
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "benchmark input missing: %s: %s=%s is empty\n", input.what, input.variable, qPrintable(path));
        std::exit(2);
    }
    return bytes;
}

inline QByteArray BookBytes()
{
    static const QByteArray bytes = RequiredInput(kBook);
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

// The book as a minified page comes: every line break made a blank, so all of it on one line.
inline QByteArray BookOnOneLineBytes()
{
    QByteArray page = BookAsHtmlBytes();
    page.replace('\r', ' ');
    page.replace('\n', ' ');
    return page;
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
