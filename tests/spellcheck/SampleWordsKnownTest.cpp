// The control, given the dictionaries the build made, knows the words of the lists they were
// made from: a sample of each list (every word whose group the index holds) and a few made-up
// words that stand in no list. The control is loaded as the program loads it.

#include "BuiltDictionaries.h"

#include "spellcheck/OrvDicInterface.h"

#include <QFile>
#include <QPluginLoader>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

using namespace orvtest::dicts;

namespace {

void checkSampleKnown(orv::OrvDicControl &control, const QString &ext, const QStringList &madeUp)
{
    control.SetMainDic(QStringLiteral(ORV_BUILD_DICTIONARY_DIR "/orvantas.") + ext);
    control.SetMainIndex(QStringLiteral(ORV_BUILD_DICTIONARY_DIR "/orvantai.") + ext);
    control.SetUserDic(QString());
    control.Restart();
    ASSERT_EQ(control.LastError(), QString());

    const QByteArray index = ReadBuiltFile(QStringLiteral("orvantai.") + ext);
    QSet<QByteArray> keys;
    for (int record = 0; record < 700; ++record)
        keys.insert(index.mid(record * 12, 4));

    QFile list(QString::fromUtf8(CountsValue(ext, "list")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << list.fileName().toStdString();
    const QList<QByteArray> lines = list.readAll().split('\n');
    const qsizetype step = std::max<qsizetype>(1, lines.size() / 2000);
    int asked = 0;
    QStringList unknown;
    for (qsizetype i = 0; i < lines.size(); i += step) {
        const std::optional<QByteArray> word = DictionaryForm(lines[i]);
        if (!word || !keys.contains(KeyOf(*word)))
            continue; // not in the dictionary, or of a group the index could not hold
        // As the list has it, capitals included: the control looks words up lowered.
        const QString asWritten = QString::fromUtf8(lines[i]);
        if (!control.IsWord(asWritten))
            unknown.append(asWritten);
        ++asked;
    }
    EXPECT_GT(asked, 1000);
    EXPECT_TRUE(unknown.isEmpty()) << unknown.size() << " of " << asked << " words unknown, among them: "
                                   << unknown.mid(0, 20).join(QLatin1Char(' ')).toStdString();

    const QByteArray words = ReadBuiltFile(QStringLiteral("orvantas.") + ext);
    for (const QString &word : madeUp) {
        ASSERT_FALSE(words.contains(' ' + *DictionaryForm(word.toUtf8()) + ' ')) << word.toStdString();
        EXPECT_FALSE(control.IsWord(word)) << word.toStdString();
    }
}

} // namespace

TEST(SampleWordsKnown, TheControlKnowsTheWordsOfBothLists)
{
    QPluginLoader loader(QStringLiteral(ORV_ORVDIC_MODULE_BUILT));
    auto *server = qobject_cast<orv::OrvDicServer *>(loader.instance());
    ASSERT_NE(server, nullptr) << loader.errorString().toStdString();
    std::unique_ptr<orv::OrvDicControl> control(server->DllGetClassObject(QString::fromLatin1(orv::orvdic::ClassId), nullptr));
    ASSERT_NE(control, nullptr);

    checkSampleKnown(*control, QStringLiteral("pol"), {QStringLiteral("pszczółkaq"), QStringLiteral("Zażółćx")});
    // The same control after Polish: the English groups are its own, whatever their offsets.
    checkSampleKnown(*control, QStringLiteral("ang"), {QStringLiteral("houzeq"), QStringLiteral("Spellingz")});
}
