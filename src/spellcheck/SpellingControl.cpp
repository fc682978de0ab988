/*
 * Finds the spelling library and the dictionary files, and hosts the library. OrvDicHost reads the
 * registered library path from its registry, loads libraries through QPluginLoaders kept in
 * m_loaders keyed by their cleaned absolute path, and asks each library's OrvDicServer to
 * register, unregister or create a control. Every failure records a reason in m_lastError through
 * Fail, which public calls clear on entry. A loader is unloaded and dropped once its server
 * reports DllCanUnloadNow. This is tested after each registry call, after a failed creation and
 * after each control's object is destroyed.
 */
#include "spellcheck/SpellingControl.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace orv {

namespace spelling_host {

const QString SpellRoot = QStringLiteral("HKEY_CLASSES_ROOT");

// Used as the m_loaders key, so differently spelled paths share one loader. For example,
// "lib/../x.so" with current folder "/opt" becomes "/opt/x.so".
QString AbsoluteLibraryPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A folder holds a language when some "orvantas.<ext>" has a matching "orvantai.<ext>". For
// example, orvantas.pl with orvantai.pl counts, but orvantas.pl alone does not.
bool HoldsALanguage(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &wordFile : dir.entryList({QStringLiteral("orvantas.*")}, QDir::Files)) {
        const QString extension = wordFile.mid(QStringLiteral("orvantas.").size());
        if (QFileInfo(dir.filePath(QStringLiteral("orvantai.") + extension)).isFile())
            return true;
    }
    return false;
}

} // namespace spelling_host

// The copy beside the executable wins over the build tree's copy. The result is empty when neither
// file exists, and EnsureRegistered then fails with its message.
QString OrvDicLibraryFile()
{
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/" ORV_ORVDIC_MODULE_INSTALLED);
    if (QFileInfo(installed).isFile())
        return spelling_host::AbsoluteLibraryPath(installed);
    const QString built = QStringLiteral(ORV_ORVDIC_MODULE_BUILT);
    if (QFileInfo(built).isFile())
        return spelling_host::AbsoluteLibraryPath(built);
    return QString();
}

QString InstalledDictionaryFolder()
{
    // The shipped folder is used only when it holds a language; the build folder is returned
    // without any check.
    const QString shipped = ShippedDataDir() + QStringLiteral("SLOWNIKI/");
    if (spelling_host::HoldsALanguage(shipped))
        return shipped;
    return QStringLiteral(ORV_BUILD_DICTIONARY_DIR "/");
}

OrvDicFiles DictionaryFilesOf(const QString &extension, const QString &dictionaryFolder, const QString &userFolder)
{
    // The user's dictionary is made on first use, by the control; its folder is made here, so
    // that the first word the user adds is kept.
    QDir().mkpath(userFolder);
    // For example, extension "pl", folders "/d/" and "/u/" give "/d/orvantas.pl", "/d/orvantai.pl"
    // and "/u/orvantau.pl". The folders are joined by concatenation, so they must end in "/".
    return {dictionaryFolder + QStringLiteral("orvantas.") + extension,
            dictionaryFolder + QStringLiteral("orvantai.") + extension,
            userFolder + QStringLiteral("orvantau.") + extension};
}

OrvDicHost::OrvDicHost(const QString &registryPath, QObject *parent)
    : QObject(parent)
    , m_registry(registryPath)
{
}

// A loader left behind keeps its library in memory until the program ends: controls that
// outlive the host go on working.
OrvDicHost::~OrvDicHost() = default;

// Returns false so that callers can write `return Fail(...)` or `done || Fail(...)`.
bool OrvDicHost::Fail(const QString &reason)
{
    m_lastError = reason;
    return false;
}

QString OrvDicHost::RegisteredLibrary(const QString &classId) const
{
    return m_registry.GetRegString(spelling_host::SpellRoot, QStringLiteral("CLSID\\") + classId + QStringLiteral("\\InprocServer32"),
                                   QString());
}

// An existing loader is reused; a new one is made only when the file exists. A loader whose
// library gives no server is unloaded and erased, so a later call tries again from scratch.
OrvDicServer *OrvDicHost::ServerOf(const QString &libraryPath)
{
    const QString key = spelling_host::AbsoluteLibraryPath(libraryPath);
    auto found = m_loaders.find(key);
    if (found == m_loaders.end()) {
        if (!QFileInfo(key).isFile()) {
            Fail(QStringLiteral("Nie ma biblioteki kontrolki sprawdzania pisowni %1.").arg(key));
            return nullptr;
        }
        found = m_loaders.emplace(key, std::make_unique<QPluginLoader>(key)).first;
    }
    QPluginLoader &loader = *found->second;
    // instance() loads the library on the first call for this loader.
    auto *server = qobject_cast<OrvDicServer *>(loader.instance());
    if (server)
        return server;
    if (!loader.isLoaded())
        Fail(QStringLiteral("Nie można wczytać biblioteki %1: %2").arg(key, loader.errorString()));
    else
        Fail(QStringLiteral("Biblioteka %1 nie jest biblioteką kontrolki sprawdzania pisowni.").arg(key));
    loader.unload();
    m_loaders.erase(found);
    return nullptr;
}

void OrvDicHost::UnloadIfIdle(const QString &key)
{
    const auto found = m_loaders.find(key);
    if (found == m_loaders.end())
        return;
    auto *server = qobject_cast<OrvDicServer *>(found->second->instance());
    // A library that yields no server is unloaded at once; one whose server still has live
    // controls stays loaded.
    if (server && !server->DllCanUnloadNow())
        return;
    found->second->unload();
    m_loaders.erase(found);
}

bool OrvDicHost::IsLoaded(const QString &libraryPath) const
{
    const auto found = m_loaders.find(spelling_host::AbsoluteLibraryPath(libraryPath));
    return found != m_loaders.end() && found->second->isLoaded();
}

// Shared by Register and Unregister. It loads the library, runs `work` with the cleaned path, then
// unloads the library if it is idle. When ServerOf fails, its own reason stays in m_lastError.
bool OrvDicHost::WithServer(const QString &libraryPath, const std::function<bool(OrvDicServer &, const QString &)> &work)
{
    m_lastError.clear();
    const QString key = spelling_host::AbsoluteLibraryPath(libraryPath);
    OrvDicServer *server = ServerOf(key);
    if (!server)
        return false;
    const bool done = work(*server, key);
    UnloadIfIdle(key);
    // When `work` returns false, the reason becomes a registry-write failure naming
    // m_registry.Path(), and false is returned.
    return done || Fail(QStringLiteral("Nie można zapisać rejestru %1.").arg(m_registry.Path()));
}

bool OrvDicHost::Register(const QString &libraryPath)
{
    return WithServer(libraryPath, [this](OrvDicServer &server, const QString &key) {
        // The cleaned absolute path is what gets registered, so the registry never holds a
        // relative path.
        return server.DllRegisterServer(
            [this](const QString &root, const QString &regKey, const QString &name, const QString &value) {
                return m_registry.SetRegString(root, regKey, name, value);
            },
            key);
    });
}

bool OrvDicHost::Unregister(const QString &libraryPath)
{
    return WithServer(libraryPath, [this](OrvDicServer &server, const QString &) {
        return server.DllUnregisterServer(
            [this](const QString &root, const QString &regKey) { return m_registry.DeleteRegKey(root, regKey); });
    });
}

bool OrvDicHost::EnsureRegistered(const QString &libraryPath)
{
    m_lastError.clear();
    const QString registered = RegisteredLibrary();
    // A registered library whose file still exists is kept, even when it differs from
    // `libraryPath`; only a missing entry or a vanished file leads to registering `libraryPath`.
    if (!registered.isEmpty() && QFileInfo(registered).isFile())
        return true;
    if (libraryPath.isEmpty())
        return Fail(QStringLiteral("Nie znaleziono biblioteki kontrolki sprawdzania pisowni."));
    return Register(libraryPath);
}

OrvDicControl *OrvDicHost::CreateControl(const QString &classId, QObject *parent)
{
    m_lastError.clear();
    const QString registered = RegisteredLibrary(classId);
    if (registered.isEmpty()) {
        Fail(QStringLiteral("Klasa %1 nie jest zarejestrowana.").arg(classId));
        return nullptr;
    }
    const QString key = spelling_host::AbsoluteLibraryPath(registered);
    OrvDicServer *server = ServerOf(key);
    if (!server)
        return nullptr;
    OrvDicControl *control = server->DllGetClassObject(classId, parent);
    if (!control) {
        Fail(QStringLiteral("Biblioteka %1 nie tworzy obiektów klasy %2.").arg(key, classId));
        // On failure the library is dropped only if no other control from it is alive.
        UnloadIfIdle(key);
        return nullptr;
    }
    // The control's destructor is still running in the library when it says it is gone.
    connect(control->Object(), &QObject::destroyed, this, [this, key] {
        // Both the connection and the queued call take the host as context, so neither runs once
        // the host is destroyed.
        QMetaObject::invokeMethod(this, [this, key] { UnloadIfIdle(key); }, Qt::QueuedConnection);
    });
    return control;
}

} // namespace orv
