#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orv {

// The format converter: rewrites pages on disk in another character set, one file or every
// file of a project. The files are converted as opening and saving them would convert them,
// but no editor window takes part: the active window's marks, its "Zapisz symbolicznie" and
// the current set of opening stay as they are.

// What the converter is given ("@" + a project name, or a file's path) and the files it works
// on, in order. A project's files are listed in section [Files] of
// ProgramDir + "PROJEKTY/" + name + ".pro": FileCount, BaseDir and FileName1 to FileNameN,
// each relative to BaseDir ("\" read as "/"; an entry that is already a full path stands for
// itself).
struct ConverterSource
{
    bool project = false;
    QString name;            // the project's name, or the file's path
    QString projectFile;     // the project's file (project only)
    QStringList files;
    bool projectReadable = true;   // false: the project's file is missing or cannot be read
};
ConverterSource ConverterSources(const QString &dialogValue);

// The set a page declares, in capitals as the converter shows it ("UTF-16LE" or "UTF-16BE"
// for a page behind a UTF-16 mark, which decides before any declaration); empty when the file
// declares none or cannot be read.
QString DeclaredFormatOfFile(const QString &path);

// A page's bytes as they are written in the set `targetSet`: read in the set they declare, and
// declared anew (META Content-Type "text/html;CHARSET=" + targetSet; a channel file that names
// its set in its XML declaration alone in that declaration, DeclaresSetInXmlAlone). `symbols`:
// the page used references for its national letters, so they are written so again.
struct ConvertedPage
{
    QString text;
    bool symbols = false;
};
ConvertedPage ConvertPageText(const QByteArray &bytes, const QString &targetSet);

// Converts the files in order. Each is read first: a missing or unreadable one is skipped
// (never created) and listed, and so is a cut UTF-16 file (IsCutUtf16), whose last byte no
// text could hold. `destinationFor` gives each readable file's destination; an empty one skips
// that file. Writing goes the way documents are saved (WriteConvertedText).
struct ConversionRun
{
    QStringList converted;    // the destinations written
    QStringList unreadable;   // sources that could not be read
    QStringList notWritten;   // destinations that could not be written (already shown)
};
ConversionRun ConvertFiles(const QStringList &sources, const QString &targetSet,
                           const std::function<QString(const QString &source)> &destinationFor);

// The message about sources that were skipped because they could not be read.
QString UnreadableFilesText(const QStringList &files);

// The form Conventer, "Konwerter formatów". Reads its input from DialogValue when it is made.
class ConverterDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ConverterDialog(QWidget *parent = nullptr);

    QLabel *ConvertType = nullptr;       // "Projekt" or "Plik"
    QLabel *FileName = nullptr;          // the project's name, or the path without its extension
    QLabel *Format = nullptr;            // the file's declared set, in capitals
    QComboBox *FormatList = nullptr;     // "UTF-8", then every set of CharSets.Def
    QRadioButton *AskForName = nullptr;  // "Pytaj o nazwę"
    QRadioButton *OverWrite = nullptr;   // "Nadpisuj pliki źródłowe"
    QPushButton *Command2 = nullptr;     // "&Ok"
    QPushButton *Command1 = nullptr;     // "&Anuluj"

    void Command2_Click();

    // Asks for the name of the converted file ("Podaj nową nazwę dla pliku ..."); empty when the
    // user cancels.
    static QString AskForNewName(const QString &path);

private:
    void Form_Load();

    QString m_input;
};

// Shows the converter for DialogValue, modally.
void ShowConverter();

} // namespace orv
