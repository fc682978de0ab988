// Decoding and encoding 10 MB of Windows-1250 text as every data file of the program is read and
// written (DecodeAnsi, EncodeAnsi): on reading, the UTF-8 mark looked for and the bytes decoded; on
// writing, the text looked over for a character the code page lacks and then encoded.

#include "core/AnsiText.h"
#include "platform/Cp1250.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

QByteArray tenMegabytes()
{
    // Every byte value, so the high half of the table is exercised as much as ASCII.
    QByteArray bytes;
    bytes.reserve(10 * 1024 * 1024);
    const QByteArray line = "<p>Zażółć gęślą jaźń \xAA\xBA\xB9\xEA\xB3 &amp; <b>tekst</b></p>\r\n";
    while (bytes.size() < 10 * 1024 * 1024)
        bytes += line;
    return bytes;
}

void BM_DecodeCp1250(benchmark::State &state)
{
    const QByteArray bytes = tenMegabytes();
    if (orv::DecodeAnsi(bytes) != orv::DecodeCp1250(bytes)) {
        state.SkipWithError("the bytes were not read as Windows-1250");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::DecodeAnsi(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeCp1250)->Unit(benchmark::kMillisecond);

void BM_EncodeCp1250(benchmark::State &state)
{
    const QByteArray bytes = tenMegabytes();
    const QString text = orv::DecodeCp1250(bytes);
    if (orv::EncodeAnsi(text) != bytes) {
        state.SkipWithError("the text was not written as Windows-1250");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::EncodeAnsi(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeCp1250)->Unit(benchmark::kMillisecond);

} // namespace
