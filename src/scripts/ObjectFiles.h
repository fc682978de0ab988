#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The script objects of the object browser: one file per object, OBJEKTY/<name>.obj in the
// program folder, in the INI format. Its sections Properties, Methods and Events each hold
// Count and the members Item1 to Item<Count>, in the order they were added.

enum class ObjectMemberKind { Properties, Methods, Events };

// "Properties", "Methods" or "Events".
QString ObjectSectionName(ObjectMemberKind kind);

// ProgramDir + "OBJEKTY/"; ObjectFilePath adds the name and ".obj".
QString ObjectFolder();
QString ObjectFilePath(const QString &name);

// The names of the object files in the folder (none when it is missing), in listing order.
QStringList ObjectNames();

// The members of one kind that the file holds: the values of the keys Item1 to Item<Count>
// that are there, in the order of their numbers. A missing or non-numeric Count is 0; an Item
// key missing within the count is left out.
QStringList ObjectMembers(const QString &object, ObjectMemberKind kind);

// Creates the file of a new object (its header line only). False, after reporting with
// ShowError, when the file cannot be written.
bool CreateObjectFile(const QString &object);

// Appends a member: Count one higher, then the new Item key. False, after reporting with
// ShowError, when the file cannot be written or does not hold the member afterwards.
bool AddObjectMember(const QString &object, ObjectMemberKind kind, const QString &member);

} // namespace orv
