#include "editor/OrvEditor.h"

#include "editor/ColorizeRanges.h"
#include "editor/EditorView.h"
#include "editor/LineStyles.h"
#include "editor/TextPositions.h"
#include "editor/TypingRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace orv {

namespace {

// How far the colouring of typed text looks back for the tag or comment an edit belongs to,
// and ahead for the end of what it recolours.
constexpr qsizetype kColorWindow = 32768;
// How far EditedTagName looks back for the "<" of the tag being typed.
constexpr qsizetype kTagNameWindow = 4096;

// The script keywords as the colouring marks them: lower case, one blank after each.
const std::vector<QString> &TypingKeywords()
{
    static const std::vector<QString> keywords = [] {
        std::vector<QString> list;
        for (const QString &name : ScriptKeywordNames())
            list.push_back(name.toLower() + QLatin1Char(' '));
        return list;
    }();
    return keywords;
}

// The room the text keeps for what is typed next: a sixteenth of its size, at least 4 096
// and at most 65 536 characters, so that typing reallocates the text seldom and memory stays
// near its size (a day's typing fits in the room of a large page).
qsizetype RoomToGrow(qsizetype size)
{
    return std::clamp<qsizetype>(size / 16, 4096, 65536);
}

bool IsCrOrLfBreak(LineBreak kind)
{
    return kind == LineBreak::CrLf || kind == LineBreak::Lf || kind == LineBreak::Cr;
}

} // namespace

class OrvEditor::Private final : public EditorHost
{
public:
    explicit Private(OrvEditor *owner);

    struct Edit
    {
        qsizetype start = 0;   // where the replaced stretch began
        qsizetype end = 0;     // the end of the inserted text
        QString removed;       // kept for the user's edits only
        QString inserted;
    };

    // The one edit of the document: exact [start, start + length) becomes `text`. Every line
    // keeps its break; a break split by the range edges or formed across them (a CR meeting
    // an LF) is taken into the replaced stretch, so the result is always the exact text.
    Edit Replace(qsizetype start, qsizetype length, QString inserted, bool byUser);
    void FinishUserEdit(const Edit &edit);
    QChar CharAt(qsizetype exact) const;
    // Clamped into the text and moved before the CR when it falls inside a CR LF (a CR
    // directly followed by an LF is always one line break).
    qsizetype Normalize(qsizetype exact) const
    {
        exact = std::clamp<qsizetype>(exact, 0, text.size());
        if (exact > 0 && exact < text.size() && text.at(exact) == u'\n' && text.at(exact - 1) == u'\r')
            --exact;
        return exact;
    }

    void SetSelection(qsizetype anchor, qsizetype caret);
    // Colours exact [from, to) and shows it.
    void ApplyStyle(qsizetype from, qsizetype to, std::optional<int> color, std::optional<bool> bold);

    // Colours the tag or comment that an edit by the user touched, as the block colouring does.
    void ColorizeTyped(qsizetype editStart, qsizetype editEnd);

    // EditorHost
    const QString &Content() const override { return text; }
    const TextPositions &Lines() const override { return positions; }
    std::span<const StyleRange> LineStyleRanges(int line) const override { return styles.Line(line); }
    qsizetype Anchor() const override { return anchor; }
    qsizetype Caret() const override { return caret; }
    void MoveSelection(qsizetype newAnchor, qsizetype newCaret) override;
    bool UserMayEdit() const override { return !locked; }
    void RaiseKeyDown(int &keyCode, int &shift) override { emit q->OnKeyDown(keyCode, shift); }
    void RaiseKeyUp(int &keyCode, int &shift) override { emit q->OnKeyUp(keyCode, shift); }
    void RaiseKeyPress(int &keyAscii) override { emit q->onKeyPress(keyAscii); }
    void RaiseMouseDown(int button, int shift, QPoint viewportPos) override;
    void RaiseGotFocus() override { emit q->GotFocus(); }
    void RaiseDragOver(const QStringList &files, QPoint viewportPos) override;
    void RaiseDragDrop(const QStringList &files, QPoint viewportPos) override;
    void SelectionRange(qsizetype &start, qsizetype &length) const;
    void UserType(const QString &text) override;
    void UserBackspace() override;
    void UserDelete() override;
    void UserEnter() override;
    void UserPaste() override;
    void UserCopy() override;
    void UserCut() override;
    void UserReplace(qsizetype start, qsizetype length, const QString &text, bool select) override;

    OrvEditor *q;
    EditorView *view = nullptr;
    // The exact text, its lines and their colours.
    QString text;
    TextPositions positions;
    LineStyles styles{positions};
    qsizetype anchor = 0;
    qsizetype caret = 0;

    // The style SetSelColor/SetSelBold gave the caret with nothing selected.
    qsizetype typingAt = -1;
    std::optional<int> typingColor;
    std::optional<bool> typingBold;

    int textColor = 0;
    int tagColor = 0xFF0000;        // blue
    int parameterColor = 0x008000;  // green
    int commentColor = 0x808080;    // grey
    bool useColorise = false;
    bool locked = false;
    bool modified = false;
    bool setupCaret = false;
    bool extendLI = false;
};

OrvEditor::Private::Private(OrvEditor *owner)
    : q(owner)
{
    view = new EditorView(*this, owner);
}

QChar OrvEditor::Private::CharAt(qsizetype exact) const
{
    return exact >= 0 && exact < text.size() ? text.at(exact) : QChar();
}

OrvEditor::Private::Edit OrvEditor::Private::Replace(qsizetype start, qsizetype length, QString inserted, bool byUser)
{
    const qsizetype total = positions.Length();
    qsizetype s = std::clamp<qsizetype>(start, 0, total);
    qsizetype e = s + std::clamp<qsizetype>(length, 0, total - s);
    const bool typingStyled = typingAt >= 0 && typingAt == s && e == s && !inserted.isEmpty()
                              && (typingColor || typingBold);

    if (positions.InsideCrLf(s)) {
        --s;
        inserted.prepend(u'\r');
    }
    if (positions.InsideCrLf(e)) {
        ++e;
        inserted.append(u'\n');
    }
    const QChar before = s > 0 ? CharAt(s - 1) : QChar();
    const QChar after = e < total ? CharAt(e) : QChar();
    // Read without a copy: the inserted text may be shared with the caller's, and a large one
    // (a replace-all, its undo) would otherwise be copied whole just to look at its ends.
    const QString &look = inserted;
    if (before == u'\r' && (look.isEmpty() ? after : look.front()) == u'\n') {
        --s;
        inserted.prepend(u'\r');
    }
    if (!look.isEmpty() && look.back() == u'\r' && after == u'\n') {
        ++e;
        inserted.append(u'\n');
    }

    Edit edit;
    edit.start = s;
    edit.end = s + inserted.size();
    if (byUser) {
        edit.removed = text.mid(s, e - s);
        edit.inserted = inserted;
    }

    std::optional<TextStyle> insertedStyle;
    if (typingStyled) {
        TextStyle style = styles.Around(s);
        if (typingColor)
            style.color = *typingColor;
        if (typingBold)
            style.bold = *typingBold;
        insertedStyle = style;
    }
    const int firstLine = positions.BlockAt(s);
    const int oldLastLine = positions.BlockAt(e);
    const int oldCount = positions.BlockCount();
    styles.BeginEdit(s, e, inserted, insertedStyle);
    positions.Replace(s, e, inserted);
    styles.EndEdit();
    const qsizetype newSize = text.size() - (e - s) + inserted.size();
    if (newSize > text.capacity())
        text.reserve(newSize + RoomToGrow(newSize));
    text.replace(s, e - s, inserted);
    view->TextEdited(firstLine, oldLastLine, oldLastLine + positions.BlockCount() - oldCount);

    // The selection follows the edit; the callers put it where the edit wants it.
    auto follow = [&](qsizetype position) {
        if (position >= e)
            return position + inserted.size() - (e - s);
        return position > s ? s : position;
    };
    anchor = Normalize(follow(anchor));
    caret = Normalize(follow(caret));

    // Text typed on at the end of styled typing keeps the style.
    typingAt = typingStyled ? edit.end : -1;
    return edit;
}

void OrvEditor::Private::FinishUserEdit(const Edit &edit)
{
    modified = true;
    const QPointer<OrvEditor> alive(q);
    emit q->UserEdited(edit.start, edit.removed, edit.inserted);
    if (!alive)
        return;
    if (useColorise)
        ColorizeTyped(edit.start, edit.end);
    emit q->onChange();
}

void OrvEditor::Private::SetSelection(qsizetype newAnchor, qsizetype newCaret)
{
    anchor = Normalize(newAnchor);
    caret = Normalize(newCaret);
    view->SelectionSet();
}

void OrvEditor::Private::ApplyStyle(qsizetype from, qsizetype to, std::optional<int> color, std::optional<bool> bold)
{
    int first = 0;
    int last = 0;
    if (styles.Apply(from, to, color, bold, &first, &last))
        view->StylesChanged(first, last);
}

void OrvEditor::Private::MoveSelection(qsizetype newAnchor, qsizetype newCaret)
{
    anchor = Normalize(newAnchor);
    caret = Normalize(newCaret);
}

void OrvEditor::Private::SelectionRange(qsizetype &start, qsizetype &length) const
{
    start = std::min(anchor, caret);
    length = std::max(anchor, caret) - start;
}

void OrvEditor::Private::ColorizeTyped(qsizetype editStart, qsizetype editEnd)
{
    const qsizetype total = positions.Length();
    // Where the tag or comment holding the edit begins: looked for near the edit first, further
    // back only when nothing there tells.
    qsizetype regionStart = editStart;
    for (qsizetype window = kColorWindow / 16;; window *= 4) {
        const qsizetype lookBack = std::max<qsizetype>(0, editStart - window);
        const QString before = q->TextMid(lookBack, editStart - lookBack);
        const qsizetype comment = std::max(before.lastIndexOf(u"<!-"), before.lastIndexOf(u"<--"));
        const qsizetype open = before.lastIndexOf(u'<');
        const qsizetype close = before.lastIndexOf(u'>');
        if (comment >= 0 && before.indexOf(u"->", comment) < 0) {
            regionStart = lookBack + comment;
        } else if (open >= 0 && open > close) {
            regionStart = lookBack + open;
            // An earlier comment opener may still hold this "<".
            if (lookBack > 0 && window < kColorWindow)
                continue;
        } else if (close < 0 && lookBack > 0 && window < kColorWindow) {
            continue;
        }
        break;
    }
    // What was coloured together with the text after the edit (a tag or comment the edit cut
    // into, and what touches it) is made plain and coloured anew.
    qsizetype recolorEnd = editEnd;
    for (int step = 0; step < 256 && recolorEnd - editEnd < kColorWindow; ++step) {
        const qsizetype next = styles.RangeEnd(recolorEnd);
        if (next <= recolorEnd)
            break;
        recolorEnd = next;
    }
    const qsizetype endPos = std::max<qsizetype>(1, recolorEnd - regionStart);
    ColorScan scan;
    for (qsizetype window = kColorWindow / 16;; window *= 4) {
        const qsizetype sliceEnd = std::min(total, recolorEnd + window);
        const QString slice = q->TextMid(regionStart, sliceEnd - regionStart);
        scan = ScanBlockColors(slice, 1, endPos, TypingKeywords());
        // A tag the scan had to colour may end beyond the slice: then look further.
        qsizetype lastOpen = slice.lastIndexOf(u'<', endPos - 1);
        if (lastOpen < 0)
            lastOpen = slice.indexOf(u'<');
        const bool cut = lastOpen >= 0 && slice.indexOf(u'>', lastOpen) < 0;
        if (!cut || sliceEnd == total || window >= kColorWindow)
            break;
    }

    ApplyStyle(regionStart, recolorEnd, -1, false);
    for (const ColorRange &range : scan.ranges) {
        const qsizetype from = regionStart + range.start;
        switch (range.kind) {
        case ColorKind::Tag: ApplyStyle(from, from + range.length, tagColor, std::nullopt); break;
        case ColorKind::Value: ApplyStyle(from, from + range.length, parameterColor, std::nullopt); break;
        case ColorKind::Comment: ApplyStyle(from, from + range.length, commentColor, std::nullopt); break;
        case ColorKind::Keyword: ApplyStyle(from, from + range.length, textColor, true); break;
        }
    }
}

void OrvEditor::Private::RaiseMouseDown(int button, int shift, QPoint viewportPos)
{
    const QPoint at = view->viewport()->mapTo(q, viewportPos);
    emit q->OnMouseDown(button, shift, at.x(), at.y());
}

void OrvEditor::Private::RaiseDragOver(const QStringList &files, QPoint viewportPos)
{
    const QPoint at = view->viewport()->mapTo(q, viewportPos);
    emit q->DragOver(files, at.x(), at.y());
}

void OrvEditor::Private::RaiseDragDrop(const QStringList &files, QPoint viewportPos)
{
    const QPoint at = view->viewport()->mapTo(q, viewportPos);
    emit q->DragDrop(files, at.x(), at.y());
}

void OrvEditor::Private::UserType(const QString &text)
{
    if (locked || text.isEmpty())
        return;
    qsizetype start = 0;
    qsizetype length = 0;
    SelectionRange(start, length);
    const Edit edit = Replace(start, length, text, true);
    SetSelection(edit.end, edit.end);
    FinishUserEdit(edit);
}

void OrvEditor::Private::UserBackspace()
{
    if (locked)
        return;
    qsizetype start = 0;
    qsizetype length = 0;
    SelectionRange(start, length);
    if (length == 0) {
        if (start == 0)
            return;
        // A CR LF goes as one, and so does a character made of two UTF-16 units.
        length = 1;
        if (positions.InsideCrLf(start - 1))
            length = 2;
        else if (start >= 2 && CharAt(start - 1).isLowSurrogate() && CharAt(start - 2).isHighSurrogate())
            length = 2;
        start -= length;
    }
    const Edit edit = Replace(start, length, QString(), true);
    SetSelection(edit.end, edit.end);
    FinishUserEdit(edit);
}

void OrvEditor::Private::UserDelete()
{
    if (locked)
        return;
    qsizetype start = 0;
    qsizetype length = 0;
    SelectionRange(start, length);
    if (length == 0) {
        if (start >= positions.Length())
            return;
        length = 1;
        if (positions.InsideCrLf(start + 1))
            length = 2;
        else if (start + 1 < positions.Length() && CharAt(start).isHighSurrogate() && CharAt(start + 1).isLowSurrogate())
            length = 2;
    }
    const Edit edit = Replace(start, length, QString(), true);
    SetSelection(edit.end, edit.end);
    FinishUserEdit(edit);
}

void OrvEditor::Private::UserEnter()
{
    UserType(q->EnterText());
}

void OrvEditor::Private::UserPaste()
{
    UserType(QGuiApplication::clipboard()->text());
}

void OrvEditor::Private::UserCopy()
{
    const QString text = q->SelText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void OrvEditor::Private::UserCut()
{
    qsizetype start = 0;
    qsizetype length = 0;
    SelectionRange(start, length);
    if (locked || length == 0)
        return;
    UserCopy();
    const Edit edit = Replace(start, length, QString(), true);
    SetSelection(edit.end, edit.end);
    FinishUserEdit(edit);
}

void OrvEditor::Private::UserReplace(qsizetype start, qsizetype length, const QString &text, bool select)
{
    if (locked || (length <= 0 && text.isEmpty()))
        return;
    const Edit edit = Replace(start, length, text, true);
    SetSelection(select ? edit.start : edit.end, edit.end);
    FinishUserEdit(edit);
}

OrvEditor::OrvEditor(QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    setFocusProxy(d->view);
    setFocusPolicy(Qt::StrongFocus);
}

OrvEditor::~OrvEditor()
{
    // The view calls back into d: it goes first.
    delete d->view;
    d->view = nullptr;
}

QString OrvEditor::Text() const
{
    return d->text;
}

void OrvEditor::SetText(const QString &text)
{
    // A text of its own, with a little room to grow: a caller's string may hold twice its size
    // (or be shared with the caller), and the first key typed would otherwise reallocate and
    // copy the whole document while the user waits.
    d->text = QString();
    d->text.reserve(text.size() + RoomToGrow(text.size()));
    d->text.append(text);
    TextSet();
}

void OrvEditor::SetText(QString &&text)
{
    // A string nobody else holds is taken over as it is, its room changed in place: a large
    // document is then never in memory twice.
    if (!text.isDetached()) {
        SetText(std::as_const(text));
        return;
    }
    const qsizetype wanted = text.size() + RoomToGrow(text.size());
    d->text = std::move(text);
    if (d->text.capacity() > 2 * wanted)
        d->text.squeeze();
    if (d->text.capacity() < wanted)
        d->text.reserve(wanted);
    TextSet();
}

void OrvEditor::TextSet()
{
    d->positions.Reset(d->text);
    d->styles.Reset();
    d->anchor = 0;
    d->caret = 0;
    d->view->TextReset();
    d->typingAt = -1;
    d->modified = false;
    emit onChange();
}

qsizetype OrvEditor::Length() const
{
    return d->positions.Length();
}

QString OrvEditor::TextMid(qsizetype start, qsizetype length) const
{
    const qsizetype total = d->text.size();
    start = std::clamp<qsizetype>(start, 0, total);
    return d->text.mid(start, std::clamp<qsizetype>(length, 0, total - start));
}

qsizetype OrvEditor::SelStart() const
{
    return std::min(d->Anchor(), d->Caret());
}

void OrvEditor::SetSelStart(qsizetype position)
{
    d->SetSelection(position, position);
}

qsizetype OrvEditor::SelLength() const
{
    return std::abs(d->Caret() - d->Anchor());
}

void OrvEditor::SetSelLength(qsizetype length)
{
    const qsizetype start = SelStart();
    d->SetSelection(start, start + std::clamp<qsizetype>(length, 0, d->positions.Length() - start));
}

QString OrvEditor::SelText() const
{
    return TextMid(SelStart(), SelLength());
}

void OrvEditor::SetSelText(const QString &text)
{
    const Private::Edit edit = d->Replace(SelStart(), SelLength(), text, false);
    d->SetSelection(edit.end, edit.end);
    d->modified = true;
    emit onChange();
}

void OrvEditor::SetSelColor(int color)
{
    const qsizetype start = SelStart();
    const qsizetype length = SelLength();
    if (length == 0) {
        if (d->typingAt != start)
            d->typingBold.reset();
        d->typingAt = start;
        d->typingColor = color;
        return;
    }
    d->ApplyStyle(start, start + length, color, std::nullopt);
}

int OrvEditor::SelColor() const
{
    const qsizetype start = SelStart();
    if (SelLength() == 0 && d->typingAt == start && d->typingColor)
        return *d->typingColor;
    return ColorAt(start);
}

void OrvEditor::SetSelBold(bool bold)
{
    const qsizetype start = SelStart();
    const qsizetype length = SelLength();
    if (length == 0) {
        if (d->typingAt != start)
            d->typingColor.reset();
        d->typingAt = start;
        d->typingBold = bold;
        return;
    }
    d->ApplyStyle(start, start + length, std::nullopt, bold);
}

bool OrvEditor::SelBold() const
{
    const qsizetype start = SelStart();
    if (SelLength() == 0 && d->typingAt == start && d->typingBold)
        return *d->typingBold;
    return BoldAt(start);
}

int OrvEditor::ColorAt(qsizetype position) const
{
    const TextStyle style = d->styles.Shown(position);
    return style.color >= 0 ? style.color : d->textColor;
}

bool OrvEditor::BoldAt(qsizetype position) const
{
    return d->styles.Shown(position).bold;
}

void OrvEditor::ClearColors()
{
    d->typingAt = -1;
    d->styles.ClearAll();
    d->view->StylesChanged(0, d->positions.BlockCount() - 1);
}

int OrvEditor::TextColor() const
{
    return d->textColor;
}

void OrvEditor::SetTextColor(int color)
{
    d->textColor = color;
    QPalette palette = d->view->palette();
    palette.setColor(QPalette::Text, ColorFromRgb(color));
    d->view->setPalette(palette);
}

int OrvEditor::TagColor() const
{
    return d->tagColor;
}

void OrvEditor::SetTagColor(int color)
{
    d->tagColor = color;
}

int OrvEditor::ParameterColor() const
{
    return d->parameterColor;
}

void OrvEditor::SetParameterColor(int color)
{
    d->parameterColor = color;
}

int OrvEditor::CommentColor() const
{
    return d->commentColor;
}

void OrvEditor::SetCommentColor(int color)
{
    d->commentColor = color;
}

bool OrvEditor::UseColorise() const
{
    return d->useColorise;
}

void OrvEditor::SetUseColorise(bool on)
{
    d->useColorise = on;
}

bool OrvEditor::WordWrap() const
{
    return d->view->WordWrap();
}

void OrvEditor::SetWordWrap(bool on)
{
    d->view->SetWordWrap(on);
}

bool OrvEditor::Locked() const
{
    return d->locked;
}

void OrvEditor::SetLocked(bool locked)
{
    d->locked = locked;
}

bool OrvEditor::TextModified() const
{
    return d->modified;
}

void OrvEditor::SetTextModified(bool modified)
{
    d->modified = modified;
}

bool OrvEditor::SetupCarret() const
{
    return d->setupCaret;
}

void OrvEditor::SetSetupCarret(bool on)
{
    d->setupCaret = on;
}

bool OrvEditor::ExtendLI() const
{
    return d->extendLI;
}

void OrvEditor::SetExtendLI(bool on)
{
    d->extendLI = on;
}

QString OrvEditor::EditedTagName() const
{
    const qsizetype caret = d->Caret();
    const qsizetype from = std::max<qsizetype>(0, caret - kTagNameWindow);
    return orv::EditedTagName(TextMid(from, caret - from), TextMid(caret, 256));
}

QString OrvEditor::EnterText() const
{
    const TextPositions &positions = d->positions;
    const qsizetype start = SelStart();
    const int line = positions.BlockAt(start);
    const qsizetype lineStart = positions.BlockStart(line);
    LineBreak kind = positions.Break(line);
    if (!IsCrOrLfBreak(kind))
        kind = line > 0 && IsCrOrLfBreak(positions.Break(line - 1)) ? positions.Break(line - 1) : LineBreak::CrLf;
    // Only the start of the line matters: its indentation and an "<LI>" tag.
    const QString before = TextMid(lineStart, std::min<qsizetype>(start - lineStart, 1024));
    return EnterInsertion(before, BreakText(kind), d->setupCaret, d->extendLI);
}

QFont OrvEditor::Font() const
{
    return d->view->font();
}

void OrvEditor::SetFont(const QFont &font)
{
    d->view->setFont(font);
}

int OrvEditor::LineFromChar(qsizetype position) const
{
    if (position < 0)
        position = d->Caret();
    return d->positions.BlockAt(d->positions.Normalize(position));
}

qsizetype OrvEditor::LineIndex(int line) const
{
    if (line < 0)
        line = LineFromChar(-1);
    if (line >= d->positions.BlockCount())
        return -1;
    return d->positions.BlockStart(line);
}

int OrvEditor::LineCount() const
{
    return d->positions.BlockCount();
}

QRect OrvEditor::CaretRect() const
{
    const QRect rect = d->view->CaretRect();
    return rect.translated(d->view->viewport()->mapTo(this, QPoint(0, 0)));
}

void OrvEditor::Refresh()
{
    d->view->viewport()->update();
}

void OrvEditor::SetFocus()
{
    d->view->setFocus(Qt::OtherFocusReason);
}

void OrvEditor::EnsureCaretVisible()
{
    d->view->EnsureCaretVisible();
}

} // namespace orv
