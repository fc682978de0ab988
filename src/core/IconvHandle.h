#pragma once

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace orv {

// iconv's handle, closed when it goes out of use.
class Iconv
{
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (Valid())
            iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // Back to the initial state: what a stateful set still holds, or needs to get there, is
    // written to out when out is given, else dropped.
    size_t Reset(char **out = nullptr, size_t *outLeft = nullptr) { return iconv(m_cd, nullptr, nullptr, out, outLeft); }
    size_t Convert(char **in, size_t *inLeft, char **out, size_t *outLeft) { return iconv(m_cd, in, inLeft, out, outLeft); }

    // What one byte read alone, from the initial state, gives in a handle that writes UTF-16 in
    // the machine's byte order: one character (put in *character), a byte the set leaves
    // undefined, or anything else (the start of a longer sequence, a shift that writes nothing,
    // more than one character).
    enum class Probe { Character, Invalid, Other };
    Probe ProbeByte(unsigned char byte, char16_t *character)
    {
        Reset();
        char in[1] = {static_cast<char>(byte)};
        char16_t out[4] = {};
        char *inPtr = in;
        size_t inLeft = 1;
        char *outPtr = reinterpret_cast<char *>(out);
        size_t outLeft = sizeof out;
        if (Convert(&inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return errno == EILSEQ ? Probe::Invalid : Probe::Other;   // EINVAL: a longer sequence
        Reset(&outPtr, &outLeft);
        const size_t units = (sizeof out - outLeft) / sizeof(char16_t);
        if (units != 1 || (out[0] >= 0xD800 && out[0] <= 0xDFFF))
            return Probe::Other;
        *character = out[0];
        return Probe::Character;
    }

private:
    iconv_t m_cd;
};

} // namespace orv
