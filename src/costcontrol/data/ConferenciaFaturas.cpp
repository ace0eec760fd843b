/*
 * Lists a supplier's or client's documents at a work, keeps the check of each supplier document,
 * and gathers the outside supplier postings still awaiting check. Documentos reads the control
 * database, and for client lists takes its lines from the work's credits. The checks live in two
 * tables, Faturas and Conferencias; ConfereFatura and Confere both read the stored row inside a
 * transaction and hand it to conferenciaGuarda, which applies the answer and saves it.
 * ActualizaConferencias must have added a posting's empty check row before PorConferir can report
 * that posting. Both match postings to check rows through the text key of conferenciaChave.
 */
#include "costcontrol/data/ConferenciaFaturas.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/MudancaServidor.h"
#include "platform/db/RowReader.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/Table.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace ConferenciaFaturas {

namespace {

// One format serves both ways: Aplica writes the check date with it and Conferida reads it back,
// so a change here would make the dates already stored count as unchecked.
const QString FormatoData = QStringLiteral("dd/MM/yyyy");

// A code of the outside tables as text: a number column without its decimals.
QString conferenciaTexto(const xbase::Row &row, int coluna)
{
    // A whole number loses its decimals, so 12.0 becomes "12" and 12.5 stays "12.5". The text
    // feeds the keys compared with Conferencias, where "12" and "12.0" would be two different
    // postings.
    if (row.column(coluna).isNumeric()) {
        const double n = row.number(coluna);
        return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 15);
    }
    return row.value(coluna).toText().trimmed();
}

// Both sides of every comparison must be built here. The separator keeps the parts from running
// together: type "A1" with number 23 and type "A" with number 123 would otherwise give the same
// key. Identity and type are trimmed, so padding does not matter.
std::string conferenciaChave(const QString &id, const QString &tipo, qint64 numero)
{
    return QString(id.trimmed() + QChar(0x1f) + tipo.trimmed() + QChar(0x1f) + QString::number(numero)).toStdString();
}

// A supplier or client posting of the outside program, with what its document line adds.
struct Lancamento
{
    QString id;
    QString obra;
    qint64 codcf = 0;
    QString tipo;
    qint64 numero = 0;
    // Turns the sign of the amount that PorConferir shows.
    bool entrada = false;
    double vunit = 0;
    double valor = 0;
    // Comes from the fact02 line, not the posting; invalid when that line has no date.
    QDate data;
    QString descricao;
};

// The positions of the stkcc1 columns, found once and handed to the filter with each row. They are
// filled by position, so the order here must stay that of the initializer in
// conferenciaLancamentos.
struct Colunas
{
    int id, codigo, codcf, cf, doc, nr, op, vunit, valor;
};

// The postings stkcc1 keeps, each paired with every line of fact02 of the same identity and
// number whose total is not 0. stkcc1 is read once with the filter; fact02 once, each of its
// rows looked up by its key among the postings kept.
std::vector<Lancamento> conferenciaLancamentos(const QString &pastaEmpresa,
                                               const std::function<bool(const xbase::Row &, const Colunas &)> &mantem)
{
    const xbase::Table stk = xbase::Table::open(pastaEmpresa, QStringLiteral("stkcc1"));
    const xbase::Table linhas = xbase::Table::open(pastaEmpresa, QStringLiteral("fact02"));
    const Colunas c{stk.requireColumn(QStringLiteral("id")),   stk.requireColumn(QStringLiteral("codigo")),
                    stk.requireColumn(QStringLiteral("codcf")), stk.requireColumn(QStringLiteral("cf")),
                    stk.requireColumn(QStringLiteral("doc")),  stk.requireColumn(QStringLiteral("nr")),
                    stk.requireColumn(QStringLiteral("op")),   stk.requireColumn(QStringLiteral("vunit")),
                    stk.requireColumn(QStringLiteral("valor"))};
    const int lId = linhas.requireColumn(QStringLiteral("id")), lNr = linhas.requireColumn(QStringLiteral("nrmov")),
              lData = linhas.requireColumn(QStringLiteral("data")), lDescr = linhas.requireColumn(QStringLiteral("descr")),
              lTotal = linhas.requireColumn(QStringLiteral("totallin"));
    // If either table holds the column as a number, the keys of both tables are built with that
    // same choice. Deciding it for each table alone could give two forms of one code, and the
    // lookup would miss.
    const bool idNumero = stk.column(c.id).isNumeric() || linhas.column(lId).isNumeric();
    const bool nrNumero = stk.column(c.nr).isNumeric() || linhas.column(lNr).isNumeric();

    std::vector<Lancamento> mantidos;
    std::unordered_map<std::string, std::vector<std::size_t>> porChave;
    stk.scan([&](const xbase::Row &row) {
        // A posting with valor 0 is dropped before the caller's filter is asked, so no filter has
        // to test for it.
        if (row.number(c.valor) == 0 || !mantem(row, c))
            return true;
        std::string chave;
        // A row that yields no key cannot be paired and is passed over.
        if (!xbase::appendCodeKey(row, c.id, idNumero, chave) || !xbase::appendCodeKey(row, c.nr, nrNumero, chave))
            return true;
        Lancamento l;
        l.id = conferenciaTexto(row, c.id);
        l.obra = row.value(c.codigo).toText().trimmed();
        l.codcf = qint64(row.number(c.codcf));
        l.tipo = row.value(c.doc).toText().trimmed();
        l.numero = qint64(row.number(c.nr));
        l.entrada = xbase::movementOf(row, c.op) == xbase::Movement::Entry;
        l.vunit = row.number(c.vunit);
        l.valor = row.number(c.valor);
        // The size before the push is the index the posting is about to take, so this line must
        // come first. Indexes are kept because the vector may move its elements as it grows.
        porChave[chave].push_back(mantidos.size());
        mantidos.push_back(std::move(l));
        return true;
    });
    std::vector<Lancamento> pares;
    // With no posting kept there is nothing to pair, and the scan of fact02 is spared.
    if (mantidos.empty())
        return pares;
    linhas.scan([&](const xbase::Row &row) {
        if (row.number(lTotal) == 0)
            return true;
        std::string chave;
        if (!xbase::appendCodeKey(row, lId, idNumero, chave) || !xbase::appendCodeKey(row, lNr, nrNumero, chave))
            return true;
        const auto it = porChave.find(chave);
        if (it == porChave.end())
            return true;
        const db::Value data = row.value(lData);
        const QString descricao = row.value(lDescr).toText().trimmed();
        // Several postings may share a key, and each takes this line as its own copy: two postings
        // and three lines give six results. A posting without a matching line gives none. The
        // results come out in the order of fact02.
        for (const std::size_t i : it->second) {
            Lancamento l = mantidos[i];
            l.data = data.isNull() ? QDate() : data.toDate().date();
            l.descricao = descricao;
            pares.push_back(std::move(l));
        }
        return true;
    });
    return pares;
}

// The scanned numbers of a folder, read once per list: whether a document has a PDF.
class PdfsPasta
{
public:
    explicit PdfsPasta(const QString &pasta)
    {
        // The folder is listed here and never again, so a PDF added later is seen only by a new
        // object. An empty or missing folder leaves the set empty and tem answers false.
        const QDir d(pasta);
        if (!pasta.isEmpty() && d.exists())
            m_nomes = d.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF"), QStringLiteral("*.Pdf")}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
        for (const QString &n : std::as_const(m_nomes)) {
            // Only the digits that open the name count: "345 obra.pdf" records 345, while "obra
            // 345.pdf" records nothing.
            int k = 0;
            while (k < n.size() && n.at(k).isDigit())
                ++k;
            if (k > 0)
                m_numeros.insert(n.left(k).toLongLong());
        }
    }
    bool tem(qint64 numero) const { return m_numeros.contains(numero); }

private:
    QStringList m_nomes;
    QSet<qint64> m_numeros;
};

// The character after the number decides: for "34", "34a.pdf" matches and "340.pdf" does not, as
// its next character is still a digit.
bool pdfDoNumero(const QString &nome, const QString &numero)
{
    if (!nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) || !nome.startsWith(numero))
        return false;
    return nome.size() > numero.size() && !nome.at(numero.size()).isDigit();
}

// Totals add amounts already rounded, so that they agree with the lines shown with two decimals:
// two lines of 10.004 make 20.00, where rounding the sum would make 20.01.
double conferenciaMontante(double v)
{
    return FuncoesPublicas::ArredondaMontante(v, 2);
}

// Needs both ListaFornecimentos and Faturas, which Documentos tests first. The columns are read
// below by their place in the SELECT, and the values bound follow the order of the placeholders,
// supplier before work; a change to the query must keep both in step.
void documentosFornecedor(const db::Database &base, const Pedido &p, Lista &lista)
{
    const PdfsPasta pdfs(PastaDigitalizadas(p.pastaControlo));
    // A line belongs to the document of its number, supplier and year, and of its type when it
    // says one: two documents of one number never share their lines.
    db::RowReader r(base, QStringLiteral("SELECT l.ID, l.nfornecimento, COALESCE(l.data, f.data), l.descricao, "
                                         "COALESCE(NULLIF(l.tipodocumento, ''), f.tipo), l.valorsemiva, f.conferida, "
                                         "f.responsavel, f.observacoes, f.ID "
                                         "FROM ListaFornecimentos AS l INNER JOIN Faturas AS f "
                                         "ON l.nfornecimento = f.nfatura AND l.fornecedor = f.fornecedor "
                                         "AND (COALESCE(l.tipodocumento, '') = '' OR l.tipodocumento = f.tipo) AND %1 "
                                         "WHERE %2 AND l.fornecedor = ? AND %3 "
                                         "ORDER BY COALESCE(l.data, f.data), l.ID")
                              .arg(EsquemaControloCustos::LinhaNoAnoDoDocumento(QStringLiteral("l"), QStringLiteral("f")),
                                   DocumentoEmVigorSql(QStringLiteral("f")), CreditosObra::ObraSql(QStringLiteral("l.obra"))),
                    {p.codigo, CreditosObra::ParametroObra(p.obra)});
    while (r.next()) {
        Documento d;
        d.idLinha = r.toText(0);
        d.numero = r.toLong(1);
        d.data = r.isNull(2) ? QDate() : r.toDay(2);
        d.descricao = r.toText(3);
        d.tipo = r.toText(4);
        d.valor = r.isNull(5) ? 0 : r.toDouble(5);
        d.fornecedor = true;
        d.conferida = r.toText(6);
        // Text that is not a date counts as no check: the date is emptied, and user and
        // observation are left out even when the record holds them.
        if (Conferida(d.conferida)) {
            d.responsavel = r.toText(7);
            d.observacoes = r.toText(8);
        } else {
            d.conferida.clear();
        }
        d.idFatura = r.toLong(9);
        d.pdf = pdfs.tem(d.numero);
        lista.total += conferenciaMontante(d.valor);
        lista.documentos.push_back(std::move(d));
    }
}

// A client's documents at the work are the work's credits of that client, shown line by line:
// which lines count, which are advances (red and out of the total) and their amounts are the
// credits' answer, so the list adds up to the client's share of the work's figure.
void documentosCliente(const Pedido &p, Lista &lista, const CreditosObra::Creditos &creditos)
{
    const PdfsPasta pdfs(PastaDigitalizadas(p.pastaControlo));
    // The credits hold the client as text, so the code is compared in its decimal form.
    const QString cliente = QString::number(p.codigo);
    // These point into the entries of creditos, which must outlive the loop below; each Documento
    // takes copies.
    std::vector<const CreditosObra::Credito *> linhas;
    for (const CreditosObra::Credito &e : creditos.Entradas())
        if (e.origem == CreditosObra::Credito::Origem::Documento && e.cliente == cliente)
            linhas.push_back(&e);
    // The own tables' lines in the order they were written; the outside postings by date.
    if (p.modoControloCustos)
        std::stable_sort(linhas.begin(), linhas.end(), [](const auto *a, const auto *b) { return a->id < b->id; });
    for (const CreditosObra::Credito *e : linhas) {
        Documento d;
        // The own tables name a line by its record number, the outside program by the reference of
        // its posting.
        d.idLinha = p.modoControloCustos ? QString::number(e->id) : e->referencia;
        d.descricao = e->descricao;
        d.data = e->data.date();
        d.tipo = e->tipo;
        d.numero = e->fatura;
        d.valor = e->valor;
        d.fornecedor = false;
        d.adiantamento = e->adiantamento;
        d.pdf = pdfs.tem(d.numero);
        // A line that does not count is still listed; only the total leaves it out.
        if (e->conta)
            lista.total += conferenciaMontante(d.valor);
        lista.documentos.push_back(std::move(d));
    }
}

// The query must give date, user and observation as its first three columns, in that order;
// further ones are ignored. Only the first row is read.
std::optional<Registo> conferenciaRegisto(const db::Database &base, const QString &sql, const db::Params &valores)
{
    db::RowReader r(base, sql, valores);
    if (!r.next())
        return std::nullopt;
    return Registo{r.toText(0), r.toText(1), r.toText(2)};
}

// The first check row of a posting, with its key.
QString sqlConferencia(const db::Database &base)
{
    // A posting may have more than one check row. Ordering by the key makes the lowest one decide,
    // the same row PorConferir looks at, so a check is stored where the list will find it. The key
    // comes fourth for Confere, after the three columns conferenciaRegisto reads.
    return QStringLiteral("SELECT conferencia, utilizador, observacoes, %1 FROM Conferencias WHERE ID = ? AND tipodoc = ? AND nrmov = ? "
                          "ORDER BY %1 LIMIT 1")
        .arg(ChaveConferencias(base));
}

} // namespace

QString ChaveConferencias(const db::Database &base)
{
    // Relies on the first entry of the list being the key of Conferencias; reordering that list
    // would change the field looked for here.
    const QString campo = QString::fromLatin1(MudancaServidor::ChavesAcrescentadas().front().campo);
    // rowid is SQLite's own row number, used when the table lacks the field.
    return base.hasField(QStringLiteral("Conferencias"), campo) ? campo : QStringLiteral("rowid");
}

// A blank control folder gives an empty path, which the PDF lookups take as no documents. When
// "FF" is not found the path is built all the same, so the result may name a folder that does not
// exist; the users here test for it.
QString PastaDigitalizadas(const QString &pastaControlo)
{
    if (pastaControlo.trimmed().isEmpty())
        return {};
    const QString local = fs::localPath(pastaControlo);
    const QString achada = fs::findInFolder(local, QStringLiteral("FF"));
    return achada.isEmpty() ? fs::joinPath(local, QStringLiteral("FF")) : achada;
}

QString FicheiroPdf(const QString &pasta, qint64 numero)
{
    const QDir d(pasta);
    if (pasta.isEmpty() || !d.exists())
        return {};
    const QString n = QString::number(numero);
    const QStringList nomes = d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The exact name needs a pass of its own: "12 - fatura.pdf" sorts before "12.pdf", so a single
    // pass would return the wrong one when both are present.
    for (const QString &nome : nomes)
        if (nome.compare(n + QStringLiteral(".pdf"), Qt::CaseInsensitive) == 0)
            return d.filePath(nome);
    for (const QString &nome : nomes)
        if (pdfDoNumero(nome, n))
            return d.filePath(nome);
    return {};
}

Lista Documentos(const Pedido &p)
{
    Lista lista;
    // The control database is opened for every list, even a client's from the outside program,
    // since the credits are read with it too.
    const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(p.pastaControlo),
                                                 db::Database::Mode::ReadOnly);
    // The document tables are made by the area that imports them: until then a list is empty.
    const auto tem = [&base](std::initializer_list<const char *> tabelas) {
        for (const char *t : tabelas)
            if (!base.hasTable(QString::fromLatin1(t)))
                return false;
        return true;
    };
    if (p.fornecedor) {
        if (tem({"ListaFornecimentos", "Faturas"}))
            documentosFornecedor(base, p, lista);
        return lista;
    }
    // The credits are a temporary that lives until the call ends, long enough for the pointers
    // documentosCliente keeps into them.
    if (!p.modoControloCustos)
        documentosCliente(p, lista, CreditosObra::Creditos::Le(base, LancamentosLedgora::ClientesLedgora(p.pastaEmpresa), p.obra));
    else if (tem({"ListaFornecimentosClientes", "FaturasClientes"}))
        documentosCliente(p, lista, CreditosObra::Creditos::Le(base, ResultadosMensais::ClientesProprios(), p.obra));
    return lista;
}

double ValorDocumento(const Lista &lista, const Documento &documento)
{
    TiposDocumento tipos;
    // The client part of the key is 0 on both sides, so only type, number and date tell documents
    // apart.
    const ChaveDocumento chave = tipos.chave(0, documento.tipo, documento.numero, documento.data);
    double valor = 0;
    // The row asked about is itself in the list and is counted once, with its siblings: lines of
    // 100, 50 and -20 give 130. Advances are included, and the amounts are not rounded first,
    // unlike those of the list's total.
    for (const Documento &outro : lista.documentos)
        if (!outro.fornecedor && tipos.chave(0, outro.tipo, outro.numero, outro.data) == chave)
            valor += outro.valor;
    return valor;
}

QString TextoTotal(const Pedido &pedido, double total)
{
    const QString numero = FuncoesPublicas::FormataNumero(total, 2);
    if (pedido.fornecedor && pedido.modoControloCustos)
        return numero + QLatin1Char(' ') + FuncoesPublicas::SimboloMoedaPrograma();
    return numero;
}

bool Conferida(const QString &conferida)
{
    // Surrounding blanks are ignored, but the day must exist: empty text, another format or a 31st
    // of February all read as not checked.
    return QDate::fromString(conferida.trimmed(), FormatoData).isValid();
}

// An observation without a check is still PorConferir. The text is not trimmed, so a lone blank
// counts as an observation.
Estado EstadoDe(bool conferida, const QString &observacao)
{
    if (!conferida)
        return Estado::PorConferir;
    return observacao.isEmpty() ? Estado::Conferida : Estado::ConferidaComObservacao;
}

bool ConferidaEmPapel(const QString &observacoes)
{
    // An exact match: "Papel", or "papel" with a blank after it, is an ordinary observation.
    return observacoes == QLatin1String("papel");
}

Registo Aplica(const Registo &actual, bool conferida, const QString &observacao, const QDate &hoje, const QString &utilizador)
{
    Registo r = actual;
    // Unchecking touches only date and user; the observation answered is stored in either case.
    if (!conferida) {
        r.conferida.clear();
        r.responsavel.clear();
    } else if (!Conferida(actual.conferida)) {
        r.conferida = hoje.toString(FormatoData);
        r.responsavel = utilizador;
    }
    // Longer text is cut without notice: of 300 characters the first 250 are kept. The caller gets
    // the cut text back in Conferencia::registo.
    r.observacoes = observacao.left(LimiteObservacao);
    return r;
}

std::optional<Registo> LeFatura(const db::Database &base, qint64 idFatura)
{
    return conferenciaRegisto(base, QStringLiteral("SELECT conferida, responsavel, observacoes FROM Faturas WHERE ID = ?"),
                              {idFatura});
}

namespace {

// Where a check is stored: its table, the row's key and the names of the check's date and user.
struct LugarConferencia
{
    // Faturas and Conferencias name the date and user fields differently, hence their names here;
    // observacoes is the same in both. Callers fill the four by position.
    QString tabela, chave, conferida, responsavel;
};

// Stores the answer over the check as it is stored now (actual, read in the transaction t, none
// when the row has gone): the date and user follow the stored check, as Aplica says; the
// observation is the user's own text, typed over the one the dialog showed (lido).
Conferencia conferenciaGuarda(db::Database &base, db::Transaction &t, const std::optional<Registo> &actual,
                              const LugarConferencia &lugar, const db::Value &chave, const Registo &lido, bool conferida,
                              const QString &observacao, const QDate &hoje, const QString &utilizador)
{
    Conferencia c;
    if (!actual) {
        c.resultado.outcome = db::SaveResult::Outcome::Gone;
        return c;
    }
    // The stored observation is tested, not the one the dialog showed, so a paper mark made while
    // the dialog was open still stops the change.
    if (ConferidaEmPapel(actual->observacoes)) {
        c.emPapel = true;
        return c;
    }
    const Registo novo = Aplica(*actual, conferida, observacao, hoje, utilizador);
    // Only the observation is given with its value as read, so it alone can conflict. Date and
    // user come from the row just read in this transaction; comparing them with the dialog's would
    // refuse an answer merely because someone else had checked the document meanwhile.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(lugar.tabela, lugar.chave, chave, {{QStringLiteral("observacoes"), lido.observacoes}});
    registo.set(lugar.conferida, novo.conferida);
    registo.set(lugar.responsavel, novo.responsavel);
    registo.set(QStringLiteral("observacoes"), novo.observacoes);
    c.resultado = registo.save(base);
    // Leaves without a commit; resultado carries the reason to the caller.
    if (!c.resultado.saved())
        return c;
    t.commit();
    // Set only after the commit, so a registo that is present means the answer is stored.
    c.registo = novo;
    return c;
}

} // namespace

Conferencia ConfereFatura(db::Database &base, qint64 idFatura, const Registo &lido, bool conferida, const QString &observacao,
                          const QDate &hoje, const QString &utilizador)
{
    // Must open before LeFatura runs in the call below: the row read and the row saved then belong
    // to one transaction.
    db::Transaction t(base);
    return conferenciaGuarda(base, t, LeFatura(base, idFatura),
                             {QStringLiteral("Faturas"), QStringLiteral("ID"), QStringLiteral("conferida"), QStringLiteral("responsavel")},
                             idFatura, lido, conferida, observacao, hoje, utilizador);
}

Actualizacao ActualizaConferencias(db::Database &base, const QString &pastaEmpresa, const QString &obra)
{
    Actualizacao a;
    // Hides the wider Lancamento of this namespace; the three parts of the key are enough to add a
    // row.
    struct Lancamento
    {
        QString id, tipo;
        qint64 numero;
    };
    std::vector<Lancamento> lancamentos;
    const xbase::Table stk = xbase::Table::open(pastaEmpresa, QStringLiteral("stkcc1"));
    const int cId = stk.requireColumn(QStringLiteral("id")), cCf = stk.requireColumn(QStringLiteral("cf")),
              cDoc = stk.requireColumn(QStringLiteral("doc")), cNr = stk.requireColumn(QStringLiteral("nr")),
              cVunit = stk.requireColumn(QStringLiteral("vunit")), cCodigo = stk.requireColumn(QStringLiteral("codigo"));
    // The postings' document dates only order the additions; the rows are the same either way.
    // The work's code is matched by the one rule for a work's code, as every reader does.
    const LancamentosLedgora::MesmaObra daObra(obra);
    // The outside table is read to its end before the transaction starts, so the transaction does
    // not last as long as that scan.
    stk.scan([&](const xbase::Row &row) {
        if (daObra(row, cCodigo) && xbase::sameText(row, cCf, u"F") && row.number(cVunit) != 0)
            lancamentos.push_back({conferenciaTexto(row, cId), row.value(cDoc).toText().trimmed(), qint64(row.number(cNr))});
        return true;
    });
    if (lancamentos.empty())
        return a;
    // The rows present are read inside the additions' transaction: a row another workstation
    // added while the outside postings were read is seen, never added twice.
    db::Transaction t(base);
    std::unordered_set<std::string> presentes;
    QSet<QString> ids; // the check row's key is the posting's identity alone
    {
        // The block ends the reader before the inserts into the same table begin.
        db::RowReader r(base, QStringLiteral("SELECT ID, tipodoc, nrmov FROM Conferencias"));
        while (r.next()) {
            presentes.insert(conferenciaChave(r.toText(0), r.toText(1), r.toLong(2)));
            ids.insert(r.toText(0).trimmed());
        }
    }
    for (const Lancamento &p : lancamentos) {
        // The insert both tests and records the key, so a posting that stkcc1 repeats is handled
        // once, and so is one refused below.
        if (!presentes.insert(conferenciaChave(p.id, p.tipo, p.numero)).second)
            continue;
        // With a width of 20, an identity of 21 characters is refused and reported once. Cutting
        // it could make two postings share one row.
        if (p.id.size() > LarguraId) {
            if (!a.recusadas.contains(p.id))
                a.recusadas << p.id;
            continue;
        }
        // An identity already present under another type or number gets no second row, and is not
        // reported in recusadas.
        if (ids.contains(p.id))
            continue;
        ids.insert(p.id);
        // The check is stored as empty text, not null, because PorConferir takes only a non-null
        // empty value as awaiting check.
        base.execute(db::NewRecord{},
                     QStringLiteral("INSERT INTO Conferencias (ID, tipodoc, nrmov, conferencia, utilizador, observacoes) "
                                    "VALUES (?, ?, ?, '', '', '')"),
                     {p.id, p.tipo, p.numero});
        ++a.adicionadas;
    }
    // All the additions are committed together; an error thrown before this point leaves none of
    // them committed.
    t.commit();
    return a;
}

Pendentes PorConferir(const db::Database &base, const QString &pastaEmpresa, const QString &pastaControlo)
{
    Pendentes p;
    // The first check row of each posting decides: only an empty one is awaiting check.
    std::unordered_set<std::string> vistos, pendentes;
    {
        db::RowReader r(base, QStringLiteral("SELECT ID, tipodoc, nrmov, conferencia FROM Conferencias ORDER BY %1").arg(ChaveConferencias(base)));
        while (r.next()) {
            std::string chave = conferenciaChave(r.toText(0), r.toText(1), r.toLong(2));
            // Later rows of a posting are ignored: if its first row holds a date and its second is
            // empty, it is not pending.
            if (!vistos.insert(chave).second)
                continue;
            // A null check is not pending, yet its key stays in vistos, so a later empty row does
            // not make it so. The key may be moved because vistos took a copy.
            if (!r.isNull(3) && r.toText(3).isEmpty())
                pendentes.insert(std::move(chave));
        }
    }
    // Returns before the outside tables are opened, so they need not be there when nothing is
    // pending.
    if (pendentes.empty())
        return p;
    std::vector<Lancamento> ls = conferenciaLancamentos(pastaEmpresa, [&](const xbase::Row &row, const Colunas &c) {
        // The two cheap tests come first; the key is built only for supplier postings with an
        // amount. It must be made from the same columns ActualizaConferencias stores.
        if (!xbase::sameText(row, c.cf, u"F") || row.number(c.vunit) == 0)
            return false;
        return pendentes.count(conferenciaChave(conferenciaTexto(row, c.id), row.value(c.doc).toText(),
                                                qint64(row.number(c.nr))))
            > 0;
    });
    // Postings without a date come first within their supplier, as an invalid QDate sorts below
    // every valid one. Equal ones keep the order of fact02.
    std::stable_sort(ls.begin(), ls.end(), [](const Lancamento &a, const Lancamento &b) {
        if (a.obra != b.obra)
            return a.obra < b.obra;
        if (a.codcf != b.codcf)
            return a.codcf < b.codcf;
        return a.data < b.data;
    });
    QHash<qint64, QString> nomes;
    if (!ls.empty()) {
        const xbase::Table fo = xbase::Table::open(pastaEmpresa, QStringLiteral("fo01"));
        const int cCodigo = fo.requireColumn(QStringLiteral("codigo")), cNome = fo.requireColumn(QStringLiteral("nome1"));
        // Only the suppliers listed are looked up in fo01. The first record of a code gives the
        // name, and a code not found leaves it empty.
        QSet<qint64> procurados;
        for (const Lancamento &l : ls)
            procurados.insert(l.codcf);
        fo.scan([&](const xbase::Row &row) {
            const qint64 codigo = qint64(row.number(cCodigo));
            if (procurados.contains(codigo) && !nomes.contains(codigo))
                nomes.insert(codigo, row.value(cNome).toText().trimmed());
            return true;
        });
    }
    const PdfsPasta pdfs(PastaDigitalizadas(pastaControlo));
    p.linhas.reserve(ls.size());
    for (const Lancamento &l : ls) {
        Pendente d;
        d.obra = l.obra;
        d.fornecedor = l.codcf;
        d.nomeFornecedor = nomes.value(l.codcf);
        d.tipo = l.tipo;
        d.numero = l.numero;
        d.data = l.data;
        d.descricao = l.descricao;
        // An entry lowers the total: a vunit of 150 is shown as -150 for an entry and as 150
        // otherwise.
        d.valor = l.entrada ? -l.vunit : l.vunit;
        d.pdf = pdfs.tem(l.numero);
        d.id = l.id;
        p.total += conferenciaMontante(d.valor);
        p.linhas.push_back(std::move(d));
    }
    return p;
}

QString DescricaoMarcada(const QString &descricao, Estado estado)
{
    // The old mark goes first so that marks do not pile up: "C/ Areia" checked with an observation
    // becomes "CO/ Areia", and unchecked becomes "Areia".
    QString d = descricao;
    if (d.startsWith(QLatin1String("C/ ")))
        d = d.mid(3);
    if (d.startsWith(QLatin1String("CO/ ")))
        d = d.mid(4);
    if (estado == Estado::Conferida)
        d.prepend(QStringLiteral("C/ "));
    else if (estado == Estado::ConferidaComObservacao)
        d.prepend(QStringLiteral("CO/ "));
    // The cut comes after the mark is added, so the mark is kept and the text gives way: 40
    // characters marked "CO/ " lose their last four.
    return d.left(40);
}

std::optional<QString> DescricaoExterna(const QString &pastaEmpresa, const QString &tipo, qint64 numero)
{
    const xbase::Table mov = xbase::Table::open(pastaEmpresa, QStringLiteral("formov1"));
    const int cTipo = mov.requireColumn(QStringLiteral("tpdoc")), cNr = mov.requireColumn(QStringLiteral("tpnrmov")),
              cDescricao = mov.requireColumn(QStringLiteral("descricao"));
    std::optional<QString> achada;
    // Returning true goes on to the next row and false ends the scan, so the first matching record
    // wins. A record with a blank description gives empty text, which differs from the nothing
    // returned when there is no record.
    mov.scan([&](const xbase::Row &row) {
        if (!xbase::sameText(row, cTipo, tipo) || !xbase::sameCode(row, cNr, db::Value(numero)))
            return true;
        achada = row.value(cDescricao).toText().trimmed();
        return false;
    });
    return achada;
}

std::optional<Registo> LeConferencia(const db::Database &base, const QString &id, const QString &tipo, qint64 numero)
{
    return conferenciaRegisto(base, sqlConferencia(base), {id, tipo, numero});
}

Conferencia Confere(db::Database &base, const QString &id, const QString &tipo, qint64 numero, const Registo &lido, bool conferida,
                    const QString &observacao, const QDate &hoje, const QString &utilizador)
{
    db::Transaction t(base);
    std::optional<Registo> actual;
    qint64 linha = 0;
    {
        // Reads the row itself instead of calling LeConferencia because the save also needs the
        // key, the fourth column. Without a row linha stays 0, but is never used:
        // conferenciaGuarda answers Gone first. The reader ends with the block, before the save.
        db::RowReader r(base, sqlConferencia(base), {id, tipo, numero});
        if (r.next()) {
            actual = Registo{r.toText(0), r.toText(1), r.toText(2)};
            linha = r.toLong(3);
        }
    }
    return conferenciaGuarda(base, t, actual,
                             {QStringLiteral("Conferencias"), ChaveConferencias(base), QStringLiteral("conferencia"), QStringLiteral("utilizador")},
                             linha, lido, conferida, observacao, hoje, utilizador);
}

} // namespace ConferenciaFaturas
