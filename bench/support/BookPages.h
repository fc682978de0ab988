// The pages the benchmarks open: the book page of the shared benchmark data (1.9 MB, as it is),
// or a generated page of the same make when the book is not there, and the 10 MB page made of
// copies of it one after another.
#pragma once

#include <QByteArray>
#include <QFile>

namespace orv::bench {

inline constexpr qsizetype kLargePageSize = 10 * 1024 * 1024;

// Headings, paragraphs with links and attributes, code blocks and comments.
inline QByteArray GeneratedPage()
{
    QByteArray page = "<!DOCTYPE HTML>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n<title>Page</title>\n</head>\n<body>\n";
    for (int i = 0; page.size() < 1900 * 1024; ++i) {
        const QByteArray n = QByteArray::number(i);
        page += "<h2 id=\"section-" + n + "\"><a class=\"header\" href=\"#section-" + n + "\">Section " + n + "</a></h2>\n"
                + "<p>Some text with <code>code</code>, <em>emphasis</em> and a <a href=\"other.html#x\">link</a>.</p>\n"
                + "<!-- if this were a script, return would be a keyword -->\n"
                + "<pre><code class=\"language-rust\">fn main() {\n    println!(\"Hello, world!\");\n}\n</code></pre>\n";
    }
    return page + "</body>\n</html>\n";
}

inline QByteArray BookBytes()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(ORV_BENCH_DATA_DIR "/book.html"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : GeneratedPage();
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
