#include "database/CompoundFile.h"

#include <QFile>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <memory>

namespace orv {

namespace {

struct GsfObjectRelease
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GsfHandle = std::unique_ptr<T, GsfObjectRelease>;

// The library keeps a table of its object types, made once for the whole run.
void InitialiseGsf()
{
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
}

} // namespace

QByteArray ReadCompoundStream(const QString &path, const QStringList &names)
{
    InitialiseGsf();
    GError *error = nullptr;
    GsfHandle<GsfInput> file(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
    if (error)
        g_clear_error(&error);
    if (!file)
        return {};
    GsfHandle<GsfInfile> container(gsf_infile_msole_new(file.get(), &error));
    if (error)
        g_clear_error(&error);
    if (!container)
        return {};
    const int count = gsf_infile_num_children(container.get());
    for (const QString &wanted : names) {
        for (int index = 0; index < count; ++index) {
            const char *name = gsf_infile_name_by_index(container.get(), index);
            if (!name || QString::fromUtf8(name).compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            GsfHandle<GsfInput> stream(gsf_infile_child_by_index(container.get(), index));
            if (!stream)
                return {};
            // A stream is made of the file's own sectors: a size past the file's is a damaged
            // directory, not a reason to claim that much memory.
            const gsf_off_t size = gsf_input_size(stream.get());
            if (size <= 0 || size > gsf_input_size(file.get()))
                return {};
            QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
            if (!gsf_input_read(stream.get(), static_cast<size_t>(size), reinterpret_cast<guint8 *>(bytes.data())))
                return {};
            return bytes;
        }
    }
    return {};
}

} // namespace orv
