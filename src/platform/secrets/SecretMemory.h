#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

// What keeps a password the program holds out of reach of a crash's core file and of other
// processes of the user: its own copies in memory left out of a core file, overwritten when they
// go, and the process itself made one whose memory is never dumped while it holds one.
namespace secrets {

// Bytes of a password in pages of their own, left out of a core file where the system lets
// memory be, and overwritten with zeros when replaced or let go.
class SecretBytes
{
public:
    SecretBytes() = default;
    explicit SecretBytes(QByteArrayView bytes);
    ~SecretBytes();
    SecretBytes(SecretBytes &&other) noexcept;
    SecretBytes &operator=(SecretBytes &&other) noexcept;
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    const char *data() const { return m_data; }
    qsizetype size() const { return m_size; }

private:
    void release();

    char *m_data = nullptr;
    qsizetype m_size = 0;
    std::size_t m_reserved = 0;
};

// This process now holds a password: from here to its end it writes no core file and no other
// process of the user may read its memory, as password agents do.
void holdPasswords();

// Overwrites the program's own copy of a password once it was handed over, then empties it; a
// copy still shared with another holder is only let go.
void wipe(QString &copy);
void wipe(QByteArray &copy);

} // namespace secrets
