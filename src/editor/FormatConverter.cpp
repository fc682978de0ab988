/*
 * Converts pages on disk from the set they declare into a set chosen in the dialog, for one file
 * or for every file listed in a project. ConverterSources turns the dialog's input into a list of
 * files, and ConvertFiles reads each one. It asks a callback where each converted file goes,
 * rebuilds the text with ConvertPageText and writes it. The dialog shows the source and its
 * declared set, offers the target sets, and chooses between overwriting and asking for a name. On
 * OK it runs the conversion, closes, and only then reports the files it could not read.
 */
#include "editor/FormatConverter.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
#include "core/CharSetDefs.h"
#include "core/DialogHelpers.h"
#include "core/MetaTags.h"
#include "core/PathUtils.h"
#include "core/ProjectEntries.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/SaveDocument.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace orv {

namespace {

// Every set a META tag of the head names ("<meta charset=...>", or the charset of a CONTENT)
// becomes the name the page declares for `targetSet`, so that no older declaration stands
// before the new one.
void RenameDeclaredSets(QString &text, const QString &targetSet)
{
    const QString declared = PageCharSetName(targetSet);
    const QList<TextRange> names = DeclaredSetNames(text);
    // Replacing from the last range back to the first keeps every earlier range's offsets valid,
    // because a name of another length shifts only the text behind it.
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        text.replace(name->start, name->length, declared);
}

} // namespace

ConverterSource ConverterSources(const QString &dialogValue)
{
    ConverterSource source;
    // A value without a leading '@' is one file's path; an empty value gives an empty list, so
    // ConvertFiles does nothing.
    if (!dialogValue.startsWith(u'@')) {
        source.name = dialogValue;
        if (!dialogValue.isEmpty())
            source.files << dialogValue;
        return source;
    }
    source.project = true;
    source.name = dialogValue.mid(1);
    if (source.name.isEmpty())
        return source;   // nothing chosen in the list of projects: nothing to convert
    // For "@Site" this is ProgramDir + "PROJEKTY/Site.pro".
    source.projectFile = ProgramDir + QStringLiteral("PROJEKTY/") + source.name + QStringLiteral(".pro");
    // A project's name stays inside the projects' folder; reading never creates the file.
    const ProjectEntries project = IsAllowedName(source.name) ? ReadProjectEntries(source.projectFile) : ProjectEntries();
    // When this is false, Command2_Click puts projectFile at the head of the unreadable files it
    // reports.
    source.projectReadable = project.readable;
    source.files = project.Paths();
    return source;
}

QString DeclaredFormatOfFile(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    // An unreadable file gives an empty string, and the dialog's Format label is then left blank.
    if (!bytes)
        return QString();
    // A UTF-16 mark decides before any declaration, as opening the page reads it.
    if (const Utf16Order order = Utf16MarkOf(*bytes); order != Utf16Order::None)
        return Utf16SetName(order);
    // Only the ASCII characters of the head declare a set.
    return DocumentDeclaredCharSet(QString::fromLatin1(*bytes)).toUpper();
}

ConvertedPage ConvertPageText(const QByteArray &bytes, const QString &targetSet)
{
    const DecodedDocument decoded = DecodeDocument(bytes);
    ConvertedPage page;
    page.text = decoded.text;
    // The flag travels to WriteConvertedText, so national letters read as references are written
    // as references again.
    page.symbols = decoded.referencesRead;
    // Renaming runs before the META tag is set, so no declaration left in the head names the old
    // set.
    RenameDeclaredSets(page.text, targetSet);
    // A page that declares its set only in its XML declaration gets no META Content-Type; for it
    // the renaming alone declares the target set.
    if (!DeclaresSetInXmlAlone(page.text))
        SetMetaTagInText(page.text, QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"),
                         CharSetDeclarationContent(targetSet));
    return page;
}

ConversionRun ConvertFiles(const QStringList &sources, const QString &targetSet,
                           const std::function<QString(const QString &source)> &destinationFor)
{
    ConversionRun run;
    for (const QString &source : sources) {
        const std::optional<QByteArray> bytes = ReadFileBytes(source);
        // A cut UTF-16 file would lose its last byte, perhaps over the source itself.
        if (!bytes || IsCutUtf16(*bytes)) {
            run.unreadable << source;
            continue;
        }
        // destinationFor is called only for files that were read, so the user is never asked for a
        // name for a file that is then skipped.
        const QString destination = destinationFor(source);
        // An empty destination, as from a cancelled name dialog, skips the file without putting it
        // in any list.
        if (destination.isEmpty())
            continue;
        const ConvertedPage page = ConvertPageText(*bytes, targetSet);
        // Failed writes land in notWritten, which Command2_Click does not report; only unreadable
        // sources reach its message.
        if (WriteConvertedText(destination, page.text, page.symbols))
            run.converted << destination;
        else
            run.notWritten << destination;
    }
    return run;
}

QString UnreadableFilesText(const QStringList &files)
{
    // NL separates the heading from the list and each file from the next.
    return QStringLiteral("Nie można odczytać tych plików, więc nie zostały przekonwertowane:") + NL + files.join(NL);
}

// ---------------------------------------------------------------------------------------------

ConverterDialog::ConverterDialog(QWidget *parent) : QDialog(parent), m_input(DialogValue)
{
    QVBoxLayout *layout = BeginDialog(this, QString(), QStringLiteral("Konwerter formatów"));
    auto *sourceFrame = new QGroupBox(QStringLiteral("Pliki źródłowe"));
    auto *sourceLayout = new QGridLayout(sourceFrame);
    ConvertType = new QLabel;
    FileName = new QLabel;
    FileName->setFrameShape(QFrame::Panel);
    FileName->setFrameShadow(QFrame::Sunken);
    // Room for a path of a usual depth; a longer one is cut at its end rather than widening the
    // dialog past the screen, and the tip shows all of it.
    FileName->setMinimumWidth(FileName->fontMetrics().horizontalAdvance(QString(64, u'x')));
    // The Ignored horizontal policy lets the layout give the label less than its text's width, and
    // the tooltip set in Form_Load holds the full path.
    FileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Format = new QLabel;
    Format->setFrameShape(QFrame::Panel);
    Format->setFrameShadow(QFrame::Sunken);
    sourceLayout->addWidget(ConvertType, 0, 0);
    sourceLayout->addWidget(FileName, 0, 1);
    sourceLayout->addWidget(Format, 0, 2);
    // Only column 1 stretches, so the name label takes all spare width while the type and format
    // labels keep the width of their text.
    sourceLayout->setColumnStretch(1, 1);
    layout->addWidget(sourceFrame);

    auto *outputFrame = new QGroupBox(QStringLiteral("Pliki wyjściowe"));
    auto *outputLayout = new QVBoxLayout(outputFrame);
    FormatList = new QComboBox;
    AskForName = new QRadioButton(QStringLiteral("Pytaj o nazwę"));
    OverWrite = new QRadioButton(QStringLiteral("Nadpisuj pliki źródłowe"));
    // With OverWrite checked, each destination is the source path itself, so the source file is
    // rewritten in place.
    OverWrite->setChecked(true);
    outputLayout->addWidget(FormatList);
    outputLayout->addWidget(AskForName);
    outputLayout->addWidget(OverWrite);
    layout->addWidget(outputFrame);

    AddOkCancelRow(this, layout, Command2, Command1,
                   {.enter = EnterPresses::FocusedOrOk, .okName = QString(), .cancelName = QString()});

    connect(Command2, &QPushButton::clicked, this, &ConverterDialog::Command2_Click);

    // Form_Load fills the widgets made above, so it must run after they exist.
    Form_Load();
}

void ConverterDialog::Form_Load()
{
    // For a project the Format label stays empty; only a single file's declared set is shown.
    if (m_input.startsWith(u'@')) {
        ConvertType->setText(QStringLiteral("Projekt"));
        FileName->setText(m_input.mid(1));
        FileName->setToolTip(FileName->text());
    } else {
        ConvertType->setText(QStringLiteral("Plik"));
        FileName->setText(RemoveFileExt(m_input));
        FileName->setToolTip(FileName->text());
        Format->setText(DeclaredFormatOfFile(m_input));
    }
    FormatList->addItem(QStringLiteral("UTF-8"));
    FillCharSetList(FormatList, QStringLiteral("CharSets.Def"));
    // "UTF-8" is added before the sets from CharSets.Def, so index 0 makes it the default target.
    FormatList->setCurrentIndex(0);
    CenterForm(this);
}

QString ConverterDialog::AskForNewName(const QString &path)
{
    FileRequest request;
    request.title = QStringLiteral("Podaj nową nazwę dla pliku ") + RemoveFileExt(path);
    request.folder = GetFileDir(path);
    request.fileName = RemoveFileExt(path);
    request.filter = QStringLiteral("Plik HTML (*.html,*.htm,shtml)|*.html;*.htm;*.shtml|Plik tekstowy (*.txt)|*.txt|");
    // Asking before replacing an existing file matters here, since the chosen name may be another
    // page.
    request.confirmOverwrite = true;
    return Prompts().SaveFileName(request);
}

void ConverterDialog::Command2_Click()
{
    const ConverterSource source = ConverterSources(m_input);
    const bool ask = AskForName->isChecked();
    const QString target = FormatList->currentText();
    // The lambda captures `ask` by value; when it is false the destination equals the source, so
    // the file is overwritten.
    const ConversionRun run = ConvertFiles(source.files, target, [ask](const QString &file) {
        return ask ? AskForNewName(file) : file;
    });
    QStringList unreadable = run.unreadable;
    if (source.project && !source.projectReadable)
        unreadable.prepend(source.projectFile);
    // The dialog is accepted before the message box opens, so the report appears after the
    // converter has closed.
    accept();
    if (!unreadable.isEmpty())
        Prompts().MessageBox(UnreadableFilesText(unreadable), MsgBox::OkOnly | MsgBox::Exclamation,
                             QStringLiteral("Konwerter formatów"));
}

void ShowConverter()
{
    {
        // The dialog lives in its own scope, so it is destroyed before ReturnToEditor runs.
        ConverterDialog dialog(PromptParent());
        FormRegistry::RegisterForm(&dialog);
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
