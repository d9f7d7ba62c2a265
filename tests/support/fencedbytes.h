#pragma once

#include <QByteArray>

#include <cstddef>

namespace VyrTest {

// A buffer of which no byte outside may be read or written: a read or write past its end (or
// before its start) stops the program where it happens, in any build. Under the address
// sanitizer the buffer is an allocation of its exact size, which the sanitizer fences on both
// sides and reports on; elsewhere its bytes end (or begin) at the edge of a page that may be
// neither read nor written. The tests hand it to code that must never touch a byte outside the
// bytes it is given.
class FencedBytes
{
public:
    // Which edge of the buffer the page fence stands at (the sanitizer fences both).
    enum class Fence { After, Before };

    // size bytes (the page size at most), copied from bytes and padded with zeros.
    explicit FencedBytes(const QByteArray &bytes, int size, Fence fence = Fence::After);
    ~FencedBytes();

    FencedBytes(const FencedBytes &) = delete;
    FencedBytes &operator=(const FencedBytes &) = delete;

    unsigned char *data() const { return m_data; }
    int size() const { return m_size; }
    QByteArray bytes() const;

private:
    void *m_pages = nullptr;
    std::size_t m_length = 0;
    unsigned char *m_data = nullptr;
    int m_size = 0;
};

} // namespace VyrTest
