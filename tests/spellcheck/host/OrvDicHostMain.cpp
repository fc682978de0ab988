// A small host of the spelling control, to try the whole chain by hand as the program runs it:
// the control's library registered in a registry file, a control created by class id from
// there, the files of a language set, and words asked about. Words added with --add are then
// asked about in a new control, which reads the user dictionary afresh.
//
//   orvdic_host [--registry FILE] [--language pol|ang] [--dictionaries FOLDER]
//               [--user-folder FOLDER] [--add WORD]... [WORD]...
//
// Without words on the command line (and without --add) the words are read from standard
// input, separated by blanks or line breaks. For each word it prints "<word>: known" or
// "<word>: unknown". Exit status: 0 when every step worked and every added word is known to
// the new control, 1 when the control could not be registered or created, 2 when a call of the
// control failed or an added word is not known.

#include "spellcheck/OrvDicInterface.h"
#include "spellcheck/SpellingControl.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

using namespace orv;

namespace {

QTextStream &Out()
{
    static QTextStream out(stdout);
    return out;
}

QTextStream &Err()
{
    static QTextStream err(stderr);
    return err;
}

quint8 LanguageNumber(const QString &extension)
{
    if (extension == QStringLiteral("pol"))
        return 1;
    if (extension == QStringLiteral("ang"))
        return 2;
    return 0;
}

// A control of the class with the files of the language, prepared for asking about words.
std::unique_ptr<QObject> PreparedControl(OrvDicHost &host, const OrvDicFiles &files, const QString &extension,
                                         OrvDicControl **control)
{
    auto owner = std::make_unique<QObject>();
    *control = host.CreateControl(QString::fromLatin1(orvdic::ClassId), owner.get());
    if (!*control)
        return nullptr;
    (*control)->SetMainDic(files.mainDic);
    (*control)->SetMainIndex(files.mainIndex);
    (*control)->SetUserDic(files.userDic);
    (*control)->SetLanguage(LanguageNumber(extension));
    (*control)->Restart();
    return owner;
}

bool Report(OrvDicControl &control, const QString &word, const QString &note = QString())
{
    const bool known = control.IsWord(word);
    Out() << word << note << (known ? ": known" : ": unknown") << Qt::endl;
    return known;
}

bool CallWorked(OrvDicControl &control, const char *what)
{
    if (control.LastError().isEmpty())
        return true;
    Err() << what << ": " << control.LastError() << Qt::endl;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Asks the spelling control about words."));
    parser.addHelpOption();
    const QCommandLineOption registryOption(QStringLiteral("registry"), QStringLiteral("The registry file (a temporary one when left out)."), QStringLiteral("file"));
    const QCommandLineOption languageOption(QStringLiteral("language"), QStringLiteral("The language's file extension (pol, ang)."), QStringLiteral("extension"), QStringLiteral("pol"));
    const QCommandLineOption dictionariesOption(QStringLiteral("dictionaries"), QStringLiteral("The folder of the word file and the index (the installed dictionaries when left out)."), QStringLiteral("folder"));
    const QCommandLineOption userOption(QStringLiteral("user-folder"), QStringLiteral("The folder of the user dictionary (a temporary one when left out)."), QStringLiteral("folder"));
    const QCommandLineOption addOption(QStringLiteral("add"), QStringLiteral("Adds the word to the user dictionary, then asks a new control about it."), QStringLiteral("word"));
    parser.addOptions({registryOption, languageOption, dictionariesOption, userOption, addOption});
    parser.addPositionalArgument(QStringLiteral("words"), QStringLiteral("The words to ask about."), QStringLiteral("[word...]"));
    parser.process(app);

    QTemporaryDir temporary;
    if (!temporary.isValid()) {
        Err() << "no temporary folder: " << temporary.errorString() << Qt::endl;
        return 1;
    }
    const QString registryPath = parser.isSet(registryOption) ? parser.value(registryOption)
                                                              : temporary.filePath(QStringLiteral("registry.ini"));
    const QString extension = parser.value(languageOption);
    QString dictionaries = parser.isSet(dictionariesOption) ? parser.value(dictionariesOption) : InstalledDictionaryFolder();
    QString userFolder = parser.isSet(userOption) ? parser.value(userOption) : temporary.path();
    for (QString *folder : {&dictionaries, &userFolder})
        if (!folder->endsWith(u'/'))
            *folder += u'/';
    const OrvDicFiles files = DictionaryFilesOf(extension, dictionaries, userFolder);

    OrvDicHost host(registryPath);
    if (!host.EnsureRegistered(OrvDicLibraryFile())) {
        Err() << "not registered: " << host.LastError() << Qt::endl;
        return 1;
    }
    Out() << "registry: " << registryPath << Qt::endl << "library: " << host.RegisteredLibrary() << Qt::endl;
    for (const QString &file : {files.mainDic, files.mainIndex})
        Out() << (QFileInfo(file).isFile() ? "file: " : "missing: ") << file << Qt::endl;
    Out() << "user dictionary: " << files.userDic << Qt::endl;

    OrvDicControl *control = nullptr;
    std::unique_ptr<QObject> owner = PreparedControl(host, files, extension, &control);
    if (!owner) {
        Err() << "no control: " << host.LastError() << Qt::endl;
        return 1;
    }
    bool worked = CallWorked(*control, "Restart");

    QStringList words = parser.positionalArguments();
    const QStringList added = parser.values(addOption);
    if (words.isEmpty() && added.isEmpty())
        words = QTextStream(stdin).readAll().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        Report(*control, word);
        worked = CallWorked(*control, "IsWord") && worked;
    }
    if (added.isEmpty())
        return worked ? 0 : 2;

    for (const QString &word : added) {
        control->AddWord(word);
        worked = CallWorked(*control, "AddWord") && worked;
        Out() << "added: " << word << Qt::endl;
    }
    // A new control knows the added words only from the user dictionary's file.
    owner.reset();
    QCoreApplication::processEvents();
    owner = PreparedControl(host, files, extension, &control);
    if (!owner) {
        Err() << "no new control: " << host.LastError() << Qt::endl;
        return 1;
    }
    worked = CallWorked(*control, "Restart") && worked;
    for (const QString &word : added)
        worked = Report(*control, word, QStringLiteral(" (new control)")) && worked;
    return worked ? 0 : 2;
}
