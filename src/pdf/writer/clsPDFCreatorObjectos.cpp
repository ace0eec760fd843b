/*
 * Writes numbered PDF objects to the output and records where they begin. WriteLine advances
 * m_offset by what it wrote, BeginObj stores that offset for the cross-reference table, and
 * WriteStream finishes a dictionary its caller has left open. WriteTextStream shows the order:
 * BeginObj, dictionary, WriteStream, EndObj.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "pdf/filters/PdfFiltros.h"
#include "pdf/filters/PdfSeguranca.h"

#include "common/gravacao/FalhaEscrita.h"
#include "platform/fs/WholeFile.h"

void clsPDFCreator::WriteLine(const QByteArray &text)
{
    // After a failure the document is lost anyway: EndDoc reports it, nothing more is written.
    if (!m_output || m_outputFailed)
        return;
    if (m_output->write(text) != text.size() || m_output->write("\n", 1) != 1) {
        m_outputFailed = true;
        throw pdf::PdfError(pdf::CantWriteFile, m_outputPath + QStringLiteral(" - ") + Linguagens2::Traduz(5691)
                                                    + QStringLiteral(" (") + FalhaEscrita::Razao(m_output->result()) + QLatin1Char(')'));
    }
    // Counts the line feed too; a wrong count here would shift the recorded offset of the objects
    // that follow.
    m_offset += text.size() + 1;
}

int clsPDFCreator::BeginObj(int number)
{
    if (number == 0)
        number = m_objectCount + 1;
    if (number > m_objectCount)
        m_objectCount = number;
    // Numbers that are skipped keep offset -1 until their own BeginObj: with 7 objects,
    // BeginObj(9) leaves 8 at -1.
    if (qsizetype(m_xrefOffsets.size()) <= m_objectCount)
        m_xrefOffsets.resize(m_objectCount + 1, -1);
    m_xrefOffsets[number] = m_offset;
    m_currentObject = number;
    WriteLine(QByteArray::number(number) + " 0 obj");
    return number;
}

void clsPDFCreator::EndObj()
{
    WriteLine("endobj");
}

void clsPDFCreator::RequireVersion(int level)
{
    // The header line is rewritten in place: it cannot grow past "%PDF-1.7".
    m_versionLevel = std::max(m_versionLevel, std::min(level, 4));
}

void clsPDFCreator::WriteStream(QByteArray &data, int objectNumber, const QByteArray &presetFilter, int length1,
                                int kind)
{
    // Revision 6 has one key for the whole file, whatever object a stream belongs to.
    Q_UNUSED(objectNumber)
    QByteArray filter = EncodeStream(data, presetFilter, kind);
    // Encryption follows encoding, since a reader decrypts before it applies /Filter. Both change
    // the caller's data in place.
    if (m_security)
        data = m_security->Encrypt(data);
    m_encryptableWritten = true;
    if (!filter.isEmpty()) {
        if (filter.contains(' '))
            filter = '[' + filter + ']';
        WriteLine("/Filter " + filter);
    }
    if (length1 > 0)
        WriteLine("/Length1 " + QByteArray::number(length1));
    // The length is taken after encryption, which may change the size. The ">>" closes the
    // caller's dictionary.
    WriteLine("/Length " + QByteArray::number(data.size()) + " >>\rstream");
    WriteLine(data);
    WriteLine("endstream");
}

int clsPDFCreator::WriteTextStream(const QByteArray &text, const QByteArray &dictionary)
{
    const int number = BeginObj(0);
    WriteLine(dictionary);
    QByteArray data = text;
    WriteStream(data, 0, QByteArray(), 0, 0);
    EndObj();
    return number;
}

QByteArray clsPDFCreator::ASCIIHexEncode(const QByteArray &data)
{
    return pdf::ASCIIHexEncode(data);
}
