/*
 * Fills the ledger's tables from the outside program's tables and tells whether a table was filled
 * before. Importacoes gives the fills in running order behind one function signature; each finds
 * its columns by name first, so a missing column stops it before a row is read. Suppliers and
 * clients are gathered and sorted in memory before the first insert, payments and their lines are
 * inserted as the scan goes, and documents and their lines are handed to DocumentosExternos. No
 * transaction is opened here and no fill calls Regista: both are left to the caller, and Importada
 * and Importadas later read what Regista wrote.
 */
#include "commercial/data/ImportacoesIniciais.h"

#include "common/Linguagens2.h"
#include "costcontrol/data/DocumentosExternos.h"
#include "firm/TabelasExternas.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace ImportacoesIniciais {

namespace {

using DocumentosExternos::Ilegivel;

constexpr int kCodigoRepetido = 6701;
constexpr int kCodigoIlegivel = 6703;
constexpr int kLinhaIlegivel = 6704;

constexpr int kClientesIgnorados = 6730;

// Both the table's name and the start of the marks' story: Importada and Importadas read it,
// Regista writes it, and its column tabela holds the ledger table's name, compared without regard
// to case.
const QString kImportacaoMarcas = QStringLiteral("ImportacoesIniciais");

// The fill is a template argument, so each instance is a plain function whose address fits
// Importacao::preenche. It suits fills that take only the database and the table and have nothing
// to tell the user; the unnamed last parameter stays untouched.
template <qint64 (*Preenche)(db::Database &, const xbase::Table &)>
qint64 importacaoSemAvisos(db::Database &base, const xbase::Table &origem, QStringList &)
{
    return Preenche(base, origem);
}

// ImportaClientes reports what it left out through a count, which the common signature has no
// place for; here the count becomes one notice naming the file, added only when above 0.
qint64 importacaoClientes(db::Database &base, const xbase::Table &cl01, QStringList &avisos)
{
    qint64 ignorados = 0;
    const qint64 linhas = ImportaClientes(base, cl01, ignorados);
    if (ignorados > 0)
        avisos << Linguagens2::Traduz(kClientesIgnorados).arg(ignorados).arg(cl01.fileName());
    return linhas;
}

// A row of a table with no document type: its value that cannot be read names the row.
template <class Visita>
void importacaoPercorre(const xbase::Table &origem, Visita visita)
{
    origem.scan([&](const xbase::Row &r) {
        try {
            visita(r);
        } catch (const xbase::Error &e) {
            // Both texts go in one arg call, so a percent sign inside the error's own text is not
            // taken for a place marker.
            throw Ilegivel{Linguagens2::Traduz(kLinhaIlegivel).arg(TabelasExternas::DescreveErro(e), QString::number(r.recno()))};
        }
        return true;
    });
}

// Reads a party's code, and replaces the reason Inteiro gives with one that names the record, the
// file, the column and the value found. The -1 stands where the payment fills pass their document
// type column, which these tables lack.
qint64 importacaoCodigo(const xbase::Row &r, int coluna)
{
    try {
        return DocumentosExternos::Inteiro(r, coluna, -1, coluna);
    } catch (const Ilegivel &) {
        throw Ilegivel{Linguagens2::Traduz(kCodigoIlegivel)
                           .arg(QString::number(r.recno()), r.table().fileName(), r.table().column(coluna).name.toLower(),
                                DocumentosExternos::Nomeia(r, coluna))};
    }
}

// The columns of a party's record in the outside program (fo01, cl01) and in the ledger's register,
// in the order the register's fields are written.
struct ColunasParte
{
    // The order of the names is a contract with importacaoValoresParte, which reads c by position:
    // 0 to 5 are the name, addresses, postal code and nib1, 6 is nrcont, 7 to 9 the telephones.
    explicit ColunasParte(const xbase::Table &t)
    {
        codigo = t.requireColumn(QStringLiteral("codigo"));
        for (const char *nome : {"nome1", "morada1", "morada2", "morada3", "codpostal", "nib1", "nrcont", "tel1", "tel2", "tel3"})
            c.push_back(t.requireColumn(QString::fromLatin1(nome)));
    }
    // Kept apart from c because it is read as a whole number and checked, while the columns in c
    // are copied as trimmed text.
    int codigo;
    std::vector<int> c;
};

// A party's register fields from its record, the code first: every text trimmed, active, payment
// terms "0" and an e-mail of one space, as the register always started them.
db::Params importacaoValoresParte(const xbase::Row &r, const ColunasParte &col, qint64 codigo)
{
    // The 14 values must stay in step with the 14 names of importacaoCamposParte, since they are
    // matched by position alone: tel2 is c[8], is pushed as the 13th value and so lands in
    // telemovel.
    db::Params v;
    v.reserve(14);
    v.push_back(codigo);
    for (int i = 0; i < 6; ++i)
        v.push_back(DocumentosExternos::TextoAparado(r, col.c[std::size_t(i)]));
    v.push_back(true);                                                  // ativo
    v.push_back(DocumentosExternos::TextoAparado(r, col.c[6]));         // contribuinte
    v.push_back(QStringLiteral("0"));                                   // condicoespagamento
    v.push_back(QStringLiteral(" "));                                   // email
    for (int i = 7; i < 10; ++i)
        v.push_back(DocumentosExternos::TextoAparado(r, col.c[std::size_t(i)]));
    return v;
}

// Only the first two names differ between suppliers and clients; the other 12 are shared, which
// lets one function build the values of both.
QStringList importacaoCamposParte(const char *codigo, const char *nome)
{
    return {QString::fromLatin1(codigo), QString::fromLatin1(nome), QStringLiteral("morada1"), QStringLiteral("morada2"),
            QStringLiteral("morada3"), QStringLiteral("codigopostal"), QStringLiteral("nib"), QStringLiteral("ativo"),
            QStringLiteral("contribuinte"), QStringLiteral("condicoespagamento"), QStringLiteral("email"),
            QStringLiteral("telefone"), QStringLiteral("telemovel"), QStringLiteral("fax")};
}

} // namespace

const std::vector<Importacao> &Importacoes()
{
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const std::vector<Importacao> fills = {
        {"Fornecedores", "fo01", &importacaoSemAvisos<&ImportaFornecedores>},
        {"Clientes", "cl01", &importacaoClientes},
        {"Pagamentos", "rec01", &importacaoSemAvisos<&ImportaPagamentos>},
        {"ListaPagamentos", "rec02", &importacaoSemAvisos<&ImportaLinhasPagamento>},
        {"Faturas", "fact01", &importacaoSemAvisos<&ImportaDocumentos>},
        {"ListaFornecimentos", "fact02", &importacaoSemAvisos<&ImportaLinhas>},
    };
    return fills;
}

bool Importada(db::Database &base, const QString &tabela)
{
    // A row is enough to answer, so the marks are asked only for an empty table. Table names
    // cannot be bound as parameters and go in quoted; the name compared below is a value and is
    // bound.
    if (!base.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(base.quotedTable(tabela))).isNull())
        return true;
    return !base.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE lower(%2) = lower(?) LIMIT 1")
                            .arg(base.quotedTable(kImportacaoMarcas), base.quotedField(kImportacaoMarcas, QStringLiteral("tabela"))),
                        {tabela})
                .isNull();
}

std::vector<bool> Importadas(db::Database &base, const QStringList &tabelas)
{
    // Starts as all false and keeps the order of tabelas: position i answers for tabelas[i]
    // throughout.
    std::vector<bool> feitas(std::size_t(tabelas.size()), false);
    // With no tables the statement below would be a SELECT with no columns.
    if (tabelas.isEmpty())
        return feitas;
    QStringList umaLinha;
    // Each table becomes one column of a single row, null when the table is empty.
    for (const QString &t : tabelas)
        umaLinha << QStringLiteral("(SELECT 1 FROM %1 LIMIT 1)").arg(base.quotedTable(t));
    // Set when at least one column came back null, which is the only case where the marks can
    // change an answer. The block ends the first reader before the second one is opened.
    bool vazia = false;
    {
        db::RowReader r(base, QStringLiteral("SELECT ") + umaLinha.join(QStringLiteral(", ")));
        if (r.next())
            for (int i = 0; i < int(tabelas.size()); ++i) {
                feitas[std::size_t(i)] = !r.isNull(i);
                vazia = vazia || r.isNull(i);
            }
    }
    if (!vazia)
        return feitas;
    // An empty table was filled once when its fill is recorded (the marks are a few rows, one a table).
    QSet<QString> marcadas;
    db::RowReader m(base, QStringLiteral("SELECT %1 FROM %2").arg(base.quotedField(kImportacaoMarcas, QStringLiteral("tabela")),
                                                                  base.quotedTable(kImportacaoMarcas)));
    while (m.next())
        marcadas.insert(m.toText(0).toLower());
    // A mark can only turn false into true. For tables A with rows and B emptied after a recorded
    // fill, the first statement gives true, false and the marks make it true, true; without a mark
    // B stays false.
    for (int i = 0; i < int(tabelas.size()); ++i)
        feitas[std::size_t(i)] = feitas[std::size_t(i)] || marcadas.contains(tabelas[i].toLower());
    return feitas;
}

// Only appends a mark, with no look for an earlier one of the same table. A fill of 0 rows is
// worth recording too: Importada then answers true although the table is empty.
void Regista(db::Database &base, const QString &tabela, qint64 linhas, const QDate &dia, const QString &utilizador)
{
    db::RowWriter marca(base, db::NewRecord{}, kImportacaoMarcas,
                        {QStringLiteral("tabela"), QStringLiteral("data"), QStringLiteral("utilizador"), QStringLiteral("linhas")});
    marca.insert({tabela, dia, utilizador, linhas});
}

qint64 ImportaFornecedores(db::Database &base, const xbase::Table &fo01)
{
    const ColunasParte col(fo01);
    struct Fornecedor
    {
        qint64 codigo;
        db::Params valores;
    };
    std::vector<Fornecedor> lidos;
    // Maps each code to the record that first used it, so that the error for a repeated code can
    // name both records.
    QHash<qint64, qint64> registoDoCodigo;
    importacaoPercorre(fo01, [&](const xbase::Row &r) {
        const qint64 cod = importacaoCodigo(r, col.codigo);
        // The register finds a supplier by its code: two of one code would make one of them
        // unreachable, so the copy stops rather than keep either.
        const auto repetido = registoDoCodigo.constFind(cod);
        if (repetido != registoDoCodigo.cend())
            throw Ilegivel{Linguagens2::Traduz(kCodigoRepetido)
                               .arg(QString::number(cod), fo01.fileName(), QString::number(r.recno()),
                                    QString::number(*repetido))};
        registoDoCodigo.insert(cod, r.recno());
        lidos.push_back({cod, importacaoValoresParte(r, col, cod)});
    });
    // Rows go in by code whatever their order in the file. The writer is opened only after the
    // whole file was read, so an unreadable or repeated code stops the fill with nothing inserted.
    std::stable_sort(lidos.begin(), lidos.end(), [](const Fornecedor &a, const Fornecedor &b) { return a.codigo < b.codigo; });

    db::RowWriter escrita(base, db::NewRecord{}, QStringLiteral("Fornecedores"), importacaoCamposParte("fornecedor", "nomefornecedor"));
    for (const Fornecedor &f : lidos)
        escrita.insert(f.valores);
    return qint64(lidos.size());
}

qint64 ImportaClientes(db::Database &base, const xbase::Table &cl01, qint64 &ignorados)
{
    const ColunasParte col(cl01);
    struct Cliente
    {
        qint64 codigo;
        db::Params valores;
    };
    std::vector<Cliente> lidos;
    ignorados = 0;
    importacaoPercorre(cl01, [&](const xbase::Row &r) {
        qint64 cod = 0;
        // Only the code is forgiven. The other columns are read after this try, so a value there
        // that cannot be read still stops the whole fill.
        try {
            cod = DocumentosExternos::Inteiro(r, col.codigo, -1, col.codigo);
        } catch (const Ilegivel &) {
            ++ignorados; // a client the register could never find by its number
            return;
        }
        lidos.push_back({cod, importacaoValoresParte(r, col, cod)});
    });
    // The sort must be stable: equal codes keep their file order, which is what makes the first
    // record the one that stays. Codes 7, 3, 7 in records 2, 5, 9 become 3, 7, 7; record 9 is
    // dropped, ignorados grows by 1 and 2 is returned.
    std::stable_sort(lidos.begin(), lidos.end(), [](const Cliente &a, const Cliente &b) { return a.codigo < b.codigo; });

    db::RowWriter escrita(base, db::NewRecord{}, QStringLiteral("Clientes"), importacaoCamposParte("cliente", "nomecliente"));
    qint64 escritos = 0;
    for (std::size_t i = 0; i < lidos.size(); ++i) {
        // The register keeps one client a number: the first record of a code stays.
        if (i > 0 && lidos[i].codigo == lidos[i - 1].codigo) {
            ++ignorados;
            continue;
        }
        escrita.insert(lidos[i].valores);
        ++escritos;
    }
    return escritos;
}

// Copies the PG rows of rec01 and counts only those. Rows are inserted during the scan, so when a
// later one throws, the earlier ones are already written and it falls to the caller's transaction
// to undo them.
qint64 ImportaPagamentos(db::Database &base, const xbase::Table &rec01)
{
    const int tipodoc = rec01.requireColumn(QStringLiteral("tipodoc"));
    const int nrmov = rec01.requireColumn(QStringLiteral("nrmov"));
    const int codcf = rec01.requireColumn(QStringLiteral("codcf"));
    const int nome1 = rec01.requireColumn(QStringLiteral("nome1"));
    const int data = rec01.requireColumn(QStringLiteral("data"));
    const int total = rec01.requireColumn(QStringLiteral("total"));
    const int desclin = rec01.requireColumn(QStringLiteral("desclin"));
    const int anula = rec01.requireColumn(QStringLiteral("anula"));

    db::RowWriter escrita(base, db::NewRecord{}, QStringLiteral("Pagamentos"),
                          {QStringLiteral("npagamento"), QStringLiteral("fornecedor"), QStringLiteral("nomefornecedor"),
                           QStringLiteral("datapagamento"), QStringLiteral("valorpagamento"), QStringLiteral("anulada")});
    qint64 linhas = 0;
    // One buffer serves all rows, so every position must be assigned for each row, nulls included;
    // a skipped one would carry over the previous payment's value.
    db::Params v(6);
    importacaoPercorre(rec01, [&](const xbase::Row &r) {
        if (!xbase::sameText(r, tipodoc, u"PG"))
            return;
        v[0] = DocumentosExternos::Inteiro(r, nrmov, tipodoc, nrmov);
        v[1] = DocumentosExternos::Inteiro(r, codcf, tipodoc, nrmov);
        v[2] = DocumentosExternos::TextoAparado(r, nome1);
        const db::Value dia = r.value(data);
        v[3] = dia.isNull() ? dia : db::Value(db::Value::dateToText(dia.toDate()));
        // The amount is total plus desclin: 95.00 and 5.00 are stored as 100.00. It is null only
        // when both are null, which keeps an absent amount apart from a 0.
        v[4] = r.isNull(total) && r.isNull(desclin) ? db::Value() : db::Value(r.number(total) + r.number(desclin));
        const db::Value anulada = r.value(anula);
        v[5] = anulada.isNull() ? anulada : db::Value(anulada.toBool());
        escrita.insert(v);
        ++linhas;
    });
    return linhas;
}

qint64 ImportaLinhasPagamento(db::Database &base, const xbase::Table &rec02)
{
    const char *nomes[] = {"tipodoc", "nrmov", "data", "codcf", "docdes", "doctp", "docnr", "docdata", "docvalor", "docpago",
                           "doccred", "docdscv"};
    int c[12];
    for (int i = 0; i < 12; ++i)
        c[i] = rec02.requireColumn(QString::fromLatin1(nomes[i]));
    // The names follow positions in nomes, so a column added or moved there must be moved here
    // too, and the size 12 changed with it.
    const int tipodoc = c[0], nrmov = c[1], data = c[2], codcf = c[3], docdes = c[4], doctp = c[5], docnr = c[6],
              docdata = c[7], docvalor = c[8], docpago = c[9], doccred = c[10], docdscv = c[11];

    db::RowWriter escrita(base, db::NewRecord{}, QStringLiteral("ListaPagamentos"),
                          {QStringLiteral("npagamento"), QStringLiteral("data"), QStringLiteral("fornecedor"),
                           QStringLiteral("descricao"), QStringLiteral("tipodocumento"), QStringLiteral("ndocumento"),
                           QStringLiteral("datadocumento"), QStringLiteral("valordocumento"), QStringLiteral("valorliquidado"),
                           QStringLiteral("valorpagamento")});
    const auto dia = [](const xbase::Row &r, int coluna) {
        const db::Value v = r.value(coluna);
        return v.isNull() ? v : db::Value(db::Value::dateToText(v.toDate()));
    };
    // Keeps an absent amount null, where reading it straight as a number would lose the difference
    // from 0.
    const auto numero = [](const xbase::Row &r, int coluna) { return r.isNull(coluna) ? db::Value() : db::Value(r.number(coluna)); };
    qint64 linhas = 0;
    db::Params v(10);
    importacaoPercorre(rec02, [&](const xbase::Row &r) {
        if (!xbase::sameText(r, tipodoc, u"PG"))
            return;
        v[0] = DocumentosExternos::Inteiro(r, nrmov, tipodoc, nrmov);
        v[1] = dia(r, data);
        v[2] = DocumentosExternos::Inteiro(r, codcf, tipodoc, nrmov);
        v[3] = DocumentosExternos::TextoAparado(r, docdes);
        // Trimmed as the documents' own types are, or a padded type would never find its document.
        v[4] = DocumentosExternos::TextoAparado(r, doctp);
        v[5] = DocumentosExternos::Inteiro(r, docnr, tipodoc, nrmov);
        v[6] = dia(r, docdata);
        v[7] = numero(r, docvalor);
        v[8] = numero(r, docpago);
        // Credits and debits to a supplier lower what is owed: their settlement is negative.
        double pago = r.number(doccred) + r.number(docdscv);
        // The sign is turned for types CF and FD only: a CF line with doccred 30.00 and docdscv 0
        // is stored as -30.00, while the same amounts under another type stay 30.00. The two
        // amounts before it, valordocumento and valorliquidado, keep the sign they have in the
        // file.
        if (xbase::sameText(r, doctp, u"CF") || xbase::sameText(r, doctp, u"FD"))
            pago = -pago;
        v[9] = r.isNull(doccred) && r.isNull(docdscv) ? db::Value() : db::Value(pago);
        escrita.insert(v);
        ++linhas;
    });
    return linhas;
}

qint64 ImportaDocumentos(db::Database &base, const xbase::Table &fact01)
{
    // Read from the folder that holds fact01 itself, and before the headers are copied, since
    // ImportaCabecalhos takes them by pointer and they need to live until it returns.
    const DocumentosExternos::Conferencias conferencias =
        DocumentosExternos::LeConferencias(base, QFileInfo(fact01.path()).absolutePath());
    return DocumentosExternos::ImportaCabecalhos(base, fact01, DocumentosExternos::Fornecedores, &conferencias);
}

qint64 ImportaLinhas(db::Database &base, const xbase::Table &fact02)
{
    // The qualified name reaches the function of the same name in DocumentosExternos, which does
    // the copying; Fornecedores picks the supplier side, as for the headers.
    return DocumentosExternos::ImportaLinhas(base, fact02, DocumentosExternos::Fornecedores);
}

} // namespace ImportacoesIniciais
