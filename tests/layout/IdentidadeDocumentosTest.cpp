// Every reader of client and supplier documents keeps apart documents that share a number: FT 5
// of client 7 in 2023 and in 2024, FT 5 of client 8 in 2023, FF 10 of supplier 5 in 2023
// (cancelled) and in 2024 (its cancelled mark never set), FF 10 of supplier 6 in 2023. The document
// tables are found in the cost-control file's schema description (a table holding a party and a
// document's number) and in the outside program's tables its one-time fills read; each one is
// read by a reader below, over the firm's own tables or over the outside program's, or listed with
// its reason. A table found and neither read nor listed fails, and so does a reader that shows one
// document's figure for another's, as the fixture reader that finds documents by number alone shows.
// The readers are the program's own: every function whose SQL reads one of those tables, or that
// opens one of the outside tables, is found in the sources as the compiler reads them (FontesLidas)
// and must be reached from the readers below through the calls the compiled code holds, or be
// listed with its reason; a listed function that no longer reads one fails too.

#include "commercial/FixtureComercial.h"
#include "layout/CodigoCompilado.h"
#include "layout/FontesLidas.h"

#include "commercial/data/ClientesExternos.h"
#include "commercial/data/ContaCorrente.h"
#include "commercial/data/EmissaoPagamentos.h"
#include "commercial/data/Lancamentos.h"
#include "commercial/data/ImportacoesIniciais.h"
#include "commercial/data/RegraPago.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/DocumentosClientes.h"
#include "costcontrol/data/DocumentosExternos.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/FolhaCustos.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/data/ResultadosAnuais.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <deque>
#include <functional>

namespace {

// What a reader shows of each fixture document, by its label ("FT 5/7/2023"); a document it leaves
// out has no entry.
using Visto = QMap<QString, QString>;

// One entry of the walk. The tests use it in two ways: the walk over the data runs le and compares
// its answer with esperado, while the walk over the code never runs le and takes only tabelas, to
// learn which outside tables the readers name.
struct Leitor
{
    // A plain pointer that the entry does not own, so it must be given a string literal or other
    // text that outlives the entry.
    const char *nome;
    bool proprias;          // over the firm's own tables, or the outside program's
    QStringList tabelas;    // the document tables it reads, as the descriptions name them
    // Runs when a test calls it, not when the list is built. The readers' lambdas capture the
    // fixture's this, so an entry must not be used after its fixture is gone.
    std::function<Visto()> le;
    // A document that must not be shown is left out here. A missing entry compares as "-", so a
    // reader that shows it anyway fails.
    Visto esperado;
};

// The labels whose figure differs from the one expected.
QStringList identidadeMistura(const Visto &visto, const Visto &esperado)
{
    QStringList errados;
    // The keys of both sides are gathered, so a document shown but not expected is compared as
    // well as one expected but not shown.
    QSet<QString> chaves(visto.keyBegin(), visto.keyEnd());
    for (auto it = esperado.keyBegin(); it != esperado.keyEnd(); ++it)
        chaves.insert(*it);
    // A missing document is compared as "-". With "listed" expected for FF 10/5/2024 and nothing
    // shown, the entry reads "FF 10/5/2024: - for listed".
    for (const QString &k : std::as_const(chaves))
        if (visto.value(k, QStringLiteral("-")) != esperado.value(k, QStringLiteral("-")))
            errados << k + QStringLiteral(": ") + visto.value(k, QStringLiteral("-")) + QStringLiteral(" for ") +
                           esperado.value(k, QStringLiteral("-"));
    // A QSet has no fixed order; sorting keeps the failure text the same from one run to the next.
    errados.sort();
    return errados;
}

// Figures are compared as text with two decimals, so 100 becomes "100.00" and rounding noise far
// below a cent does not fail a reader. An expected figure has to be written in the same form,
// "0.00" and not "0".
QString identidadeValor(double v)
{
    return QString::number(v, 'f', 2);
}

// The cost-control file's tables that hold documents, payments, postings or advance marks: a party
// and a document's number.
QStringList identidadeTabelasDescritas()
{
    // Field names are matched whole, ignoring case: "Cliente" counts as a party, "nomecliente"
    // does not. A document table that names its party or its number in another way is found only
    // once that name is added to these lists.
    static const QStringList partes = {QStringLiteral("cliente"), QStringLiteral("fornecedor")};
    static const QStringList numeros = {QStringLiteral("nfatura"), QStringLiteral("nfornecimento"), QStringLiteral("npagamento"),
                                        QStringLiteral("ndocumento"), QStringLiteral("fatura")};
    QStringList tabelas;
    for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas()) {
        // Only tables of the cost-control file count. Other kinds of description rows, and the
        // tables of other files, are passed over.
        if (l.tipo != EsquemaControloCustos::Tipo::Tabela || l.base != EsquemaControloCustos::Base::Controlo)
            continue;
        const db::TableDef t = EsquemaControloCustos::TabelaActual(l.tabela);
        // The two marks gather over all the fields of one table and start again for the next, so a
        // party in one table and a number in another do not make a document table.
        bool parte = false, numero = false;
        for (const db::FieldDef &f : t.fields) {
            parte = parte || partes.contains(f.name, Qt::CaseInsensitive);
            numero = numero || numeros.contains(f.name, Qt::CaseInsensitive);
        }
        // The contains test keeps a table from being listed twice should the description hold more
        // than one row for it.
        if (parte && numero && !tabelas.contains(l.tabela, Qt::CaseInsensitive))
            tabelas << l.tabela;
    }
    return tabelas;
}

// The outside program's tables that the one-time fills copy into a document table.
QStringList identidadeTabelasExternas(const QStringList &descritas)
{
    QStringList tabelas;
    // Takes a copy only when its target is a document table found in the description, and names
    // its source once even if several copies read it. The name is kept in lower case because the
    // tests look it up as "fact01", with a search that tells letter case apart.
    const auto junta = [&](const QString &propria, const QString &externa) {
        if (descritas.contains(propria, Qt::CaseInsensitive) && !tabelas.contains(externa, Qt::CaseInsensitive))
            tabelas << externa.toLower();
    };
    // The one-time copies stand in two lists, the ledger's fills and the client documents' copies.
    // Both are gone through, since each can bring in an outside table that the other does not
    // name.
    for (const ImportacoesIniciais::Importacao &f : ImportacoesIniciais::Importacoes())
        junta(QString::fromLatin1(f.tabela), QString::fromLatin1(f.origem));
    for (const DocumentosClientes::Copia &c : DocumentosClientes::Copias())
        junta(QString::fromLatin1(c.tabela), QString::fromLatin1(c.origem));
    return tabelas;
}

// Tables read by no reader here, each with its reason.
const QMap<QString, QString> &identidadeListadas()
{
    // Keys are in lower case, because the walk looks a table up by its lower-case name. An entry
    // whose table is no longer found fails the walk, so it has to go when the table goes.
    static const QMap<QString, QString> listadas = {
        {QStringLiteral("rec01"), QStringLiteral("payment headers: the payments' own readers key them by supplier, number and year through the paid rule")},
        {QStringLiteral("rec02"), QStringLiteral("payment lines: copied into ListaPagamentos, read through the paid rule")},
    };
    return listadas;
}

// The functions of the program whose SQL reads one of the document tables (named after FROM or
// JOIN, bare or quoted, or put in by QString::arg from a text the body names; a DELETE's table is
// written, not read) or that open one of the outside tables (a text of the body naming it, with or
// without ".dbf"): by qualified name, with the tables each reads in lower case.
QMap<QString, QStringList> identidadeLeitoresNoCodigo(const FontesLidas &fontes, const QStringList &proprias, const QStringList &externas)
{
    // Group 1 holds a DELETE standing before the FROM, group 2 the table or an arg mark such as
    // %1. The pattern is written in lower case and relies on the texts being lowered first. "inner
    // join faturas f" gives "faturas"; "delete from faturas" fills group 1 and is skipped.
    static const QRegularExpression tabela(QStringLiteral(R"(\b(delete\s+)?(?:from|join)\s+["'`\[]?(\w+|%\d+))"));
    QSet<QString> propriasMin, externasMin;
    for (const QString &t : proprias)
        propriasMin.insert(t.toLower());
    for (const QString &t : externas)
        externasMin.insert(t.toLower());
    QMap<QString, QStringList> leitores;
    for (const FonteLida &fonte : fontes)
        for (const CorpoLido &corpo : fonte.corpos) {
            // The body's texts are trimmed, lowered and joined with one blank, so SQL built in
            // steps reads as one statement: "SELECT ID " and "FROM Faturas" give "select id from
            // faturas". The separate pieces are kept too, for the comparisons below that need a
            // whole text to be a table's name.
            QStringList pedacos;
            for (const QString &t : corpo.textos)
                pedacos << t.trimmed().toLower();
            QSet<QString> lidas;
            for (auto m = tabela.globalMatch(pedacos.join(QLatin1Char(' '))); m.hasNext();) {
                const QRegularExpressionMatch x = m.next();
                if (x.hasCaptured(1))
                    continue;
                const QString t = x.captured(2);
                // The mark's number is not followed to its argument. Any text of the body that is
                // exactly an own table's name is taken as read: "from %1 where nfatura = ?" beside
                // the text "faturas" gives faturas. A body naming two tables counts as reading
                // both, which can list a table too many.
                if (t.startsWith(QLatin1Char('%'))) {
                    for (const QString &p : std::as_const(pedacos))
                        if (propriasMin.contains(p))
                            lidas.insert(p);
                } else if (propriasMin.contains(t)) {
                    lidas.insert(t);
                }
            }
            // An outside table counts as soon as a text is exactly its name, with no FROM needed:
            // "FACT01.DBF" is lowered, loses its ending and matches "fact01". This is why
            // functions that merely list the copies are found too and need a listed reason. The
            // loop variable is a copy because chop changes it.
            for (QString p : std::as_const(pedacos)) {
                if (p.endsWith(QLatin1String(".dbf")))
                    p.chop(4);
                if (externasMin.contains(p))
                    lidas.insert(p);
            }
            // Leaves before the map is indexed, since indexing would create an empty entry and
            // make a body that reads nothing look like a reader.
            if (lidas.isEmpty())
                continue;
            // Overloads share a qualified name and so fall into one entry that gathers the tables
            // of them all. Reaching or listing that name therefore answers for each overload.
            QStringList &l = leitores[corpo.nome];
            for (const QString &t : std::as_const(lidas))
                if (!l.contains(t))
                    l << t;
            // Gives the tables a fixed order for the failure text, as they come from a QSet.
            l.sort();
        }
    return leitores;
}

// A demangled name as the sources name what it defines: no anonymous namespace, no parameters,
// no return type or thunk prefix before it.
QString identidadeNomeFonte(std::string nome)
{
    // Has to run before the scan below, which ends at the first parenthesis: in "(anonymous
    // namespace)::f()" that would be the namespace's own, leaving an empty name. 23 is the length
    // of the erased text, its two colons included.
    for (std::size_t a; (a = nome.find("(anonymous namespace)::")) != std::string::npos;)
        nome.erase(a, 23);
    int fundo = 0;
    std::size_t inicio = 0;
    // Blanks and parentheses count only outside template arguments. In "QMap<QString, QString>
    // A::f(int)" the blank inside the brackets is passed over, the one after them moves the start
    // to A, and the parenthesis ends the name: "A::f". A lambda written in A::f,
    // "A::f()::{lambda()#1}::operator()() const", also gives "A::f", so what a lambda is belongs
    // to the function that holds it.
    for (std::size_t i = 0; i < nome.size(); ++i) {
        const char c = nome[i];
        if (c == '<')
            ++fundo;
        else if (c == '>')
            --fundo;
        else if (fundo == 0 && c == ' ')
            inicio = i + 1;
        else if (fundo == 0 && c == '(')
            return QString::fromStdString(nome.substr(inicio, i - inicio));
    }
    // Reached when there is no parameter list, as for a variable; what stands after the last blank
    // outside template arguments is the name.
    return QString::fromStdString(nome.substr(inicio));
}

// What the code reaches from the functions whose names begin with raiz (a function, its lambdas
// and the functions written in them): every function or object they refer to, and on, by the
// names identidadeNomeFonte gives.
QSet<QString> identidadeAlcancadas(const CodigoCompilado &codigo, const QString &raiz)
{
    const std::vector<CodigoCompilado::Simbolo> &simbolos = codigo.simbolos();
    // A symbol is marked when it enters the queue, not when it leaves it. It is queued at most
    // once, so functions that call each other in a circle do not keep the search going for ever.
    std::vector<char> visto(simbolos.size(), 0);
    std::deque<std::uint32_t> fila;
    for (std::uint32_t i = 0; i < simbolos.size(); ++i)
        for (const std::string &n : simbolos[i].nomes) {
            // The tests' fixture lives in an anonymous namespace, so its compiled names carry that
            // text while raiz does not. Only that text is taken out here: parameters and lambda
            // parts stay, because raiz may end in "()".
            std::string semAnonimo = n;
            for (std::size_t a; (a = semAnonimo.find("(anonymous namespace)::")) != std::string::npos;)
                semAnonimo.erase(a, 23);
            // A symbol can carry several names; the mark keeps it from being queued again when a
            // second one also begins with raiz.
            if (!visto[i] && QString::fromStdString(semAnonimo).startsWith(raiz)) {
                visto[i] = 1;
                fila.push_back(i);
            }
        }
    QSet<QString> alcancadas;
    while (!fila.empty()) {
        const std::uint32_t i = fila.front();
        fila.pop_front();
        // The starting functions are part of the answer too. Different symbols can give the same
        // source name, such as a function and its lambdas, and the set keeps it once.
        for (const std::string &n : simbolos[i].nomes)
            alcancadas.insert(identidadeNomeFonte(n));
        // Any reference is followed, not just a call, so a function that is only handed on as a
        // pointer counts as reached.
        for (std::uint32_t r : simbolos[i].refere)
            if (!visto[r]) {
                visto[r] = 1;
                fila.push_back(r);
            }
    }
    return alcancadas;
}

// What fails the walk: a function that reads a document table, neither reached by the walk's
// readers nor listed; and a listed function that no longer reads one.
QStringList identidadeSemLeitor(const QMap<QString, QStringList> &noCodigo, const QSet<QString> &alcancadas,
                                const QMap<QString, QString> &listadas)
{
    // A function that is both reached and listed passes, so a listed reason does not have to be
    // removed when a reader starts to reach the function. Both maps are sorted by name: the
    // functions without a reader come first, in name order, then the listed ones that are gone.
    QStringList falhas;
    for (auto it = noCodigo.cbegin(); it != noCodigo.cend(); ++it)
        if (!alcancadas.contains(it.key()) && !listadas.contains(it.key()))
            falhas << it.key() + QStringLiteral(" reads ") + it.value().join(QStringLiteral(", ")) +
                          QStringLiteral(" and is reached by no reader of the walk, nor listed with its reason");
    for (auto it = listadas.keyBegin(); it != listadas.keyEnd(); ++it)
        if (!noCodigo.contains(*it))
            falhas << *it + QStringLiteral(" is listed but reads no document table");
    return falhas;
}

// The program's functions that read document tables and that no reader of the walk reaches, each
// with its reason.
const QMap<QString, QString> &identidadeFuncoesListadas()
{
    // Keys must be written exactly as the source reader names a body: qualified, with no
    // parameters and no anonymous namespace. A renamed function fails twice, once under its new
    // name as unreached and once under its old name as listed but reading nothing.
    static const QMap<QString, QString> listadas = {
        {QStringLiteral("Adiantamentos::Acompanha"),
         QStringLiteral("writes: keeps the advance rows in step with their documents, each document keyed by its client,"
                        " type, number and year as the marks are")},
        {QStringLiteral("AdiantamentosDocumentos::AdiantamentosDocumentos"),
         QStringLiteral("the advance rows' upkeep reading the documents of the numbers its rows name, each row's found by the"
                        " four the row holds")},
        {QStringLiteral("ClientesExternos::Obras"),
         QStringLiteral("a client's works: the codes of its postings, no document told apart")},
        {QStringLiteral("ConferenciaFaturas::ActualizaConferencias"),
         QStringLiteral("writes: a check row for each outside supplier posting of a work, keyed by the posting's own ID")},
        {QStringLiteral("ConferenciaFaturas::conferenciaLancamentos"),
         QStringLiteral("the outside supplier postings the checks show, each matched to its check row by the posting's own ID")},
        {QStringLiteral("ConferenciaFaturas::LeFatura"),
         QStringLiteral("one supplier document's check by its row's ID, as its dialog was opened on")},
        {QStringLiteral("ControloCustosCompras::Mensais"),
         QStringLiteral("the purchases control of a budget's own file: its table of that name, summed by month")},
        {QStringLiteral("RegistoMapasComparativos::Carrega"),
         QStringLiteral("the comparison maps of a budget's own file: its table of that name, summed per map")},
        {QStringLiteral("RegistoMapasComparativos::TemMovimento"),
         QStringLiteral("the comparison maps of a budget's own file: whether a map has invoices of its own table")},
        {QStringLiteral("DocumentosClientes::Copias"),
         QStringLiteral("the list of the one-time copies: which outside table fills which own table")},
        {QStringLiteral("DocumentosClientes::documentosImportacoes"),
         QStringLiteral("the list of the one-time copies: which outside table fills which own table")},
        {QStringLiteral("DocumentosClientes::CriaEImporta"),
         QStringLiteral("writes: the one-time copy of the outside tables, whole, into the own tables")},
        {QStringLiteral("ImportacoesIniciais::Importacoes"),
         QStringLiteral("the list of the ledger's one-time fills: which outside table fills which own table")},
        {QStringLiteral("EmissaoPagamentos::Grava"),
         QStringLiteral("writes: a new payment and its lines, its number the next of the table")},
        {QStringLiteral("EmissaoPagamentos::DefineAnulado"),
         QStringLiteral("writes: the user's cancelling of one payment by its ID, its documents found through the paid "
                        "rule's join of a payment's lines")},
        {QStringLiteral("EmissaoPagamentos::LinhasPagamento"),
         QStringLiteral("one payment's lines by the payment's ID, through the paid rule's join of a payment's lines")},
        {QStringLiteral("EmissaoPagamentos::IdDocumento"),
         QStringLiteral("one payment line's document through the paid rule's join of a line to its document")},
        {QStringLiteral("RegraPago::Aplica"),
         QStringLiteral("writes: the paid rule's one writer, the marks of the documents its caller's change selects by their"
                        " IDs or the paid rule's keys, settled by what its own supplier, type, number and date gather")},
        {QStringLiteral("EmissaoPagamentos::emiForaDeVigor"),
         QStringLiteral("a recovery reading inside its transaction whether each document of one payment's lines still stands,"
                        " through the paid rule's join of a line to its document")},
        {QStringLiteral("EmissaoPagamentos::emiPagosEntretanto"),
         QStringLiteral("a payment's save reading again what it settles inside its transaction, through the paid rule's joins")},
        {QStringLiteral("EmissaoPagamentos::emiComoEstaAgora"),
         QStringLiteral("a payment's save reading again one document by its row's ID inside its transaction")},
        {QStringLiteral("RegistoDocumentos::registoMarcaAnulada"),
         QStringLiteral("writes: the user's cancelling of one document by its row's ID, its payments found through the paid rule's join")},
        {QStringLiteral("FuncoesPublicas::CalculaCustoIndustrialObra"),
         QStringLiteral("a work's industrial cost, a percentage of its invoicing: its credits come from the credits unit"
                        " and its supplier lines join their documents by supplier, type, number and year; no figure of "
                        "one document to compare")},
        {QStringLiteral("FuncoesPublicas::Contexto::Movimentos"),
         QStringLiteral("the management indicators' cache of the works' credits, read through the credits unit; the "
                        "postings table is opened only to find the folder whose files key the cache")},
        {QStringLiteral("FuncoesPublicas::marcasMovimentos"),
         QStringLiteral("the files a cache of the postings is keyed by: names, nothing read")},
        {QStringLiteral("LancamentosLedgora::MovimentosClientes"),
         QStringLiteral("called from nowhere in the program: every work's client postings joined to their lines, without"
                        " texts, as the credits' outside source joins them")},
        {QStringLiteral("LancamentosLedgora::TodosLancamentos"),
         QStringLiteral("the stock correction window's list of every posting row, each by its record")},
        {QStringLiteral("PreparacaoComercial::preparacaoRecalcula"),
         QStringLiteral("whether the table holds any row before the paid marks are worked out again")},
        {QStringLiteral("IndicadoresMensaisObras::mensalFornecedoresSql"),
         QStringLiteral("the works area's read of every standing supplier document's amount, summed by its month: no "
                        "document looked up")},
        {QStringLiteral("IndicadoresMensaisObras::Externa::leFornecedores"),
         QStringLiteral("every supplier document's amount summed by its month: no document looked up")},
        {QStringLiteral("frmFFaturasClientes::Carrega"),
         QStringLiteral("the client documents' list: every row, each by its ID")},
        {QStringLiteral("frmFFaturasClientes::ActualizaLinha"),
         QStringLiteral("the client documents' list: one row again by its ID")},
        {QStringLiteral("frmFFornecimentos::Carrega"),
         QStringLiteral("the supplier documents' list: every row's ID and cancelled mark (or every standing unpaid row), each by its ID")},
        {QStringLiteral("frmFFornecimentos::Lista::leBloco"),
         QStringLiteral("the supplier documents' list: the rows of a block of its IDs, each by its ID")},
        {QStringLiteral("frmFFornecimentos::Lista::leNomes"),
         QStringLiteral("the supplier documents' filter: every named document's ID and supplier's name, none looked up by number")},
        {QStringLiteral("frmFFornecimentos::Lista::comNome"),
         QStringLiteral("the supplier documents' filter on a server: the names counted, and the IDs of the documents of some of "
                        "them, none looked up by number")},
        {QStringLiteral("frmFFornecimentos::Lista::textosColuna"),
         QStringLiteral("the supplier documents' sort: every document's ID and the one field sorted, none looked up by number")},
        {QStringLiteral("frmFPagamentos::Carrega"),
         QStringLiteral("the payments' list: every row, each by its ID")},
        {QStringLiteral("frmFPagamentos::CarregaPorBlocos"),
         QStringLiteral("the payments' list: every payment's ID and its cancelled mark (and, filtered, every named payment's "
                        "supplier's name), none looked up by number")},
        {QStringLiteral("frmFPagamentos::Lista::leBloco"),
         QStringLiteral("the payments' list: the rows of a block of its IDs, each by its ID")},
        {QStringLiteral("frmFPagamentos::Lista::textosColuna"),
         QStringLiteral("the payments' sort: every payment's ID and the one field sorted, none looked up by number")},
        {QStringLiteral("frmFPagamentos::ActualizaLinha"),
         QStringLiteral("the payments' list: one row again by its ID")},
        {QStringLiteral("frmFfornecedores::Carrega"),
         QStringLiteral("the suppliers' list: each supplier's documents and payments summed by the supplier, none looked up by number")},
    };
    return listadas;
}

// Puts the same six documents into the firm's own tables and into the outside program's files, and
// holds the readers run over them. Each client document stands on a work of its own, and so does
// each supplier document, so a figure per work tells which document it came from. The amounts
// double from one document to the next, so a wrong sum shows what was mixed: 300 can only be 100
// and 200.
class IdentidadeDocumentosTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        // A skip in the base class's SetUp ends that function alone and not this one. Without this
        // test the code below would go on over a fixture that was never built.
        if (IsSkipped())
            return;
        db::Database base = db::Database::open(caminho());
        // Creates only the tables the base fixture has not already made.
        for (const char *t : {"Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes", "Pagamentos", "ListaPagamentos"})
            if (!base.hasTable(QString::fromLatin1(t)))
                criaDeclarada(base, QString::fromLatin1(t));
        // Each client document is a heading and one line, and the two are tied by nothing but
        // client, type, number and date. The label goes into the line's description, so a reader
        // that shows texts also tells whose line it took.
        for (const Cliente &c : clientes) {
            ::insere(base, QStringLiteral("FaturasClientes"), {{"nfatura", qint64(5)}, {"tipo", "FT"}, {"cliente", c.cliente}, {"nomecliente", "Dono"},
                                                            {"data", c.data}, {"anulada", false}});
            ::insere(base, QStringLiteral("ListaFornecimentosClientes"),
                     {{"nfornecimento", qint64(5)}, {"cliente", c.cliente}, {"obra", c.codigo}, {"tipodocumento", "FT"},
                      {"descricao", c.rotulo}, {"data", c.data}, {"valorsemiva", c.valor}, {"valoriva", 0.0}});
        }
        // FT 5 of client 7 in 2023 is an advance.
        ::insere(base, QStringLiteral("adiantamentos"), {{"fatura", qint64(5)}, {"tipofatura", "FT"}, {"cliente", "7"}, {"obra", "W1"},
                                                         {"adiantamento", true}, {"valor", 100.0}, {"data", QDate(2023, 5, 2)}, {"anulada", false}});
        // The same shape for the suppliers: three headings numbered 10, each with one line, whose
        // supplier and year are what tells them apart.
        for (const Fornecedor &f : fornecedores) {
            const qint64 id = ::insere(base, QStringLiteral("Faturas"),
                                       {{"nfatura", qint64(10)}, {"tipo", "FF"}, {"fornecedor", f.fornecedor}, {"nomefornecedor", "F"},
                                        {"data", f.data}, {"valortotal", f.valor}, {"valorsemiva", f.valor}, {"pago", false},
                                        {"reffornecedor", f.rotulo}, {"anulada", false}});
            // The insert wrote false for all three; this step leaves the three states a mark can
            // have: true for FF 10/5/2023, NULL for FF 10/5/2024 and false for FF 10/6/2023. The
            // NULL matters because in SQL "anulada = false" is not true of it, so a reader that
            // filters that way loses a document that stands.
            if (f.anulada)
                base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET anulada = ? WHERE ID = ?"), {*f.anulada, id});
            else
                base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET anulada = NULL WHERE ID = ?"), {id});
            // The row's ID is the one thing that tells the three supplier documents apart without
            // a key of several fields; porId and the journal's reader turn it back into a label.
            ids.insert(id, QString::fromLatin1(f.rotulo));
            ::insere(base, QStringLiteral("ListaFornecimentos"),
                     {{"nfornecimento", qint64(10)}, {"fornecedor", f.fornecedor}, {"obra", f.codigo}, {"tipodocumento", "FF"},
                      {"descricao", f.rotulo}, {"data", f.data}, {"valorsemiva", f.valor}, {"valoriva", 0.0}});
        }
        // The works are stored under their plain codes, while the documents' lines hold variants
        // such as "W2 " and " w3".
        for (const char *obra : {"W1", "W2", "W3"})
            ::insere(base, QStringLiteral("Obras"), {{"obra", obra}});
        escreveExternas();
    }

    // The outside program's postings and document lines of the same documents, and a check of
    // each supplier posting that stands.
    void escreveExternas()
    {
        std::vector<std::vector<db::Value>> stk, linhas;
        // One counter runs through both kinds, giving "1" to "3" for the client postings and "p4"
        // to "p6" for the supplier ones. The same ID goes into the posting, its line and its check
        // row, and is what ties them together.
        int id = 0;
        for (const Cliente &c : clientes) {
            const QString i = QString::number(++id);
            // Values follow the column order given to STKCC1.DBF below, and nothing but position
            // ties the two. The document's amount goes into VUNIT, and VALOR holds 1.
            stk.push_back({i, c.codigo, double(c.cliente), "C", "FT", 5.0, "S", c.valor, 1.0, c.data});
            // Follows the column order of FACT02.DBF below. The description holds the label, which
            // is what the reader of a client document's lines shows.
            linhas.push_back({i, 5.0, c.data, c.rotulo, 1.0, "C", double(c.cliente), "FT", c.codigo, 0.0});
        }
        db::Database base = db::Database::open(caminho());
        for (const Fornecedor &f : fornecedores) {
            const QString i = QStringLiteral("p%1").arg(++id);
            // All three supplier documents get a posting, FF 10/5/2023 among them, since these
            // rows hold no cancelled mark. That is why the reader of the postings' checks expects
            // one new check row for each of the three.
            stk.push_back({i, f.codigo, double(f.fornecedor), "F", "FF", 10.0, "E", f.valor, 1.0, f.data});
            linhas.push_back({i, 10.0, f.data, f.rotulo, 1.0, "F", double(f.fornecedor), "FF", f.codigo, 0.0});
            ::insere(base, QStringLiteral("Conferencias"), {{"ID", i}, {"tipodoc", "FF"}, {"nrmov", qint64(10)}, {"conferencia", "01/01/2025"},
                                                            {"utilizador", f.rotulo}, {"observacoes", ""}});
        }
        // Rows of CLIMOV1.DBF, the clients' account, with the document's number in the last
        // column. No work is written in them, so an account narrowed to a site has to find the
        // work elsewhere.
        std::vector<std::vector<db::Value>> conta;
        for (const Cliente &c : clientes)
            conta.push_back({double(c.cliente), "FT", c.valor, c.data, c.rotulo, 5.0});
        escreve("CLIMOV1.DBF",
                {{QStringLiteral("CODIGO"), 'N', 10}, {QStringLiteral("TPDOC"), 'C', 2}, {QStringLiteral("VALOR"), 'N', 14, 2},
                 {QStringLiteral("DATA"), 'D'}, {QStringLiteral("DESCRICAO"), 'C', 40}, {QStringLiteral("TPNRMOV"), 'N', 10}},
                conta);
        escreve("CL01.DBF", {{QStringLiteral("CODIGO"), 'N', 8}, {QStringLiteral("NOME1"), 'C', 40}}, {{7.0, "Sete"}, {8.0, "Oito"}});
        // The order of these fields is the order of the values in stk; a field added or moved here
        // has to be added or moved in both push_back calls above.
        escreve("STKCC1.DBF",
                {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("CODIGO"), 'C', 10}, {QStringLiteral("CODCF"), 'N', 8},
                 {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("DOC"), 'C', 2}, {QStringLiteral("NR"), 'N', 8},
                 {QStringLiteral("OP"), 'C', 3}, {QStringLiteral("VUNIT"), 'N', 14, 4}, {QStringLiteral("VALOR"), 'N', 14, 3},
                 {QStringLiteral("DATA"), 'D'}},
                stk);
        // The same tie holds between these fields and the rows of linhas.
        escreve("FACT02.DBF",
                {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("NRMOV"), 'N', 8}, {QStringLiteral("DATA"), 'D'},
                 {QStringLiteral("DESCR"), 'C', 30}, {QStringLiteral("TOTALLIN"), 'N', 14, 2}, {QStringLiteral("CF"), 'C', 1},
                 {QStringLiteral("CODCF"), 'N', 8}, {QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("CODSTK"), 'C', 10},
                 {QStringLiteral("VALIVA"), 'N', 14, 2}},
                linhas);
    }

    // One client document of number 5 and type FT. Those two are the same for all and written
    // directly in the inserts, so what differs is held here.
    struct Cliente
    {
        qint64 cliente;
        QDate data;
        // The code a reader is asked for. The stored lines hold codigo instead, so a reader that
        // compares the two letter by letter misses "W2 " and " w3".
        const char *obra;
        double valor;
        // Serves as the key in Visto and as the text stored in the document's line, so a reader
        // that shows descriptions can be compared directly with the label.
        const char *rotulo;
        const char *codigo; // the work's code as the document's line holds it
    };
    struct Fornecedor
    {
        qint64 fornecedor;
        QDate data;
        const char *obra;
        double valor;
        // An optional rather than a bool, because a mark that was never set is stored as NULL and
        // has to be told from false.
        std::optional<bool> anulada; // none: the mark never set
        const char *rotulo;
        const char *codigo;
    };
    // A work's code is one rule everywhere: a line coded in another letter case or with blanks at
    // either end is the work's.
    const std::vector<Cliente> clientes = {{7, QDate(2023, 5, 2), "W1", 100, "FT 5/7/2023", "W1"},
                                           {7, QDate(2024, 5, 2), "W2", 200, "FT 5/7/2024", "W2 "},
                                           {8, QDate(2023, 5, 2), "W3", 400, "FT 5/8/2023", " w3"}};
    // On the works of the client documents, as the yearly results list the works with supplier lines.
    const std::vector<Fornecedor> fornecedores = {{5, QDate(2023, 6, 1), "W1", 1000, true, "FF 10/5/2023", "w1"},
                                                  {5, QDate(2024, 6, 1), "W2", 2000, std::nullopt, "FF 10/5/2024", " W2"},
                                                  {6, QDate(2023, 6, 1), "W3", 4000, false, "FF 10/6/2023", "w3 "}};
    // Filled in SetUp, in the order of the inserts, and therefore empty until it has run.
    QMap<qint64, QString> ids; // the supplier documents' IDs

    // A work's credits by the work that holds each client document.
    Visto creditos(const std::function<double(const QString &)> &daObra) const
    {
        // The label comes from the document and the figure from its work. A work that yields
        // nothing shows "0.00" and not a missing entry, which is also what is expected for the
        // advance.
        Visto v;
        for (const Cliente &c : clientes)
            v.insert(QString::fromLatin1(c.rotulo), identidadeValor(daObra(QString::fromLatin1(c.obra))));
        return v;
    }
    // A figure of each work, shown for the document that work holds.
    Visto porObra(const std::function<double(const QString &obra, bool cliente)> &daObra) const
    {
        // The flag tells daObra which side is asked for, as W1, W2 and W3 each hold one client
        // document and one supplier document.
        Visto v;
        for (const Cliente &c : clientes)
            v.insert(QString::fromLatin1(c.rotulo), identidadeValor(daObra(QString::fromLatin1(c.obra), true)));
        for (const Fornecedor &f : fornecedores)
            v.insert(QString::fromLatin1(f.rotulo), identidadeValor(daObra(QString::fromLatin1(f.obra), false)));
        return v;
    }
    // What a work's list shows of each document's party (its client or supplier side), for the
    // document that work holds; an empty list shows none.
    Visto porDocumento(const std::function<QString(const QString &obra, bool cliente)> &daObra) const
    {
        // Unlike porObra, an empty answer makes no entry, so the cancelled FF 10/5/2023 is
        // expected to be absent rather than shown as an empty text.
        Visto v;
        for (const Cliente &c : clientes)
            if (const QString d = daObra(QString::fromLatin1(c.obra), true); !d.isEmpty())
                v.insert(QString::fromLatin1(c.rotulo), d);
        for (const Fornecedor &f : fornecedores)
            if (const QString d = daObra(QString::fromLatin1(f.obra), false); !d.isEmpty())
                v.insert(QString::fromLatin1(f.rotulo), d);
        return v;
    }
    static QString linhaDe(const QString &descricao, double valor, bool adiantamento)
    {
        // The sign is dropped, so a list may show a cost as negative and still compare equal. The
        // description, 100 and the advance mark give "FT 5/7/2023 100.00 advance".
        return descricao + QLatin1Char(' ') + identidadeValor(std::abs(valor)) + (adiantamento ? QStringLiteral(" advance") : QString());
    }
    // The supplier documents a reader lists, by their IDs.
    template <class Linhas>
    Visto porId(const Linhas &linhas) const
    {
        // Works for any list whose rows have an id. Rows that are not among the fixture's supplier
        // documents are passed over, so they do not fail a reader.
        Visto v;
        for (const auto &l : linhas)
            if (ids.contains(l.id))
                v.insert(ids.value(l.id), QStringLiteral("listed"));
        return v;
    }

    // Builds the readers without running them. The walk over the code starts from this function's
    // compiled name, "IdentidadeDocumentosTest::leitores()", and follows what it and its lambdas
    // refer to. A reader called from elsewhere in the tests is not counted as reached, and
    // renaming or moving this function means changing that text too.
    std::vector<Leitor> leitores()
    {
        // Copied into locals so that the lambdas hold their own values. The local pasta is the
        // outside program's folder and hides the member of the same name, which is why the control
        // folder is taken through this->pasta.
        const QString cc = caminho(), pasta = empresa, pastaControlo = this->pasta;
        // Opens read-only. The readers that write, or that are given a connection open for
        // writing, open the file themselves below.
        const auto abre = [cc] { return db::Database::open(cc, db::Database::Mode::ReadOnly); };
        const QStringList docsClientes = {QStringLiteral("FaturasClientes"), QStringLiteral("ListaFornecimentosClientes")};
        const QStringList docsFornecedores = {QStringLiteral("Faturas"), QStringLiteral("ListaPagamentos"), QStringLiteral("Pagamentos")};
        // Advance FT 5/7/2023 counts nowhere; the others count their own amount.
        const Visto creditosEsperados = {{"FT 5/7/2023", "0.00"}, {"FT 5/7/2024", "200.00"}, {"FT 5/8/2023", "400.00"}};
        // FF 10/5/2023 is cancelled; the one whose mark was never set stands.
        const Visto listados = {{"FF 10/5/2024", "listed"}, {"FF 10/6/2023", "listed"}};
        // Starts from the credits and adds the supplier side, for the readers that show both. The
        // cancelled document's work shows "0.00" here, while in the lists the cancelled document
        // has no entry at all.
        Visto porObraEsperado = creditosEsperados;
        porObraEsperado.insert({{"FF 10/5/2023", "0.00"}, {"FF 10/5/2024", "2000.00"}, {"FF 10/6/2023", "4000.00"}});
        // A list's lines of each document: its own, the advance marked, the cancelled one left out.
        const Visto linhasClientes = {{"FT 5/7/2023", "FT 5/7/2023 100.00 advance"}, {"FT 5/7/2024", "FT 5/7/2024 200.00"},
                                      {"FT 5/8/2023", "FT 5/8/2023 400.00"}};
        const Visto linhasFornecedores = {{"FF 10/5/2024", "FF 10/5/2024 2000.00"}, {"FF 10/6/2023", "FF 10/6/2023 4000.00"}};
        Visto linhasEsperadas = linhasClientes;
        linhasEsperadas.insert(linhasFornecedores);
        std::vector<Leitor> l;
        // The readers in this loop are added twice, first over the firm's own client documents and
        // then over the outside program's. The expected answers are the same in both, as both
        // sides hold the same documents.
        for (bool propria : {true, false}) {
            // The advance marks are read by every reader of a work's credits, in both modes.
            const QStringList tabelas = (propria ? docsClientes : QStringList{QStringLiteral("stkcc1"), QStringLiteral("fact02")})
                                        + QStringList{QStringLiteral("adiantamentos")};
            // Makes a new source for each reader that asks for one, and the reader owns it through
            // the pointer. propria is captured by value because the lambda is called after this
            // turn of the loop has ended.
            const auto fonteCopia = [propria, pasta]() -> std::unique_ptr<ResultadosMensais::FonteClientes> {
                if (propria)
                    return std::make_unique<ResultadosMensais::ClientesProprios>();
                return std::make_unique<LancamentosLedgora::ClientesLedgora>(pasta);
            };
            // The supplier tables are named in both modes, since only the client side changes with
            // the mode. FF 10/5/2023 therefore has to show "0.00" in the outside mode too, though
            // its outside posting carries no cancelled mark.
            l.push_back({"every work's results of a year", propria, tabelas + docsFornecedores + QStringList{QStringLiteral("ListaFornecimentos")},
                         [this, abre, propria, pasta] {
                             db::Database base = abre();
                             // Adds up 2023 and 2024, so a document counted in both years shows
                             // double: FT 5/7/2024 would give 400.00 where 200.00 is expected. The
                             // key passes through Chave on writing and on reading, so that the
                             // spellings of a code meet.
                             QHash<QString, std::pair<double, double>> porObra; // credits, debits of both years
                             for (int ano : {2023, 2024}) {
                                 ResultadosAnuais::Pedido p;
                                 p.ano = ano;
                                 p.fonte = propria ? ResultadosAnuais::Fonte::Proprias : ResultadosAnuais::Fonte::Externa;
                                 // A fixed day after all the documents, so the answer does not
                                 // change with the day the tests run.
                                 p.hoje = QDate(2026, 1, 1);
                                 p.pastaEmpresa = pasta;
                                 // The loop's reference to the member keeps the whole returned
                                 // result alive until the loop ends, so no variable is needed for
                                 // it.
                                 for (const ResultadosAnuais::Obra &o : ResultadosAnuais::Calcula(base, p).obras)
                                     for (const ResultadosAnuais::MesObra &m : o.meses) {
                                         porObra[CreditosObra::Chave(o.codigo)].first += m.creditos;
                                         porObra[CreditosObra::Chave(o.codigo)].second += m.debitos;
                                     }
                             }
                             // this-> is needed because the local hash of the same name hides the
                             // method. A work absent from the hash gives zeros, which show as
                             // "0.00".
                             return this->porObra([&](const QString &obra, bool cliente) {
                                 const auto &v = porObra.value(CreditosObra::Chave(obra));
                                 return cliente ? v.first : v.second;
                             });
                         },
                         porObraEsperado});
            l.push_back({"the works list", propria, tabelas + docsFornecedores + QStringList{QStringLiteral("ListaFornecimentos")},
                         [this, propria, pasta, pastaControlo] {
                             ModeloObras modelo(pastaControlo);
                             const ModeloObras::Carga carga = modelo.Carrega(propria, pasta, false);
                             // Says at once that the load did not take place; the figures alone
                             // would only show as missing amounts.
                             EXPECT_TRUE(carga.feito);
                             QHash<QString, std::pair<double, double>> porObra;
                             for (const ModeloObras::Linha &o : modelo.linhas())
                                 porObra.insert(CreditosObra::Chave(o.obra), {o.celula(ModeloObras::ColunaFaturacao).valor.toDouble(),
                                                                              o.celula(ModeloObras::ColunaCustos).valor.toDouble()});
                             return this->porObra([&](const QString &obra, bool cliente) {
                                 const auto &v = porObra.value(CreditosObra::Chave(obra));
                                 return cliente ? v.first : v.second;
                             });
                         },
                         porObraEsperado});
            l.push_back({"a work's monthly results", propria, tabelas + docsFornecedores + QStringList{QStringLiteral("ListaFornecimentos")},
                         [this, abre, fonteCopia] {
                             db::Database base = abre();
                             const auto f = fonteCopia();
                             // One source serves all the works in turn, as one window would use
                             // it, so anything it keeps from one work would show in the next one's
                             // figures.
                             return porObra([&](const QString &obra, bool cliente) {
                                 const ResultadosMensais::Resultado r = ResultadosMensais::Calcula(base, obra, *f, 0, 0, QDate(2026, 1, 1));
                                 // The last month is the one compared with the work's whole
                                 // amount. back() must not be called on an empty list, so a result
                                 // without months counts as zero.
                                 return r.meses.empty() ? 0.0 : cliente ? r.meses.back().creditos : r.meses.back().debitos;
                             });
                         },
                         porObraEsperado});
            l.push_back({"a month's documents of a work", propria, tabelas + docsFornecedores + QStringList{QStringLiteral("ListaFornecimentos")},
                         [this, abre, fonteCopia] {
                             db::Database base = abre();
                             const auto f = fonteCopia();
                             // Two full years, so FT 5 of 2023 and FT 5 of 2024 both lie inside
                             // the window and the dates alone cannot hide a reader that mixes
                             // them.
                             const ResultadosMensais::Janela anos{QDate(2023, 1, 1), QDate(2024, 12, 31)};
                             return porDocumento([&](const QString &obra, bool cliente) {
                                 QStringList d;
                                 using Tipo = ResultadosMensais::Documento::Tipo;
                                 const ResultadosMensais::DocumentosMes mes = ResultadosMensais::Documentos(base, {obra, anos, anos, 0, 0}, *f);
                                 // The answer holds both sides of the work; only the side asked
                                 // for is kept. If a line of another document were taken in, the
                                 // joined text would hold two entries and differ from the one
                                 // expected.
                                 for (const ResultadosMensais::Documento &x : mes.documentos)
                                     if (x.tipo == (cliente ? Tipo::Cliente : Tipo::Fornecedor))
                                         d << linhaDe(x.descricao, x.valor, x.adiantamento);
                                 return d.join(QLatin1Char(','));
                             });
                         },
                         linhasEsperadas});
            l.push_back({"a client's documents at a work", propria, tabelas, [this, propria, pasta, pastaControlo] {
                             Visto v;
                             for (const Cliente &c : clientes) {
                                 // The fields are given by position: work, party, supplier side,
                                 // own tables, control folder, outside folder. The two flags stand
                                 // side by side and are easy to swap; here false asks for the
                                 // client side and propria chooses the tables.
                                 ConferenciaFaturas::Pedido p{QString::fromLatin1(c.obra), c.cliente, false, propria, pastaControlo, pasta};
                                 QStringList d;
                                 for (const ConferenciaFaturas::Documento &x : ConferenciaFaturas::Documentos(p).documentos)
                                     d << linhaDe(x.descricao, x.valor, x.adiantamento);
                                 if (!d.isEmpty())
                                     v.insert(QString::fromLatin1(c.rotulo), d.join(QLatin1Char(',')));
                             }
                             return v;
                         },
                         linhasClientes});
            l.push_back({"a work's credits", propria, tabelas, [this, abre, fonteCopia] {
                             db::Database base = abre();
                             const auto f = fonteCopia();
                             // Reads the credits anew for each work, whereas the next reader takes
                             // all the works from one reading. The same figures are expected of
                             // both, so a difference between the two paths shows.
                             return creditos([&](const QString &obra) { return CreditosObra::Creditos::Le(base, *f, obra).Total(obra); });
                         },
                         creditosEsperados});
            l.push_back({"every work's credits", propria, tabelas, [this, abre, fonteCopia] {
                             db::Database base = abre();
                             const auto f = fonteCopia();
                             const QHash<QString, double> totais = CreditosObra::Creditos::TotaisDasObras(base, *f);
                             // A work missing from the totals gives 0, which is right for W1,
                             // whose only client document is the advance, and wrong for the
                             // others.
                             return creditos([&](const QString &obra) { return totais.value(CreditosObra::Chave(obra)); });
                         },
                         creditosEsperados});
            l.push_back({"every work's credits by day", propria, tabelas, [this, abre, fonteCopia] {
                             db::Database base = abre();
                             const auto f = fonteCopia();
                             const CreditosObra::Creditos::ContasPorDia contas = CreditosObra::Creditos::ContasDasObras(base, *f);
                             return creditos([&](const QString &obra) {
                                 // The days of a work are added up, since only the total is
                                 // compared; a work with no entry counts as zero.
                                 double soma = 0;
                                 if (const auto c = contas.find(CreditosObra::Chave(obra)); c != contas.end())
                                     for (const auto &[dia, valor] : c->second)
                                         soma += valor;
                                 return soma;
                             });
                         },
                         creditosEsperados});
        }
        l.push_back({"a supplier's documents at a work", true, docsFornecedores + QStringList{QStringLiteral("ListaFornecimentos")},
                     [this, pasta, pastaControlo] {
                         Visto v;
                         for (const Fornecedor &f : fornecedores) {
                             // The same request as for the client's documents, with the supplier
                             // flag set and the supplier's number as the party.
                             ConferenciaFaturas::Pedido p{QString::fromLatin1(f.obra), f.fornecedor, true, true, pastaControlo, pasta};
                             QStringList d;
                             for (const ConferenciaFaturas::Documento &x : ConferenciaFaturas::Documentos(p).documentos)
                                 d << linhaDe(x.descricao, x.valor, x.adiantamento);
                             if (!d.isEmpty())
                                 v.insert(QString::fromLatin1(f.rotulo), d.join(QLatin1Char(',')));
                         }
                         return v;
                     },
                     linhasFornecedores});
        l.push_back({"the checks of a work's outside supplier postings", false, {QStringLiteral("stkcc1")}, [this, cc, pasta] {
                         // Each work's postings get their check rows from an empty table; nothing is kept.
                         db::Database base = db::Database::open(cc);
                         // Declared after the connection, so it is destroyed before it; no commit
                         // is made on the way.
                         db::Transaction t(base);
                         // The fixture has already put in a check row for each supplier posting.
                         // They have to go first, or the rows a work's update adds could not be
                         // told by counting.
                         base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Conferencias"));
                         Visto v;
                         for (const Fornecedor &f : fornecedores) {
                             // The rows of earlier works stay in the table, so each work is
                             // measured by the difference: W1 takes the count from 0 to 1, W2 from
                             // 1 to 2. An update that took all the works' postings would show 3
                             // for the first one.
                             const int antes = int(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Conferencias")).toLong());
                             ConferenciaFaturas::ActualizaConferencias(base, pasta, QString::fromLatin1(f.obra));
                             const int depois = int(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Conferencias")).toLong());
                             v.insert(QString::fromLatin1(f.rotulo), QString::number(depois - antes));
                         }
                         return v;
                     },
                     {{"FF 10/5/2023", "1"}, {"FF 10/5/2024", "1"}, {"FF 10/6/2023", "1"}}});
        l.push_back({"a work's cost sheet", true, docsClientes + QStringList{QStringLiteral("Faturas"), QStringLiteral("ListaFornecimentos")},
                     [this, pastaControlo] {
                         // Works the sheet out again for each document asked about, six times in
                         // all, and takes one of its two totals.
                         return porObra([&](const QString &obra, bool cliente) {
                             // A firm without the outside program's folder set.
                             FolhaCustos::Pedido p;
                             p.obra = obra;
                             p.pastaControlo = pastaControlo;
                             const FolhaCustos::Folha f = FolhaCustos::Calcula(p);
                             return cliente ? f.totalClientes : f.totalFornecedores;
                         });
                     },
                     porObraEsperado});
        l.push_back({"the payment window's open documents", true, docsFornecedores, [this, cc] {
                         db::Database base = db::Database::open(cc);
                         // Two suppliers are asked for and their answers put together under the
                         // documents' labels. Supplier 5 has to give its 2024 document, whose mark
                         // is NULL, and not the cancelled one of 2023.
                         Visto v = porId(EmissaoPagamentos::DocumentosEmAberto(base, 5));
                         v.insert(porId(EmissaoPagamentos::DocumentosEmAberto(base, 6)));
                         return v;
                     },
                     listados});
        l.push_back({"a supplier's current account", true, docsFornecedores, [this, cc] {
                         db::Database base = db::Database::open(cc);
                         // Same two suppliers, same two documents expected, this time from the
                         // account's movements.
                         Visto v = porId(ContaCorrente::Le(base, 5).movimentos);
                         v.insert(porId(ContaCorrente::Le(base, 6).movimentos));
                         return v;
                     },
                     listados});
        l.push_back({"the paid rule", true, docsFornecedores, [this, cc] {
                         db::Database base = db::Database::open(cc);
                         // One call for all suppliers, so here the cancelled mark alone decides
                         // which of the three documents is left out.
                         return porId(RegraPago::LeDocumentosLiquidados(base));
                     },
                     listados});
        l.push_back({"the year's journal of supplier documents", true, {QStringLiteral("Faturas"), QStringLiteral("ListaFornecimentos")}, [this, cc] {
                         db::Database base = db::Database::open(cc);
                         // Cost centres gathered under each document, found by the row's ID. A
                         // posting whose document is not one of the fixture's falls under "?",
                         // which no expected answer holds, so it fails the reader.
                         QMap<QString, QStringList> centros;
                         for (int ano : {2023, 2024})
                             for (const Lancamentos::Lancamento &x : Lancamentos::DoAno(base, ano)) {
                                 QStringList &c = centros[ids.value(x.documento, QStringLiteral("?"))];
                                 // A posting marked as empty stands for a cancelled document and
                                 // shows as that word. For the others, a blank centre is passed
                                 // over and a repeated one is kept once.
                                 const QString centro = x.vazio ? QStringLiteral("cancelled") : x.centroCusto;
                                 if (!centro.isEmpty() && !c.contains(centro))
                                     c << centro;
                             }
                         Visto v;
                         for (auto it = centros.cbegin(); it != centros.cend(); ++it)
                             v.insert(it.key(), it.value().join(QLatin1Char(',')));
                         return v;
                     },
                     // The journal names each line's cost centre as the line holds it.
                     {{"FF 10/5/2023", "cancelled"}, {"FF 10/5/2024", " W2"}, {"FF 10/6/2023", "w3 "}}});
        l.push_back({"a client document's lines", false, {QStringLiteral("fact02")}, [this, pasta] {
                         Visto v;
                         for (const Cliente &c : clientes) {
                             QStringList d;
                             // The document is asked for by client, type, number and date
                             // together. Without the date, client 7's two documents would both
                             // answer; without the client, those of 7 and 8 on the same day would.
                             for (const ClientesExternos::LinhaDocumento &x : ClientesExternos::LinhasDocumento(pasta, c.cliente, QStringLiteral("FT"), 5, c.data))
                                 d << x.descricao;
                             // Inserted even when no line was found; the empty text then differs
                             // from the label expected, so a missing document fails.
                             v.insert(QString::fromLatin1(c.rotulo), d.join(QLatin1Char(',')));
                         }
                         return v;
                     },
                     {{"FT 5/7/2023", "FT 5/7/2023"}, {"FT 5/7/2024", "FT 5/7/2024"}, {"FT 5/8/2023", "FT 5/8/2023"}}});
        // The whole account, and the account narrowed to the document's site.
        for (bool naObra : {false, true})
            l.push_back({naObra ? "a client's account at a site" : "a client's account", false,
                         {QStringLiteral("stkcc1"), QStringLiteral("rec02")}, [this, pasta, naObra] {
                             Visto v;
                             for (const Cliente &c : clientes) {
                                 // Over the whole account, client 7 shows both its documents under
                                 // each of its two labels, and client 8 only its own. Narrowed to
                                 // the site, each label shows a single document, which needs the
                                 // account's row to be matched to the right posting.
                                 QStringList d;
                                 for (const ClientesExternos::Movimento &m :
                                      ClientesExternos::ContaCliente(pasta, c.cliente, naObra ? QString::fromLatin1(c.obra) : QString()).movimentos)
                                     d << m.descricao.trimmed();
                                 // The order of the account's rows is not what is compared here,
                                 // so it is taken away.
                                 d.sort();
                                 v.insert(QString::fromLatin1(c.rotulo), d.join(QLatin1Char(',')));
                             }
                             return v;
                         },
                         naObra ? Visto{{"FT 5/7/2023", "FT 5/7/2023"}, {"FT 5/7/2024", "FT 5/7/2024"}, {"FT 5/8/2023", "FT 5/8/2023"}}
                                : Visto{{"FT 5/7/2023", "FT 5/7/2023,FT 5/7/2024"}, {"FT 5/7/2024", "FT 5/7/2023,FT 5/7/2024"},
                                        {"FT 5/8/2023", "FT 5/8/2023"}}});
        l.push_back({"the checks of the supplier documents' first fill", false, {QStringLiteral("fact01"), QStringLiteral("stkcc1")}, [this, cc, pasta] {
                         db::Database base = db::Database::open(cc);
                         const DocumentosExternos::Conferencias c = DocumentosExternos::LeConferencias(base, pasta);
                         Visto v;
                         // The check row's user field was filled with the document's label, so the
                         // answer names the document whose check was found. When none is found the
                         // pointer is null and the document gets no entry.
                         for (const Fornecedor &f : fornecedores)
                             if (const DocumentosExternos::Conferencia *x = c.de(f.fornecedor, QStringLiteral("FF"), 10, f.data))
                                 v.insert(QString::fromLatin1(f.rotulo), x->utilizador);
                         return v;
                     },
                     {{"FF 10/5/2023", "FF 10/5/2023"}, {"FF 10/5/2024", "FF 10/5/2024"}, {"FF 10/6/2023", "FF 10/6/2023"}}});
        return l;
    }
};

// The readers over the documents as they are stored, on both engines; the walks over the code
// read what does not change with the engine and run once.
class IdentidadeDocumentosMotores : public IdentidadeDocumentosTest, public ::testing::WithParamInterface<Motor>
{
protected:
    // The engine is set in the constructor because GoogleTest runs SetUp after it, and SetUp
    // builds the fixture's database.
    IdentidadeDocumentosMotores() { motor = GetParam(); }
};
BVX_NOS_DOIS_MOTORES(IdentidadeDocumentosMotores);

// Two things are asked: that each reader gives its expected answer, and that each document table
// found is named by a reader or listed. A new document table in the description fails here until
// one of the two is done.
TEST_P(IdentidadeDocumentosMotores, EveryReaderOfEveryDocumentTableKeepsDocumentsOfOneNumberApart)
{
    const QStringList descritas = identidadeTabelasDescritas();
    const QStringList externas = identidadeTabelasExternas(descritas);
    // The description names them: a change that drops them is a change of this walk.
    for (const char *t : {"Faturas", "FaturasClientes", "ListaFornecimentos", "ListaFornecimentosClientes", "ListaPagamentos", "adiantamentos"})
        EXPECT_TRUE(descritas.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    // These two come through the fills and copies, not from the readers, so their absence means
    // the lists of copies are no longer being read as expected.
    EXPECT_TRUE(externas.contains(QStringLiteral("fact01")) && externas.contains(QStringLiteral("fact02")));

    // Gathers what the entries say they read; nothing here watches the tables themselves, so an
    // entry's tabelas must be kept true to its reader.
    QSet<QString> lidas;
    for (const Leitor &l : leitores()) {
        for (const QString &t : l.tabelas)
            lidas.insert(t.toLower());
        // Compared with an empty text so that a failure prints the mixed documents and their
        // figures. The loop goes on after one, and each failing reader is named.
        EXPECT_EQ(identidadeMistura(l.le(), l.esperado).join(QStringLiteral("; ")).toStdString(), "")
            << l.nome << (l.proprias ? " over the own tables" : " over the outside program's");
    }
    for (const QString &t : descritas + externas)
        EXPECT_TRUE(lidas.contains(t.toLower()) || identidadeListadas().contains(t.toLower()))
            << t.toStdString() << " holds documents and is read by no reader of this walk, nor listed with its reason";
    // The other way round: a listed table that neither search finds any more must be taken off the
    // list.
    for (auto it = identidadeListadas().keyBegin(); it != identidadeListadas().keyEnd(); ++it)
        EXPECT_TRUE(descritas.contains(*it, Qt::CaseInsensitive) || externas.contains(*it)) << it->toStdString() << " is listed but no longer found";
}

// Proves that the comparison can fail. The query joins lines to headings by number alone, so the
// line of W1 meets all three headings numbered 5 and counts three times: 300.00 where 100.00 is
// expected.
TEST_F(IdentidadeDocumentosTest, TheWalkFailsAReaderThatFindsDocumentsByTheirNumberAlone)
{
    const QString cc = caminho();
    const Leitor porNumero{"a reader by number alone", true, {QStringLiteral("FaturasClientes")}, [this, cc] {
                               db::Database base = db::Database::open(cc, db::Database::Mode::ReadOnly);
                               Visto v;
                               for (const Cliente &c : clientes) {
                                   const double soma = base.scalar(QStringLiteral("SELECT SUM(l.valorsemiva) FROM ListaFornecimentosClientes l "
                                                                                  "INNER JOIN FaturasClientes f ON l.nfornecimento = f.nfatura "
                                                                                  "WHERE f.nfatura = 5 AND l.obra = ?"),
                                                                   {QString::fromLatin1(c.obra)})
                                                           .toDouble();
                                   v.insert(QString::fromLatin1(c.rotulo), identidadeValor(soma));
                               }
                               return v;
                           },
                           {{"FT 5/7/2023", "100.00"}, {"FT 5/7/2024", "200.00"}, {"FT 5/8/2023", "400.00"}}};
    // All three documents must come out wrong, not just one.
    EXPECT_EQ(identidadeMistura(porNumero.le(), porNumero.esperado).size(), 3);
}

TEST_F(IdentidadeDocumentosTest, EveryFunctionThatReadsADocumentTableIsReachedByTheWalkOrListed)
{
    const QStringList descritas = identidadeTabelasDescritas();
    // Not const: the copies name only the tables they read, and the loop below adds those that
    // only the readers name, such as stkcc1.
    QStringList externas = identidadeTabelasExternas(descritas);
    // The outside tables as the walk's readers name them: the postings too.
    for (const Leitor &l : leitores())
        for (const QString &t : l.tabelas)
            if (!descritas.contains(t, Qt::CaseInsensitive) && !externas.contains(t, Qt::CaseInsensitive))
                externas << t.toLower();
    for (const char *t : {"fact01", "fact02", "rec01", "rec02", "stkcc1"})
        EXPECT_TRUE(externas.contains(QLatin1String(t))) << t;

    // The two sides come from different places: what reads a table from the sources, what is
    // reached from the compiled tests. They meet by qualified name, which is why
    // identidadeNomeFonte has to give names in the form the source reader uses.
    const QMap<QString, QStringList> noCodigo = identidadeLeitoresNoCodigo(FontesDoPrograma(), descritas, externas);
    const CodigoCompilado &codigo = codigoDosTestes();
    // The brackets at the end keep out other functions whose names merely begin with the same
    // word, while the lambdas inside, named after "leitores()::", still match.
    const QSet<QString> alcancadas = identidadeAlcancadas(codigo, QStringLiteral("IdentidadeDocumentosTest::leitores()"));
    // The walk finds the readers it runs.
    for (const char *f : {"CreditosObra::Creditos::Le", "EmissaoPagamentos::DocumentosEmAberto", "ClientesExternos::LinhasDocumento"})
        EXPECT_TRUE(alcancadas.contains(QLatin1String(f))) << f;
    EXPECT_EQ(identidadeSemLeitor(noCodigo, alcancadas, identidadeFuncoesListadas()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST(IdentidadeDocumentos, TheWalkFindsANewReaderOfADocumentTableWhereverItIsWritten)
{
    // Just enough declarations for the fixture sources to be parsed. Nothing is linked or run, so
    // r and open need no bodies.
    static const char *const comum = R"x(#include <QString>
QString r(const QString &sql);
struct Tabela { static Tabela open(const QString &p, const QString &nome); };
)x";
    // nome serves three times, as the file's name, as the namespace around the function and as the
    // first part of the name looked up: "Soma" is Soma.cpp and Soma::le. It must therefore be a
    // valid identifier and not be repeated.
    struct Caso
    {
        const char *nome;
        const char *fonte;
        bool le;
    };
    // The cases that must be found cover a plain FROM, a JOIN in another letter case, a quoted
    // name, SQL built over two statements, a name put in through arg and an outside file opened by
    // name. Those that must not are a DELETE, an INSERT, which has no FROM, and a query that
    // stands only in a comment.
    const Caso casos[] = {
        {"Soma", R"x(QString le() { return r(QStringLiteral("SELECT SUM(valorsemiva) FROM Faturas WHERE nfatura = ?")); })x", true},
        {"Junta", R"x(QString le() { return r(QStringLiteral("SELECT l.ID FROM Obras o INNER JOIN faturas f ON f.obra = o.obra")); })x", true},
        {"Aspas", R"x(QString le() { return r(QStringLiteral("SELECT ID FROM \"Faturas\"")); })x", true},
        {"DuasInstrucoes", R"x(QString le()
{
    QString sql = QStringLiteral("SELECT ID ");
    sql += QStringLiteral("FROM Faturas");
    return r(sql);
})x", true},
        {"Constante", R"x(namespace { const QString kTabela = QStringLiteral("Faturas"); }
QString le() { return r(QStringLiteral("SELECT ID FROM %1 WHERE nfatura = ?").arg(kTabela)); })x", true},
        {"Externa", R"x(void le() { Tabela::open(QString(), QStringLiteral("FACT01.DBF")); })x", true},
        {"Apaga", R"x(QString le() { return r(QStringLiteral("DELETE FROM Faturas WHERE ID = ?")); })x", false},
        {"Escreve", R"x(QString le() { return r(QStringLiteral("INSERT INTO Faturas (nfatura) VALUES (?)")); })x", false},
        {"Comentario", R"x(// "SELECT ID FROM Faturas"
QString le() { return r(QStringLiteral("SELECT ID FROM Obras")); })x", false},
    };
    QTemporaryDir pasta;
    const QString src = pasta.filePath(QStringLiteral("src"));
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(src + QStringLiteral("/commercial/data"));
    for (const Caso &c : casos) {
        QFile f(src + QStringLiteral("/commercial/data/%1.cpp").arg(QLatin1String(c.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f goes out of scope at the end of each turn, so its text is on
        // disk before LeFontes reads the folder.
        f.write(QByteArray(comum) + "namespace " + c.nome + " {\n" + c.fonte + "\n}\n");
    }
    const QMap<QString, QStringList> noCodigo =
        identidadeLeitoresNoCodigo(LeFontes(src), {QStringLiteral("Faturas")}, {QStringLiteral("fact01")});
    // Checks the cases in both directions; one found that should not be fails as well as one
    // missed.
    for (const Caso &c : casos)
        EXPECT_EQ(noCodigo.contains(QStringLiteral("%1::le").arg(QLatin1String(c.nome))), c.le) << c.nome;

    // Reached by the walk or listed passes; a new reader neither reached nor listed fails, and so
    // does a listed function gone.
    const QStringList falhas = identidadeSemLeitor(noCodigo, {QStringLiteral("Soma::le"), QStringLiteral("Junta::le")},
                                                   {{QStringLiteral("Aspas::le"), QStringLiteral("why")},
                                                    {QStringLiteral("DuasInstrucoes::le"), QStringLiteral("why")},
                                                    {QStringLiteral("Externa::le"), QStringLiteral("why")},
                                                    {QStringLiteral("Velho::le"), QStringLiteral("why")}});
    // Stops the test here if the count differs, because the next two checks index the list.
    ASSERT_EQ(falhas.size(), 2) << falhas.join(QLatin1Char('\n')).toStdString();
    // The order is fixed: unreached functions come before listed ones that are gone. The table's
    // name is in lower case because the search lowers the texts it reads.
    EXPECT_TRUE(falhas[0].startsWith(QLatin1String("Constante::le reads faturas"))) << falhas[0].toStdString();
    EXPECT_TRUE(falhas[1].startsWith(QLatin1String("Velho::le is listed"))) << falhas[1].toStdString();
}

} // namespace
