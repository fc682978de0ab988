// Lookups and writes on a configuration file of realistic size: start-up and the settings
// dialog read dozens of keys in a row, and every call reads the whole file.

#include "core/AnsiText.h"
#include "core/IniFile.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace {

constexpr int Sections = 20;
constexpr int KeysPerSection = 10;

QString SectionName(int s)
{
    return QStringLiteral("Sekcja%1").arg(s);
}

QString KeyName(int k)
{
    return QStringLiteral("Klucz%1").arg(k);
}

// About 20 sections of 10 keys with Polish text, Windows-1250 bytes on disk.
struct ConfigFile
{
    // QTemporaryDir deletes its folder when the ConfigFile goes out of scope, so each benchmark
    // starts from a freshly written file.
    QTemporaryDir dir;
    QString path;

    ConfigFile()
    {
        path = dir.path() + QStringLiteral("/Orvanta.ini");
        QString text = QStringLiteral("[Orvanta]\r\n");
        for (int s = 0; s < Sections; ++s) {
            text += QStringLiteral("\r\n[%1]\r\n").arg(SectionName(s));
            for (int k = 0; k < KeysPerSection; ++k)
                text += QStringLiteral("%1=Zażółć gęślą jaźń %2 – ścieżka /home/użytkownik/Dokumenty/strona%3.html\r\n")
                            .arg(KeyName(k))
                            .arg(s * KeysPerSection + k)
                            .arg(k);
        }
        orv::WriteFileAtomic(path, orv::EncodeAnsi(text));
    }
};

void BM_GetSubItemValue(benchmark::State &state)
{
    ConfigFile file;
    orv::INIFile ini;
    ini.Init(file.path);
    QStringList sections;
    QStringList keys;
    // Sections are looked up in upper case and keys in lower case, unlike how they were written. A
    // lookup that matched case exactly would return empty and stop the run with "key not found".
    for (int s = 0; s < Sections; ++s)
        sections << SectionName(s).toUpper();
    for (int k = 0; k < KeysPerSection; ++k)
        keys << KeyName(k).toLower();

    int i = 0;
    for (auto _ : state) {
        // This walks all 20 sections for one key before moving to the next key, so every one of
        // the 200 keys is read once per 200 iterations. For example, i = 47 gives s = 7, k = 2.
        const int s = i % Sections;
        const int k = (i / Sections) % KeysPerSection;
        QString value = ini.GetSubItemValue(sections[s], keys[k]);
        benchmark::DoNotOptimize(value);
        // Every written value is non-empty, so an empty result can only mean the lookup missed.
        if (value.isEmpty()) {
            state.SkipWithError("key not found");
            break;
        }
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("lookups");
}
BENCHMARK(BM_GetSubItemValue)->Unit(benchmark::kMicrosecond);

void BM_SetSubItemValue(benchmark::State &state)
{
    ConfigFile file;
    orv::INIFile ini;
    ini.Init(file.path);
    const QString values[2] = {QStringLiteral("Łódź"), QStringLiteral("Kraków i okolice")};
    int i = 0;
    for (auto _ : state) {
        // Because 10 divides 20, the key is always the section number mod 10, so only 20 keys are
        // written. For example, i = 13 writes Sekcja13/Klucz3 = "Kraków i okolice". A key comes
        // round again every 20 iterations with the same parity, so it gets the same value it had.
        const bool ok = ini.SetSubItemValue(SectionName(i % Sections), KeyName(i % KeysPerSection), values[i % 2]);
        if (!ok) {
            state.SkipWithError("write failed");
            break;
        }
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("writes");
}
BENCHMARK(BM_SetSubItemValue)->Unit(benchmark::kMicrosecond);

} // namespace

