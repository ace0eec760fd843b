/*
 * Copies the document lines and headers of the outside program into the cost-control tables, for
 * clients or suppliers as the given Lado says. ImportaLinhas and ImportaCabecalhos find their
 * source columns, prepare one RowWriter and let percorre walk the source, turning each matching
 * row into one reused set of parameters. A value that cannot be read ends the walk with an
 * Ilegivel whose text names the document. LeConferencias is a separate step that gathers the
 * firm's invoice checks by document, for ImportaCabecalhos to write into the headers. Neither
 * import opens a transaction, so the caller provides it.
 */
#include "costcontrol/data/DocumentosExternos.h"

#include "common/Linguagens2.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "firm/TabelasExternas.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowWriter.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace DocumentosExternos {

// In order: the mark percorre looks for in the cf column, the lines table, the headers table and
// the party's field name. Pass these objects themselves, not copies, because ImportaCabecalhos
// recognises the client side by its address.
const Lado Clientes{u"C", "ListaFornecimentosClientes", "FaturasClientes", "cliente"};
const Lado Fornecedores{u"F", "ListaFornecimentos", "Faturas", "fornecedor"};

namespace {

constexpr int kNaoInteiro = 6173;
constexpr int kNoDocumento = 6174;

// The columns of a source table that say which document a row belongs to.
struct Colunas
{
    // Held by reference, so the table must outlive the walk.
    const xbase::Table &tabela;
    int cf;
    int tipodoc;
    int nrmov;
};

// The dates of a source, each read once and kept in the form a date is stored in: a table of a
// few years holds a few thousand days, and reading and writing one day builds it in local time.
class Datas
{
public:
    // The cache is keyed by the raw field bytes alone, not by column. ImportaCabecalhos uses one
    // Datas for both data and datav, so equal bytes must mean the same date in every column given
    // to it.
    db::Value valor(const xbase::Row &r, int coluna)
    {
        if (r.isNull(coluna))
            return {};
        const QByteArrayView guardada = r.bytes(coluna);
        // A real copy of the bytes, as the key stays in the hash after the walk has left this row.
        const QByteArray chave(guardada.data(), guardada.size());
        auto it = m_lidas.constFind(chave);
        if (it == m_lidas.cend()) {
            const db::Value lida = r.value(coluna);
            it = m_lidas.insert(chave, lida.isNull() ? lida : db::Value(db::Value::dateToText(lida.toDate())));
        }
        return it.value();
    }

private:
    QHash<QByteArray, db::Value> m_lidas;
};

// Keeps a Null apart from a stored 0, which the amounts and the line total depend on.
std::optional<double> numero(const xbase::Row &r, int coluna)
{
    if (r.isNull(coluna))
        return std::nullopt;
    return r.number(coluna);
}

// Turns the sign round rather than forcing it negative: with negado, 125.5 becomes -125.5 and -40
// becomes 40. Zero is left alone so that no negative zero is stored, and a missing amount stays
// Null.
db::Value montante(std::optional<double> v, bool negado)
{
    if (!v)
        return {};
    return negado && *v != 0 ? -*v : *v;
}

// Visits the source's documents of one side in file order. A value of one that cannot be read
// stops the walk naming the document.
template <class Visita>
qint64 percorre(const Colunas &c, const Lado &lado, Visita visita)
{
    qint64 linhas = 0;
    c.tabela.scan([&](const xbase::Row &r) {
        // The side test is inside the try too, so an unreadable cf field is also reported with its
        // document and record number.
        try {
            if (xbase::sameText(r, c.cf, lado.cf)) {
                visita(r);
                ++linhas;
            }
        } catch (const xbase::Error &e) {
            throw Ilegivel{Linguagens2::Traduz(kNoDocumento)
                               .arg(TabelasExternas::DescreveErro(e), Nomeia(r, c.tipodoc), Nomeia(r, c.nrmov),
                                    QString::number(r.recno()))};
        }
        return true;
    });
    return linhas;
}

// The comparison is exact, in case and in blanks; the callers pass a type already trimmed by
// TextoAparado.
bool tipoEm(const db::Value &tipo, std::initializer_list<const char16_t *> tipos)
{
    const QString t = tipo.toText();
    for (const char16_t *negado : tipos)
        if (t == QStringView(negado))
            return true;
    return false;
}

// A check date as the works register writes it; anything else means not checked.
bool leData(const QString &texto)
{
    // Only tells whether the text is a date; the caller keeps the text as typed. One match is
    // enough, so the order of the formats does not change the answer. "5-3-2024" passes,
    // "2024-02-30" does not.
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "d-M-yyyy", "yyyy-MM-dd", "dd/MM/yy", "d/M/yy"})
        if (QDate::fromString(t, QString::fromLatin1(formato)).isValid())
            return true;
    return false;
}

} // namespace

QString Nomeia(const xbase::Row &r, int coluna)
{
    // Called while an error message is being put together, so a field that cannot be read gives
    // "?" instead of replacing the first error with another.
    try {
        return r.value(coluna).toText().trimmed();
    } catch (const xbase::Error &) {
        return QStringLiteral("?");
    }
}

// A Null stays Null and does not become an empty text.
db::Value TextoAparado(const xbase::Row &r, int coluna)
{
    const db::Value v = r.value(coluna);
    return v.isNull() ? v : db::Value(v.toText().trimmed());
}

// Reads a whole number from a numeric or a text column, since the outside tables may hold it
// either way. colunaTipo and colunaNumero serve only to name the document in the error; a negative
// colunaTipo leaves the type blank.
qint64 Inteiro(const xbase::Row &r, int coluna, int colunaTipo, int colunaNumero)
{
    const xbase::Table &tabela = r.table();
    std::optional<qint64> inteiro;
    if (!r.isNull(coluna)) {
        constexpr double menor = std::numeric_limits<qint32>::min();
        constexpr double maior = std::numeric_limits<qint32>::max();
        if (tabela.column(coluna).isNumeric()) {
            // 12.0 is taken and 12.5 refused. The range is tested before the conversion because
            // casting a double that does not fit the integer type is undefined.
            const double v = r.number(coluna);
            if (std::isfinite(v) && v == std::floor(v) && v >= menor && v <= maior)
                inteiro = qint64(v);
        } else {
            // Digits and signs read alike in every code page of the outside tables.
            const QByteArrayView texto = r.trimmedBytes(coluna);
            const char *fim = texto.data() + texto.size();
            qint64 v = 0;
            // std::from_chars accepts a minus but no plus, so a leading plus is stepped over:
            // "+12" reads as 12. "+-5" keeps its plus and is refused. The parse must also end at
            // the end of the text, which refuses "12A".
            const bool mais = texto.size() > 1 && texto[0] == '+' && texto[1] != '-';
            const char *inicio = mais ? texto.data() + 1 : texto.data();
            if (!texto.isEmpty() && std::from_chars(inicio, fim, v).ptr == fim && v >= menor && v <= maior)
                inteiro = v;
        }
    }
    // A Null field ends here as well: a document must have its number and its party.
    if (!inteiro)
        throw Ilegivel{Linguagens2::Traduz(kNaoInteiro)
                           .arg(colunaTipo >= 0 ? Nomeia(r, colunaTipo) : QString(), Nomeia(r, colunaNumero), tabela.fileName(),
                                QString::number(r.recno()), tabela.column(coluna).name.toLower(), Nomeia(r, coluna))};
    return *inteiro;
}

// Gives a null pointer when no check is found. The key comes from the same m_tipos.chave that
// junta files under, so the two must change together.
const Conferencia *Conferencias::de(qint64 fornecedor, const QString &tipo, qint64 numero, const QDate &data) const
{
    return m_porDocumento.procuraNoAno(m_tipos.chave(fornecedor, tipo, numero, data));
}

void Conferencias::junta(qint64 fornecedor, const QString &tipo, qint64 numero, const QDate &data, Conferencia c)
{
    m_porDocumento.junta(m_tipos.chave(fornecedor, tipo, numero, data), std::move(c));
}

Conferencias LeConferencias(db::Database &base, const QString &pastaEmpresa)
{
    Conferencias lidas;
    const QString tabela = QStringLiteral("Conferencias");
    // A file without the table simply has no checks; that is not an error.
    if (!base.hasTable(tabela))
        return lidas;
    struct Linha
    {
        QString id, tipo;
        qint64 numero;
        Conferencia conferencia;
    };
    std::vector<Linha> linhas;
    {
        const auto campo = [&](const char *nome) { return base.quotedField(tabela, QString::fromLatin1(nome)); };
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 ORDER BY %8")
                                                  .arg(campo("ID"), campo("tipodoc"), campo("nrmov"), campo("conferencia"),
                                                       campo("utilizador"), campo("observacoes"), base.quotedTable(tabela),
                                                       ConferenciaFaturas::ChaveConferencias(base)));
        for (; !rs.eof(); rs.moveNext()) {
            // A check without a document number could not be matched to a header.
            if (rs.value(2).isNull())
                continue;
            const QString data = rs.value(3).toText();
            // A row whose check text is no date is still filed, but with an empty Conferencia.
            // ImportaCabecalhos finds it and, its date being empty, writes the document as not
            // checked.
            linhas.push_back({rs.value(0).toText().trimmed(), rs.value(1).toText(), rs.value(2).toLong(),
                              leData(data) ? Conferencia{data, rs.value(4).toText(), rs.value(5).toText()} : Conferencia{}});
        }
    }
    // With no checks to place, stkcc1 is not even opened.
    if (linhas.empty())
        return lidas;
    // A check row names its posting; the posting names the supplier and the document's date.
    struct Posting
    {
        // -1 until the scan below finds the posting. Check rows with the same id share one entry.
        qint64 fornecedor;
        QDate data;
    };
    QHash<QString, Posting> postings;
    for (const Linha &l : linhas)
        postings.insert(l.id, {-1, {}});
    // One pass over the postings with a hash lookup serves all the checks, instead of a search for
    // each.
    const xbase::Table stk = xbase::Table::open(pastaEmpresa, QStringLiteral("stkcc1"));
    const int cId = stk.requireColumn(QStringLiteral("id")), cCf = stk.requireColumn(QStringLiteral("cf")),
              cCodcf = stk.requireColumn(QStringLiteral("codcf")), cData = stk.requireColumn(QStringLiteral("data"));
    stk.scan([&](const xbase::Row &r) {
        // Returning true only moves the scan on to the next row.
        if (!xbase::sameText(r, cCf, u"F") || r.isNull(cCodcf))
            return true;
        const auto p = postings.find(r.value(cId).toText().trimmed());
        // The first supplier posting with a given id fills the entry; a later one finds fornecedor
        // already set and is passed over.
        if (p != postings.end() && p->fornecedor < 0) {
            const db::Value dia = r.value(cData);
            const qint64 codcf = stk.column(cCodcf).isNumeric() ? qint64(r.number(cCodcf)) : r.value(cCodcf).toText().trimmed().toLongLong();
            *p = {codcf, dia.isNull() ? QDate() : dia.toDate().date()};
        }
        return true;
    });
    for (Linha &l : linhas) {
        // A check whose posting was not found still has -1 and is left out.
        const Posting p = postings.value(l.id, {-1, {}});
        if (p.fornecedor >= 0)
            lidas.junta(p.fornecedor, l.tipo, l.numero, p.data, std::move(l.conferencia));
    }
    // Called once, after the last junta and before the first lookup.
    lidas.indexa();
    return lidas;
}

qint64 ImportaLinhas(db::Database &base, const xbase::Table &origem, const Lado &lado)
{
    // The columns are all looked up before the first row is written, so a source lacking one fails
    // at once.
    const Colunas c{origem, origem.requireColumn(QStringLiteral("cf")), origem.requireColumn(QStringLiteral("tipodoc")),
                    origem.requireColumn(QStringLiteral("nrmov"))};
    const int data = origem.requireColumn(QStringLiteral("data"));
    const int codcf = origem.requireColumn(QStringLiteral("codcf"));
    const int descr = origem.requireColumn(QStringLiteral("Descr"));
    const int codstk = origem.requireColumn(QStringLiteral("codstk"));
    const int totallin = origem.requireColumn(QStringLiteral("totallin"));
    const int valiva = origem.requireColumn(QStringLiteral("valiva"));

    // The field order here is the order of v[0] to v[8] below.
    db::RowWriter escrita(base, db::NewRecord{}, QString::fromLatin1(lado.linhas),
                          {QStringLiteral("nfornecimento"), QStringLiteral("data"), QString::fromLatin1(lado.parte),
                           QStringLiteral("descricao"), QStringLiteral("obra"), QStringLiteral("tipodocumento"),
                           QStringLiteral("valorsemiva"), QStringLiteral("valoriva"), QStringLiteral("valortotal")});
    // One set of values serves every row, so each visit must assign all nine or a figure of the
    // row before would be stored again.
    db::Params v(9);
    Datas datas;
    return percorre(c, lado, [&](const xbase::Row &r) {
        v[0] = Inteiro(r, c.nrmov, c.tipodoc, c.nrmov);
        v[1] = datas.valor(r, data);
        v[2] = Inteiro(r, codcf, c.tipodoc, c.nrmov);
        v[3] = TextoAparado(r, descr);
        v[4] = TextoAparado(r, codstk);
        v[5] = TextoAparado(r, c.tipodoc);
        const bool negado = tipoEm(v[5], {u"CF", u"DM", u"NC"});
        const std::optional<double> semIva = numero(r, totallin);
        const std::optional<double> iva = numero(r, valiva);
        v[6] = montante(semIva, negado);
        v[7] = montante(iva, negado);
        // The total needs both parts. For an NC of 100 with 23 of tax the three amounts are -100,
        // -23 and -123; with the tax Null, the first stays -100 and the total is Null.
        v[8] = semIva && iva ? montante(*semIva + *iva, negado) : db::Value();
        escrita.insert(v);
    });
}

qint64 ImportaCabecalhos(db::Database &base, const xbase::Table &origem, const Lado &lado, const Conferencias *conferencias)
{
    const Colunas c{origem, origem.requireColumn(QStringLiteral("CF")), origem.requireColumn(QStringLiteral("tipodoc")),
                    origem.requireColumn(QStringLiteral("nrmov"))};
    const int vnr = origem.requireColumn(QStringLiteral("vnr"));
    const int codcf = origem.requireColumn(QStringLiteral("codcf"));
    const int nome1 = origem.requireColumn(QStringLiteral("nome1"));
    const int data = origem.requireColumn(QStringLiteral("data"));
    const int totiliq = origem.requireColumn(QStringLiteral("totiliq"));
    const int totiva = origem.requireColumn(QStringLiteral("totiva"));
    const int total = origem.requireColumn(QStringLiteral("total"));
    const int datav = origem.requireColumn(QStringLiteral("datav"));
    const int anula = origem.requireColumn(QStringLiteral("anula"));

    // The party's name also builds field names: "cliente" gives refcliente and nomecliente.
    const QString parte = QString::fromLatin1(lado.parte);
    QStringList campos = {QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("ref") + parte, parte,
                          QStringLiteral("nome") + parte, QStringLiteral("data"), QStringLiteral("valorsemiva"),
                          QStringLiteral("iva"), QStringLiteral("valortotal"), QStringLiteral("datapagamento"),
                          QStringLiteral("conferida"), QStringLiteral("responsavel"), QStringLiteral("anulada")};
    // A supplier document's paid mark is left unset, the paid rule's to write from the payments;
    // a client document is stored not paid.
    const bool clientes = &lado == &Clientes;
    if (clientes)
        campos << QStringLiteral("pago");
    // Taken before the field is appended, so it is the field's own index: 14 for clients, who have
    // pago at 13, and 13 for suppliers. The two optional fields must be appended in this order.
    const int observacoes = int(campos.size());
    if (conferencias)
        campos << QStringLiteral("observacoes");
    db::RowWriter escrita(base, db::NewRecord{}, QString::fromLatin1(lado.cabecalhos), campos);
    db::Params v(campos.size());
    // Not checked, by nobody: the checks and payments are the firm's own.
    const QString branco = QStringLiteral(" ");
    // Set once, outside the walk: no visit writes index 13 on the client side.
    if (clientes)
        v[13] = false;
    Datas datas;
    return percorre(c, lado, [&](const xbase::Row &r) {
        v[0] = TextoAparado(r, c.tipodoc);
        v[1] = Inteiro(r, c.nrmov, c.tipodoc, c.nrmov);
        v[2] = TextoAparado(r, vnr);
        v[3] = Inteiro(r, codcf, c.tipodoc, c.nrmov);
        v[4] = TextoAparado(r, nome1);
        v[5] = datas.valor(r, data);
        // Headers turn the sign for CF alone, whereas ImportaLinhas does so for DM and NC too; the
        // two lists are separate.
        const bool negado = tipoEm(v[0], {u"CF"});
        v[6] = montante(numero(r, totiliq), negado);
        v[7] = montante(numero(r, totiva), negado);
        v[8] = montante(numero(r, total), negado);
        v[9] = datas.valor(r, datav);
        // Put back to blank on every row, because v still holds the check of the document before.
        v[10] = branco;
        v[11] = branco;
        if (conferencias) {
            // Read again as a date, since v[5] already holds the text form. A Null date is looked
            // up as an invalid QDate, the same form LeConferencias files it in.
            const db::Value dia = r.value(data);
            const Conferencia *it = conferencias->de(v[3].toLong(), r.value(c.tipodoc).toText(), v[1].toLong(),
                                                     dia.isNull() ? QDate() : dia.toDate().date());
            if (it && !it->data.isEmpty()) {
                v[10] = it->data;
                v[11] = it->utilizador;
                v[observacoes] = it->observacoes;
            } else {
                v[observacoes] = db::Value();
            }
        }
        // An unset mark stays Null rather than being stored as false.
        const db::Value anulada = r.value(anula);
        v[12] = anulada.isNull() ? anulada : db::Value(anulada.toBool());
        escrita.insert(v);
    });
}

} // namespace DocumentosExternos
