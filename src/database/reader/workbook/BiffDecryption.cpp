#include "database/reader/workbook/BiffDecryption.h"

#include "core/LittleEndian.h"
#include "database/reader/workbook/BiffRecordKinds.h"

#include <QString>

#include <gcrypt.h>

#include <array>

namespace orv {

namespace {

// The password a workbook is encrypted under when its writer encrypts it without one from the
// user (a workbook whose structure is protected), in the UTF-16 the keys are made from.
QByteArray DefaultPasswordBytes()
{
    QByteArray bytes;
    for (const QChar c : QStringLiteral("VelvetSweatshop")) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

constexpr quint16 BiffVersion8 = 0x0600;
constexpr int BlockSize = 1024;
constexpr int VerifierSize = 16;
constexpr int SaltSize = 16;
constexpr int Md5Size = 16;
constexpr int Sha1Size = 20;

// Records whose data stay as they are in an encrypted stream: the start records, FILEPASS itself,
// and those of a shared workbook that a program reads before it knows the password.
bool IsNeverEncrypted(quint16 id)
{
    switch (id) {
    case BiffBof58:
    case BiffFilePass:
    case 0x00E1:  // start of the interface records
    case 0x0138:  // revision log header
    case 0x0194:  // exclusive use of a shared workbook
    case 0x0195:  // lock of a shared workbook
    case 0x0196:  // revision log information
        return true;
    default:
        return false;
    }
}

// libgcrypt, made ready once in the process. Another library in the same process may have made
// it ready before: then it is only asked for its version.
bool CryptoReady()
{
    static const bool ready = [] {
        if (!gcry_check_version(GCRYPT_VERSION))
            return false;
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            // Nothing secret is kept here: the password is the format's own.
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        return true;
    }();
    return ready;
}

QByteArray Digest(int algorithm, const QByteArray &data)
{
    QByteArray digest(int(gcry_md_get_algo_dlen(algorithm)), '\0');
    gcry_md_hash_buffer(algorithm, digest.data(), data.constData(), size_t(data.size()));
    return digest;
}

QByteArray Le32(quint32 value)
{
    QByteArray bytes;
    AppendLittleEndianInt32(bytes, qint32(value));
    return bytes;
}

// An RC4 cipher, keyed anew for every block of the stream.
class Rc4
{
public:
    Rc4()
    {
        if (gcry_cipher_open(&m_handle, GCRY_CIPHER_ARCFOUR, GCRY_CIPHER_MODE_STREAM, 0) != 0)
            m_handle = nullptr;
    }
    ~Rc4()
    {
        if (m_handle)
            gcry_cipher_close(m_handle);
    }
    Rc4(const Rc4 &) = delete;
    Rc4 &operator=(const Rc4 &) = delete;

    // Starts the keystream of `key`; false when the library refuses the key or the cipher.
    bool Start(const QByteArray &key)
    {
        return m_handle && gcry_cipher_setkey(m_handle, key.constData(), size_t(key.size())) == 0;
    }
    // XORs the next bytes of the keystream into `bytes`.
    bool Apply(char *bytes, qsizetype size) { return gcry_cipher_encrypt(m_handle, bytes, size_t(size), nullptr, 0) == 0; }

private:
    gcry_cipher_hd_t m_handle = nullptr;
};

// What the FILEPASS record holds: how the key of each block is made, and the verifier with the
// hash of it, both encrypted with the key of block 0.
struct FilePass
{
    bool cryptoApi = false;
    QByteArray salt;
    // CryptoAPI: the key's length in bytes, 5 to 16.
    int keyBytes = 16;
    QByteArray encryptedVerifier;
    QByteArray encryptedVerifierHash;
};

quint32 U32At(const QByteArray &bytes, qsizetype at)
{
    return quint32(LittleEndianInt32At(bytes, at));
}

// The FILEPASS record's data read by the kind of encryption they name; none when they name
// another kind, are cut short or hold a size or an algorithm out of its range.
std::optional<FilePass> ReadFilePass(const QByteArray &data)
{
    // The encryption type (1, RC4), then the version of its header.
    if (data.size() < 6 || LittleEndianUInt16At(data, 0) != 1)
        return std::nullopt;
    const quint16 major = LittleEndianUInt16At(data, 2);
    const quint16 minor = LittleEndianUInt16At(data, 4);
    FilePass pass;
    if (major == 1 && minor == 1) {
        // Standard RC4: the salt, the verifier and its MD5 hash.
        if (data.size() < 6 + SaltSize + VerifierSize + Md5Size)
            return std::nullopt;
        pass.salt = data.mid(6, SaltSize);
        pass.encryptedVerifier = data.mid(6 + SaltSize, VerifierSize);
        pass.encryptedVerifierHash = data.mid(6 + SaltSize + VerifierSize, Md5Size);
        return pass;
    }
    if (major < 2 || major > 4 || minor != 2)
        return std::nullopt;
    // RC4 CryptoAPI: a copy of the header's flags, the header's size and the header (flags,
    // a reserved size, the cipher, the hash, the key's size in bits, the provider and its name),
    // then the verifier (the salt's size and the salt, the verifier, the hash's size and the
    // hash). Sizes are read as the 32-bit numbers they are, so a damaged one cannot wrap.
    constexpr qsizetype HeaderAt = 14;
    constexpr qsizetype HeaderFields = 32;
    const qsizetype headerSize = U32At(data, 10);
    if (data.size() < HeaderAt || headerSize < HeaderFields || headerSize > data.size() - HeaderAt)
        return std::nullopt;
    const quint32 cipher = U32At(data, HeaderAt + 8);
    const quint32 hash = U32At(data, HeaderAt + 12);
    quint32 keyBits = U32At(data, HeaderAt + 16);
    // No key size is the cipher's shortest.
    if (keyBits == 0)
        keyBits = 40;
    if (cipher != 0x6801 || hash != 0x8004 || keyBits < 40 || keyBits > 128 || keyBits % 8 != 0)
        return std::nullopt;
    const qsizetype verifierAt = HeaderAt + headerSize;
    const qsizetype verifierEnd = verifierAt + 4 + SaltSize + VerifierSize + 4 + Sha1Size;
    if (verifierEnd > data.size() || U32At(data, verifierAt) != SaltSize
        || U32At(data, verifierAt + 4 + SaltSize + VerifierSize) != Sha1Size)
        return std::nullopt;
    pass.cryptoApi = true;
    pass.keyBytes = int(keyBits / 8);
    pass.salt = data.mid(verifierAt + 4, SaltSize);
    pass.encryptedVerifier = data.mid(verifierAt + 4 + SaltSize, VerifierSize);
    pass.encryptedVerifierHash = data.mid(verifierAt + 4 + SaltSize + VerifierSize + 4, Sha1Size);
    return pass;
}

// The keys of the stream's blocks, made from a password and the salt as the FILEPASS record's
// kind of encryption makes them.
class BlockKeys
{
public:
    BlockKeys(const FilePass &pass, const QByteArray &password) : m_cryptoApi(pass.cryptoApi), m_keyBytes(pass.keyBytes)
    {
        if (m_cryptoApi) {
            m_base = Digest(GCRY_MD_SHA1, pass.salt + password);
            return;
        }
        // Standard RC4 keeps 40 bits of each hash: of the password's, repeated with the salt
        // sixteen times and hashed again.
        const QByteArray passwordHash = Digest(GCRY_MD_MD5, password).left(5);
        QByteArray salted;
        for (int round = 0; round < 16; ++round)
            salted += passwordHash + pass.salt;
        m_base = Digest(GCRY_MD_MD5, salted).left(5);
    }

    QByteArray KeyOf(quint32 block) const
    {
        if (!m_cryptoApi)
            return Digest(GCRY_MD_MD5, m_base + Le32(block));
        QByteArray key = Digest(GCRY_MD_SHA1, m_base + Le32(block)).left(m_keyBytes);
        // A key of 40 bits is given to the cipher as 128, the rest zero.
        if (m_keyBytes == 5)
            key.append(11, '\0');
        return key;
    }

private:
    bool m_cryptoApi;
    int m_keyBytes;
    QByteArray m_base;
};

// Whether the key of block 0 decrypts the verifier to the bytes whose hash is decrypted beside
// it, which only the password the workbook was encrypted under does.
bool OpensVerifier(const FilePass &pass, const BlockKeys &keys, Rc4 &cipher)
{
    QByteArray verifier = pass.encryptedVerifier + pass.encryptedVerifierHash;
    if (!cipher.Start(keys.KeyOf(0)) || !cipher.Apply(verifier.data(), verifier.size()))
        return false;
    const QByteArray hash = Digest(pass.cryptoApi ? GCRY_MD_SHA1 : GCRY_MD_MD5, verifier.left(VerifierSize));
    return hash == verifier.mid(VerifierSize);
}

// The keystream of the whole stream, by the place of each byte: the cipher starts anew with the
// key of every block of 1024 bytes, and runs over the bytes that are not encrypted (the heads
// of the records) as over the others.
class Keystream
{
public:
    Keystream(const BlockKeys &keys, Rc4 &cipher) : m_keys(keys), m_cipher(cipher) {}

    // XORs the keystream into the bytes from `from` to `to` of `stream`.
    bool Apply(QByteArray &stream, qsizetype from, qsizetype to)
    {
        char *bytes = stream.data();
        for (qsizetype at = from; at < to;) {
            const qsizetype block = at / BlockSize;
            if (block != m_block && !MakeBlock(block))
                return false;
            const qsizetype end = qMin(to, (block + 1) * BlockSize);
            for (; at < end; ++at)
                bytes[at] = char(bytes[at] ^ m_stream[at % BlockSize]);
        }
        return true;
    }

private:
    bool MakeBlock(qsizetype block)
    {
        m_stream.fill(0);
        m_block = -1;
        if (!m_cipher.Start(m_keys.KeyOf(quint32(block))) || !m_cipher.Apply(m_stream.data(), BlockSize))
            return false;
        m_block = block;
        return true;
    }

    const BlockKeys &m_keys;
    Rc4 &m_cipher;
    qsizetype m_block = -1;
    std::array<char, BlockSize> m_stream{};
};

} // namespace

std::optional<QByteArray> DecryptWorkbookWithDefaultPassword(const QByteArray &stream, qsizetype filePassAt)
{
    // Only Excel 97 and later encrypt with RC4; their workbook stream starts with its start
    // record of that version.
    if (stream.size() < 8 || LittleEndianUInt16At(stream, 0) != BiffBof58 || LittleEndianUInt16At(stream, 4) != BiffVersion8)
        return std::nullopt;
    if (filePassAt < 0 || filePassAt > stream.size() - 4 || LittleEndianUInt16At(stream, filePassAt) != BiffFilePass)
        return std::nullopt;
    const qsizetype filePassLength = LittleEndianUInt16At(stream, filePassAt + 2);
    if (filePassLength > stream.size() - filePassAt - 4)
        return std::nullopt;
    const std::optional<FilePass> pass = ReadFilePass(stream.mid(filePassAt + 4, filePassLength));
    if (!pass || !CryptoReady())
        return std::nullopt;
    const BlockKeys keys(*pass, DefaultPasswordBytes());
    Rc4 cipher;
    if (!OpensVerifier(*pass, keys, cipher))
        return std::nullopt;

    // Every record after FILEPASS, by the lengths in their heads, which are not encrypted. A
    // record that runs past the end of the stream is decrypted as far as it goes: the reading of
    // the decrypted stream finds it cut short.
    QByteArray decrypted = stream;
    Keystream keystream(keys, cipher);
    qsizetype position = filePassAt + 4 + filePassLength;
    while (position <= stream.size() - 4) {
        const quint16 id = LittleEndianUInt16At(stream, position);
        const qsizetype dataAt = position + 4;
        const qsizetype dataEnd = qMin<qsizetype>(dataAt + LittleEndianUInt16At(stream, position + 2), stream.size());
        // A sheet's entry in the sheet list starts with the place of its stream, not encrypted.
        const qsizetype plainBytes = id == BiffBoundSheet ? 4 : 0;
        if (!IsNeverEncrypted(id) && dataAt + plainBytes < dataEnd
            && !keystream.Apply(decrypted, dataAt + plainBytes, dataEnd))
            return std::nullopt;
        position = dataEnd;
    }
    return decrypted;
}

} // namespace orv
