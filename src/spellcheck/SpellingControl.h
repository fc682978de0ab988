#pragma once

// The host's side of the spelling control: finding its library, entering it in the registry
// and taking it out again, and creating controls by class id from what the registry says.

#include "core/Registry.h"
#include "spellcheck/OrvDicInterface.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QPluginLoader;

namespace orv {

// The control's library as the program ships it: beside the installed program (the program's
// folder and the library folder's path from there) when that file is there, else the one built
// in the build tree; "" when neither exists.
QString OrvDicLibraryFile();

// The dictionaries that come with the program (read-only data, never the user's): the shipped
// data folder's "SLOWNIKI/" when it holds the word file and the index of a language, else the
// folder the build wrote them into. Ends with "/".
QString InstalledDictionaryFolder();

// The three files of one language for the control, by the language's file extension ("pol",
// "ang"): the word file and the index in `dictionaryFolder`, the user dictionary in
// `userFolder`, which is made when it is missing. Both folders end with "/".
struct OrvDicFiles
{
    QString mainDic;
    QString mainIndex;
    QString userDic;
};
OrvDicFiles DictionaryFilesOf(const QString &extension, const QString &dictionaryFolder, const QString &userFolder);

// Works the control's library through one registry file. It keeps the library loaded while a
// control made through it lives; when the last one goes and the library says it may be
// unloaded, it is unloaded (on the next turn of the event loop: the control's own destructor is
// still running in it when it goes). Every failure is a result with LastError() saying why;
// nothing is shown.
class OrvDicHost : public QObject
{
    Q_OBJECT

public:
    explicit OrvDicHost(const QString &registryPath, QObject *parent = nullptr);
    ~OrvDicHost() override;

    const Registry &Reg() const { return m_registry; }

    // The library the registry names for the class: the default value of its
    // "CLSID\<class id>\InprocServer32" key; "" when there is none.
    QString RegisteredLibrary(const QString &classId = QString::fromLatin1(orvdic::ClassId)) const;

    // Enters the library (its absolute path) through its own register entry point.
    bool Register(const QString &libraryPath);
    // Takes out what the library's register entry point entered.
    bool Unregister(const QString &libraryPath);
    // The rule at start: when the registry names no library for the control's class, or names
    // one that is gone, `libraryPath` is registered; a library that is there is kept.
    bool EnsureRegistered(const QString &libraryPath);

    // A new control of the class, from the library the registry names; its object's parent is
    // `parent`. Null when the class is not registered, its library cannot be loaded or does
    // not make that class.
    OrvDicControl *CreateControl(const QString &classId, QObject *parent);

    // Whether the library at the path is loaded by this host.
    bool IsLoaded(const QString &libraryPath) const;

    QString LastError() const { return m_lastError; }

private:
    OrvDicServer *ServerOf(const QString &libraryPath);
    // Runs a registry change of the library's server, then lets the library go again.
    bool WithServer(const QString &libraryPath, const std::function<bool(OrvDicServer &, const QString &)> &work);
    void UnloadIfIdle(const QString &key);
    bool Fail(const QString &reason);

    Registry m_registry;
    std::map<QString, std::unique_ptr<QPluginLoader>> m_loaders; // by absolute path
    QString m_lastError;
};

} // namespace orv
