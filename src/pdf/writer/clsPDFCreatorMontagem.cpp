#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "platform/codepage/Windows1252.h"

#include "common/gravacao/FalhaEscrita.h"
#include "platform/fs/WholeFile.h"

void clsPDFCreator::EndDoc()
{
    try {
        if (!m_output) {
            const int texto = m_outputFailed ? 5691 : 5692;
            throw pdf::PdfError(m_outputFailed ? pdf::CantWriteFile : pdf::NoDocument,
                                m_outputPath.isEmpty() ? Linguagens2::Traduz(texto)
                                                       : m_outputPath + QStringLiteral(" - ") + Linguagens2::Traduz(texto));
        }
        if (m_pageCount == 0)
            BeginPage(0);
        EndPage();
        FinishDocument();
        if (m_outputFailed)
            throw pdf::PdfError(pdf::CantWriteFile, m_outputPath + QStringLiteral(" - ") + Linguagens2::Traduz(5691));
        CommitOutput();

        QStringList missing;
        for (int n = 1; n <= m_objectCount; ++n)
            if (m_xrefOffsets[n] < 0)
                missing << QString::number(n);
        if (!missing.isEmpty())
            throw pdf::PdfError(pdf::MissingObjects, Linguagens2::Traduz(5693) + QLatin1Char(' ') + missing.join(QStringLiteral(", ")));
    } catch (const pdf::PdfError &e) {
        DiscardOutput();
        StoreError("EndDoc", e);
    }
}

void clsPDFCreator::FinishDocument()
{
    // An object drawn but never defined is drawn as nothing, so that no page names a missing
    // resource; no placeholder may reach a page's annotation list.
    QStringList neverDefined;
    for (const QString &alias : std::as_const(m_undefinedObjects)) {
        const bool defined = std::any_of(m_formObjects.begin(), m_formObjects.end(),
                                         [&](const FormObjectEntry &e) { return e.Alias == alias; });
        if (defined)
            continue;
        neverDefined << alias;
        const int number = WriteTextStream(QByteArray(), "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 0 0]");
        m_xObjectEntries += '/' + m_resourcePrefix + codepage::toWindows1252(alias) + ' ' + QByteArray::number(number)
                            + " 0 R \r";
    }
    for (PageRecord &page : m_pageRecords)
        if (page.placeholder) {
            ResolvePlaceholders(page.annotations, true);
            page.placeholder = false;
        }
    if (!neverDefined.isEmpty())
        StoreError("EndDoc", pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6020) + QLatin1Char(' ')
                                                              + neverDefined.join(QStringLiteral(", "))));

    for (int i = 1; i <= m_fontCount; ++i)
        if (m_fonts[i].Unicode && m_fonts[i].ObjectNumber != 0)
            WriteUnicodeFontObjects(m_fonts[i]);

    m_catalogNavigation = WriteNavigation();

    const int metadata = BeginObj(0);
    WriteLine("<< /Type /Metadata /Subtype /XML");
    QByteArray packet = XmpPacket();
    WriteStream(packet, 0, "none", 0, 0);
    EndObj();

    WriteResources();

    QByteArray kids;
    for (int position = 1; position <= m_pageCount; ++position) {
        const int index = m_pageOrder[position - 1];
        if (index < 0)
            continue;
        const PageRecord &page = m_pageRecords[index];
        const QByteArray contents = QByteArray::number(page.objectNumber + 1) + " 0 R ";
        QByteArray line = "<< /Type /Page /Contents ";
        line += page.extraContents.isEmpty() ? contents : '[' + contents + page.extraContents + "] ";
        if (!page.annotations.trimmed().isEmpty())
            line += "/Annots [ " + page.annotations + " ] ";
        line += page.dictionary;
        BeginObj(page.objectNumber);
        WriteLine(line);
        EndObj();
        kids += QByteArray::number(page.objectNumber) + " 0 R ";
    }

    BeginObj(1);
    WriteLine("<<\r/Type /Pages /Count " + QByteArray::number(m_pageCount) + "\r/Kids [" + kids + "] \r>>");
    EndObj();
    if (m_pdfaMode)
        WriteOutputIntent();
    if (m_security)
        WriteEncryption();

    const int catalog = BeginObj(0);
    WriteCatalog(metadata);
    EndObj();
    const int info = WriteInformation();
    WriteXrefAndTrailer(catalog, info);

    if (m_versionLevel > 0 && m_output && !m_outputFailed) {
        // The header's first line keeps its 9 bytes: only the digit changes.
        if (!m_output->seek(0) || m_output->write("%PDF-1." + QByteArray::number(3 + m_versionLevel) + '\n') != 9) {
            m_outputFailed = true;
            throw pdf::PdfError(pdf::CantWriteFile, m_outputPath + QStringLiteral(" - ") + Linguagens2::Traduz(5691)
                                                        + QStringLiteral(" (") + FalhaEscrita::Razao(m_output->result()) + QLatin1Char(')'));
        }
    }
}

void clsPDFCreator::WriteResources()
{
    QByteArray r = "<< ";
    if (!m_fontEntries.isEmpty())
        r += "/Font <<\r" + m_fontEntries + ">>\r";
    r += "/ProcSet [/PDF /Text";
    if (!m_xObjectEntries.isEmpty())
        r += " /ImageB /ImageC /ImageI";
    r += "]\r";
    if (!m_layerProperties.isEmpty())
        r += "/Properties <<" + m_layerProperties + ">>\r";
    if (!m_xObjectEntries.isEmpty())
        r += "/XObject <<\r" + m_xObjectEntries + ">>\r";
    if (!m_extGStateEntries.isEmpty())
        r += "/ExtGState << " + m_extGStateEntries + " >>\r";

    BeginObj(3);
    WriteLine(r + ">>");
    EndObj();

    if (!m_patternEntries.isEmpty())
        r += "/ColorSpace << /CS-RGB [ /Pattern /DeviceRGB ] /CS-CMYK [ /Pattern /DeviceCMYK ] "
             "/CS-GRAY [ /Pattern /DeviceGray ] >> \r/Pattern <<\r"
             + m_patternEntries + ">>\r";
    BeginObj(2);
    WriteLine(r + ">>");
    EndObj();
}

void clsPDFCreator::WriteCatalog(int metadata)
{
    WriteLine("<< /Type /Catalog\r/Pages 1 0 R");
    if (m_outputIntentObject)
        WriteLine("/OutputIntents [" + QByteArray::number(m_outputIntentObject) + " 0 R]");
    if (m_security)
        WriteLine("/Extensions << /ADBE << /BaseVersion /1.7 /ExtensionLevel 8 >> >>");
    if (!m_pageLabels.empty()) {
        QByteArray nums;
        for (const PageLabel &label : m_pageLabels) {
            nums += QByteArray::number(label.pageIndex) + " << " + label.style;
            if (!label.prefix.isEmpty())
                nums += " /P " + TextString(label.prefix);
            if (label.firstNumber != -1)
                nums += " /St " + QByteArray::number(label.firstNumber);
            nums += " >> ";
        }
        WriteLine("/PageLabels << /Nums [ " + nums + " ] >>");
    }
    WriteLine("/Metadata " + QByteArray::number(metadata) + " 0 R");
    if (!m_catalogNavigation.isEmpty())
        WriteLine(m_catalogNavigation);

    const qint32 word = m_viewerPreferences;
    switch (qint32(quint32(word) & 0xFFFFE000u)) {
    case 16384: WriteLine("/PageLayout /OneColumn"); break;
    case -32768: WriteLine("/PageLayout /TwoColumnLeft"); break;
    case 65536: WriteLine("/PageLayout /TwoColumnRight"); break;
    default: break;
    }
    switch (word & 31) {
    case 1: WriteLine("/PageMode /FullScreen"); break;
    case 2:
        // Only an outline beyond its root has anything to show.
        if (m_bookmarkCount > 1)
            WriteLine("/PageMode /UseOutlines");
        break;
    case 4: WriteLine("/PageMode /UseThumbs"); break;
    case 8:
        WriteLine("/PageMode /UseOC");
        RequireVersion(2);
        break;
    case 16:
        WriteLine("/PageMode /UseAttachments");
        RequireVersion(3);
        break;
    default: break;
    }
    QByteArray preferences = "/ViewerPreferences << ";
    if (word & 32)
        preferences += "/HideMenubar true ";
    if (word & 64)
        preferences += "/HideToolbar true ";
    if (word & 128)
        preferences += "/HideWindowUI true ";
    if (word & 256) {
        preferences += "/DisplayDocTitle true ";
        RequireVersion(1);
    }
    if (word & 512)
        preferences += "/CenterWindow true ";
    if (word & 4096)
        preferences += "/FitWindow true ";
    WriteLine(preferences + " >>");
    WriteLine(">>");
}

int clsPDFCreator::WriteInformation()
{
    const int info = BeginObj(0);
    WriteLine("<<\r/Title " + TextString(m_docTitle) + "\r/Author " + TextString(m_docAuthor) + "\r/Creator "
              + TextString(m_docCreator) + "\r/Producer " + TextString(m_docProducer) + "\r/CreationDate "
              + LiteralString(m_creationDate) + "\r/Subject " + TextString(m_docSubject) + "\r/Keywords "
              + TextString(m_docKeywords) + "\r>>");
    EndObj();
    return info;
}

void clsPDFCreator::WriteXrefAndTrailer(int catalog, int info)
{
    const qint64 xref = m_offset;
    // A number reserved but never written becomes a free entry, so the table stays whole; the
    // free entries are chained from entry 0.
    std::vector<int> free;
    for (int n = 1; n <= m_objectCount; ++n)
        if (m_xrefOffsets[n] < 0)
            free.push_back(n);
    const auto entry = [](qint64 value, const char *tail) -> QByteArray {
        return QByteArray::number(value % 10000000000LL).rightJustified(10, '0') + tail;
    };
    WriteLine("xref\n0 " + QByteArray::number(m_objectCount + 1) + '\n'
              + entry(free.empty() ? 0 : free.front(), " 65535 f\r"));
    std::size_t nextFree = 0;
    for (int n = 1; n <= m_objectCount; ++n) {
        if (m_xrefOffsets[n] >= 0) {
            WriteLine(entry(m_xrefOffsets[n], " 00000 n\r"));
        } else {
            ++nextFree;
            WriteLine(entry(nextFree < free.size() ? free[nextFree] : 0, " 00001 f\r"));
        }
    }

    const QByteArray id = '<' + ASCIIHexEncode(m_documentId) + '>';
    WriteLine("trailer\n<< /Size " + QByteArray::number(m_objectCount + 1) + " /Info " + QByteArray::number(info)
              + " 0 R /Root " + QByteArray::number(catalog) + " 0 R");
    WriteLine("/ID [" + id + id + "] ");
    if (m_encryptObject)
        WriteLine("/Encrypt " + QByteArray::number(m_encryptObject) + " 0 R ");
    WriteLine(">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF");
}

namespace {

// Character data for the packet: the markup characters as entities, and characters XML cannot
// hold at all left out, so that any title gives a well-formed packet.
QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            continue;
        else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            out += c, out += text[++i];
        else if (c.isSurrogate())
            continue;
        else
            out += c;
    }
    return out;
}

} // namespace

QByteArray clsPDFCreator::XmpPacket() const
{
    const QString date = QString::fromLatin1(XmpDate());
    QStringList lines = {
        QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"),
        QStringLiteral("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns:iX='http://ns.adobe.com/iX/1.0/'>"),
        QStringLiteral("  <rdf:Description about='' xmlns='http://purl.org/dc/elements/1.1/' xmlns:dc='http://purl.org/dc/elements/1.1/'>"),
        QStringLiteral("     <dc:title><rdf:Alt><rdf:li xml:lang='x-default'>") + xmlText(m_docTitle) + QStringLiteral("</rdf:li></rdf:Alt></dc:title>"),
        QStringLiteral("     <dc:description><rdf:Alt><rdf:li xml:lang='x-default'>") + xmlText(m_docSubject) + QStringLiteral("</rdf:li></rdf:Alt></dc:description>"),
        QStringLiteral("     <dc:creator><rdf:Seq><rdf:li>") + xmlText(m_docAuthor) + QStringLiteral("</rdf:li></rdf:Seq></dc:creator>"),
        QStringLiteral("  </rdf:Description>"),
        QStringLiteral("  <rdf:Description about='' xmlns='http://ns.adobe.com/pdf/1.3/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>"),
        QStringLiteral("     <pdf:Producer>") + xmlText(m_docProducer) + QStringLiteral("</pdf:Producer>"),
        QStringLiteral("     <pdf:Keywords>") + xmlText(m_docKeywords) + QStringLiteral("</pdf:Keywords>"),
        QStringLiteral("  </rdf:Description>"),
        QStringLiteral("  <rdf:Description about='' xmlns='http://ns.adobe.com/xap/1.0/' xmlns:xap='http://ns.adobe.com/xap/1.0/'>"),
        QStringLiteral("    <xap:MetadataDate>") + date + QStringLiteral("</xap:MetadataDate>"),
        QStringLiteral("    <xap:CreateDate>") + date + QStringLiteral("</xap:CreateDate>"),
        QStringLiteral("    <xap:CreatorTool>") + xmlText(m_docCreator) + QStringLiteral("</xap:CreatorTool>"),
        QStringLiteral("  </rdf:Description>"),
    };
    if (m_pdfaMode)
        lines << QStringLiteral("  <rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>")
              << QStringLiteral("    <pdfaid:part>1</pdfaid:part>")
              << QStringLiteral("    <pdfaid:conformance>B</pdfaid:conformance>")
              << QStringLiteral("  </rdf:Description>");
    lines << QStringLiteral("</rdf:RDF>") << QStringLiteral("<?xpacket end='r'?>");
    return lines.join(QLatin1Char('\r')).toUtf8();
}
