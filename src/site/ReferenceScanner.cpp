#include "site/ReferenceScanner.h"

#include "core/PathUtils.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "site/LocalFiles.h"

#include <array>

namespace orv {

namespace {

constexpr qsizetype ReferenceWindowLength = 100;
// The window begins this many characters before the keyword, taking the blank before the name.
constexpr qsizetype ReferenceWindowLead = 2;

struct ReferenceKeyword
{
    QString Keyword;
    bool IsBackground;
};

const std::array<ReferenceKeyword, 3> &ReferenceKeywords()
{
    static const std::array<ReferenceKeyword, 3> keywords = {{
        {QStringLiteral("src"), false},
        {QStringLiteral("href"), false},
        {QStringLiteral("background="), true},
    }};
    return keywords;
}

} // namespace

QString ReferenceFolderOf(const QString &documentPath)
{
    const QString folder = GetFileDir(documentPath);
    return folder.isEmpty() ? QString() : WithSlash(folder);
}

bool IsAddressLink(const QString &link)
{
    if (link.startsWith(u"//") || link.startsWith(u"www.", Qt::CaseInsensitive))
        return true;
    // A scheme: a letter, then letters, digits, "+", "-" or ".", up to a ":".
    const qsizetype colon = link.indexOf(u':');
    if (colon < 1)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t ch = link.at(i).unicode();
        const bool letter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
        if (!letter && (i == 0 || !((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.')))
            return false;
    }
    return true;
}

std::optional<QString> LinkTarget(const QString &link)
{
    if (link.contains(QChar(0)))
        return std::nullopt;
    const QString target = link.left(link.indexOf(u'#'));
    if (target.isEmpty())
        return std::nullopt;
    return target;
}

bool IsRemoteReference(const QString &value)
{
    return value.startsWith(u"http") || value.startsWith(u"ftp") || value.startsWith(u"mailto");
}

void ScanReferences(const QString &text, const ReferenceScanSettings &settings,
                    const std::function<bool(const FoundReference &)> &found)
{
    const QString lowered = LowerKeepingPositions(text);
    QString window;
    // The 0-based index of the keyword last handled; the first search starts one past the
    // text's first character.
    qsizetype last = 0;
    // The next occurrence of each keyword at or after the search start (-1: none left), kept
    // between rounds so that each keyword's search goes through the text once, not once a hit.
    std::array<qsizetype, 3> next{};
    std::array<bool, 3> searched{};
    for (;;) {
        qsizetype hit = -1;
        const ReferenceKeyword *keyword = nullptr;
        for (std::size_t i = 0; i < ReferenceKeywords().size(); ++i) {
            const ReferenceKeyword &candidate = ReferenceKeywords()[i];
            if (!searched[i] || (next[i] >= 0 && next[i] < last + 1)) {
                next[i] = lowered.indexOf(candidate.Keyword, last + 1);
                searched[i] = true;
            }
            const qsizetype at = next[i];
            if (at >= 0 && (hit < 0 || at < hit)) {
                hit = at;
                keyword = &candidate;
            }
        }
        if (!keyword)
            return;
        last = hit;

        if (hit >= ReferenceWindowLead || !settings.KeepWindowAtTextStart)
            window = text.mid(std::max<qsizetype>(0, hit - ReferenceWindowLead), ReferenceWindowLength);
        const QString name = keyword->IsBackground ? settings.BackgroundName : keyword->Keyword;

        FoundReference reference;
        reference.Value = GetLinkParam(window, name);
        // No file name holds a NUL: cut there, it would name another file.
        if (reference.Value.contains(QChar(0)))
            continue;
        reference.LoweredValue = LowerKeepingPositions(reference.Value);
        if (IsRemoteReference(settings.LoweredPrefixTest ? reference.LoweredValue : reference.Value))
            continue;
        reference.Path = settings.BaseFolder.isEmpty() ? QString() : WithSlash(settings.BaseFolder) + reference.Value;
        if (reference.Path.isEmpty() || GetFileExt(reference.Path).isEmpty())
            continue;
        reference.FilePath = ResolveLocalFile(settings.BaseFolder, reference.Value);
        if (reference.FilePath.isEmpty())
            continue;
        if (!found(reference))
            return;
    }
}

} // namespace orv
