/*
 * Chooses how stream data is encoded and holds the two document modes that exclude each other,
 * PDF/A and password protection. SetCompression stores flags and a level for each kind of stream,
 * and EncodeStream applies them. Protection has to be set before the first encryptable data is
 * written.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "pdf/filters/PdfFiltros.h"
#include "pdf/filters/PdfFlate.h"
#include "pdf/writer/PdfPerfilCor.h"
#include "pdf/filters/PdfSeguranca.h"

// The low byte holds the filter flags and the next four bits the level: 0x302 is Flate at level 3,
// and 0x902 is cut to level 5. The position in the array is the kind that EncodeStream takes.
void clsPDFCreator::SetCompression(qint32 content, qint32 images, qint32 embedded)
{
    const qint32 settings[3] = {content, images, embedded};
    for (int kind = 0; kind < 3; ++kind) {
        m_streamFilters[kind].flags = settings[kind] & 0xFF;
        // Flate knows levels 0..5; LZW takes at most 3 of them when both are asked for.
        m_streamFilters[kind].level = std::min((settings[kind] & 0xF00) >> 8, 5);
    }
}

void clsPDFCreator::SetPDFa(bool on)
{
    if (on && m_security) {
        StoreError("SetPDFa", pdf::PdfError(pdf::Refused, Linguagens2::Traduz(5711)));
        return;
    }
    m_pdfaMode = on;
    if (on)
        RequireVersion(1);
}

void clsPDFCreator::SetProtection(qint32 permissions, const QString &ownerPassword, const QString &userPassword)
{
    try {
        if (m_pdfaMode)
            throw pdf::PdfError(pdf::Refused, Linguagens2::Traduz(5711));
        // What went out before would stay in the clear beside encrypted objects: no reader opens that.
        if (m_encryptableWritten)
            throw pdf::PdfError(pdf::Refused, Linguagens2::Traduz(5710));
        // The new object is complete before it replaces the old one, so a constructor that throws
        // leaves the former protection in place.
        m_security = std::make_unique<pdf::StandardSecurity>(permissions, ownerPassword, userPassword);
        RequireVersion(4);
    } catch (const pdf::PdfError &e) {
        StoreError("SetProtection", e);
    } catch (const std::exception &e) {
        StoreError("SetProtection", pdf::PdfError(pdf::Refused, QString::fromLocal8Bit(e.what())));
    }
}

QByteArray clsPDFCreator::BoolToText(bool value)
{
    return value ? "true" : "false";
}

QByteArray clsPDFCreator::ColorByteToText(int value) const
{
    return NumberToText(float(std::clamp(value, 0, 255)) / 255.0f);
}

// Encodes data in place and returns the filter names in decoding order. The last encoding applied
// must be undone first, so each name goes in front: flags 2 + 8 give "/ASCII85Decode /FlateDecode
// ". The text encodings come last, and also wrap data that arrives with a preset filter.
QByteArray clsPDFCreator::EncodeStream(QByteArray &data, const QByteArray &presetFilter, int kind) const
{
    if (presetFilter == "none")
        return QByteArray();
    QByteArray names = presetFilter;
    const StreamFilter filter = m_streamFilters[std::clamp(kind, 0, 2)];
    // One byte or none gains nothing from any encoding.
    if (data.size() >= 2) {
        // Data that arrives encoded by its writer is not compressed again.
        if (presetFilter.isEmpty()) {
            if (filter.flags & 1) {
                data = pdf::RunLengthEncode(data);
                names.prepend("/RunLengthDecode ");
            }
            if (filter.flags & 2) {
                data = pdf::FlateEncode(data, filter.level);
                names.prepend("/FlateDecode ");
            }
            // PDF/A-1 does not allow LZW, so the flag is passed over in that mode.
            if ((filter.flags & 4) && !m_pdfaMode) {
                data = pdf::LZWEncode(data, std::min(filter.level, 3));
                names.prepend("/LZWDecode ");
            }
        }
        if (filter.flags & 8) {
            data = pdf::ASCII85Encode(data);
            names.prepend("/ASCII85Decode ");
        }
        if (filter.flags & 16) {
            data = pdf::ASCIIHexEncode(data);
            names.prepend("/ASCIIHexDecode ");
        }
    }
    return names;
}

void clsPDFCreator::WriteOutputIntent()
{
    m_outputIntentObject = BeginObj(0);
    // The profile is referred to as the next number before it exists, so no other object may be
    // begun between these two.
    WriteLine("<<\r/Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (Custom) /Info (sRGB IEC61966-2.1) "
              "/DestOutputProfile "
              + QByteArray::number(m_outputIntentObject + 1) + " 0 R\r>>");
    EndObj();
    BeginObj(0);
    WriteLine("<</N 3 ");
    QByteArray profile = pdf::SrgbProfile();
    WriteStream(profile, 0, QByteArray(), 0, 0);
    EndObj();
}

// Needs m_security to be set, since it is used without a test.
void clsPDFCreator::WriteEncryption()
{
    m_encryptObject = BeginObj(0);
    WriteLine(m_security->Dictionary());
    EndObj();
}
