#pragma once

// The spelling control OrvDic as its host sees it. The control is a library of its own
// (liborvdic.so, a Qt plug-in) that links nothing of the program: this header is all that the
// two sides share. The host finds the library by the class id in the registry, loads it, asks
// its server for a control of that class and then works it through OrvDicControl (the table of
// functions) and the five events, which are Qt signals of the control's object (the dispatch
// side): the host connects them with Qt::DirectConnection, so a handler runs inside the
// control's call and its changes to the by-reference arguments reach the control.

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <functional>

class QObject;

namespace orv::orvdic {

// The identities, fixed once: the control, its host and the registry entries use these.
inline constexpr const char *LibraryId = "{5B0D6C1E-8E3A-4F57-9C1B-2A61D0F4C7A1}";
inline constexpr const char *InterfaceId = "{5B0D6C1F-8E3A-4F57-9C1B-2A61D0F4C7A1}";
inline constexpr const char *ClassId = "{5B0D6C20-8E3A-4F57-9C1B-2A61D0F4C7A1}";
inline constexpr const char *EventsId = "{5B0D6C21-8E3A-4F57-9C1B-2A61D0F4C7A1}";
inline constexpr const char *ProgId = "Control1.OrvDic";
inline constexpr const char *LibraryName = "Control1";
inline constexpr const char *LibraryVersion = "3.0";
inline constexpr const char *FileVersion = "1.0.0.0";

// The members' dispatch ids, kept for reference: the host binds by the interface below.
enum Dispid : unsigned {
    DispMainDic = 0x40030000,
    DispMainIndex = 0x40030001,
    DispUserDic = 0x40030002,
    DispTextToCheck = 0x40030003,
    DispLanguage = 0x40030004,
    DispSeekInLength = 0x40030005,
    DispIgnoreNumbers = 0x40030006,
    DispIgnoreCapitalized = 0x40030007,
    DispRaiseEventEach = 0x40030008,
    DispAddWord = 0x60030000,
    DispDoCheckSpelling = 0x60030001,
    DispMakeSentence = 0x60030002,
    DispIsWord = 0x60030004,
    DispMakeProposal = 0x60030005,
    DispReLoadIndex = 0x60030008,
    DispRestart = 0x60030009,
    DispMissSpeld = 1,
    DispNextPartDone = 2,
    DispCheckingFinished = 3,
    DispCheckingStoped = 4,
    DispMissSpeldSelection = 5,
};

// The signatures of the five events on the control's object, for QObject::connect with
// SIGNAL(): every argument is a reference to the control's own variable.
//   MissSpeld(QString &Was, QString &ShouldBe, qint32 &StartAt, qint32 &Length)
//   NextPartDone(qint32 &ReadWords, quint8 &PercentDone)
//   CheckingFinished(qint32 &ReadWords)
//   CheckingStoped(qint32 &ReadWords, quint8 &PercentDone)
//   MissSpeldSelection(qint32 &StartAt, qint32 &Length)
inline constexpr const char *MissSpeldSignal = "2MissSpeld(QString&,QString&,qint32&,qint32&)";
inline constexpr const char *NextPartDoneSignal = "2NextPartDone(qint32&,quint8&)";
inline constexpr const char *CheckingFinishedSignal = "2CheckingFinished(qint32&)";
inline constexpr const char *CheckingStopedSignal = "2CheckingStoped(qint32&,quint8&)";
inline constexpr const char *MissSpeldSelectionSignal = "2MissSpeldSelection(qint32&,qint32&)";

} // namespace orv::orvdic

namespace orv {

// The control's two questions to the user during a check: the not-found dialog and the
// question whether to stop. The control asks its own dialogs unless the host (a test, a
// benchmark) gives it others that answer by script.
class OrvDicDialogs
{
public:
    // The results of the not-found dialog, as the control reads them.
    enum NotFoundResult : quint8 { Cancel = 0, Add = 1, Ignore = 2, Change = 4 };

    virtual ~OrvDicDialogs() = default;
    // Shows the word with the proposals (as the list shows them) and `changeTo` (the word
    // itself at first); returns the button pressed and leaves the text of the replacement in
    // `changeTo` for Add, Ignore and Change.
    virtual quint8 NotFound(const QString &word, const QStringList &proposals, QString &changeTo) = 0;
    // "Przerwać sprawdzanie pisowni?": true for Yes.
    virtual bool StopChecking() = 0;
};

// The control's default interface: its nine properties, each a get and a put, in their order,
// then its seven methods. A new control holds empty strings, 0 and false.
class OrvDicControl
{
public:
    virtual ~OrvDicControl() = default;

    // The object that raises the events (the control itself) and owns its dialog.
    virtual QObject *Object() = 0;

    virtual QString MainDic() const = 0;
    virtual void SetMainDic(const QString &value) = 0;
    virtual QString MainIndex() const = 0;
    virtual void SetMainIndex(const QString &value) = 0;
    virtual QString UserDic() const = 0;
    virtual void SetUserDic(const QString &value) = 0;
    virtual QString TextToCheck() const = 0;
    virtual void SetTextToCheck(const QString &value) = 0;
    virtual quint8 Language() const = 0;
    virtual void SetLanguage(quint8 value) = 0;
    virtual qint32 SeekInLength() const = 0;
    virtual void SetSeekInLength(qint32 value) = 0;
    virtual bool IgnoreNumbers() const = 0;
    virtual void SetIgnoreNumbers(bool value) = 0;
    virtual bool IgnoreCapitalized() const = 0;
    virtual void SetIgnoreCapitalized(bool value) = 0;
    virtual quint8 RaiseEventEach() const = 0;
    virtual void SetRaiseEventEach(quint8 value) = 0;

    virtual void AddWord(const QString &Word) = 0;
    virtual void DoCheckSpelling() = 0;
    virtual QString MakeSentence(const QString &s) = 0;
    virtual bool IsWord(const QString &s) = 0;
    virtual void MakeProposal(const QString &c) = 0;
    virtual void ReLoadIndex() = 0;
    virtual void Restart() = 0;

    // The entries of the not-found dialog's list of proposals, in the list's order, as the last
    // MakeProposal left them.
    virtual QStringList Proposals() const = 0;
    // The dialogs the control asks during a check (not owned); null: its own.
    virtual void SetDialogs(OrvDicDialogs *dialogs) = 0;

    // Why the last call failed ("" when it did not): a file that could not be opened, read or
    // written ends the call there, and the state reached so far stays.
    virtual QString LastError() const = 0;
};

// The library's server: the four entry points of a self-registering library.
class OrvDicServer
{
public:
    // Writes one value of the registry (root, key path, value name ("" the default), value);
    // false when it could not be written.
    using RegistryWriter =
        std::function<bool(const QString &root, const QString &key, const QString &name, const QString &value)>;
    // Removes a key of the registry with everything below it; false when it could not.
    using RegistryRemover = std::function<bool(const QString &root, const QString &key)>;

    virtual ~OrvDicServer() = default;

    // Enters the class, its ProgID and its type library, with `libraryPath` as the library
    // that serves the class; false when an entry could not be written.
    virtual bool DllRegisterServer(const RegistryWriter &write, const QString &libraryPath) = 0;
    // Removes what DllRegisterServer entered.
    virtual bool DllUnregisterServer(const RegistryRemover &remove) = 0;
    // A new control of the class `classId` (its QObject has `parent`); null for another id.
    virtual OrvDicControl *DllGetClassObject(const QString &classId, QObject *parent) = 0;
    // True when no control made by this library is alive, so the library may be unloaded.
    virtual bool DllCanUnloadNow() const = 0;
};

} // namespace orv

// The version at the end changes with every change of the two interfaces above, so that a
// library built against other ones is refused when loaded instead of called wrongly.
#define ORV_ORVDIC_SERVER_IID "org.orvanta.OrvDicServer/1.1"
Q_DECLARE_INTERFACE(orv::OrvDicServer, ORV_ORVDIC_SERVER_IID)
