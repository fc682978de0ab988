#include "tags/TagEditors.h"

#include "editor/TagEditorIndex.h"
#include "tags/BodyDialog.h"
#include "tags/EmbedCommands.h"
#include "tags/FormDialogs.h"
#include "tags/FrameDialogs.h"
#include "tags/ImageCommands.h"
#include "tags/TableCellDialog.h"
#include "tags/TableDialog.h"
#include "tags/TableRowDialog.h"

namespace orv {

void InstallTagEditors()
{
    // The one place where the editors join the index. "<TH>" and "<TD>" share one editor that
    // takes the cell flag (0 for TH, 1 for TD), and "<BODY>" opens its dialog without
    // arguments, so they join through a lambda.
    RegisterTagEditor(QStringLiteral("<HR>"), EditHRTag);
    RegisterTagEditor(QStringLiteral("<FONT>"), EditFontTag);
    RegisterTagEditor(QStringLiteral("<BASEFONT>"), EditBaseFontTag);
    RegisterTagEditor(QStringLiteral("<A>"), EditAnchorTag);
    RegisterTagEditor(QStringLiteral("<IMG>"), EditImgTag);
    RegisterTagEditor(QStringLiteral("<EMBED>"), EditEmbedTag);
    RegisterTagEditor(QStringLiteral("<FORM>"), EditFormTag);
    RegisterTagEditor(QStringLiteral("<BODY>"), [](QString &, qsizetype &) { ShowBodyDialog(); });
    RegisterTagEditor(QStringLiteral("<TABLE>"), EditTableTag);
    RegisterTagEditor(QStringLiteral("<TR>"), EditTRTag);
    RegisterTagEditor(QStringLiteral("<TD>"), [](QString &tag, qsizetype &pos) { EditTableCellTag(tag, pos, 1); });
    RegisterTagEditor(QStringLiteral("<TH>"), [](QString &tag, qsizetype &pos) { EditTableCellTag(tag, pos, 0); });
    RegisterTagEditor(QStringLiteral("<FRAMESET>"), EditFramesetTag);
    RegisterTagEditor(QStringLiteral("<FRAME>"), EditFrameTag);
    RegisterTagEditor(QStringLiteral("<IFRAME>"), EditIFrameTag);
}

} // namespace orv
