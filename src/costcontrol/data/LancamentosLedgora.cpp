#include "costcontrol/data/LancamentosLedgora.h"

#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/CreditosObra.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/FieldNumbers.h"
#include "platform/xbase/HashJoin.h"
#include "platform/xbase/LargePages.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LancamentosLedgora {

namespace {

constexpr int kPastaIndefinida = 6212;
constexpr int kPastaInacessivel = 6213;
constexpr int kLeituraFalhou = 6214;
constexpr int kSemPrograma = 7050;

// A D column's day as the number yyyymmdd, read from its stored digits; 0 when blank or not a
// day written as digits.
int ledgoraDia(const xbase::Row &row, int coluna)
{
    const QByteArrayView b = row.bytes(coluna);
    if (b.size() != 8)
        return 0;
    // Half a million lines carry a day each: its eight digits are read as one word. A byte is
    // a digit when its high half is 3 and adding 6 leaves it so (no byte then carries).
    std::uint64_t w = 0;
    std::memcpy(&w, b.data(), 8);
    constexpr std::uint64_t altos = 0xF0F0F0F0F0F0F0F0ULL, tres = 0x3030303030303030ULL;
    if ((w & altos) != tres || ((w + 0x0606060606060606ULL) & altos) != tres)
        return 0;
    w -= tres;
    // Each pair of digits into the lower byte of its two, the first digit the lowest byte of
    // the word wherever the word is read as it is stored.
    if constexpr (std::endian::native == std::endian::little) {
        w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFULL;
        return int(w & 0xFF) * 1000000 + int((w >> 16) & 0xFF) * 10000 + int((w >> 32) & 0xFF) * 100 + int(w >> 48);
    } else {
        int v = 0;
        for (char ch : b)
            v = v * 10 + (ch - '0');
        return v;
    }
}

// A value of the outside tables as text: a whole number without decimals, texts trimmed, days
// as dd/mm/yyyy.
QString ledgoraTexto(const xbase::Row &row, int coluna)
{
    if (coluna < 0 || row.isNull(coluna))
        return {};
    const xbase::Column &c = row.column(coluna);
    // Long lists of days are written straight from the stored digits.
    if (c.type == 'D')
        if (const int dia = ledgoraDia(row, coluna))
            return QStringLiteral("%1/%2/%3").arg(dia % 100, 2, 10, QLatin1Char('0')).arg(dia / 100 % 100, 2, 10, QLatin1Char('0')).arg(dia / 10000, 4, 10, QLatin1Char('0'));
    if (c.isNumeric()) {
        const double n = row.number(coluna);
        return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 15);
    }
    const db::Value v = row.value(coluna);
    if (c.type == 'D')
        return v.toDate().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toText().trimmed();
}

// A code as stored, only the field's trailing padding dropped.
QString ledgoraTextoBruto(const xbase::Row &row, int coluna)
{
    return row.column(coluna).isNumeric() ? ledgoraTexto(row, coluna) : row.value(coluna).toText();
}

} // namespace

QString PastaEmpresa()
{
    PastaDadosEmpresa = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"));
    return PastaDadosEmpresa.trimmed().isEmpty() ? QString() : fs::localPath(PastaDadosEmpresa.trimmed());
}

bool ProgramaDefinido()
{
    return !settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados")).trimmed().isEmpty();
}

namespace {
bool semProgramaAvisado = false;
}

std::optional<QString> AvisoSemPrograma()
{
    if (semProgramaAvisado)
        return std::nullopt;
    semProgramaAvisado = true;
    return Linguagens2::Traduz(kSemPrograma);
}

void RepoeAvisoSemPrograma()
{
    semProgramaAvisado = false;
}

std::optional<QString> ProblemaPasta(const QString &pasta)
{
    if (pasta.trimmed().isEmpty())
        return Linguagens2::Traduz(kPastaIndefinida);
    const QFileInfo info(pasta);
    if (!info.isDir() || !info.isReadable() || !QDir(pasta).isReadable())
        return Linguagens2::Traduz(kPastaInacessivel).arg(QDir::toNativeSeparators(pasta));
    return std::nullopt;
}

QString MensagemFalha(const std::exception &erro, const QString &pasta)
{
    const auto *x = dynamic_cast<const xbase::Error *>(&erro);
    if (!x)
        qWarning() << "The postings of" << pasta << "could not be read:" << erro.what();
    const QString detalhe = x ? (x->column().isEmpty() ? x->file() : x->file() + QLatin1Char('.') + x->column())
                              : Linguagens2::CausaTraduzida(erro);
    return Linguagens2::Traduz(kLeituraFalhou).arg(QDir::toNativeSeparators(pasta), detalhe);
}

namespace {

// A code or number of a posting as the client lists take it: a whole number without decimals,
// a text trimmed.
QString ledgoraTextoValor(const db::Value &v)
{
    if (v.type() == db::Value::Type::Double) {
        const double n = v.toDouble();
        return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 15);
    }
    return v.toText().trimmed();
}

// A posting's side as cf holds it: 'C' a client's, 'F' a supplier's, 0 any other, told as
// sameText tells them; a plain text column's bytes are compared straight, as sameText does.
class LedgoraLado
{
public:
    LedgoraLado(const xbase::Table &tabela, int coluna) : m_coluna(coluna)
    {
        const xbase::Column &c = tabela.column(coluna);
        m_bytes = (c.type == 'C' || c.type == 'V') && !c.binary;
        m_umByte = c.type == 'C' && !c.binary && c.width == 1 && !c.canBeNull();
    }
    char operator()(const xbase::Row &row) const
    {
        // A field of one letter that is never Null is that letter, a blank trimmed to nothing.
        if (m_umByte) {
            const char b = row.bytes(m_coluna)[0];
            return b == 'C' || b == 'F' ? b : 0;
        }
        if (!m_bytes)
            return xbase::sameText(row, m_coluna, u"C") ? 'C' : xbase::sameText(row, m_coluna, u"F") ? 'F' : 0;
        if (row.isNull(m_coluna))
            return 0;
        const QByteArrayView b = row.trimmedBytes(m_coluna);
        return b.size() == 1 && (b[0] == 'C' || b[0] == 'F') ? b[0] : 0;
    }

private:
    int m_coluna;
    bool m_bytes = false;
    bool m_umByte = false;
};

// A client posting of some value, and a document line of some value: only these are joined. The
// posting's valor, 0 for any other posting; lado is the posting's side.
double ledgoraValorCliente(const xbase::Row &row, char lado, int colunaValor)
{
    return lado == 'C' ? row.number(colunaValor) : 0;
}

bool ledgoraPostingCliente(const xbase::Row &row, const LedgoraLado &lado, int colunaValor)
{
    return ledgoraValorCliente(row, lado(row), colunaValor) != 0;
}

bool ledgoraLinhaComValor(const xbase::Row &row, int colunaTotal)
{
    return row.number(colunaTotal) != 0;
}

// Every client posting of some value that aceita keeps (all when empty) with each document line
// of some value under its id and number: the postings are held, the lines stream past.
void ledgoraJuntaClientes(const xbase::Table &stk, const xbase::Table &linhas, const xbase::RowFilter &aceita,
                          const QStringList &colunas,
                          const std::function<bool(const xbase::Row &, const std::vector<db::Value> &)> &visita)
{
    const LedgoraLado lado(stk, stk.requireColumn(QStringLiteral("cf")));
    const int sValor = stk.requireColumn(QStringLiteral("valor"));
    const int lTotal = linhas.requireColumn(QStringLiteral("totallin"));
    const xbase::JoinSide postings{stk, {QStringLiteral("id"), QStringLiteral("nr")}, [&](const xbase::Row &row) {
                                       return ledgoraPostingCliente(row, lado, sValor) && (!aceita || aceita(row));
                                   }};
    const xbase::JoinSide documentos{linhas, {QStringLiteral("id"), QStringLiteral("nrmov")},
                                     [&](const xbase::Row &row) { return ledgoraLinhaComValor(row, lTotal); }};
    xbase::hashJoin(postings, colunas, documentos, visita);
}

} // namespace

MesmaObra::MesmaObra(const QStringList &obras)
{
    for (int i = 0; i < obras.size(); ++i)
        m_chaves.try_emplace(CreditosObra::Chave(obras[i]), i);
}

int MesmaObra::qual(const xbase::Row &row, int coluna) const
{
    const bool nulo = row.isNull(coluna);
    const QByteArrayView b = nulo ? QByteArrayView() : row.bytes(coluna);
    m_guardado.assign(b.data(), std::size_t(b.size()));
    m_guardado.push_back(nulo ? '\0' : '\1');
    const auto visto = m_vistos.find(m_guardado);
    if (visto != m_vistos.end())
        return visto->second;
    const int obra = nulo ? -1 : qual(ledgoraTexto(row, coluna));
    m_vistos.emplace(m_guardado, obra);
    return obra;
}

int MesmaObra::qual(const QString &codigo) const
{
    const auto chave = m_chaves.find(CreditosObra::Chave(codigo));
    return chave != m_chaves.end() ? chave->second : -1;
}

namespace {

// The client postings whose site daObra keeps, told the posting and its code's column.
std::vector<Lancamento> ledgoraClientes(const QString &pasta, const xbase::Table &stk,
                                        const std::function<bool(const xbase::Row &, int)> &daObra, bool comNomes)
{
    const xbase::Table linhas = xbase::Table::open(pasta, QStringLiteral("fact02"));
    const int sCodigo = stk.requireColumn(QStringLiteral("codigo"));
    const bool comIva = stk.columnIndex(QStringLiteral("viva")) >= 0;
    const int lData = linhas.requireColumn(QStringLiteral("data")), lDescr = linhas.requireColumn(QStringLiteral("descr")),
              lCodcf = linhas.columnIndex(QStringLiteral("codcf"));
    QStringList colunas{QStringLiteral("codigo"), QStringLiteral("codcf"), QStringLiteral("doc"), QStringLiteral("nr"),
                        QStringLiteral("op"),     QStringLiteral("vunit"), QStringLiteral("valor"), QStringLiteral("id")};
    if (comIva)
        colunas << QStringLiteral("viva");
    const auto texto = ledgoraTextoValor;
    std::vector<Lancamento> res;
    std::vector<std::pair<std::size_t, QString>> clientes; // result index, client code of the line
    const xbase::RowFilter daSuaObra = [&](const xbase::Row &row) { return daObra(row, sCodigo); };
    ledgoraJuntaClientes(stk, linhas, daSuaObra, colunas, [&](const xbase::Row &linha, const std::vector<db::Value> &p) {
        Lancamento l;
        l.recno = linha.recno();
        l.obra = texto(p[0]);
        l.codcf = texto(p[1]);
        l.doc = texto(p[2]);
        l.nr = qint64(p[3].toDouble());
        l.entrada = xbase::movementOf(p[4].toText()) == xbase::Movement::Entry;
        l.vunit = p[5].toDouble();
        l.valor = p[6].toDouble();
        l.id = texto(p[7]);
        l.viva = comIva ? p[8].toDouble() : 0;
        l.data = DiaColuna(linha, lData);
        l.descr = ledgoraTexto(linha, lDescr);
        if (comNomes && lCodcf >= 0)
            clientes.emplace_back(res.size(), ledgoraTexto(linha, lCodcf));
        res.push_back(std::move(l));
        return true;
    });
    if (comNomes && !clientes.empty()) {
        const xbase::Table cl = xbase::Table::open(pasta, QStringLiteral("cl01"));
        const int cCodigo = cl.requireColumn(QStringLiteral("codigo")), cNome = cl.requireColumn(QStringLiteral("nome1"));
        // The first record of each code names the client.
        std::unordered_map<QString, QString> nomes;
        cl.scan([&](const xbase::Row &row) {
            nomes.try_emplace(ledgoraTexto(row, cCodigo), ledgoraTexto(row, cNome));
            return true;
        });
        for (const auto &[i, codigo] : clientes)
            if (const auto n = nomes.find(codigo); n != nomes.end())
                res[i].nomeCliente = n->second;
    }
    std::stable_sort(res.begin(), res.end(), [](const Lancamento &a, const Lancamento &b) {
        return a.data != b.data ? a.data < b.data : a.recno < b.recno;
    });
    return res;
}

} // namespace

namespace {

// The day of a number yyyymmdd as ledgoraDia reads it (not 0).
QDate ledgoraDiaDoNumero(int dia)
{
    // Half a million lines carry a day each: a valid one is counted straight into its day number
    // (the Gregorian calendar's days since 1 March of year 0); what is no day is left to QDate.
    const int ano = dia / 10000, mes = dia / 100 % 100, diaMes = dia % 100;
    static constexpr int comprimentos[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    if (ano < 1 || mes < 1 || mes > 12 || diaMes < 1 || diaMes > comprimentos[mes - 1] + (mes == 2 && bissexto ? 1 : 0))
        return QDate(ano, mes, diaMes);
    const int anoDeMarco = ano - (mes <= 2 ? 1 : 0);
    const int era = anoDeMarco / 400;
    const int anoDaEra = anoDeMarco - era * 400;
    const int diaDoAno = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + diaMes - 1;
    const int diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    // Day 0 of that count is Julian day 1721120.
    return QDate::fromJulianDay(qint64(era) * 146097 + diaDaEra + 1721120);
}

} // namespace

QDate DiaColuna(const xbase::Row &row, int coluna)
{
    const int dia = ledgoraDia(row, coluna);
    if (!dia)
        return row.isNull(coluna) ? QDate() : row.value(coluna).toDate().date();
    return ledgoraDiaDoNumero(dia);
}

std::vector<Movimento> MovimentosClientes(const QString &pasta)
{
    const xbase::Table stk = xbase::Table::open(pasta, QStringLiteral("stkcc1"));
    const xbase::Table linhas = xbase::Table::open(pasta, QStringLiteral("fact02"));
    const int lData = linhas.requireColumn(QStringLiteral("data"));
    std::vector<Movimento> res;
    ledgoraJuntaClientes(stk, linhas, {}, {QStringLiteral("codigo"), QStringLiteral("op"), QStringLiteral("vunit"), QStringLiteral("valor")},
                         [&](const xbase::Row &linha, const std::vector<db::Value> &p) {
                             Movimento m;
                             m.recno = linha.recno();
                             m.obra = p[0].type() == db::Value::Type::Double ? QString::number(p[0].toDouble(), 'g', 15) : p[0].toText().trimmed();
                             m.entrada = xbase::movementOf(p[1].toText()) == xbase::Movement::Entry;
                             m.montante = p[2].toDouble() * p[3].toDouble();
                             m.data = DiaColuna(linha, lData);
                             res.push_back(std::move(m));
                             return true;
                         });
    std::stable_sort(res.begin(), res.end(),
                     [](const Movimento &a, const Movimento &b) { return a.data != b.data ? a.data < b.data : a.recno < b.recno; });
    return res;
}

std::vector<Lancamento> LancamentosClientes(const QString &pasta, const QString &obra, bool comNomes)
{
    const MesmaObra mesmaObra(obra);
    return ledgoraClientes(pasta, xbase::Table::open(pasta, QStringLiteral("stkcc1")),
                           [&](const xbase::Row &row, int coluna) { return obra.isEmpty() || mesmaObra(row, coluna); }, comNomes);
}

std::vector<Lancamento> LancamentosClientes(const QString &pasta, const std::unordered_set<QString> &obras)
{
    return ledgoraClientes(pasta, xbase::Table::open(pasta, QStringLiteral("stkcc1")),
                           [&](const xbase::Row &row, int coluna) { return obras.contains(ledgoraTexto(row, coluna)); }, false);
}

namespace {

// The monthly results' lines of client postings: those with an amount and a day.
std::vector<ResultadosMensais::LinhaCliente> ledgoraLinhas(std::vector<Lancamento> lancamentos)
{
    std::vector<ResultadosMensais::LinhaCliente> linhas;
    for (Lancamento &l : lancamentos) {
        const double montante = l.vunit * l.valor;
        if (montante == 0 || !l.data.isValid())
            continue;
        const double sinal = l.entrada ? -1 : 1;
        ResultadosMensais::LinhaCliente x;
        x.id = l.recno;
        x.referencia = std::move(l.id);
        x.fatura = l.nr;
        x.tipo = l.doc;
        x.cliente = l.codcf;
        x.nomeCliente = std::move(l.nomeCliente);
        x.obra = std::move(l.obra);
        x.descricao = std::move(l.descr);
        x.data = QDateTime(l.data, QTime(0, 0), Qt::UTC);
        x.valor = sinal * montante;
        x.iva = sinal * l.viva;
        linhas.push_back(std::move(x));
    }
    return linhas;
}

} // namespace

std::vector<ResultadosMensais::LinhaCliente> ClientesLedgora::Linhas(const db::Database &, const QString &obra) const
{
    return ledgoraLinhas(LancamentosClientes(m_pasta, obra, true));
}

std::vector<std::vector<ResultadosMensais::LinhaCliente>> ClientesLedgora::LinhasDe(const db::Database &base, const QStringList &obras) const
{
    // A site without a code reads every site's postings; and a code stored as a day reads
    // otherwise in a joined posting than in its row: each site is then read on its own.
    if (obras.size() < 2 || obras.contains(QString()))
        return FonteClientes::LinhasDe(base, obras);
    const xbase::Table stk = xbase::Table::open(m_pasta, QStringLiteral("stkcc1"));
    if (stk.column(stk.requireColumn(QStringLiteral("codigo"))).type == 'D')
        return FonteClientes::LinhasDe(base, obras);
    const MesmaObra mesmaObra(obras);
    std::vector<std::vector<Lancamento>> porObra(std::size_t(obras.size()));
    // Each posting goes to the first work of its code: kept in the order of them all.
    for (Lancamento &l : ledgoraClientes(m_pasta, stk, [&](const xbase::Row &row, int coluna) { return mesmaObra(row, coluna); }, true))
        if (const int i = mesmaObra.qual(l.obra); i >= 0)
            porObra[std::size_t(i)].push_back(std::move(l));
    std::vector<std::vector<ResultadosMensais::LinhaCliente>> linhas(porObra.size());
    for (int i = 0; i < obras.size(); ++i) {
        // A work named twice, or under another spelling of its code, has the first one's lines.
        const int primeira = mesmaObra.qual(obras[i]);
        linhas[std::size_t(i)] = primeira == i ? ledgoraLinhas(std::move(porObra[std::size_t(i)])) : linhas[std::size_t(primeira)];
    }
    return linhas;
}

namespace {

// Whether a line's description names an advance, as CreditosObra::NomeiaAdiantamento reads its
// text. A plain text field is searched in its bytes: the word is ASCII, every code page of the
// outside tables writes ASCII as itself, and no other letter folds onto one of its letters.
bool ledgoraNomeiaAdiantamento(const xbase::Row &row, int coluna)
{
    const xbase::Column &c = row.column(coluna);
    if (c.canBeNull() && row.isNull(coluna))
        return false;
    if (c.type != 'C' || c.binary)
        return CreditosObra::NomeiaAdiantamento(ledgoraTexto(row, coluna));
    // Each letter made small, eight bytes at a time: a byte made small is one of the word's
    // letters only when it is that letter, small or capital. The word is looked for only where
    // an "a" stands, and those are found eight at a time (sixteen, with a "d" after each, where
    // the processor compares sixteen bytes at once).
    const QByteArrayView b = row.bytes(coluna);
    constexpr std::uint64_t minusculas = 0x2020202020202020ULL;
    std::uint64_t palavra = 0;
    std::memcpy(&palavra, "adiantam", 8);
    const auto palavraEm = [&](qsizetype i) {
        std::uint64_t oito = 0;
        std::memcpy(&oito, b.data() + i, 8);
        return (oito | minusculas) == palavra;
    };
    const qsizetype ultimo = b.size() - 8; // the last place the word can start
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen places at a time, a place asked of only where an "a" and a "d" follow each other:
    // a description of forty letters most often has none.
    const __m128i pequenas = _mm_set1_epi8(0x20), a = _mm_set1_epi8('a'), d = _mm_set1_epi8('d');
    for (; i + 17 <= b.size(); i += 16) {
        const __m128i aqui = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(b.data() + i)), pequenas);
        const __m128i seguinte = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(b.data() + i + 1)), pequenas);
        unsigned lugares = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(aqui, a), _mm_cmpeq_epi8(seguinte, d))));
        for (; lugares; lugares &= lugares - 1) {
            const qsizetype j = i + std::countr_zero(lugares);
            if (j <= ultimo && palavraEm(j))
                return true;
        }
    }
    for (; i <= ultimo; ++i)
        if ((uchar(b[i]) | 0x20) == 'a' && palavraEm(i))
            return true;
#else
    constexpr std::uint64_t uns = 0x0101010101010101ULL, altos = 0x8080808080808080ULL;
    constexpr std::uint64_t as = 0x6161616161616161ULL; // "aaaaaaaa"
    for (; i + 8 <= b.size(); i += 8) {
        std::uint64_t oito = 0;
        std::memcpy(&oito, b.data() + i, 8);
        const std::uint64_t x = (oito | minusculas) ^ as;
        if (((x - uns) & ~x & altos) == 0)
            continue; // no "a" among these eight
        for (qsizetype j = i; j < i + 8 && j <= ultimo; ++j)
            if ((uchar(b[j]) | 0x20) == 'a' && palavraEm(j))
                return true;
    }
#endif
    return false;
}

// Keys of bytes numbered in the order they first come, in a few flat blocks: half a million of
// them in the library's map would be as many allocations and several reads of memory for each
// look-up. A key of up to 24 bytes is kept inside its entry, and so is what the caller keeps of
// each key (Dado): a look-up that found its key has read that already. While the keys come each
// greater than the one before (a file's ids as it writes them), they are all different and are
// kept in that order alone, found by it, with no table of places: the table is made the first
// time a key comes out of order, and every key is found through it from then on.
struct LedgoraSemDado
{
};

// Whether key a comes before key b, byte by byte as unsigned, the shorter first when one begins
// the other: compared eight bytes at a time, as keys of a couple of words are compared a million
// times in a walk in order.
inline bool ledgoraAntes(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            return __builtin_bswap64(x) < __builtin_bswap64(y);
    }
    for (; i < n; ++i)
        if (a[i] != b[i])
            return uchar(a[i]) < uchar(b[i]);
    return a.size() < b.size();
}

// Whether keys a and b are the same bytes, eight at a time.
inline bool ledgoraIguais(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

template <class Dado = LedgoraSemDado>
class LedgoraIndice
{
public:
    static constexpr std::uint32_t kNenhum = std::numeric_limits<std::uint32_t>::max();

    explicit LedgoraIndice(std::size_t previstas) : m_previstas(previstas)
    {
        m_chaves.reserve(previstas);
        xbase::adviseLargePages(m_chaves);
    }
    std::size_t tamanho() const { return m_chaves.size(); }
    Dado &dado(std::uint32_t numero) { return m_chaves[numero].dado; }
    static std::uint64_t hash(std::string_view k) { return std::hash<std::string_view>{}(k); }
    // Whether the keys so far came in order: then no hash is asked for.
    bool emOrdem() const { return m_emOrdem; }
    // Asks memory for the place of the key of hash h, for a look-up or a junta soon after.
    void antecipa(std::uint64_t h) const
    {
        if (!m_emOrdem)
            __builtin_prefetch(&m_lugares[h & m_mascara]);
    }
    // The number of key k; nova tells whether it was given now.
    std::uint32_t junta(std::string_view k, bool &nova) { return junta(k, m_emOrdem ? 0 : hash(k), nova); }
    // The same, of key k of hash h; h is 0 when it was not asked for, the keys then in order.
    std::uint32_t junta(std::string_view k, std::uint64_t h, bool &nova)
    {
        if (m_emOrdem) {
            if (m_chaves.empty() || ledgoraAntes(chave(m_chaves.back()), k)) {
                nova = true;
                return acrescenta(k);
            }
            indexa();
        }
        if (h == 0)
            h = hash(k);
        std::size_t i = h & m_mascara;
        for (; m_lugares[i].numero != kNenhum; i = (i + 1) & m_mascara)
            if (igual(m_lugares[i], h, k)) {
                nova = false;
                return m_lugares[i].numero;
            }
        nova = true;
        const std::uint32_t numero = acrescenta(k);
        m_lugares[i] = {numero, std::uint32_t(h >> 32)};
        if (m_chaves.size() * 2 > m_lugares.size())
            redimensiona(m_chaves.size());
        return numero;
    }
    // The number of key k; kNenhum when it was never given.
    std::uint32_t procura(std::string_view k) const
    {
        return m_emOrdem ? procuraEmOrdem(k, 0, m_chaves.size()) : procura(k, hash(k));
    }

    // Where a walk that asks the keys in about the order they were given looks first: the few
    // keys given after the one it found last. Two files written side by side keep their keys in
    // one order, and a key found there is read from memory in order, not from a random place.
    struct Perto
    {
        std::uint32_t seguinte = 0; // after the key found last
        std::uint32_t falhas = 0;   // look-ups in a row not found there
        std::uint32_t vezes = 0;
    };
    // The same, asking first where perto says; a walk in no order stops asking there but once in
    // a while, to notice keys coming in order again.
    std::uint32_t procura(std::string_view k, Perto &perto) const
    {
        if (m_emOrdem)
            return procuraEmOrdem(k, perto);
        constexpr std::uint32_t kAdiante = 8, kFalhasSeguidas = 8, kDeVezEmQuando = 64;
        // The key right after the one found last is compared as it is, before any hash: in files
        // written side by side it is most often the one asked.
        if (perto.falhas < kFalhasSeguidas && perto.seguinte < m_chaves.size() && igualChave(m_chaves[perto.seguinte], k)) {
            perto.falhas = 0;
            return perto.seguinte++;
        }
        if (perto.falhas < kFalhasSeguidas || ++perto.vezes % kDeVezEmQuando == 0) {
            const auto fim = std::uint32_t(std::min<std::size_t>(std::size_t(perto.seguinte) + kAdiante, m_chaves.size()));
            for (std::uint32_t n = perto.seguinte; n < fim; ++n)
                if (igualChave(m_chaves[n], k)) {
                    perto.seguinte = n + 1;
                    perto.falhas = 0;
                    return n;
                }
            ++perto.falhas;
        }
        const std::uint32_t n = procura(k, hash(k));
        if (n != kNenhum)
            perto.seguinte = n + 1;
        return n;
    }

private:
    // No hash is kept beside the key: keys in order never ask one, and a table of places holds
    // its high half, enough to pass over almost every other key without reading it.
    struct Chave
    {
        std::uint32_t tamanho = 0;
        std::uint32_t inicio = 0; // in m_fora, when longer than dentro
        char dentro[24] = {};
        [[no_unique_address]] Dado dado{};
    };
    struct Lugar
    {
        std::uint32_t numero = kNenhum;
        std::uint32_t hashAlto = 0;
    };
    std::string_view chave(const Chave &c) const
    {
        return {c.tamanho <= sizeof c.dentro ? c.dentro : m_fora.data() + c.inicio, c.tamanho};
    }
    std::uint32_t acrescenta(std::string_view k)
    {
        const auto numero = std::uint32_t(m_chaves.size());
        Chave c;
        c.tamanho = std::uint32_t(k.size());
        if (k.size() <= sizeof c.dentro) {
            std::memcpy(c.dentro, k.data(), k.size());
        } else {
            c.inicio = std::uint32_t(m_fora.size());
            m_fora.append(k);
        }
        m_chaves.push_back(c);
        return numero;
    }
    // The keys in order stop being so: the table of places is made.
    void indexa()
    {
        m_emOrdem = false;
        redimensiona(std::max(m_previstas, m_chaves.size()));
    }
    // Of the keys in order between primeira and fim, the one equal to k.
    std::uint32_t procuraEmOrdem(std::string_view k, std::size_t primeira, std::size_t fim) const
    {
        const auto it = std::lower_bound(m_chaves.begin() + std::ptrdiff_t(primeira), m_chaves.begin() + std::ptrdiff_t(fim), k,
                                         [this](const Chave &c, std::string_view x) { return ledgoraAntes(chave(c), x); });
        return it != m_chaves.begin() + std::ptrdiff_t(fim) && ledgoraIguais(chave(*it), k) ? std::uint32_t(it - m_chaves.begin()) : kNenhum;
    }
    // A walk in order moves on from where it found its last key: a key it does not find there
    // lies between two it passed, or is looked for among the keys before or after.
    std::uint32_t procuraEmOrdem(std::string_view k, Perto &perto) const
    {
        const std::size_t n = m_chaves.size(), s = perto.seguinte;
        if (s < n) {
            const std::string_view aqui = chave(m_chaves[s]);
            if (ledgoraIguais(aqui, k)) {
                perto.seguinte = std::uint32_t(s + 1);
                return std::uint32_t(s);
            }
            if (ledgoraAntes(k, aqui) && (s == 0 || ledgoraAntes(chave(m_chaves[s - 1]), k)))
                return kNenhum;
        } else if (n == 0 || ledgoraAntes(chave(m_chaves[n - 1]), k)) {
            return kNenhum;
        }
        std::uint32_t achada = kNenhum;
        if (s < n && ledgoraAntes(chave(m_chaves[s]), k)) {
            // A key ahead lies most often a few places on, past keys the walk skipped: it is
            // looked for in steps that double, and then among the last step's keys alone, not
            // among every key ahead.
            std::size_t primeira = s + 1, passo = 1, fim = std::min(n, primeira + passo);
            while (fim < n && ledgoraAntes(chave(m_chaves[fim - 1]), k)) {
                primeira = fim;
                passo *= 2;
                fim = std::min(n, primeira + passo);
            }
            achada = procuraEmOrdem(k, primeira, fim);
        } else {
            achada = procuraEmOrdem(k, 0, std::min(s, n));
        }
        if (achada != kNenhum)
            perto.seguinte = achada + 1;
        return achada;
    }
    std::uint32_t procura(std::string_view k, std::uint64_t h) const
    {
        for (std::size_t i = h & m_mascara; m_lugares[i].numero != kNenhum; i = (i + 1) & m_mascara)
            if (igual(m_lugares[i], h, k))
                return m_lugares[i].numero;
        return kNenhum;
    }
    bool igual(const Lugar &l, std::uint64_t h, std::string_view k) const
    {
        if (l.hashAlto != std::uint32_t(h >> 32))
            return false;
        return igualChave(m_chaves[l.numero], k);
    }
    bool igualChave(const Chave &c, std::string_view k) const { return ledgoraIguais(chave(c), k); }
    void redimensiona(std::size_t chaves)
    {
        std::size_t n = 16;
        while (n < chaves * 2 + 2)
            n <<= 1;
        m_lugares.assign(n, Lugar{});
        m_mascara = n - 1;
        for (std::uint32_t numero = 0; numero < m_chaves.size(); ++numero) {
            const std::uint64_t h = hash(chave(m_chaves[numero]));
            std::size_t i = h & m_mascara;
            while (m_lugares[i].numero != kNenhum)
                i = (i + 1) & m_mascara;
            m_lugares[i] = {numero, std::uint32_t(h >> 32)};
        }
    }

    std::size_t m_previstas = 0;
    bool m_emOrdem = true;
    std::vector<Lugar> m_lugares;
    std::vector<Chave> m_chaves;
    std::string m_fora;
    std::size_t m_mascara = 0;
};

// The texts of a column as the client lists take them (ledgoraTextoValor), each stored form read
// once and each text numbered once: a work's code or a type repeats over thousands of postings.
class LedgoraTextos
{
public:
    LedgoraTextos(const xbase::Table &tabela, int coluna) : m_coluna(coluna), m_curtos(tabela, coluna), m_porGuardado(64) {}
    std::uint32_t numero(const xbase::Row &row)
    {
        if (const std::uint32_t n = m_curtos.find(row); n != xbase::FieldNumbers::kNone)
            return n;
        return numeroNovo(row);
    }
    const QString &texto(std::uint32_t numero) const { return m_textos[numero]; }
    // The texts by their numbers, for the caller to keep.
    std::vector<QString> textos() && { return std::move(m_textos); }

private:
    // A form not met before, or one kept apart: out of the way of the forms met, a few a walk.
    [[gnu::noinline]] std::uint32_t numeroNovo(const xbase::Row &row)
    {
        const bool nulo = row.isNull(m_coluna);
        const QByteArrayView b = nulo ? QByteArrayView() : row.bytes(m_coluna);
        m_guardado.assign(b.data(), std::size_t(b.size()));
        m_guardado.push_back(nulo ? '\0' : '\1');
        bool novo = false;
        std::uint32_t &numero = m_porGuardado.dado(m_porGuardado.junta(m_guardado, novo));
        if (novo) {
            const QString texto = ledgoraTextoValor(row.value(m_coluna));
            const auto t = m_porTexto.try_emplace(texto, std::uint32_t(m_textos.size()));
            if (t.second)
                m_textos.push_back(texto);
            numero = t.first->second;
        }
        m_curtos.keep(row, numero);
        return numero;
    }

    int m_coluna;
    xbase::FieldNumbers m_curtos; // the first forms met, most often all there are
    std::string m_guardado;       // the form read, its null mark after it
    LedgoraIndice<std::uint32_t> m_porGuardado;
    std::unordered_map<QString, std::uint32_t> m_porTexto;
    std::vector<QString> m_textos;
};

// A posting's key as its document lines' are made, its id's then its number's (each as a number
// when either table holds it as one), and the number nr holds: read once when it is a number.
bool ledgoraChavePosting(const xbase::Row &row, int id, bool idComoNumero, int nr, bool nrComoNumero, bool nrLido, std::string &chave,
                         qint64 &numero)
{
    chave.clear();
    if (!nrLido) {
        numero = qint64(row.number(nr));
        return xbase::appendCodeKey(row, id, idComoNumero, chave) && xbase::appendCodeKey(row, nr, nrComoNumero, chave);
    }
    if (!xbase::appendCodeKey(row, id, idComoNumero, chave) || row.isNull(nr))
        return false;
    const double v = row.number(nr);
    numero = qint64(v);
    xbase::appendNumberKey(v, chave);
    return true;
}

} // namespace

ResultadosMensais::SomasClientes ClientesLedgora::Somas(const db::Database &) const
{
    const xbase::Table stk = xbase::Table::open(m_pasta, QStringLiteral("stkcc1"));
    const xbase::Table linhas = xbase::Table::open(m_pasta, QStringLiteral("fact02"));
    const int sId = stk.requireColumn(QStringLiteral("id")), sNr = stk.requireColumn(QStringLiteral("nr")),
              sCodigo = stk.requireColumn(QStringLiteral("codigo")), sDoc = stk.requireColumn(QStringLiteral("doc")),
              sOp = stk.requireColumn(QStringLiteral("op")), sCf = stk.requireColumn(QStringLiteral("cf")),
              sVunit = stk.requireColumn(QStringLiteral("vunit")), sValor = stk.requireColumn(QStringLiteral("valor")),
              sCodcf = stk.requireColumn(QStringLiteral("codcf"));
    const int lId = linhas.requireColumn(QStringLiteral("id")), lNrmov = linhas.requireColumn(QStringLiteral("nrmov")),
              lData = linhas.requireColumn(QStringLiteral("data")), lDescr = linhas.requireColumn(QStringLiteral("descr")),
              lTotal = linhas.requireColumn(QStringLiteral("totallin"));
    // The same pairs as the join of the postings with their lines, the other way round: of a
    // line only its day and whether it names an advance are held, and the postings stream past.
    const bool idNumero = stk.column(sId).isNumeric() || linhas.column(lId).isNumeric();
    const bool nrNumero = stk.column(sNr).isNumeric() || linhas.column(lNrmov).isNumeric();
    constexpr std::uint32_t kNenhuma = LedgoraIndice<>::kNenhum;
    struct LinhaDocumento
    {
        QDate dia;
        bool nomeia = false;
        std::uint32_t seguinte = kNenhuma; // the line read before it under the same key, in lidas
    };
    // A line of some value with a key: its key in chave, and what the sums keep of it in linha.
    const auto leLinha = [&](const xbase::Row &row, std::string &chave, LinhaDocumento &linha) {
        chave.clear();
        if (!ledgoraLinhaComValor(row, lTotal) || !xbase::appendCodeKey(row, lId, idNumero, chave)
            || !xbase::appendCodeKey(row, lNrmov, nrNumero, chave))
            return false;
        linha = {DiaColuna(row, lData), ledgoraNomeiaAdiantamento(row, lDescr), kNenhuma};
        return true;
    };
    std::string chave;
    // A posting's key as a line's is made, its number read once when it is a number.
    const bool nrLido = stk.column(sNr).isNumeric();
    const auto chavePosting = [&](const xbase::Row &row, qint64 &numero) {
        return ledgoraChavePosting(row, sId, idNumero, sNr, nrNumero, nrLido, chave, numero);
    };
    const LedgoraLado lado(stk, sCf);
    const bool codigoPodeSerNulo = stk.column(sCodigo).canBeNull();

    // Every posting's sum with each line of its key that linhasDe gives it; linhasDe(row, numero,
    // visita) reads the posting's key and number, and answers false to end the walk, and then
    // nothing is answered.
    const auto soma = [&](const xbase::Table &postings, const auto &linhasDe) -> std::optional<ResultadosMensais::SomasClientes> {
        LedgoraTextos obras(postings, sCodigo), tipos(postings, sDoc), clientes(postings, sCodcf);
        ResultadosMensais::SomasClientes somas;
        // Room for a sum per posting, reserved and not touched: growing would copy them all.
        somas.somas.reserve(std::size_t(postings.recordCount()));
        xbase::adviseLargePages(somas.somas);
        std::vector<bool> comLancamentos; // by the work's number in obras
        bool inteira = true;
        postings.scan([&](const xbase::Row &row) {
            const char ladoLido = lado(row);
            if (ladoLido == 'F')
                return true;
            // The works of every posting that is not a supplier's, summed or not: those a list of
            // the works shows. A posting without a code names none.
            std::uint32_t obra = kNenhuma;
            if (!codigoPodeSerNulo || !row.isNull(sCodigo)) {
                obra = obras.numero(row);
                if (obra >= comLancamentos.size())
                    comLancamentos.resize(obra + 1);
                if (!comLancamentos[obra]) {
                    comLancamentos[obra] = true;
                    somas.obrasComLancamentos.push_back(obra);
                }
            }
            const double quantidade = ledgoraValorCliente(row, ladoLido, sValor);
            if (quantidade == 0)
                return true;
            // The posting's amount and texts are read once it has a line, as few as before.
            double valor = 0;
            std::uint32_t tipo = 0, cliente = 0;
            bool lido = false, conta = false;
            qint64 numero = 0;
            inteira = linhasDe(row, numero, [&](const LinhaDocumento &linha) {
                if (!lido) {
                    lido = true;
                    const double montante = row.number(sVunit) * quantidade;
                    if (montante == 0)
                        return;
                    conta = true;
                    valor = xbase::movementOf(row, sOp) == xbase::Movement::Entry ? -montante : montante;
                    if (obra == kNenhuma)
                        obra = obras.numero(row);
                    tipo = tipos.numero(row);
                    cliente = clientes.numero(row);
                }
                if (conta && linha.dia.isValid())
                    somas.Junta({numero, valor, linha.dia, obra, tipo, cliente, linha.nomeia});
            });
            return inteira;
        });
        if (!inteira)
            return std::nullopt;
        somas.obras = std::move(obras).textos();
        somas.tipos = std::move(tipos).textos();
        somas.clientes = std::move(clientes).textos();
        return somas;
    };

    // Lines of whole numbers that only grow, asked by postings whose numbers never go back, are
    // read in step with them: a key then has one line at most, the first not yet passed whose
    // number is not below the posting's, and no line is held beyond it. Keys of a text id and a
    // number column are compared as their parts, the id's stored bytes and the number, without
    // being made. Anything else in either file, or a value that cannot be read, and the lines
    // are read into the index below, which reads every file as it always did.
    const auto textoSimples = [](const xbase::Column &c) { return c.type == 'C' && !c.binary; };
    if (stk.column(sNr).isNumeric() && linhas.column(lNrmov).isNumeric() && stk.column(sId).type == 'C'
        && linhas.column(lId).type == 'C') {
        const bool idsEmBytes = textoSimples(stk.column(sId)) && textoSimples(linhas.column(lId));
        // Ids of one width are most often the same bytes, compared as their first and last words.
        const int larguraId = stk.column(sId).width;
        const bool idsLado = idsEmBytes && linhas.column(lId).width == larguraId && larguraId >= 8;
        const auto ascii = [](QByteArrayView b) { return std::all_of(b.begin(), b.end(), [](char c) { return uchar(c) < 0x80; }); };
        std::string parteLinha, partePosting;
        // Whether two rows' ids make the same part of a key, as appendCodeKey makes it.
        const auto mesmoId = [&](const xbase::Row &linha, const xbase::Row &posting) {
            if (idsLado) {
                const char *x = linha.bytes(lId).data(), *y = posting.bytes(sId).data();
                std::uint64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
                std::memcpy(&x0, x, 8);
                std::memcpy(&y0, y, 8);
                std::memcpy(&x1, x + larguraId - 8, 8);
                std::memcpy(&y1, y + larguraId - 8, 8);
                if (((x0 ^ y0) | (x1 ^ y1)) == 0)
                    return true;
            }
            const QByteArrayView a = linha.trimmedBytes(lId), b = posting.trimmedBytes(sId);
            if (idsEmBytes && ascii(a) && ascii(b))
                return a == b;
            parteLinha.clear();
            partePosting.clear();
            xbase::appendCodeKey(linha, lId, false, parteLinha);
            xbase::appendCodeKey(posting, sId, false, partePosting);
            return parteLinha == partePosting;
        };
        try {
            xbase::Table::Cursor cursor(linhas);
            const xbase::Row *atual = nullptr; // the line not yet passed, valid until the next is read
            // Its day and description are read when a posting asks for it, where reading them
            // cannot fail (a day of digits, a plain text); otherwise at once, as every line's are.
            const bool descricaoEmBytes = textoSimples(linhas.column(lDescr));
            LinhaDocumento linha;
            bool linhaLida = false;
            int diaLinha = 0; // its day as ledgoraDia reads it, when it was left to be read
            double numeroLinha = 0, pedido = -std::numeric_limits<double>::infinity();
            bool algumaLinha = false, desfeito = false;
            const bool idLinhaPodeSerNulo = linhas.column(lId).canBeNull();
            const bool nrLinhaPodeSerNulo = linhas.column(lNrmov).canBeNull();
            const bool idPodeSerNulo = stk.column(sId).canBeNull(), nrPodeSerNulo = stk.column(sNr).canBeNull();
            const auto avanca = [&] {
                while ((atual = cursor.next())) {
                    if (!ledgoraLinhaComValor(*atual, lTotal) || (idLinhaPodeSerNulo && atual->isNull(lId))
                        || (nrLinhaPodeSerNulo && atual->isNull(lNrmov)))
                        continue;
                    const double n = atual->number(lNrmov);
                    if (std::isnan(n) || (algumaLinha && !(n > numeroLinha))) {
                        desfeito = true;
                        atual = nullptr;
                        return;
                    }
                    numeroLinha = n;
                    algumaLinha = true;
                    diaLinha = descricaoEmBytes ? ledgoraDia(*atual, lData) : 0;
                    linhaLida = diaLinha == 0;
                    if (linhaLida)
                        linha = {DiaColuna(*atual, lData), ledgoraNomeiaAdiantamento(*atual, lDescr), kNenhuma};
                    return;
                }
            };
            avanca();
            std::optional<ResultadosMensais::SomasClientes> somas = soma(stk, [&](const xbase::Row &row, qint64 &numero, const auto &visita) {
                // The key chavePosting makes, read as its parts.
                if ((idPodeSerNulo && row.isNull(sId)) || (nrPodeSerNulo && row.isNull(sNr)))
                    return true;
                const double n = row.number(sNr);
                numero = qint64(n);
                if (desfeito || !(n >= pedido))
                    return false;
                pedido = n;
                while (atual && numeroLinha < n)
                    avanca();
                if (desfeito)
                    return false;
                if (atual && numeroLinha == n && mesmoId(*atual, row)) {
                    if (!linhaLida) {
                        linha = {ledgoraDiaDoNumero(diaLinha), ledgoraNomeiaAdiantamento(*atual, lDescr), kNenhuma};
                        linhaLida = true;
                    }
                    visita(linha);
                }
                return true;
            });
            while (somas && atual)
                avanca();
            if (somas && !desfeito)
                return std::move(*somas);
        } catch (const xbase::Error &) {
            // Read again below, which meets the same fault where it always did.
        }
    }

    // The last line read of each key is kept in the key's entry; the lines read before it, which
    // few keys have, wait in lidas.
    std::vector<LinhaDocumento> lidas;
    LedgoraIndice<LinhaDocumento> chaves(std::size_t(linhas.recordCount()));
    // The lines' keys are numbered sixteen at a time, the place of each asked of memory before
    // the first is written: one by one, each would wait for its own.
    struct LinhaLida
    {
        std::string chave;
        std::uint64_t hash = 0;
        LinhaDocumento linha;
    };
    std::array<LinhaLida, 16> lote;
    std::size_t noLote = 0;
    const auto juntaLote = [&] {
        for (std::size_t i = 0; i < noLote; ++i) {
            bool nova = false;
            LinhaDocumento &ultima = chaves.dado(chaves.junta(lote[i].chave, lote[i].hash, nova));
            if (!nova) {
                lote[i].linha.seguinte = std::uint32_t(lidas.size());
                lidas.push_back(ultima);
            }
            ultima = lote[i].linha;
        }
        noLote = 0;
    };
    linhas.scan([&](const xbase::Row &row) {
        LinhaLida &lida = lote[noLote];
        if (!leLinha(row, lida.chave, lida.linha))
            return true;
        ++noLote;
        lida.hash = chaves.emOrdem() ? 0 : chaves.hash(lida.chave);
        chaves.antecipa(lida.hash);
        if (noLote == lote.size())
            juntaLote();
        return true;
    });
    juntaLote();
    LedgoraIndice<LinhaDocumento>::Perto perto;
    return *soma(stk, [&](const xbase::Row &row, qint64 &numero, const auto &visita) {
        if (!chavePosting(row, numero))
            return true;
        const std::uint32_t n = chaves.procura(chave, perto);
        if (n != kNenhuma)
            for (const LinhaDocumento *linha = &chaves.dado(n); linha;
                 linha = linha->seguinte == kNenhuma ? nullptr : &lidas[linha->seguinte])
                visita(*linha);
        return true;
    });
}

namespace {

// A client posting as the lines without texts take it, its texts by their numbers.
struct LedgoraPostingNumerado
{
    qint64 numero = 0;
    double valor = 0; // signed as it counts
    double iva = 0;
    std::uint32_t obra = 0, tipo = 0, cliente = 0;
    std::uint32_t seguinte = LedgoraIndice<>::kNenhum; // the next posting of the same key
};

// Every client posting of some value of work obra (every work when empty) joined to each
// document line of some value and a day under its id and number: visita takes the line, its day,
// whether its description names an advance, the posting and the texts its numbers name, the
// lines in the order of the file and each line's postings in theirs. The postings are held, the
// lines stream past. Answers the works', types' and clients' texts by the postings' numbers.
struct LedgoraTextosLidos
{
    std::vector<QString> obras, tipos, clientes;
};
using LedgoraVisitaSemTextos = std::function<void(const xbase::Row &linha, const QDate &dia, bool nomeia, const LedgoraPostingNumerado &p,
                                                 const LedgoraTextos &obras, const LedgoraTextos &tipos, const LedgoraTextos &clientes)>;
LedgoraTextosLidos ledgoraSemTextos(const QString &pasta, const QString &obra, const LedgoraVisitaSemTextos &visita)
{
    const xbase::Table stk = xbase::Table::open(pasta, QStringLiteral("stkcc1"));
    const xbase::Table linhas = xbase::Table::open(pasta, QStringLiteral("fact02"));
    const auto coluna = [](const xbase::Table &t, const char *nome) { return t.requireColumn(QString::fromLatin1(nome)); };
    const int sCodigo = coluna(stk, "codigo"), sCodcf = coluna(stk, "codcf"), sDoc = coluna(stk, "doc"), sNr = coluna(stk, "nr"),
              sOp = coluna(stk, "op"), sVunit = coluna(stk, "vunit"), sValor = coluna(stk, "valor"), sId = coluna(stk, "id"),
              sCf = coluna(stk, "cf");
    const int sViva = stk.columnIndex(QStringLiteral("viva"));
    const int lId = coluna(linhas, "id"), lNrmov = coluna(linhas, "nrmov"), lData = coluna(linhas, "data"),
              lDescr = coluna(linhas, "descr"), lTotal = coluna(linhas, "totallin");
    const bool idNumero = stk.column(sId).isNumeric() || linhas.column(lId).isNumeric();
    const bool nrNumero = stk.column(sNr).isNumeric() || linhas.column(lNrmov).isNumeric();
    const auto chaveDe = [](const xbase::Row &row, int id, bool idComoNumero, int nr, bool nrComoNumero, std::string &chave) {
        chave.clear();
        return xbase::appendCodeKey(row, id, idComoNumero, chave) && xbase::appendCodeKey(row, nr, nrComoNumero, chave);
    };

    // The client postings are held, as the join of the full lines holds them, each under its id and
    // number in the order of the file; the document lines stream past.
    constexpr std::uint32_t kNenhum = LedgoraIndice<>::kNenhum;
    std::vector<LedgoraPostingNumerado> postings;
    // By the key's number, its first and last posting. While every posting has a key of its own,
    // as the postings of a file written in order do, posting n is key n's alone: these stay empty
    // until a key comes again.
    std::vector<std::uint32_t> primeiro, ultimo;
    // Room for every record, reserved and not touched: growing would copy them all.
    postings.reserve(std::size_t(stk.recordCount()));
    xbase::adviseLargePages(postings);
    LedgoraIndice<> chaves(std::size_t(stk.recordCount()));
    LedgoraTextos obras(stk, sCodigo), tipos(stk, sDoc), clientes(stk, sCodcf);
    std::string chave;
    // A work's code as every reader matches it: ignoring case and blanks at either end.
    const MesmaObra mesmaObra(obra);
    const LedgoraLado lado(stk, sCf);
    // A posting's key as chaveDe makes it, its number read once when it is a number.
    const bool nrLido = stk.column(sNr).isNumeric();
    const auto chavePosting = [&](const xbase::Row &row, qint64 &numero) {
        return ledgoraChavePosting(row, sId, idNumero, sNr, nrNumero, nrLido, chave, numero);
    };
    // The postings' keys are numbered sixteen at a time, the place of each asked of memory before
    // the first is written: one by one, each would wait for its own.
    struct PostingLido
    {
        std::string chave;
        std::uint64_t hash = 0;
    };
    std::array<PostingLido, 16> lote;
    std::size_t noLote = 0;
    const auto juntaLote = [&] {
        const auto n0 = std::uint32_t(postings.size() - noLote);
        for (std::size_t i = 0; i < noLote; ++i) {
            bool nova = false;
            const std::uint32_t k = chaves.junta(lote[i].chave, lote[i].hash, nova);
            const auto n = std::uint32_t(n0 + i);
            if (primeiro.empty() && !(nova && k == n)) {
                // A key came again: each key before it has the one posting of its own number.
                const auto antes = std::uint32_t(chaves.tamanho() - (nova ? 1 : 0));
                primeiro.reserve(postings.capacity());
                ultimo.reserve(postings.capacity());
                xbase::adviseLargePages(primeiro);
                xbase::adviseLargePages(ultimo);
                for (std::uint32_t j = 0; j < antes; ++j) {
                    primeiro.push_back(j);
                    ultimo.push_back(j);
                }
            }
            if (nova) {
                if (!primeiro.empty()) {
                    primeiro.push_back(n);
                    ultimo.push_back(n);
                }
            } else {
                postings[ultimo[k]].seguinte = n;
                ultimo[k] = n;
            }
        }
        noLote = 0;
    };
    stk.scan([&](const xbase::Row &row) {
        const double quantidade = ledgoraValorCliente(row, lado(row), sValor);
        qint64 numero = 0;
        if (quantidade == 0 || (!obra.isEmpty() && !mesmaObra(row, sCodigo)) || !chavePosting(row, numero))
            return true;
        const double montante = row.number(sVunit) * quantidade;
        if (montante == 0)
            return true;
        const double sinal = xbase::movementOf(row, sOp) == xbase::Movement::Entry ? -1 : 1;
        PostingLido &lido = lote[noLote++];
        lido.chave = chave;
        lido.hash = chaves.emOrdem() ? 0 : chaves.hash(chave);
        chaves.antecipa(lido.hash);
        postings.push_back({numero, sinal * montante, sViva >= 0 ? sinal * row.number(sViva) : 0, obras.numero(row), tipos.numero(row),
                            clientes.numero(row), kNenhum});
        if (noLote == lote.size())
            juntaLote();
        return true;
    });
    juntaLote();

    LedgoraIndice<>::Perto perto;
    linhas.scan([&](const xbase::Row &row) {
        if (!ledgoraLinhaComValor(row, lTotal) || !chaveDe(row, lId, idNumero, lNrmov, nrNumero, chave))
            return true;
        const std::uint32_t k = chaves.procura(chave, perto);
        if (k == kNenhum)
            return true;
        const QDate dia = DiaColuna(row, lData);
        if (!dia.isValid())
            return true;
        const bool nomeia = ledgoraNomeiaAdiantamento(row, lDescr);
        for (std::uint32_t i = primeiro.empty() ? k : primeiro[k]; i != kNenhum; i = postings[i].seguinte)
            visita(row, dia, nomeia, postings[i], obras, tipos, clientes);
        return true;
    });
    return {std::move(obras).textos(), std::move(tipos).textos(), std::move(clientes).textos()};
}

} // namespace

std::vector<ResultadosMensais::LinhaCliente> ClientesLedgora::LinhasSemTextos(const db::Database &, const QString &obra) const
{
    std::vector<ResultadosMensais::LinhaCliente> res;
    std::vector<qint64> dias; // of each line of res, to order them
    ledgoraSemTextos(m_pasta, obra,
                     [&](const xbase::Row &row, const QDate &dia, bool nomeia, const LedgoraPostingNumerado &p, const LedgoraTextos &obras,
                         const LedgoraTextos &tipos, const LedgoraTextos &clientes) {
                         ResultadosMensais::LinhaCliente x;
                         x.id = row.recno();
                         x.fatura = p.numero;
                         x.tipo = tipos.texto(p.tipo);
                         x.cliente = clientes.texto(p.cliente);
                         x.obra = obras.texto(p.obra);
                         x.data = QDateTime(dia, QTime(0, 0), Qt::UTC);
                         x.valor = p.valor;
                         x.iva = p.iva;
                         x.nomeiaAdiantamento = nomeia;
                         res.push_back(std::move(x));
                         dias.push_back(dia.toJulianDay());
                     });
    // By the line's date, then as the lines came (by their record number): a firm's lines are
    // mostly written in date order already.
    if (std::is_sorted(dias.begin(), dias.end()))
        return res;
    std::vector<std::uint32_t> ordem(res.size());
    for (std::uint32_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&dias](std::uint32_t a, std::uint32_t b) { return dias[a] < dias[b]; });
    std::vector<ResultadosMensais::LinhaCliente> ordenadas;
    ordenadas.reserve(res.size());
    for (std::uint32_t i : ordem)
        ordenadas.push_back(std::move(res[i]));
    return ordenadas;
}

ResultadosMensais::LinhasNumeradas ClientesLedgora::Numeradas(const db::Database &) const
{
    ResultadosMensais::LinhasNumeradas numeradas;
    // Room for a line per posting, reserved and not touched: growing would copy them all.
    numeradas.linhas.reserve(std::size_t(xbase::Table::open(m_pasta, QStringLiteral("stkcc1")).recordCount()));
    xbase::adviseLargePages(numeradas.linhas);
    LedgoraTextosLidos textos =
        ledgoraSemTextos(m_pasta, QString(),
                         [&](const xbase::Row &, const QDate &dia, bool nomeia, const LedgoraPostingNumerado &p, const LedgoraTextos &,
                             const LedgoraTextos &, const LedgoraTextos &) {
                             numeradas.linhas.push_back({p.numero, p.valor, dia, p.obra, p.tipo, p.cliente, nomeia});
                         });
    numeradas.obras = std::move(textos.obras);
    numeradas.tipos = std::move(textos.tipos);
    numeradas.clientes = std::move(textos.clientes);
    return numeradas;
}

void RegistaFonte()
{
    ResultadosMensais::DefineFonteExterna([] { return std::make_unique<ClientesLedgora>(PastaEmpresa()); });
}

TabelaLancamentos TodosLancamentos(const QString &pasta)
{
    const xbase::Table stk = xbase::Table::open(pasta, QStringLiteral("stkcc1"));
    TabelaLancamentos t;
    const int n = int(stk.columns().size());
    for (int c = 0; c < n; ++c)
        t.colunas << stk.column(c).name;
    const auto indice = [&](const char *nome) { return stk.columnIndex(QString::fromLatin1(nome)); };
    t.colCf = indice("cf");
    t.colNr = indice("nr");
    t.colVunit = indice("vunit");
    t.colCodigo = indice("codigo");
    t.colData = indice("data");
    t.colDoc = indice("doc");
    t.colId = indice("id");
    const int colunaData = stk.requireColumn(QStringLiteral("data"));
    const bool dias = stk.column(colunaData).type == 'D';
    std::vector<std::pair<QDateTime, std::size_t>> ordem;
    std::unordered_map<QString, QString> curtos;
    stk.scan([&](const xbase::Row &row) {
        QStringList valores;
        valores.reserve(n);
        for (int c = 0; c < n; ++c) {
            QString v = ledgoraTexto(row, c);
            // Short texts (kinds, flags, small codes) repeat on every row: one shared copy each.
            if (v.size() <= 3 && !v.isEmpty()) {
                const auto [it, novo] = curtos.try_emplace(v, v);
                v = it->second;
            }
            valores << std::move(v);
        }
        QDateTime quando;
        if (dias) {
            // A day as the same moment every time: the order is all that is asked of it.
            if (const int dia = ledgoraDia(row, colunaData))
                quando = QDateTime(QDate(dia / 10000, dia / 100 % 100, dia % 100), QTime(0, 0), Qt::UTC);
        } else if (!row.isNull(colunaData)) {
            quando = row.value(colunaData).toDate();
        }
        ordem.emplace_back(quando, t.linhas.size());
        t.recnos.push_back(row.recno());
        t.linhas.push_back(std::move(valores));
        return true;
    });
    // By date (undated first), then as stored.
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) {
        if (a.first.isValid() != b.first.isValid())
            return !a.first.isValid();
        return a.first < b.first;
    });
    TabelaLancamentos ordenada{t.colunas, {}, {}, t.colCf, t.colNr, t.colVunit, t.colCodigo, t.colData, t.colDoc, t.colId};
    ordenada.recnos.reserve(ordem.size());
    ordenada.linhas.reserve(ordem.size());
    for (const auto &[data, i] : ordem) {
        ordenada.recnos.push_back(t.recnos[i]);
        ordenada.linhas.push_back(std::move(t.linhas[i]));
    }
    return ordenada;
}

bool ExisteObra(const QString &pasta, const QString &codigo)
{
    const xbase::Table stk01 = xbase::Table::open(pasta, QStringLiteral("stk01"));
    const int c = stk01.requireColumn(QStringLiteral("codigo"));
    bool existe = false;
    stk01.scan([&](const xbase::Row &row) {
        // As typed: only the field's padding is dropped.
        existe = ledgoraTextoBruto(row, c) == codigo;
        return !existe;
    });
    return existe;
}

std::optional<QString> FornecedorComNif(const QString &pasta, const QString &nif)
{
    const xbase::Table fo = xbase::Table::open(pasta, QStringLiteral("fo01"));
    const int cNif = fo.requireColumn(QStringLiteral("nrcont")), cNome = fo.requireColumn(QStringLiteral("nome1"));
    const QString procurado = nif.trimmed();
    std::optional<QString> nome;
    fo.scan([&](const xbase::Row &row) {
        if (xbase::sameText(row, cNif, procurado))
            nome = ledgoraTexto(row, cNome);
        return !nome;
    });
    return nome;
}

qint64 ProximoCodigoFornecedor(const QString &pasta)
{
    const xbase::Table fo = xbase::Table::open(pasta, QStringLiteral("fo01"));
    const int c = fo.requireColumn(QStringLiteral("codigo"));
    qint64 maior = 0;
    fo.scan(
        [&](const xbase::Row &row) {
            maior = std::max(maior, qint64(row.isNull(c) ? 0 : row.value(c).toDouble()));
            return true;
        },
        true);
    return maior + 1;
}

} // namespace LancamentosLedgora
