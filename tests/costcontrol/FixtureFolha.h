/*
 * Sets up the data a cost sheet is built from and reads the resulting sheet back. SetUp extends
 * the control folder with the document tables, a new evaluation file and an empty company folder;
 * a test then adds rows through the helpers, which go through insere, and writes the company
 * folder with escreveEmpresa. pedido gathers both folders into a request, and linhas, linha and
 * texto pick rows and cell texts out of the sheet. Helpers open the database themselves, so no
 * connection is held between calls.
 */
#pragma once

#include "costcontrol/FixtureControlo.h"
#include "costcontrol/data/FolhaCustos.h"
#include "platform/xbase/TableWriter.h"
#include "support/Fixture.h"
#include "support/PostingsExternos.h"

#include <QDate>
#include <QFile>

#include <initializer_list>
#include <utility>
#include <vector>

// A firm's control folder with the tables the outside program's copies make, an evaluation file
// that says the work, and an outside company folder whose stock postings and clients a test
// writes. The work "OB1" is the one the sheets are asked for; "OB2" holds rows that must not show.
class FixtureFolha : public FixtureControlo
{
protected:
    void SetUp() override
    {
        // Must come first: it sets pasta and creates the cost-control database that gets the extra
        // tables below.
        FixtureControlo::SetUp();
        empresa = raiz.path(QStringLiteral("Ledger"));
        ASSERT_TRUE(QDir().mkpath(empresa));
        {
            // The block ends base's lifetime once the tables are made, before any helper opens the
            // same database.
            db::Database base = db::Database::open(caminho());
            for (const char *t : {"Fornecedores", "Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes"})
                criaDeclarada(base, QString::fromLatin1(t));
        }
        // The evaluation file made by the base SetUp has no obra field, so it is replaced by one
        // that has; avaliada needs that field.
        QFile::remove(avaliacao());
        db::Database aval = db::Database::create(avaliacao());
        aval.createTable({QStringLiteral("Avaliacao"),
                          {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obra"), 50, true),
                           db::FieldDef::longField(QStringLiteral("fornecedor")), db::FieldDef::boolean(QStringLiteral("atrasonacompra")),
                           db::FieldDef::boolean(QStringLiteral("atrasonaexecucao"))},
                          {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
    }

    using Campos = std::initializer_list<std::pair<const char *, db::Value>>;

    // A row of a table of the cost-control file, or of the evaluation file.
    void insere(const QString &tabela, Campos campos, const QString &ficheiro = {})
    {
        // Within this class this insere hides the base fixture's, and it returns no ID. An empty
        // ficheiro means the cost-control database. Campos is an initializer_list, which doesn't
        // own its pairs, so the list is best written in the call itself and not kept in a
        // variable.
        db::Database base = db::Database::open(ficheiro.isEmpty() ? caminho() : ficheiro);
        QStringList nomes, marcas;
        db::Params valores;
        for (const auto &[nome, valor] : campos) {
            // Names can't be bound as parameters, so they are quoted into the text while the
            // values go through the question marks.
            nomes << base.quotedField(tabela, QString::fromLatin1(nome));
            marcas << QStringLiteral("?");
            valores.push_back(valor);
        }
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(base.quotedTable(tabela), nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                     valores);
    }

    void obra(const QString &codigo, Campos campos = {})
    {
        // The row starts with its code alone, then each extra field is set by its own UPDATE; with
        // no campos the other fields keep what the insert gave them.
        insere(QStringLiteral("Obras"), {{"obra", codigo}});
        db::Database base = db::Database::open(caminho());
        for (const auto &[nome, valor] : campos)
            base.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET %1 = ? WHERE obra = ?").arg(base.quotedField(QStringLiteral("Obras"), QString::fromLatin1(nome))),
                         {valor, codigo});
    }

    void fornecedor(qint64 numero, const QString &nome)
    {
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", numero}, {"nomefornecedor", nome}});
    }

    // Inserts the supply with its usual fields, then applies outros over them, so an entry such as
    // autorizacaonome replaces the "Ana" written first.
    void fornecimento(qint64 numero, qint64 encomenda, const QString &nome, db::Value adjudicacao, db::Value orcamento,
                      Campos outros = {}, const QString &codigo = QStringLiteral("OB1"))
    {
        insere(QStringLiteral("Fornecimentos"), {{"obra", codigo},
                                                 {"Fornecedor", numero},
                                                 {"NEncomenda", encomenda},
                                                 {"FORNECIMENTO", nome},
                                                 {"valoradjudicacao", adjudicacao},
                                                 {"valororcamento", orcamento},
                                                 {"autorizacaonome", QStringLiteral("Ana")}});
        db::Database base = db::Database::open(caminho());
        // insere gives back no ID, so the new row is found as the highest one. This relies on IDs
        // rising and on nothing else inserting in between.
        const qint64 id = base.scalar(QStringLiteral("SELECT MAX(ID) FROM Fornecimentos")).toLong();
        // Inside the loop nome is a field name and hides the supply's nome parameter.
        for (const auto &[nome, valor] : outros)
            base.execute(fixtureDoor(), QStringLiteral("UPDATE Fornecimentos SET %1 = ? WHERE ID = ?")
                             .arg(base.quotedField(QStringLiteral("Fornecimentos"), QString::fromLatin1(nome))),
                         {valor, id});
    }

    // A supplier document with one line at the work.
    void fatura(qint64 numero, qint64 documento, double valor, const QString &conferida = {}, bool anulada = false,
                const QString &codigo = QStringLiteral("OB1"), const QString &nome = QStringLiteral("Nome no documento"),
                const QString &tipo = QStringLiteral("FT"))
    {
        // The date follows from the number: document 31 is dated 1 January 2024 plus 31 days, 1
        // February. Higher numbers therefore give later dates, and choosing numbers also chooses
        // the order by date.
        insere(QStringLiteral("Faturas"), {{"nfatura", documento},
                                           {"tipo", tipo},
                                           {"fornecedor", numero},
                                           {"nomefornecedor", nome},
                                           {"data", QDate(2024, 1, 1).addDays(documento)},
                                           {"conferida", conferida},
                                           {"anulada", anulada}});
        // The amount is on the line, not on the document. The line repeats the document's number,
        // supplier and type, and these must agree for the two to belong together.
        insere(QStringLiteral("ListaFornecimentos"),
               {{"nfornecimento", documento}, {"fornecedor", numero}, {"obra", codigo}, {"tipodocumento", tipo},
                {"valorsemiva", valor}});
    }

    // A client document with one line at the work.
    void faturaCliente(qint64 cliente, qint64 documento, double valor, const QString &nome, bool anulada = false,
                       const QString &tipo = QStringLiteral("FT"))
    {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", documento},
                                                   {"tipo", tipo},
                                                   {"cliente", cliente},
                                                   {"nomecliente", nome},
                                                   {"data", QDate(2024, 1, 1).addDays(documento)},
                                                   {"anulada", anulada}});
        // Unlike a supplier line, a client line carries its own date, kept equal to the
        // document's. The work is fixed to OB1.
        insere(QStringLiteral("ListaFornecimentosClientes"),
               {{"nfornecimento", documento}, {"cliente", cliente}, {"obra", QStringLiteral("OB1")}, {"tipodocumento", tipo},
                {"valorsemiva", valor}, {"data", QDate(2024, 1, 1).addDays(documento)}});
    }

    // Mind the order of the flags: execution comes first, purchase second. The row goes to the
    // evaluation file, not the cost-control one.
    void avaliada(qint64 numero, bool atrasoExecucao = false, bool atrasoCompra = false)
    {
        insere(QStringLiteral("Avaliacao"), {{"obra", QStringLiteral("OB1")}, {"fornecedor", numero},
                                             {"atrasonaexecucao", atrasoExecucao}, {"atrasonacompra", atrasoCompra}},
               avaliacao());
    }

    // A stock posting in the order tests write it, with cf before codcf; escreveEmpresa swaps
    // these two when it calls PostingExterno::De.
    struct Lancamento
    {
        const char *obra;
        const char *cf;
        double codcf;
        const char *op;
        double vunit;
        double valor;
    };

    // The outside company folder: its works file, its stock postings and its clients.
    void escreveEmpresa(const std::vector<Lancamento> &lancamentos, const std::vector<std::pair<double, QString>> &clientes)
    {
        // WriteOnly creates or empties the file, and nothing is written to it, so the works file
        // exists with zero bytes.
        QFile stk(QDir(empresa).filePath(QStringLiteral("STK01.DBF")));
        ASSERT_TRUE(stk.open(QIODevice::WriteOnly));
        stk.close();
        std::vector<PostingExterno> postings;
        for (const Lancamento &l : lancamentos)
            postings.push_back(PostingExterno::De(l.obra, l.codcf, l.cf, l.op, l.vunit, l.valor));
        EscrevePostingsExternos(empresa, postings, clientes);
    }

    // With no arguments the request is in cost-control mode and not limited by apenasPorConferir.
    FolhaCustos::Pedido pedido(bool modoControloCustos = true, bool apenasPorConferir = false) const
    {
        FolhaCustos::Pedido p;
        p.obra = QStringLiteral("OB1");
        p.modoControloCustos = modoControloCustos;
        p.apenasPorConferir = apenasPorConferir;
        p.pastaControlo = pasta;
        p.pastaEmpresa = empresa;
        return p;
    }

    // The rows of a sheet of one kind.
    static std::vector<const FolhaCustos::Linha *> linhas(const FolhaCustos::Folha &f, FolhaCustos::Tipo tipo)
    {
        // The pointers lead into f.linhas and keep the sheet's order. The sheet must outlive them,
        // so keep it in a variable rather than passing a temporary.
        std::vector<const FolhaCustos::Linha *> r;
        for (const FolhaCustos::Linha &l : f.linhas)
            if (l.tipo == tipo)
                r.push_back(&l);
        return r;
    }

    // Gives the first row of the kind in sheet order. An empty nome accepts any such row;
    // otherwise it must equal the row's nome or its fornecimento exactly, case included. The
    // pointer is valid only as long as the sheet, and is null when nothing matches.
    static const FolhaCustos::Linha *linha(const FolhaCustos::Folha &f, FolhaCustos::Tipo tipo, const QString &nome = {})
    {
        for (const FolhaCustos::Linha &l : f.linhas)
            if (l.tipo == tipo && (nome.isEmpty() || l.nome == nome || l.fornecimento == nome))
                return &l;
        return nullptr;
    }

    static QString texto(const FolhaCustos::Linha *l, int coluna) { return l ? FolhaCustos::Texto(*l, coluna) : QStringLiteral("<none>"); }

    // The company folder's path, beside the control folder under raiz, without a trailing slash;
    // join file names with QDir::filePath.
    QString empresa;
};
