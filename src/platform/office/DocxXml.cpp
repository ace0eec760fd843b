/*
 * Serialises a pugixml document or node through a writer that gathers each chunk into one byte
 * array.
 */
#include "platform/office/DocxXml.h"

#include <pugixml.hpp>

namespace office::docx {

namespace {

class EscritorXml final : public pugi::xml_writer
{
public:
    QByteArray bytes;
    void write(const void *data, size_t size) override { bytes.append(static_cast<const char *>(data), qsizetype(size)); }
};

} // namespace

QByteArray xml(const pugi::xml_document &documento)
{
    EscritorXml e;
    documento.save(e, "", pugi::format_raw, pugi::encoding_utf8);
    return e.bytes;
}

QByteArray xml(pugi::xml_node no)
{
    EscritorXml e;
    // Unlike save, print puts no XML declaration first, so the result is a bare fragment.
    no.print(e, "", pugi::format_raw, pugi::encoding_utf8);
    return e.bytes;
}

} // namespace office::docx
