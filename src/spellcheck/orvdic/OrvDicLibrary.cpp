// The library's server: what the host loads, registers and asks for controls.

#include "spellcheck/OrvDicInterface.h"
#include "spellcheck/orvdic/OrvDic.h"

#include <QObject>

namespace orv {

namespace {

// The registry key of the control's class, built from ClassId.
QString ClassKey()
{
    return QStringLiteral("CLSID\\") + QString::fromLatin1(orvdic::ClassId);
}

QString TypeLibKey()
{
    return QStringLiteral("TypeLib\\") + QString::fromLatin1(orvdic::LibraryId);
}

QString InterfaceKey(const char *id)
{
    return QStringLiteral("Interface\\") + QString::fromLatin1(id);
}

} // namespace

class OrvDicLibrary : public QObject, public OrvDicServer
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORV_ORVDIC_SERVER_IID FILE "orvdic.json")
    Q_INTERFACES(orv::OrvDicServer)

public:
    bool DllRegisterServer(const RegistryWriter &write, const QString &libraryPath) override
    {
        const QString root = QStringLiteral("HKEY_CLASSES_ROOT");
        const QString classId = QString::fromLatin1(orvdic::ClassId);
        const QString progId = QString::fromLatin1(orvdic::ProgId);
        const QString libraryId = QString::fromLatin1(orvdic::LibraryId);
        const QString version = QString::fromLatin1(orvdic::LibraryVersion);
        bool written = true;
        // Every entry is written even after a failure, because write is called before written is
        // tested. The result is false if any write failed.
        auto put = [&](const QString &key, const QString &name, const QString &value) {
            written = write(root, key, name, value) && written;
        };
        put(ClassKey(), QString(), QStringLiteral("OrvDic"));
        put(ClassKey() + QStringLiteral("\\InprocServer32"), QString(), libraryPath);
        put(ClassKey() + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
            QStringLiteral("Apartment"));
        put(ClassKey() + QStringLiteral("\\ProgID"), QString(), progId);
        put(ClassKey() + QStringLiteral("\\TypeLib"), QString(), libraryId);
        put(ClassKey() + QStringLiteral("\\Version"), QString(), version);
        put(ClassKey() + QStringLiteral("\\Control"), QString(), QString());
        put(progId, QString(), QStringLiteral("OrvDic"));
        put(progId + QStringLiteral("\\CLSID"), QString(), classId);
        put(TypeLibKey() + QLatin1Char('\\') + version, QString(), QString::fromLatin1(orvdic::LibraryName));
        put(TypeLibKey() + QLatin1Char('\\') + version + QStringLiteral("\\0\\lin64"), QString(), libraryPath);
        put(TypeLibKey() + QLatin1Char('\\') + version + QStringLiteral("\\FLAGS"), QString(), QStringLiteral("2"));
        // Both interfaces are registered under the same library id, each with its own name.
        for (const char *id : {orvdic::InterfaceId, orvdic::EventsId}) {
            put(InterfaceKey(id), QString(), id == orvdic::InterfaceId ? QStringLiteral("_OrvDic") : QStringLiteral("__OrvDic"));
            put(InterfaceKey(id) + QStringLiteral("\\TypeLib"), QString(), libraryId);
        }
        return written;
    }

    bool DllUnregisterServer(const RegistryRemover &remove) override
    {
        const QString root = QStringLiteral("HKEY_CLASSES_ROOT");
        bool removed = remove(root, ClassKey());
        // Each of the five keys is removed even if an earlier removal failed. The result is true
        // only when all five succeed.
        removed = remove(root, QString::fromLatin1(orvdic::ProgId)) && removed;
        removed = remove(root, TypeLibKey()) && removed;
        removed = remove(root, InterfaceKey(orvdic::InterfaceId)) && removed;
        removed = remove(root, InterfaceKey(orvdic::EventsId)) && removed;
        return removed;
    }

    OrvDicControl *DllGetClassObject(const QString &classId, QObject *parent) override
    {
        // The id is compared without case; any other id gets null and no control is made.
        if (classId.compare(QString::fromLatin1(orvdic::ClassId), Qt::CaseInsensitive) != 0)
            return nullptr;
        // Each new control raises the count that LiveControls reports until it is destroyed.
        return new OrvDic(parent);
    }

    // Unloading is allowed only while no control made by this library is alive.
    bool DllCanUnloadNow() const override { return OrvDic::LiveControls() == 0; }
};

} // namespace orv

#include "OrvDicLibrary.moc"
