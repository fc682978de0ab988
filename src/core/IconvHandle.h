#pragma once

#include <iconv.h>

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

private:
    iconv_t m_cd;
};

} // namespace orv
