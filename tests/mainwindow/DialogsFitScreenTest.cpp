// Every dialog of the program on the screen the tests run on (1280 x 800 unless told otherwise):
// the dialog inside the screen with room for a title bar, its title not cut, every tab of it shown
// and every control of every tab inside it at no less than the size it needs, and no empty strip
// under its last row.

#include "automation/CustomizeSetup.h"
#include "automation/ShortcutList.h"
#include "automation/ToolsDialogs.h"
#include "editor/CharSetDialogs.h"
#include "editor/DateTimeDialogs.h"
#include "editor/FindDialog.h"
#include "editor/FormatConverter.h"
#include "editor/JumpToLabelDialog.h"
#include "editor/ReplaceDialog.h"
#include "generators/ContentsWizardDialog.h"
#include "generators/FileListWizardDialog.h"
#include "generators/GalleryDialog.h"
#include "generators/ImageMapDialog.h"
#include "generators/LinksListWizardDialog.h"
#include "generators/ListWizardDialog.h"
#include "generators/QuestionnaireDialog.h"
#include "generators/QuickListDialog.h"
#include "generators/QuickStartDialog.h"
#include "generators/TemplDialog.h"
#include "mainwindow/ToolbarCustomizeDialog.h"
#include "mainwindow/filemanager/FolderChooser.h"
#include "mainwindow/filemanager/GraphicFileDialog.h"
#include "mainwindow/help/AboutBox.h"
#include "mainwindow/preview/PreviewDialogs.h"
#include "mainwindow/settings/SettingsDialog.h"
#include "mainwindow/spelling/WordNotFoundDialog.h"
#include "scripts/ColdFusionDialogs.h"
#include "scripts/JavaScriptWizardDialog.h"
#include "scripts/JavaScrollerDialog.h"
#include "scripts/ObjectBrowserDialog.h"
#include "scripts/ScriptDialogs.h"
#include "scripts/ServerPickers.h"
#include "styles/ExtendedStyleCreatorDialog.h"
#include "styles/ShadowedTextDialog.h"
#include "styles/SimpleStyleCreatorDialog.h"
#include "styles/StyleInsertTypeDialog.h"
#include "styles/StyleSheetWizardDialog.h"
#include "tablewizards/ColumnsWizardDialog.h"
#include "tablewizards/FramesWizardDialog.h"
#include "tablewizards/QuickTableDialog.h"
#include "tablewizards/TableWizardDialog.h"
#include "tags/BodyDialog.h"
#include "tags/ColouredFrameDialog.h"
#include "tags/DocumentLanguageDialog.h"
#include "tags/EmbedDialog.h"
#include "tags/FileInfoDialog.h"
#include "tags/FormDialogs.h"
#include "tags/FrameDialogs.h"
#include "tags/ImageDialog.h"
#include "tags/InlineTagDialogs.h"
#include "tags/MetaVariablesDialog.h"
#include "tags/TableCellDialog.h"
#include "tags/TableDialog.h"
#include "tags/TableRowDialog.h"
#include "tags/TagDefinitionEditorDialog.h"
#include "tags/TagPropertiesDialog.h"

#include "EditorWindowFixture.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// What a window manager adds above a dialog (its title bar) and what the title needs beside its
// text (the icon and the buttons).
constexpr int kTitleBarHeight = 32;
// Added to the width of the title text in FitFaults: a title 200 pixels wide needs a dialog at
// least 310 wide.
constexpr int kTitleBarButtons = 110;
// Beyond the layout's own margin, the room a dialog may leave under its last row.
constexpr int kBottomSlack = 8;

// Three rounds, so that events posted while an earlier round is handled, such as layout requests
// after show or a tab switch, also run before anything is measured.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Gives the class, then the object name if set, then a button's text or up to 30 characters of a
// label's text, e.g. QPushButton ok "OK".
QString Describe(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u' ' + widget->objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && !button->text().isEmpty())
        name += QStringLiteral(" \"") + button->text() + u'"';
    else if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty())
        name += QStringLiteral(" \"") + label->text().left(30) + u'"';
    return name;
}

// Whether the widget is content that its scroll area shows a part of by design.
bool InsideScrolledView(const QWidget *widget, const QWidget *top)
{
    // Walks from the widget's parent up to, but not including, `top`; it is true as soon as one
    // ancestor is the viewport of the scroll area above it, since such content may be larger than
    // what is shown.
    for (const QWidget *w = widget->parentWidget(); w && w != top; w = w->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
            area && area->viewport() == w)
            return true;
    return false;
}

// The width below which a widget in a layout no longer shows all of itself.
int NeededWidth(const QWidget *widget)
{
    // An explicit minimum wins. Ignored must be tested before ShrinkFlag because Ignored includes
    // that flag. Fixed, Minimum and MinimumExpanding lack ShrinkFlag and fall to sizeHint: a
    // QPushButton, horizontally Minimum, needs its full hint width.
    if (widget->minimumWidth() > 0)
        return widget->minimumWidth();
    const QSizePolicy::Policy policy = widget->sizePolicy().horizontalPolicy();
    if (policy == QSizePolicy::Ignored)
        return 0;
    if (policy & QSizePolicy::ShrinkFlag)
        return widget->minimumSizeHint().width();
    return widget->sizeHint().width();
}

int NeededHeight(const QWidget *widget)
{
    if (widget->minimumHeight() > 0)
        return widget->minimumHeight();
    // A widget whose height depends on its width, such as a word-wrapped label, needs the height
    // it asks for at its current width.
    if (widget->hasHeightForWidth())
        return widget->heightForWidth(widget->width());
    const QSizePolicy::Policy policy = widget->sizePolicy().verticalPolicy();
    if (policy == QSizePolicy::Ignored)
        return 0;
    if (policy & QSizePolicy::ShrinkFlag)
        return widget->minimumSizeHint().height();
    return widget->sizeHint().height();
}

// Appends one fault per problem instead of stopping, so a single run lists everything wrong in a
// dialog. Hidden widgets and separate windows are skipped, so only the tab page currently shown is
// checked.
void CheckControls(QDialog &dialog, const QString &where, QStringList &faults)
{
    const QRect inside = dialog.rect();
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->isWindow() || InsideScrolledView(widget, &dialog))
            continue;
        // mapTo gives the position in dialog coordinates, so a widget nested several levels deep
        // is still compared with the dialog's own rectangle.
        const QRect placed(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        if (!inside.contains(placed))
            faults << where + Describe(widget) + QStringLiteral(" lies outside the dialog");
        // Only what a layout places can be squeezed by it.
        if (!widget->parentWidget() || !widget->parentWidget()->layout()
            || widget->parentWidget()->layout()->indexOf(widget) < 0)
            continue;
        // The +1 allows one pixel of rounding: a width of 99 against a need of 100 passes, while
        // 98 is reported.
        if (widget->width() + 1 < NeededWidth(widget) || widget->height() + 1 < NeededHeight(widget))
            faults << where + Describe(widget)
                          + QStringLiteral(" is cut: %1 x %2 of %3 x %4")
                                .arg(widget->width())
                                .arg(widget->height())
                                .arg(NeededWidth(widget))
                                .arg(NeededHeight(widget));
    }
    // A tab whose rectangle leaves the bar is one the bar can only reach by scrolling.
    for (QTabBar *bar : dialog.findChildren<QTabBar *>()) {
        if (!bar->isVisible())
            continue;
        for (int i = 0; i < bar->count(); ++i)
            if (!bar->rect().contains(bar->tabRect(i)))
                faults << where + QStringLiteral("tab \"") + bar->tabText(i) + QStringLiteral("\" is not shown");
    }
    for (QTableWidget *grid : dialog.findChildren<QTableWidget *>()) {
        if (!grid->isVisible() || grid->columnCount() == 0)
            continue;
        // The header's length is the sum of the column widths. It is capped at 600, so a wider
        // grid only has to show 600 pixels. With columns of 450, a viewport of 448 passes (448 + 2
        // is not below 450) and one of 447 is reported.
        const int columns = grid->horizontalHeader()->length();
        // A pixel or two is the frame of the last column.
        if (grid->viewport()->width() + 2 < qMin(columns, 600))
            faults << where + Describe(grid) + QStringLiteral(" shows %1 of its %2 pixels of columns")
                                                    .arg(grid->viewport()->width())
                                                    .arg(columns);
    }
}

// Shows the dialog and lets it settle, then checks its size, its title, its controls on every page
// of every visible tab widget, and the empty space at its bottom. Hiding it at the end leaves the
// caller only to destroy it.
QStringList FitFaults(QDialog &dialog)
{
    QStringList faults;
    dialog.show();
    Settle();
    const QRect room = dialog.screen()->availableGeometry();
    // The frame is made taller by a title bar, and only the sizes are compared with the screen's
    // available area, not the position.
    const QRect frame = dialog.frameGeometry().adjusted(0, -kTitleBarHeight, 0, 0);
    if (frame.width() > room.width() || frame.height() > room.height())
        faults << QStringLiteral("%1 x %2 with its title bar is larger than the screen's %3 x %4")
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(room.width())
                      .arg(room.height());

    // The title is measured in the bold form of the application font.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + kTitleBarButtons;
    if (dialog.width() < titleWidth)
        faults << QStringLiteral("the title needs %1 pixels, the dialog is %2 wide").arg(titleWidth).arg(dialog.width());

    CheckControls(dialog, QString(), faults);
    // findChildren also returns nested tab widgets. A nested one lying on a hidden page fails the
    // visibility check and is skipped.
    for (QTabWidget *tabs : dialog.findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // Making each page current makes its widgets visible, which CheckControls requires
            // before it looks at them; Settle gives the page its layout first.
            tabs->setCurrentIndex(i);
            Settle();
            CheckControls(dialog, QStringLiteral("tab \"") + tabs->tabText(i) + QStringLiteral("\": "), faults);
        }
        // The page shown before the loop is made current again, so later tab widgets and the strip
        // check see the dialog as it opened.
        tabs->setCurrentIndex(shown);
    }

    // Only the items of the dialog's top layout are used, and spacers and empty items are ignored.
    // With a height of 300, a lowest bottom of 280 and a bottom margin of 9, the gap is 11, which
    // is over 8 and reported.
    if (QLayout *layout = dialog.layout()) {
        int lowest = 0;
        for (int i = 0; i < layout->count(); ++i)
            if (QLayoutItem *item = layout->itemAt(i); item && !item->isEmpty() && !item->spacerItem())
                lowest = qMax(lowest, item->geometry().bottom() + 1);
        const int gap = dialog.height() - lowest - layout->contentsMargins().bottom();
        if (lowest > 0 && gap > kBottomSlack)
            faults << QStringLiteral("an empty strip of %1 pixels under the last row").arg(gap);
    }
    dialog.hide();
    return faults;
}

struct DialogCase
{
    const char *name;
    // A factory, so that each dialog is built only inside its own iteration, under its trace.
    std::function<std::unique_ptr<QDialog>()> make;
};

template <class Dialog, class... Args>
DialogCase Make(const char *name, Args... args)
{
    // The arguments are captured by value and passed to the constructor each time the factory
    // runs.
    return {name, [=] { return std::unique_ptr<QDialog>(new Dialog(args...)); }};
}

std::vector<DialogCase> EveryDialog()
{
    // Entries with arguments choose a variant of the dialog or give what its constructor needs,
    // such as a path, a kind or a flag.
    return {
        Make<JumpToLabelDialog>("JumpToLabel"),
        Make<FindDialog>("Find"),
        Make<ReplaceDialog>("Replace"),
        Make<ConverterDialog>("Converter"),
        Make<CreateCharSet>("CreateCharSet"),
        Make<SelectCharSet>("SelectCharSet"),
        Make<TextFileFormatDialog>("TextFileFormat", QStringLiteral("/tmp/plik.txt")),
        Make<DateTimeDialog>("Date", DateTimeKind::Date),
        Make<DateTimeDialog>("Time", DateTimeKind::Time),
        Make<TemplDialog>("Templ"),
        Make<ContentsWizardDialog>("ContentsWizard"),
        Make<LinksListWizardDialog>("LinksListWizard"),
        Make<GalleryDialog>("Gallery"),
        Make<QuestionnaireDialog>("Questionnaire", QString()),
        Make<QuickListDialog>("QuickList"),
        Make<LinkUrlDialog>("LinkUrl"),
        Make<ImageMapDialog>("ImageMap"),
        Make<FileListWizardDialog>("FileListWizard"),
        Make<QuickStartDialog>("QuickStart"),
        Make<ListWizardDialog>("ListWizard"),
        Make<GraphicFileDialog>("GraphicFile"),
        Make<FolderChooserDialog>("FolderChooser"),
        Make<ConfigurationDialog>("Configuration"),
        Make<WordNotFoundDialog>("WordNotFound"),
        Make<AboutBox>("About"),
        Make<ToolbarCustomizeDialog>("ToolbarCustomize", QList<ToolbarButtonInfo>(), QStringList()),
        Make<BrowsersDialog>("Browsers"),
        Make<AlwaysViewDialog>("AlwaysView"),
        Make<JSItemDialog>("JSItem"),
        Make<JavaScriptWizardDialog>("JavaScriptWizard"),
        Make<ServerVariablesDialog>("ServerVariables"),
        Make<IncludeFileDialog>("IncludeFile"),
        Make<CFQUERY>("CFQUERY"),
        Make<CFMAIL>("CFMAIL"),
        Make<CFFILE>("CFFILE"),
        Make<CFTable>("CFTable"),
        Make<CFCOL>("CFCOL"),
        Make<ObjectBrowserDialog>("ObjectBrowser"),
        Make<JavaScroller>("JavaScroller"),
        Make<Aplet>("Aplet"),
        Make<Script>("Script"),
        Make<Message>("Message"),
        Make<OpenWindow>("OpenWindow"),
        Make<TableWizardDialog>("TableWizard"),
        Make<QuickTableDialog>("QuickTable"),
        Make<FramesWizardDialog>("FramesWizard"),
        Make<ColumnsWizardDialog>("ColumnsWizard"),
        Make<ExtendedStyleCreatorDialog>("ExtendedStyleCreator"),
        Make<ShadowedTextDialog>("ShadowedText"),
        Make<SimpleStyleCreatorDialog>("SimpleStyleCreator"),
        Make<StyleSheetWizardDialog>("StyleSheetWizard"),
        Make<StyleInsertTypeDialog>("StyleInsertType"),
        Make<FormShapeDialog>("FormShape"),
        Make<FormElementsDialog>("FormElements"),
        Make<ColouredFrameDialog>("ColouredFrame"),
        Make<LineEditDialog>("LineEdit"),
        Make<FontDialog>("Font"),
        Make<AnchorDialog>("Anchor"),
        Make<EmailDialog>("Email"),
        Make<CommentDialog>("Comment"),
        Make<TableCellDialog>("TableDataCell", true),
        Make<TableCellDialog>("TableHeaderCell", false),
        Make<FileInfoDialog>("FileInfo"),
        Make<DocumentLanguageDialog>("DocumentLanguage"),
        Make<TableRowDialog>("TableRow"),
        Make<ImageDialog>("Image"),
        Make<BodyDialog>("Body"),
        Make<TagDefinitionEditorDialog>("TagDefinitionEditor"),
        Make<ParameterDefinitionDialog>("ParameterDefinition", QStringLiteral("IMG")),
        Make<PropertiesDialog>("Properties"),
        Make<FrameSetDialog>("FrameSet"),
        Make<FrameDialog>("Frame"),
        Make<IFrameDialog>("IFrame"),
        Make<MetaVariablesDialog>("MetaVariables"),
        Make<TableDialog>("Table"),
        Make<EmbedDialog>("Embed"),
        Make<CustomizeSetup>("CustomizeSetup"),
        Make<ShortCutList>("ShortCutList"),
        Make<Tools>("Tools"),
        Make<Tools_Add>("Tools_Add", QString()),
    };
}

class DialogsFitScreenTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // Some dialogs make their working files in the program folder as they open.
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Set after the base SetUp has run; the folder is a member, so it exists until the fixture
        // is destroyed.
        ProgramDir = m_program.Path();
    }

    orvtest::TempFolder m_program;
};

TEST_F(DialogsFitScreenTest, EveryDialogShowsAllOfItselfOnTheScreen)
{
    for (const DialogCase &c : EveryDialog()) {
        SCOPED_TRACE(c.name);
        // The unique_ptr destroys the dialog at the end of each iteration, before the next one is
        // built.
        std::unique_ptr<QDialog> dialog = c.make();
        const QStringList faults = FitFaults(*dialog);
        EXPECT_TRUE(faults.isEmpty()) << c.name << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
}

// The path boxes are wide enough for a path of a usual depth.
TEST_F(DialogsFitScreenTest, PathBoxesHoldAPath)
{
    const QString path = QStringLiteral("/home/uzytkownik/strony/projekt/podstrony/galeria/zdjecia.html");
    {
        // The value is set before the converter is constructed.
        DialogValue = path;
        ConverterDialog converter;
        converter.show();
        Settle();
        // chopped(5) drops ".html", so the inner area of the file box must hold the path without
        // its extension.
        EXPECT_GE(converter.FileName->contentsRect().width(),
                  converter.FileName->fontMetrics().horizontalAdvance(path.chopped(5)));
    }
    {
        AnchorDialog link;
        link.show();
        Settle();
        // This check uses the whole width of the address box, not its inner area, and the whole
        // path, extension included.
        EXPECT_GE(link.HREF->width(), link.HREF->fontMetrics().horizontalAdvance(path));
    }
}

} // namespace
