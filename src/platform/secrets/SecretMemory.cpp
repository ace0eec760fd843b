#include "platform/secrets/SecretMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace secrets {

namespace {

// Zeros that the compiler may not leave out as writes nobody reads.
void zeros(void *at, std::size_t bytes)
{
    volatile unsigned char *p = static_cast<volatile unsigned char *>(at);
    while (bytes--)
        *p++ = 0;
}

} // namespace

SecretBytes::SecretBytes(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const std::size_t wanted = std::size_t(bytes.size());
#if defined(__linux__)
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    m_reserved = (wanted + page - 1) / page * page;
    void *at = ::mmap(nullptr, m_reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) {
        m_reserved = 0;
        throw std::bad_alloc();
    }
    // Left out of a core file, and kept from the swap where the limit on locked memory lets it.
    ::madvise(at, m_reserved, MADV_DONTDUMP);
    ::mlock(at, m_reserved);
    m_data = static_cast<char *>(at);
#else
    m_reserved = wanted;
    m_data = new char[wanted];
#endif
    std::memcpy(m_data, bytes.data(), wanted);
    m_size = bytes.size();
}

SecretBytes::~SecretBytes()
{
    release();
}

SecretBytes::SecretBytes(SecretBytes &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_reserved(std::exchange(other.m_reserved, 0))
{
}

SecretBytes &SecretBytes::operator=(SecretBytes &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_reserved = std::exchange(other.m_reserved, 0);
    }
    return *this;
}

void SecretBytes::release()
{
    if (!m_data)
        return;
    zeros(m_data, m_reserved);
#if defined(__linux__)
    ::munlock(m_data, m_reserved);
    ::munmap(m_data, m_reserved);
#else
    delete[] m_data;
#endif
    m_data = nullptr;
    m_size = 0;
    m_reserved = 0;
}

void holdPasswords()
{
#if defined(__linux__)
    // Asked each time: a process forked from one that held a password may have been made
    // dumpable again, and the call costs nothing.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

void wipe(QString &copy)
{
    if (copy.isDetached() && !copy.isEmpty())
        zeros(copy.data(), std::size_t(copy.size()) * sizeof(QChar));
    copy.clear();
}

void wipe(QByteArray &copy)
{
    if (copy.isDetached() && !copy.isEmpty())
        zeros(copy.data(), std::size_t(copy.size()));
    copy.clear();
}

} // namespace secrets
