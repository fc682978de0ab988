/*
 * Builds the About dialog and shows it through a DefaultInstance that is created on demand and
 * unloaded after each showing. ShowAboutBox calls Form_Load, which picks the logo, fills in the
 * version and centres the box. It then runs the box modally and calls Form_Unload to return focus
 * to the editor. The close button and Esc both end the box through QDialog::reject.
 */
#include "mainwindow/help/AboutBox.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QFont>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {
namespace {

// Holds the box while it is shown. Get creates it, and Unload drops it, so each showing starts
// fresh.
DefaultInstance<AboutBox> g_about;

const QString VersionPrefix = QStringLiteral("Wersja ");

} // namespace

// Paints the fallback logo into a 100 by 152 image: a vertical gradient, a white ring and two
// centred text lines.
QImage BuiltInLogo()
{
    QImage logo(100, 152, QImage::Format_ARGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 152);
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x9c));
    gradient.setColorAt(1, QColor(0x6f, 0xa8, 0xdc));
    painter.fillRect(logo.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QRectF(18, 24, 64, 64));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 104, 100, 24), Qt::AlignCenter, QStringLiteral("Orvanta"));
    painter.setFont(QFont(QStringLiteral("Monospace"), 9));
    painter.drawText(QRectF(0, 126, 100, 18), Qt::AlignCenter, QStringLiteral("</HTML>"));
    // Ends painting before the image is returned, so the copy handed out is not still attached to
    // an active painter.
    painter.end();
    return logo;
}

QImage AboutLogo()
{
    // The name is appended directly, so ProgramDir must already end with a path separator.
    const QString path = ProgramDir + QStringLiteral("Logo.orv");
    QImageReader reader(path);
    // The ".orv" extension tells the reader nothing about the format, so the format is detected
    // from the file's bytes.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    // A logo file that does not read as a picture leaves the built-in one.
    return picture.isNull() ? BuiltInLogo() : picture;
}

// With no parent given, the box is owned by the prompt parent so it stays over the program's
// window.
AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent ? parent : PromptParent(),
              // A fixed dialog border: a title and the close box, no minimise or maximise
              // button (the window system honours the hints only when told to customise).
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("O programie"));
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label1 = new QLabel(QStringLiteral("Orvanta - Edytor HTML"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont large = Label1->font();
    large.setPointSize(large.pointSize() + 8);
    large.setBold(true);
    Label1->setFont(large);
    Label1->setStyleSheet(QStringLiteral("color: #0000ff;"));
    Label2 = new QLabel(VersionPrefix, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: #ff0000;"));
    Label3 = new QLabel(QStringLiteral("Autor : Zespół programu Orvanta"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(QStringLiteral("E-Mail : orvanta@example.org"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(QStringLiteral("http://orvanta.example.org/"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Command1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    texts->addSpacing(12);
    texts->addWidget(Label3);
    texts->addWidget(Label4);
    texts->addWidget(Label5);
    texts->addStretch(1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(Command1);
    texts->addLayout(buttonRow);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Picture1, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    // Fixes the dialog to the layout's size hint, so the box cannot be resized and fits the logo
    // and the longest label.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Esc closes the box as the button does (QDialog's reject).
    connect(Command1, &QPushButton::clicked, this, &AboutBox::Command1_Click);
}

void AboutBox::Form_Load()
{
    m_logo = AboutLogo();
    Picture1->setPixmap(QPixmap::fromImage(m_logo));
    Label2->setText(VersionPrefix + VersionText());
    // Resized only after the logo and version are set, so CenterForm centres the final size.
    adjustSize();
    CenterForm(this);
}

void AboutBox::Command1_Click()
{
    // Ends exec with Rejected, the same path Esc takes.
    reject();
}

void AboutBox::Form_Unload()
{
    ReturnToEditor();
}

// The order matters: Get creates the box, Form_Load fills it, exec blocks until it closes,
// Form_Unload restores focus, and Unload discards it so ShownAboutBox returns null again.
void ShowAboutBox()
{
    AboutBox &box = g_about.Get();
    box.Form_Load();
    box.exec();
    box.Form_Unload();
    g_about.Unload();
}

void mn_about_Click()
{
    ShowAboutBox();
}

AboutBox *ShownAboutBox()
{
    return g_about.IsLoaded() ? &g_about.Get() : nullptr;
}

} // namespace orv
