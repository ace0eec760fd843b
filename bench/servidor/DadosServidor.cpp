/*
 * Fills cost-control and personnel databases with rows worked out from loop counters and fixed
 * dates, so the same starting content grows the same way each time. Works grow by re-inserting the
 * example work's rows inside the database under new codes. Ledger and personnel rows are written
 * one by one through db::RowWriter, numbered on from the highest number found. JuntaRazao and
 * JuntaPessoal take an open database; Razao and Pessoal make a file first and hand it to them.
 * Each growth is one transaction, kept only if its final commit is reached.
 */
#include "DadosServidor.h"

#include "app/startup/EmpresaExemploDados.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/EmpresaExemplo.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RotuloObra.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"

#include <QDir>
#include <QStringList>

#include <cstdio>

namespace DadosServidor {

namespace {

const db::Replacement kDados = db::Replacement::creator("the server benchmark's data");

// Every table of the cost-control database with a work's code, the fields copied beside it.
struct TabelaObra
{
    // Held as the database gives it, unquoted, while campoObra and outros are already quoted for
    // SQL; quoting those again would break the statement.
    QString nome;
    QString campoObra;
    QStringList outros;
};

// Reads the table definitions rather than a fixed list, so a table that gains an obra field is
// picked up without a change here.
std::vector<TabelaObra> dadosTabelasObra(const db::Database &base)
{
    std::vector<TabelaObra> tabelas;
    for (const QString &nome : base.tableNames()) {
        const std::optional<db::TableDef> t = base.tableDef(nome);
        if (!t)
            continue;
        TabelaObra tabela{nome, {}, {}};
        // Counter fields are left out of both members: copying their values would repeat the
        // numbers of the original rows.
        for (const db::FieldDef &f : t->fields) {
            if (f.name.compare(QStringLiteral("obra"), Qt::CaseInsensitive) == 0)
                tabela.campoObra = db::Database::quoteIdentifier(f.name);
            else if (f.type != db::FieldType::Counter)
                tabela.outros << db::Database::quoteIdentifier(f.name);
        }
        // An empty campoObra means the table has no obra field, so it has nothing to copy per
        // work.
        if (!tabela.campoObra.isEmpty())
            tabelas.push_back(std::move(tabela));
    }
    return tabelas;
}

} // namespace

QString CresceObras(const QString &caminho, int obras)
{
    const QString codigo = EmpresaExemplo::CodigoObra;
    db::Database base = db::Database::open(caminho);
    db::Transaction t(base);
    QStringList crescidas;
    for (const TabelaObra &tabela : dadosTabelasObra(base)) {
        const QString outros = tabela.outros.join(QStringLiteral(", "));
        // For a table with fields a, b and obra this gives INSERT INTO T (a, b, obra) SELECT a, b,
        // ? FROM T WHERE obra = ?. The first value bound is the new code, the second the example
        // work's; swapping them would select the wrong rows.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %2, ? FROM %1 WHERE %3 = ?")
                                .arg(db::Database::quoteIdentifier(tabela.nome), outros, tabela.campoObra);
        qint64 linhas = 0;
        // The example work counts as the first, so 500 works need 499 copies, OB002 to OB500. With
        // obras at 1 or less nothing is copied.
        for (int k = 2; k <= obras; ++k)
            linhas += base.execute(kDados, sql, {QStringLiteral("OB%1").arg(k, 3, 10, QLatin1Char('0')), codigo});
        // Tables where the example work has no rows stay out of the answer.
        if (linhas > 0)
            crescidas << QStringLiteral("%1 (%2 rows)").arg(tabela.nome).arg(linhas);
    }
    t.commit();
    return crescidas.join(QStringLiteral(", "));
}

QString FirmaExemplo500Obras(const QString &pastaControlo, const QString &pastaObras)
{
    const QString codigo = EmpresaExemplo::CodigoObra;
    const QString pastaObra = QDir(pastaObras).filePath(codigo);
    QDir().mkpath(pastaControlo);
    QDir().mkpath(pastaObra);
    // The files have to exist before CresceObras opens the cost-control one, and their folders
    // before that.
    EmpresaExemploDados::CriaFicheiros(pastaControlo, pastaObra, codigo);
    const QString crescidas = CresceObras(BaseControlo::CaminhoFicheiro(pastaControlo), Obras);
    std::printf("The example firm grown to %d works: %s\n", Obras, qPrintable(crescidas));
    return codigo;
}

// Only tamanho.documentos is read here; the number of suppliers is the constant Fornecedores,
// whatever the size.
void JuntaRazao(db::Database &base, const Tamanho &tamanho)
{
    db::Transaction t(base);
    for (const char *nome : {"Fornecedores", "Faturas", "Pagamentos", "ListaPagamentos"})
        if (!base.hasTable(QString::fromLatin1(nome)))
            base.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(nome)));
    // Numbered after what the database holds, so that a firm's own suppliers and payments stay.
    const qint64 primeiro = base.scalar(QStringLiteral("SELECT COALESCE(max(fornecedor), 0) FROM Fornecedores")).toLong();
    // Holds the last number used: it is raised just before each payment is written, and the
    // payment's line then carries the same number.
    qint64 pagamento = base.scalar(QStringLiteral("SELECT COALESCE(max(npagamento), 0) FROM Pagamentos")).toLong();
    const QDate dia(2022, 1, 1);
    {
        db::RowWriter w(base, kDados, QStringLiteral("Fornecedores"),
                        {QStringLiteral("fornecedor"), QStringLiteral("nomefornecedor"), QStringLiteral("ativo")});
        for (int f = 1; f <= Fornecedores; ++f)
            w.insert({primeiro + f, QStringLiteral("Materiais Norte %1").arg(f), f % 10 != 0});
    }
    {
        db::RowWriter w(base, kDados, QStringLiteral("Faturas"),
                        {QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("reffornecedor"), QStringLiteral("fornecedor"),
                         QStringLiteral("nomefornecedor"), QStringLiteral("data"), QStringLiteral("datapagamento"),
                         QStringLiteral("valorsemiva"), QStringLiteral("iva"), QStringLiteral("valortotal"), QStringLiteral("conferida"),
                         QStringLiteral("anulada"), QStringLiteral("pago")});
        // Documents go round the suppliers, and the number rises after each full round: i = 1234
        // is document 3 of the 235th supplier, type FF, 134 before tax, 23 tax, 157 in total. A
        // supplier's numbers therefore don't repeat, even across the two types.
        for (int i = 0; i < tamanho.documentos; ++i) {
            const int f = i % Fornecedores + 1;
            // As 50 divides Fornecedores, the cancelled documents all fall to the generated
            // suppliers 1, 51, 101 and so on; the 17th has none. Changing either number moves
            // them.
            w.insert({i % 9 ? QStringLiteral("FF") : QStringLiteral("VF"), i / Fornecedores + 1, QStringLiteral("FT %1/22").arg(i),
                      primeiro + f, QStringLiteral("Materiais Norte %1").arg(f), dia.addDays(i % 700), dia.addDays(i % 700 + 60),
                      100.0 + i % 50, 23.0, 123.0 + i % 50, QStringLiteral("False"), i % 50 == 0, false});
        }
    }
    // Two documents in three have payment lines: one settles half of it, the next the rest.
    {
        db::RowWriter p(base, kDados, QStringLiteral("Pagamentos"),
                        {QStringLiteral("npagamento"), QStringLiteral("fornecedor"), QStringLiteral("datapagamento"),
                         QStringLiteral("valorpagamento"), QStringLiteral("anulada")});
        db::RowWriter l(base, kDados, QStringLiteral("ListaPagamentos"),
                        {QStringLiteral("npagamento"), QStringLiteral("fornecedor"), QStringLiteral("tipodocumento"),
                         QStringLiteral("ndocumento"), QStringLiteral("datadocumento"), QStringLiteral("valorpagamento")});
        // Supplier, type, number, date and total are worked out again from i with the formulas
        // used for Faturas, so both loops must change together or the lines will point at
        // documents that don't exist. Document 0, of 123, gets two payments of 61.5; document 1,
        // of 124, gets one of 62; document 2 gets none.
        for (int i = 0; i < tamanho.documentos; ++i) {
            if (i % 3 == 2)
                continue;
            const qint64 f = primeiro + i % Fornecedores + 1;
            const QString tipo = i % 9 ? QStringLiteral("FF") : QStringLiteral("VF");
            const double total = 123.0 + i % 50;
            ++pagamento;
            p.insert({pagamento, f, dia.addDays(i % 700 + 30), total / 2, pagamento % 20 == 0});
            l.insert({pagamento, f, tipo, i / Fornecedores + 1, dia.addDays(i % 700), total / 2});
            if (i % 3 == 0) {
                ++pagamento;
                p.insert({pagamento, f, dia.addDays(i % 700 + 60), total / 2, false});
                l.insert({pagamento, f, tipo, i / Fornecedores + 1, dia.addDays(i % 700), total / 2});
            }
        }
    }
    t.commit();
}

void Razao(const QString &caminho)
{
    // The new file starts without the ledger's tables; JuntaRazao makes them and numbers the
    // suppliers from 1, which puts FornecedorMedido among them.
    db::Database base = db::Database::create(caminho);
    JuntaRazao(base, Completa);
}

void Pessoal(const QString &caminho)
{
    // The schema comes first, because JuntaPessoal expects its tables to be there and makes none.
    EsquemaRecursosHumanos::CriaFicheiro(caminho);
    db::Database base = db::Database::open(caminho);
    JuntaPessoal(base);
}

void JuntaPessoal(db::Database &base)
{
    db::Transaction t(base);
    // Numbered after the employees the database holds, whose rows stay.
    const qint64 primeiro = base.scalar(QStringLiteral("SELECT COALESCE(max(id), 0) FROM funcionarios")).toLong();
    {
        db::RowWriter f(base, kDados, QStringLiteral("funcionarios"),
                        {QStringLiteral("nome"), QStringLiteral("dataadmissao"), QStringLiteral("naooperario"), QStringLiteral("vliquido"),
                         QStringLiteral("vhora"), QStringLiteral("duodecimos")});
        db::RowWriter d(base, kDados, QStringLiteral("direitoaferias"),
                        {QStringLiteral("reffuncionario"), QStringLiteral("ano"), QStringLiteral("diasdeferias")});
        for (int i = 1; i <= Funcionarios; ++i) {
            f.insert({QStringLiteral("Funcionário %1").arg(i), db::Value(QDate(2015, 1, 5)), false, 900.0 + i, 7.5, i % 2 == 0});
            // The id is not among the fields written to funcionarios, so primeiro + i holds only
            // while the database numbers the new employees one after another from the highest id.
            d.insert({primeiro + i, 2024, 22});
        }
    }
    const QString codigos[] = {QStringLiteral("FER"), QStringLiteral("Fjs"), QStringLiteral("Bxa"), QStringLiteral("Cfe")};
    QStringList rotulos;
    for (int o = 0; o < 60; ++o)
        rotulos << RotuloObra::Codifica(QStringLiteral("Obra %1").arg(o + 1));
    db::RowWriter r(base, kDados, QStringLiteral("Registos"),
                    {QStringLiteral("reffuncionario"), QStringLiteral("data"), QStringLiteral("horas"), QStringLiteral("obra")});
    // The end is exclusive: days run from 1 September 2019 to 31 August 2024, 1827 days for each
    // employee, or 548100 rows, weekends included.
    const QDate fim = MesRegisto.addMonths(1);
    for (QDate d = fim.addYears(-5); d < fim; d = d.addDays(1))
        for (int i = 1; i <= Funcionarios; ++i) {
            // Spreads the codes over employees and days: k from 0 to 3 picks a code and leaves the
            // site null, the other 19 values give 8 hours on the employee's one fixed site. On 1
            // August 2024, day 214, employee 1 has k = 8 and works on Obra 2, while employee 16
            // has k = 0 and gets FER. Hours are text because the codes share their field.
            const int k = (d.dayOfYear() + i) % 23;
            const bool codigo = k < 4;
            r.insert({primeiro + i, db::Value(d), codigo ? codigos[k] : QStringLiteral("8"), codigo ? QString() : rotulos[i % 60]});
        }
    t.commit();
}

} // namespace DadosServidor
