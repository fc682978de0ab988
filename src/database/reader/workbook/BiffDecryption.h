#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The decryption of an Excel 97 or later workbook stream that its writer encrypted under the
// format's built-in password rather than one the user gave: spreadsheet programs encrypt a
// workbook whose structure is protected so, and open it again without asking. Private to this
// folder.
namespace orv {

// The workbook stream `stream` decrypted, when the FILEPASS record at `filePassAt` (where its
// head starts, among the workbook's own records) names RC4 encryption, in its standard form
// (MD5 keys of 40 bits) or its CryptoAPI form (SHA-1 keys of 40 to 128 bits), and the built-in
// password opens it: its verifier, decrypted with that password's key, hashes to the hash
// beside it. The copy is as long as the stream; the heads of the records are as they were, and
// so are the records that are never encrypted (the start records, FILEPASS itself and the few
// of shared workbooks) and the stream place at the start of each sheet's entry in the sheet
// list; the data of every other record after FILEPASS is decrypted. None when the stream is no
// Excel 97 workbook stream, when no FILEPASS record stands at `filePassAt`, when its data are
// cut short, hold sizes or algorithms out of their range, or name another kind of encryption
// (the XOR obfuscation of Excel 95 and 97 is not decrypted here), when the built-in password
// does not open it, or when the cryptographic library cannot run these algorithms.
std::optional<QByteArray> DecryptWorkbookWithDefaultPassword(const QByteArray &stream, qsizetype filePassAt);

} // namespace orv
