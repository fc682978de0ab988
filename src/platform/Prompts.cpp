#include "platform/Prompts.h"

#include "platform/DialogKit.h"
#include "platform/Port.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace orv {
namespace {

std::function<QString()> &StartFolder()
{
    static std::function<QString()> folder;
    return folder;
}

} // namespace

namespace {

QPointer<QWidget> g_parent;

QString caseFreePattern(const QString &pattern)
{
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    QString out;
    for (QChar ch : pattern) {
        if (ch.isLetter() && ch.toLower() != ch.toUpper()) {
            out += QLatin1Char('[');
            out += ch.toLower();
            out += ch.toUpper();
            out += QLatin1Char(']');
        } else {
            out += ch;
        }
    }
    return out;
}

QString PolishButtonText(int answer)
{
    switch (answer) {
    case MsgBox::Ok: return QStringLiteral("OK");
    case MsgBox::Cancel: return QStringLiteral("Anuluj");
    case MsgBox::Abort: return QStringLiteral("&Przerwij");
    case MsgBox::Retry: return QStringLiteral("P&onów");
    case MsgBox::Ignore: return QStringLiteral("&Ignoruj");
    case MsgBox::Yes: return QStringLiteral("&Tak");
    case MsgBox::No: return QStringLiteral("&Nie");
    default: return QString();
    }
}

class QtPromptService final : public PromptService
{
    static std::optional<QString> askText(const QString &prompt, const QString &title, const QString &defaultText,
                                          QLineEdit::EchoMode echo)
    {
        QInputDialog box(PromptParent());
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextEchoMode(echo);
        box.setTextValue(defaultText);
        // A box with a short prompt would be narrower than its title, which the title bar cuts.
        // The box takes its width from its layout, so the text field is made wide enough.
        if (auto *field = box.findChild<QLineEdit *>()) {
            const int margins = box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin)
                                + box.style()->pixelMetric(QStyle::PM_LayoutRightMargin);
            field->setMinimumWidth(std::max(field->minimumSizeHint().width(), TitleBarWidth(box) - margins));
        }
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.textValue();
    }

public:
    int MessageBox(const QString &text, int style, const QString &title) override
    {
        QMessageBox box(PromptParent());
        box.setWindowTitle(title);
        // A message often carries text from outside (a server's answer, a file or tag name):
        // shown as it reads, never taken for markup that would hide part of it or offer a link.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (style & 0x70) {
        case MsgBox::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgBox::Question: box.setIcon(QMessageBox::Question); break;
        case MsgBox::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgBox::Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct Button { QMessageBox::StandardButton button; int answer; };
        QList<Button> buttons;
        switch (style & 0x7) {
        case MsgBox::OkCancel: buttons = {{QMessageBox::Ok, MsgBox::Ok}, {QMessageBox::Cancel, MsgBox::Cancel}}; break;
        case MsgBox::AbortRetryIgnore:
            buttons = {{QMessageBox::Abort, MsgBox::Abort}, {QMessageBox::Retry, MsgBox::Retry}, {QMessageBox::Ignore, MsgBox::Ignore}};
            break;
        case MsgBox::YesNoCancel:
            buttons = {{QMessageBox::Yes, MsgBox::Yes}, {QMessageBox::No, MsgBox::No}, {QMessageBox::Cancel, MsgBox::Cancel}};
            break;
        case MsgBox::YesNo: buttons = {{QMessageBox::Yes, MsgBox::Yes}, {QMessageBox::No, MsgBox::No}}; break;
        case MsgBox::RetryCancel: buttons = {{QMessageBox::Retry, MsgBox::Retry}, {QMessageBox::Cancel, MsgBox::Cancel}}; break;
        default: buttons = {{QMessageBox::Ok, MsgBox::Ok}}; break;
        }
        // The program speaks Polish whatever the system's language or installed translations.
        for (const Button &b : buttons)
            box.addButton(b.button)->setText(PolishButtonText(b.answer));
        const int defaultIndex = (style & MsgBox::DefaultButton3) ? 2 : (style & MsgBox::DefaultButton2) ? 1 : 0;
        box.setDefaultButton(buttons.value(defaultIndex, buttons.first()).button);
        // Esc and the close box answer Cancel, else No, else Abort: never an accepting answer
        // unless OK is the only button.
        int escapeAnswer = buttons.first().answer;
        for (int wanted : {MsgBox::Abort, MsgBox::No, MsgBox::Cancel})
            for (const Button &b : buttons)
                if (b.answer == wanted)
                    escapeAnswer = wanted;
        for (const Button &b : buttons)
            if (b.answer == escapeAnswer)
                box.setEscapeButton(b.button);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const Button &b : buttons)
            if (b.button == clicked)
                return b.answer;
        return escapeAnswer;
    }

    std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        return askText(prompt, title, defaultText, QLineEdit::Normal);
    }

    std::optional<QString> PasswordBox(const QString &prompt, const QString &title) override
    {
        return askText(prompt, title, QString(), QLineEdit::Password);
    }

    QString OpenFileName(const FileRequest &request) override { return fileDialog(request, QFileDialog::AcceptOpen); }
    QString SaveFileName(const FileRequest &request) override { return fileDialog(request, QFileDialog::AcceptSave); }

    std::optional<QColor> ChooseColor(const QColor &initial) override
    {
        const QColor color = QColorDialog::getColor(initial, PromptParent());
        if (!color.isValid())
            return std::nullopt;
        return color;
    }

    std::optional<QFont> ChooseFont(const QFont &initial) override
    {
        bool ok = false;
        // The dialog finds the face to show by its style name; a font given only by family,
        // weight and slant has none, and a family whose upright face is not named "Regular"
        // ("Book") would start at its first face, often a slanted one. The face the font
        // really resolves to names it.
        QFont start = initial;
        if (start.styleName().isEmpty())
            start.setStyleName(QFontInfo(initial).styleName());
        const QFont font = QFontDialog::getFont(&ok, start, PromptParent());
        if (!ok)
            return std::nullopt;
        return font;
    }

private:
    static QString fileDialog(const FileRequest &request, QFileDialog::AcceptMode mode)
    {
        QString folder = request.folder;
        if (folder.isEmpty() && StartFolder())
            folder = StartFolder()();
        QFileDialog dialog(PromptParent(), request.title, folder);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        const QStringList filters = QtFileFilter(request.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
        }
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    }
};

using PromptPort = Port<PromptService, QtPromptService>;

} // namespace

PromptService &Prompts()
{
    return PromptPort::InForce();
}

void SetPromptService(PromptService *service)
{
    PromptPort::Install(service);
}

void SetDialogStartFolder(std::function<QString()> folder)
{
    StartFolder() = std::move(folder);
}

void SetPromptParent(QWidget *parent)
{
    g_parent = parent;
}

QWidget *PromptParent()
{
    // Asked from a modal dialog, the prompt belongs to that dialog, which then stays in view
    // under it instead of going behind the main window.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return g_parent.data();
}

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The label stays as the program wrote it; the dialog hides the pattern list added
        // after it (HideNameFilterDetails), so the user reads the program's own text.
        const QString label = parts[i].trimmed();
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << caseFreePattern(p.trimmed());
        if (label.isEmpty() && patterns.isEmpty())
            continue;
        out << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace orv
