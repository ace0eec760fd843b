/*
 * Keeps a purchase folder's consultation list in step with the grid, imports the consultation
 * workbook and copies dropped entries into the folder. Writing and reading the list mirror each
 * other: a line's position is its grid row, so blank rows are written as lines and read back as
 * empty ones. Paths are compared without regard to case throughout. The copy collects its failures
 * and carries on, so one bad entry does not stop the rest.
 */
#include "planning/siteplans/data/FicheirosConsulta.h"

#include "platform/codepage/Windows1252.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"
#include "platform/office/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>

namespace planocompras {

namespace {

// The list file as it is spelt in the folder, or where it goes.
QString caminhoLista(const QString &pasta)
{
    const QString existente = fs::findInFolder(pasta, FicheiroListaConsultas);
    return existente.isEmpty() ? QDir(pasta).filePath(FicheiroListaConsultas) : existente;
}

QString semEspacosFinais(const QString &texto)
{
    int fim = int(texto.size());
    while (fim > 0 && texto.at(fim - 1).isSpace())
        --fim;
    return texto.left(fim);
}

QString semEspacosIniciais(const QString &texto)
{
    int inicio = 0;
    while (inicio < texto.size() && texto.at(inicio).isSpace())
        ++inicio;
    return texto.mid(inicio);
}

// A request date typed in the workbook as a date shows as the grid's dates do.
QString textoCelula(const office::Cell &celula)
{
    if (celula.kind == office::Cell::Kind::Date) {
        // The cell holds a day count from 30/12/1899 with the time as its fraction: 45000.75 is
        // floored to 45000 and shows as 15/03/2023.
        const QDate dia = QDate(1899, 12, 30).addDays(qint64(std::floor(celula.number)));
        return dia.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return celula.asText().trimmed();
}

// Whether alvo is pasta itself or lies somewhere below it.
bool dentroDe(const QString &pasta, const QString &alvo)
{
    const QString p = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    const QString a = QDir::cleanPath(QFileInfo(alvo).absoluteFilePath());
    // The slash is part of the prefix so that a sibling with a longer name does not match:
    // "/obra/AB" is not inside "/obra/A".
    return a.compare(p, Qt::CaseInsensitive) == 0 || a.startsWith(p + QLatin1Char('/'), Qt::CaseInsensitive);
}

bool mesmoCaminho(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()).compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()),
                                                                     Qt::CaseInsensitive)
           == 0;
}

// A file copied whole beside its target first, so that a failed copy leaves the old one.
bool copiaFicheiro(const QString &origem, const QString &alvo)
{
    return bool(fs::copyWhole(origem, alvo));
}

// A folder's contents merged into alvo, what is there replaced file by file.
bool copiaPasta(const QString &origem, const QString &alvo)
{
    if (!QDir().mkpath(alvo))
        return false;
    bool tudo = true;
    const QDir fonte(origem);
    for (const QFileInfo &e : fonte.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString destino = QDir(alvo).filePath(e.fileName());
        if (e.isSymLink())
            continue; // a link could lead the copy out of the dropped folder
        // The recursive call stands left of &&, so an earlier failure does not short-circuit it
        // and the remaining entries are still copied.
        if (e.isDir())
            tudo = copiaPasta(e.absoluteFilePath(), destino) && tudo;
        else
            tudo = copiaFicheiro(e.absoluteFilePath(), destino) && tudo;
    }
    return tudo;
}

} // namespace

QByteArray TextoListaConsultas(const std::vector<LinhaListaConsultas> &linhas)
{
    // Finds the last row with a supplier; rows after it are not written, even if they hold a
    // request date. With suppliers in rows 1 and 3 and only a date in row 4, three lines are
    // written, the second being " | ".
    int ultima = -1;
    for (int i = 0; i < int(linhas.size()); ++i)
        if (!linhas[std::size_t(i)].fornecedor.isEmpty())
            ultima = i;
    QString texto;
    for (int i = 0; i <= ultima; ++i) {
        const LinhaListaConsultas &l = linhas[std::size_t(i)];
        texto += semEspacosFinais(l.pedido) + QStringLiteral(" | ") + semEspacosIniciais(l.fornecedor) + QStringLiteral("\r\n");
    }
    // When no row has a supplier this is the whole text, which is the value GravaListaConsultas
    // compares with to avoid creating a file.
    texto += QStringLiteral("\r\n");
    return codepage::toWindows1252(texto);
}

fs::WriteResult GravaListaConsultas(const QString &pasta, const std::vector<LinhaListaConsultas> &linhas)
{
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        fs::WriteResult semPasta;
        semPasta.path = pasta;
        semPasta.error = ENOENT;
        semPasta.reason = fs::WriteReason::NoFolder;
        return semPasta;
    }
    const QString caminho = caminhoLista(pasta);
    const QByteArray texto = TextoListaConsultas(linhas);
    QFile actual(caminho);
    if (actual.exists()) {
        // If the file cannot be opened or read to the same bytes, control falls through to the
        // write, whose result then tells the caller what happened.
        if (actual.open(QIODevice::ReadOnly) && actual.readAll() == texto)
            return {};
    } else if (texto == QByteArrayLiteral("\r\n")) {
        // No consultation: a file would say nothing the folder does not already say.
        return {};
    }
    // The handle is released before the write, since Windows can refuse to replace a file that is
    // still open.
    actual.close();
    return fs::writeWhole(caminho, texto);
}

LinhaLida LeLinhaConsultas(const QString &linha)
{
    LinhaLida l;
    // The line " | " of a blank row trims to "|", one character, and so reads back as an empty
    // row.
    if (linha.trimmed().size() < 2)
        return l;
    l.vazia = false;
    // From here pedido is set only if there is a bar: "01/02/2024 | " gives that date and an empty
    // supplier, while "Silva" alone gives a supplier and leaves pedido unset.
    const int barra = int(linha.lastIndexOf(QLatin1Char('|')));
    if (barra < 0) {
        l.fornecedor = semEspacosIniciais(linha);
        return l;
    }
    l.pedido = linha.left(barra).trimmed();
    l.fornecedor = semEspacosIniciais(linha.mid(barra + 1));
    return l;
}

std::optional<std::vector<LinhaLida>> LeListaConsultas(const QString &pasta)
{
    QFile f(caminhoLista(pasta));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // A read that breaks off halfway is reported as unreadable, not as a shorter list.
    if (f.error() != QFile::NoError)
        return std::nullopt;
    QString texto = codepage::fromWindows1252(bytes);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Splitting "x\n\n" gives "x" and two empty parts. Only the last is dropped below, so the
    // empty line that ends the list still comes back as an empty row; an empty file gives no rows
    // at all.
    QStringList partes = texto.split(QLatin1Char('\n'));
    // The line end of the last line opens no line of its own.
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    std::vector<LinhaLida> linhas;
    linhas.reserve(std::size_t(partes.size()));
    for (QString &p : partes) {
        // A carriage return can survive the replacement above, for instance from "\r\r\n", and
        // would otherwise end up in the supplier's name.
        if (p.endsWith(QLatin1Char('\r')))
            p.chop(1);
        linhas.push_back(LeLinhaConsultas(p));
    }
    return linhas;
}

std::vector<EntradaLivro> LeLivroConsultas(const QString &ficheiro)
{
    const office::Sheet folha = office::readFirstSheet(ficheiro);
    std::vector<EntradaLivro> entradas;
    const auto fornecedor = [&](int r) { return textoCelula(folha.cell(r, 2)); };
    for (int r = 6; r <= folha.lastRow() + 1; ++r) {
        // One row without a supplier is a gap, two in a row are the end. Suppliers in rows 6, 7
        // and 9 give four entries, the third of them blank.
        if (fornecedor(r).isEmpty() && fornecedor(r + 1).isEmpty())
            break;
        EntradaLivro e;
        // Without a supplier the row's date and remarks are left out, so the gap is a wholly empty
        // entry.
        if (!fornecedor(r).isEmpty()) {
            e.fornecedor = fornecedor(r);
            e.pedido = textoCelula(folha.cell(r, 3));
            e.observacoes = textoCelula(folha.cell(r, 5));
        }
        entradas.push_back(e);
    }
    return entradas;
}

std::vector<FalhaCopia> CopiaEntradas(const QStringList &origens, const QString &destino,
                                      const std::function<bool(const QString &)> &substitui)
{
    std::vector<FalhaCopia> falhas;
    if (destino.isEmpty() || !QFileInfo(destino).isDir())
        return falhas;
    for (const QString &origem : origens) {
        const QFileInfo fonte(origem);
        const QString nome = fonte.fileName();
        if (nome.isEmpty())
            continue;
        if (!fonte.exists()) {
            falhas.push_back({nome});
            continue;
        }
        const QString alvo = QDir(destino).filePath(nome);
        // Tested before the replace question, so the user is not asked about replacing an entry
        // with itself and it is never copied over itself.
        if (mesmoCaminho(fonte.absoluteFilePath(), alvo))
            continue; // dropped where it already lies
        // Copying a folder below itself would keep finding the copy it is making, as with "/a/b"
        // dropped into "/a/b/c".
        if (fonte.isDir() && dentroDe(fonte.absoluteFilePath(), destino)) {
            falhas.push_back({nome, true});
            continue;
        }
        // substitui is asked only when the name is taken, and a refusal is the user's choice, so
        // it is not listed as a failure.
        if (QFileInfo::exists(alvo) && !substitui(nome))
            continue;
        bool feito = false;
        if (fonte.isDir()) {
            // A file of that name gives way to the folder only once the user said so above.
            if (QFileInfo(alvo).isFile() && !QFile::remove(alvo))
                feito = false;
            else
                feito = copiaPasta(fonte.absoluteFilePath(), alvo);
        } else {
            // A file never takes the place of a folder with the same name, even after substitui
            // agreed; the name is reported as a failure instead.
            feito = !QFileInfo(alvo).isDir() && copiaFicheiro(fonte.absoluteFilePath(), alvo);
        }
        if (!feito)
            falhas.push_back({nome});
    }
    return falhas;
}

} // namespace planocompras
