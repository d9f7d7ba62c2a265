/*
 * Gives tested code a buffer of exactly the size asked for, whose neighbouring memory faults on
 * any access. Under the address sanitizer the bytes are a plain heap array; elsewhere two
 * anonymous pages are mapped, one is made inaccessible, and the bytes are placed flush against it.
 */
#include "fencedbytes.h"

#include "sanitizers.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace VyrTest {

FencedBytes::FencedBytes(const QByteArray &bytes, int size, Fence fence)
    : m_size(std::max(size, 0))
{
#if VYR_ADDRESS_SANITIZER
    Q_UNUSED(fence)
    m_data = new unsigned char[static_cast<std::size_t>(m_size)]();
#else
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    Q_ASSERT(static_cast<std::size_t>(m_size) <= page);
    // Two pages: the one that holds the bytes and the fence beside it.
    m_length = 2 * page;
    m_pages = mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_pages == MAP_FAILED)
        qFatal("FencedBytes: no pages for %d bytes", m_size);
    auto *first = static_cast<unsigned char *>(m_pages);
    unsigned char *fenced = fence == Fence::After ? first + page : first;
    if (mprotect(fenced, page, PROT_NONE) != 0)
        qFatal("FencedBytes: the fence page cannot be protected");
    // With a page of 4096 and 10 bytes, After puts them at offsets 4086-4095 of the first page, so
    // byte 10 hits the fence; Before starts them at the second page, right behind the fenced first
    // one.
    m_data = fence == Fence::After ? fenced - m_size : fenced + page;
#endif
    std::memset(m_data, 0, static_cast<std::size_t>(m_size));
    std::memcpy(m_data, bytes.constData(),
                static_cast<std::size_t>(std::min(m_size, static_cast<int>(bytes.size()))));
}

FencedBytes::~FencedBytes()
{
#if VYR_ADDRESS_SANITIZER
    delete[] m_data;
#else
    munmap(m_pages, m_length);
#endif
}

QByteArray FencedBytes::bytes() const
{
    return QByteArray(reinterpret_cast<const char *>(m_data), m_size);
}

} // namespace VyrTest
