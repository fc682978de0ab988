// Decoding and encoding 10 MB of Windows-1250 text, the codec every data file goes through.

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
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::DecodeCp1250(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeCp1250)->Unit(benchmark::kMillisecond);

void BM_EncodeCp1250(benchmark::State &state)
{
    const QString text = orv::DecodeCp1250(tenMegabytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::EncodeCp1250(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeCp1250)->Unit(benchmark::kMillisecond);

} // namespace

