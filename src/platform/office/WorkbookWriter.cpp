#include "platform/office/Workbook.h"

#include "platform/office/DocxPackage.h"
#include "platform/office/OfficeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

#include <pugixml.hpp>
#include <xlsxwriter.h>

#include <cmath>
#include <vector>

namespace office {

CellFormat CellFormat::over(const CellFormat &base) const
{
    CellFormat f = base;
    if (fontSize > 0)
        f.fontSize = fontSize;
    f.bold = f.bold || bold;
    f.wrap = f.wrap || wrap;
    if (horizontal != Horizontal::General)
        f.horizontal = horizontal;
    if (vertical != Vertical::Bottom)
        f.vertical = vertical;
    f.borderLeft = f.borderLeft || borderLeft;
    f.borderRight = f.borderRight || borderRight;
    f.borderTop = f.borderTop || borderTop;
    f.borderBottom = f.borderBottom || borderBottom;
    if (!numberFormat.isEmpty())
        f.numberFormat = numberFormat;
    return f;
}

void WorkbookWriter::setText(int row, int column, const QString &text)
{
    QString t = text;
    if (t.size() > MaxTextLength) {
        // Never half a surrogate pair.
        qsizetype corte = MaxTextLength;
        if (t.at(corte - 1).isHighSurrogate())
            --corte;
        t.truncate(corte);
        ++m_textsCut;
    }
    m_cells[row][column] = Entry{Entry::Kind::Text, t, 0};
}

void WorkbookWriter::setNumber(int row, int column, double value)
{
    m_cells[row][column] = Entry{Entry::Kind::Number, {}, value};
}

void WorkbookWriter::setFormula(int row, int column, const QString &formula, double value)
{
    m_cells[row][column] = Entry{Entry::Kind::Formula, formula.startsWith(u'=') ? formula : u'=' + formula, value};
}

void WorkbookWriter::setColumn(int column, double width, const CellFormat &format)
{
    m_columns[column] = Column{width, format};
}

void WorkbookWriter::setRowFormat(int row, int firstColumn, int lastColumn, const CellFormat &format)
{
    m_rowFormats[row] = RowFormat{firstColumn, lastColumn, format};
}

CellFormat WorkbookWriter::effectiveFormat(int row, int column) const
{
    CellFormat f;
    if (const auto c = m_columns.find(column); c != m_columns.end())
        f = c->second.format;
    if (const auto r = m_rowFormats.find(row); r != m_rowFormats.end() && column >= r->second.first && column <= r->second.last)
        f = r->second.format.over(f);
    return f;
}

namespace {

struct EscritorLivro
{
    lxw_workbook *livro = nullptr;
    std::vector<std::pair<CellFormat, lxw_format *>> formatos;

    ~EscritorLivro()
    {
        // A workbook never closed still owns its memory; closing writes it, so only a failure
        // path gets here with one open, and its file is removed by the caller.
        if (livro)
            workbook_close(livro);
    }

    lxw_format *formato(const CellFormat &f)
    {
        if (f == CellFormat{})
            return nullptr;
        for (const auto &[chave, fmt] : formatos)
            if (chave == f)
                return fmt;
        lxw_format *fmt = workbook_add_format(livro);
        if (f.fontSize > 0)
            format_set_font_size(fmt, f.fontSize);
        if (f.bold)
            format_set_bold(fmt);
        if (f.wrap)
            format_set_text_wrap(fmt);
        switch (f.horizontal) {
        case CellFormat::Horizontal::Left: format_set_align(fmt, LXW_ALIGN_LEFT); break;
        case CellFormat::Horizontal::Centre: format_set_align(fmt, LXW_ALIGN_CENTER); break;
        case CellFormat::Horizontal::Right: format_set_align(fmt, LXW_ALIGN_RIGHT); break;
        case CellFormat::Horizontal::General: break;
        }
        switch (f.vertical) {
        case CellFormat::Vertical::Top: format_set_align(fmt, LXW_ALIGN_VERTICAL_TOP); break;
        case CellFormat::Vertical::Centre: format_set_align(fmt, LXW_ALIGN_VERTICAL_CENTER); break;
        case CellFormat::Vertical::Bottom: break;
        }
        if (f.borderLeft)
            format_set_left(fmt, LXW_BORDER_THIN);
        if (f.borderRight)
            format_set_right(fmt, LXW_BORDER_THIN);
        if (f.borderTop)
            format_set_top(fmt, LXW_BORDER_THIN);
        if (f.borderBottom)
            format_set_bottom(fmt, LXW_BORDER_THIN);
        if (!f.numberFormat.isEmpty())
            format_set_num_format(fmt, f.numberFormat.toUtf8().constData());
        formatos.emplace_back(f, fmt);
        return fmt;
    }
};

// A text that itself looks like the escape of a character (_xHHHH_) would be read back as that
// character: its underscore is escaped in turn, as _x005F_. The two characters XML never carries
// that the library writes raw (U+FFFE, U+FFFF) are written as their escapes, as the format has it.
QByteArray livroTextoCelula(const QString &texto)
{
    static const QRegularExpression escape(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    const bool naoCaracter = texto.contains(QChar(0xFFFE)) || texto.contains(QChar(0xFFFF));
    if (!texto.contains(QLatin1String("_x")) && !naoCaracter)
        return texto.toUtf8();
    QString t = texto;
    t.replace(escape, QStringLiteral("_x005F_"));
    t.replace(QChar(0xFFFE), QStringLiteral("_xFFFE_"));
    t.replace(QChar(0xFFFF), QStringLiteral("_xFFFF_"));
    return t.toUtf8();
}

// A cell's reference as the workbook names it ("B7").
QString livroReferencia(int linha, int coluna)
{
    char nome[LXW_MAX_CELL_NAME_LENGTH] = {};
    lxw_rowcol_to_cell(nome, lxw_row_t(linha - 1), lxw_col_t(coluna - 1));
    return QString::fromLatin1(nome);
}

[[noreturn]] void livroFalhaGravar(const QString &caminho, const QString &porque)
{
    throw WorkbookError(WorkbookError::Kind::CannotSave, caminho + QStringLiteral(": ") + porque);
}

// The library does not see a write of its temporary part files cut short (a full disk, a quota)
// and closes the workbook as if it were whole: what it wrote is read back, every part unpacked
// and every XML part parsed, before it may take the old file's place. Empty when it is whole.
QString livroIncompleto(const QString &feito)
{
    // What the writer made itself is checked without the caps of an outside file.
    DocxPackage::Limits semLimite;
    semLimite.entries = 1 << 20;
    semLimite.partBytes = qint64(1) << 40;
    semLimite.totalBytes = qint64(1) << 40;
    QString erro;
    const std::optional<DocxPackage> pacote = DocxPackage::open(feito, semLimite, &erro);
    if (!pacote)
        return erro;
    for (const QString &parte : pacote->parts()) {
        if (!parte.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) && !parte.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive))
            continue;
        pugi::xml_document documento;
        if (const XmlPartRead lido = parseXmlPart(documento, pacote->part(parte), pugi::parse_default); lido != XmlPartRead::Parsed)
            return xmlPartProblem(lido, parte);
    }
    return {};
}

} // namespace

void WorkbookWriter::save(const QString &path) const
{
    // The library writes only to a named file: the workbook is made in a private temporary file,
    // then saved in one piece like every other office file.
    // A number that is not finite would be written as a word no program reads as a value: nothing
    // is written, and the cell is named.
    for (const auto &[linha, celulas] : m_cells)
        for (const auto &[coluna, entrada] : celulas)
            if (entrada.kind != Entry::Kind::Text && !std::isfinite(entrada.value))
                throw WorkbookError(WorkbookError::Kind::BadValue,
                                    path + QStringLiteral(": the cell %1 holds a number that is not finite").arg(livroReferencia(linha, coluna)),
                                    QString(), livroReferencia(linha, coluna));
    QTemporaryDir pasta;
    if (!pasta.isValid())
        livroFalhaGravar(path, pasta.errorString());
    const QString temporario = pasta.filePath(QStringLiteral("livro.xlsx"));
    const QByteArray nome = QFile::encodeName(temporario);
    EscritorLivro e;
    e.livro = workbook_new(nome.constData());
    if (!e.livro)
        livroFalhaGravar(path, QStringLiteral("cannot start the workbook"));
    lxw_worksheet *folha = workbook_add_worksheet(e.livro, nullptr);
    if (!folha)
        livroFalhaGravar(path, QStringLiteral("cannot add a worksheet"));
    if (m_hideGridlines)
        worksheet_gridlines(folha, LXW_HIDE_ALL_GRIDLINES);
    for (const auto &[coluna, c] : m_columns) {
        const lxw_col_t col = lxw_col_t(coluna - 1);
        worksheet_set_column(folha, col, col, c.width < 0 ? LXW_DEF_COL_WIDTH : c.width, e.formato(c.format));
    }
    // Formatted cells of a row override that nothing is written into still show their format.
    for (const auto &[linha, r] : m_rowFormats)
        for (int coluna = r.first; coluna <= r.last; ++coluna)
            if (!m_cells.count(linha) || !m_cells.at(linha).count(coluna))
                worksheet_write_blank(folha, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), e.formato(effectiveFormat(linha, coluna)));
    for (const auto &[linha, celulas] : m_cells) {
        for (const auto &[coluna, entrada] : celulas) {
            const lxw_row_t r = lxw_row_t(linha - 1);
            const lxw_col_t c = lxw_col_t(coluna - 1);
            lxw_format *f = e.formato(effectiveFormat(linha, coluna));
            lxw_error erro = LXW_NO_ERROR;
            switch (entrada.kind) {
            case Entry::Kind::Text:
                erro = entrada.text.isEmpty() ? worksheet_write_blank(folha, r, c, f)
                                              : worksheet_write_string(folha, r, c, livroTextoCelula(entrada.text).constData(), f);
                break;
            case Entry::Kind::Number:
                erro = worksheet_write_number(folha, r, c, entrada.value, f);
                break;
            case Entry::Kind::Formula:
                erro = worksheet_write_formula_num(folha, r, c, entrada.text.toUtf8().constData(), f, entrada.value);
                break;
            }
            if (erro != LXW_NO_ERROR)
                livroFalhaGravar(path, QString::fromUtf8(lxw_strerror(erro)));
        }
    }
    errno = 0;
    const lxw_error fecho = workbook_close(e.livro);
    const int erroSistema = errno;
    e.livro = nullptr;
    // The library's own parts are written in a folder of its own, by its own writer: what the
    // system said of them is the reason the user hears, the full disk above all.
    fs::WriteResult escritaLivro;
    escritaLivro.path = path;
    escritaLivro.step = fs::WriteStep::Write;
    escritaLivro.error = erroSistema ? erroSistema : EIO;
    escritaLivro.reason = fs::reasonOf(escritaLivro.error);
    if (fecho != LXW_NO_ERROR)
        throw WorkbookError(WorkbookError::Kind::CannotSave, path + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(fecho)))
            .withWritten(escritaLivro);

    if (const QString incompleto = livroIncompleto(temporario); !incompleto.isEmpty())
        throw WorkbookError(WorkbookError::Kind::CannotSave, path + QStringLiteral(": the workbook was not written whole: ") + incompleto)
            .withWritten(escritaLivro);
    QFile feito(temporario);
    if (!feito.open(QIODevice::ReadOnly))
        livroFalhaGravar(path, feito.errorString());
    const QByteArray bytes = feito.readAll();
    if (bytes.size() != feito.size())
        livroFalhaGravar(path, feito.errorString());
    QString erro;
    fs::WriteResult escrito;
    if (!saveFileWhole(path, bytes, &erro, Previous::Replace, &escrito))
        throw WorkbookError(WorkbookError::Kind::CannotSave, path + QStringLiteral(": ") + erro).withWritten(escrito);
}

} // namespace office
