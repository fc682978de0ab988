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
        reference.Value = GetTagParam(window, name);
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
