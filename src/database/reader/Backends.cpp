#include "database/reader/Backends.h"

#include "database/reader/BackendModule.h"

#include <QFile>
#include <QFileInfo>

#include <array>

#include <dlfcn.h>

namespace orv {

namespace {

enum class Backend
{
    Access,
    Excel,
    Paradox,
    Dbase,
};

// The modules' file names, as the build names them.
const char *ModuleFile(Backend backend)
{
    switch (backend) {
    case Backend::Access:
        return ORV_DBREADER_ACCESS_MODULE;
    case Backend::Excel:
        return ORV_DBREADER_EXCEL_MODULE;
    case Backend::Paradox:
        return ORV_DBREADER_PARADOX_MODULE;
    case Backend::Dbase:
        break;
    }
    return ORV_DBREADER_DBASE_MODULE;
}

QString &BackendFolder()
{
    static QString folder;
    return folder;
}

Backend BackendOf(const QString &connect)
{
    if (connect.isEmpty())
        return Backend::Access;
    switch (SourceKindOf(connect)) {
    case SourceKind::Access:
        return Backend::Access;
    case SourceKind::Excel:
        return Backend::Excel;
    case SourceKind::Folder:
        break;
    }
    return connect.startsWith(QLatin1String("Paradox"), Qt::CaseInsensitive) ? Backend::Paradox : Backend::Dbase;
}

using OpenFunction = decltype(&orvOpenDatabase);

// The opening function of the backend's module, loaded once and kept to the end of the process
// (the databases it opens are its objects).
OpenFunction Load(Backend backend)
{
    static std::array<OpenFunction, 4> loaded{};
    OpenFunction &open = loaded[static_cast<size_t>(backend)];
    if (open)
        return open;
    if (BackendFolder().isEmpty())
        throw OrvError(QStringLiteral("Nie wskazano folderu modułów czytnika baz danych."), DbReaderStopped);
    const QString path = BackendFolder() + u'/' + QLatin1String(ModuleFile(backend));
    // By its whole path, the module of this reader's own folder and never one that the search
    // path of libraries would find.
    if (void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
        open = reinterpret_cast<OpenFunction>(dlsym(module, "orvOpenDatabase"));
    if (!open) {
        const char *reason = dlerror();
        throw OrvError(QStringLiteral("Nie można wczytać modułu czytnika baz danych %1: %2")
                           .arg(path, QString::fromLocal8Bit(reason ? reason : "")),
                       DbReaderStopped);
    }
    return open;
}

} // namespace

void SetBackendFolder(const QString &folder)
{
    BackendFolder() = folder;
}

void LoadBackend(const QString &connect)
{
    Load(BackendOf(connect));
}

std::unique_ptr<Database> OpenDatabaseInProcess(const QString &name, const QString &connect)
{
    const Backend backend = BackendOf(connect);
    if ((backend == Backend::Paradox || backend == Backend::Dbase) && !QFileInfo(name).isDir())
        throw OrvError(QStringLiteral("Nie można otworzyć folderu %1").arg(name), DbCannotOpenFile);
    return std::unique_ptr<Database>(Load(backend)(name));
}

} // namespace orv
