// Every statement of the program that reaches a firm database runs on a database server too.
// Each statement text of the sources, as the compiler reads them (FontesLidas), its QString::arg
// places filled as the derived-marks walk fills them, is prepared on every firm database, each
// made by its own creator on a file and on the tests' database server: one that some filling
// prepares on a database's file and none on the same database on the server is written in a form
// only the file's engine knows, and one that no firm database's file prepares names tables none of
// them holds; the walk names either's source, line and body. Fixture sources show the walk
// catching each such form.

#include "FontesLidas.h"
#include "VariantesSql.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/FaturacaoClientes.h"
#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "help/Canvas.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "platform/db/Database.h"
#include "platform/xbase/TableWriter.h"
#include "quality/data/EsquemaQualidade.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>


namespace {

// How far on a text that ends a statement may stand: a constant named in its arg places stands
// between them in the body's texts.
constexpr int kSqlFins = 4;
// The server is asked about this many fillings of one statement at most, once the file took them.
constexpr int kSqlTentativasServidor = 60;

// The firm's databases, each made by its own creator: for every name of BasesFirma::NomesBases(),
// with the folder the firm's files are in and where they go (the folder, or a server).
using CriadorBase = std::function<void(const QString &caminho, const QString &pasta)>;

const QMap<QString, CriadorBase> &criadoresBases()
{
    using EsquemaControloCustos::Base;
    const auto firma = [](Base b) { return [b](const QString &c, const QString &) { EsquemaControloCustos::CriaFicheiroFirma(b, c); }; };
    const auto qualidade = [](EsquemaQualidade::Ficheiro f) {
        return [f](const QString &c, const QString &) { EsquemaQualidade::CriaFicheiro(f, c); };
    };
    static const QMap<QString, CriadorBase> criadores = {
        {QStringLiteral("BREVANTIX.CCUSTOS"),
         [](const QString &c, const QString &) {
             // With the tables a firm fills once from its outside program, as its area makes them.
             BaseControlo::CriaBaseControlo(c, [](db::Database &base) {
                 for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas())
                     if (l.tipo == EsquemaControloCustos::Tipo::Tabela && l.base == Base::Controlo
                         && l.dono == EsquemaControloCustos::Dono::Declarada && !base.hasTable(l.tabela))
                         base.createTable(EsquemaControloCustos::TabelaActual(l.tabela));
             });
         }},
        {QStringLiteral("carvelo.configur"), [](const QString &c, const QString &) { BaseConfiguracao::CriaFicheiro(c); }},
        {QStringLiteral("carvelo.aval"), firma(Base::Avaliacao)},
        {QStringLiteral("carvelo.orcam"), [](const QString &c, const QString &) { RegistoOrcamentos::CriaFicheiro(c); }},
        {QStringLiteral("carvelo.obrasadj"), [](const QString &c, const QString &) { ObrasAdjudicadas::CriaFicheiro(c); }},
        {QStringLiteral("carvelo.outros"), firma(Base::Outros)},
        {QStringLiteral("carvelo.metas"),
         [](const QString &c, const QString &) {
             // With the business model canvas its window adds to a goals file that lacks it.
             EsquemaControloCustos::CriaFicheiroFirma(Base::Metas, c);
             db::Database::open(c).createTable(Canvas::TabelaCanvas());
         }},
        {QStringLiteral("carvelo.listaeq"), firma(Base::ListaEq)},
        {QStringLiteral("carvelo.ajudascusto"), [](const QString &c, const QString &) { EsquemaRecursosHumanos::CriaFicheiro(c); }},
        {QStringLiteral("carvelo.okr"), firma(Base::Okr)},
        {QStringLiteral("carvelo.rclm"), qualidade(EsquemaQualidade::Ficheiro::Reclamacoes)},
        {QStringLiteral("carvelo.acoes"), qualidade(EsquemaQualidade::Ficheiro::Acoes)},
        {QStringLiteral("carvelo.acoesmelhoria"), qualidade(EsquemaQualidade::Ficheiro::AcoesMelhoria)},
        {QStringLiteral("carvelo.tarefas"), qualidade(EsquemaQualidade::Ficheiro::Tarefas)},
        {QStringLiteral("carvelo.tarefasutil"), qualidade(EsquemaQualidade::Ficheiro::TarefasUtil)},
        {QStringLiteral("carvelo.faturacao"),
         [](const QString &, const QString &pasta) {
             // The copy is made by its first import, of a client-document lines table of the
             // outside program's company folder.
             const QString empresa = QDir(pasta).filePath(QStringLiteral("empresa"));
             if (!QFileInfo::exists(empresa)) {
                 QDir().mkpath(empresa);
                 xbase::TableWriter w(QDir(empresa).filePath(QStringLiteral("FACT02.DBF")),
                                      {{QStringLiteral("CF"), 'C', 1}, {QStringLiteral("DATA"), 'D'},
                                       {QStringLiteral("CODCF"), 'N', 6}, {QStringLiteral("TOTALLIN"), 'N', 12, 2},
                                       {QStringLiteral("ANULA"), 'L'}, {QStringLiteral("CODIGO"), 'C', 6}});
                 w.addRow({QStringLiteral("C"), QDate(2024, 1, 2), 100.0, 1.5, false, QStringLiteral("OB1")});
                 w.finish();
             }
             FaturacaoClientes::Importar(empresa, pasta, QStringLiteral("fact02"));
         }},
    };
    return criadores;
}

// One firm database on a file and on the tests' database server, made alike.
struct BaseSondada
{
    QString nome;
    db::Database ficheiro;
    db::Database servidor;
    QStringList tabelas;
    QSet<QString> camposTexto; // the text fields of its tables, in lower case
};

// Every firm database on both engines; a name without a creator fails the walk.
struct SondasSql
{
    QTemporaryDir pasta;
    std::vector<BaseSondada> bases;

    explicit SondasSql(const QString &esquema)
    {
        const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(esquema);
        if (!servidor) {
            ADD_FAILURE() << "the server's database " << esquema.toStdString() << " could not be made";
            return;
        }
        const QString ficheiros = pasta.filePath(QStringLiteral("ficheiros"));
        const QString noServidor = pasta.filePath(QStringLiteral("servidor"));
        QDir().mkpath(ficheiros);
        QDir().mkpath(noServidor);
        const BasesFirma::Lugar lugar{*servidor};
        for (const char *n : BasesFirma::NomesBases()) {
            const QString nome = QString::fromLatin1(n);
            const auto criador = criadoresBases().constFind(nome);
            if (criador == criadoresBases().cend()) {
                ADD_FAILURE() << "the firm database " << n << " has no creator in the walk";
                continue;
            }
            const QString ficheiro = BasesFirma::Base(BasesFirma::Lugar{}, ficheiros, nome);
            const QString base = BasesFirma::Base(lugar, noServidor, nome);
            try {
                (*criador)(ficheiro, ficheiros);
                {
                    const BasesFirma::LugarEmConstrucao construcao(noServidor, lugar);
                    (*criador)(base, noServidor);
                }
                BaseSondada b{nome, db::Database::open(ficheiro), db::Database::open(base), {}, {}};
                b.tabelas = b.ficheiro.tableNames();
                for (const QString &t : b.tabelas) {
                    const std::optional<db::TableDef> def = b.ficheiro.tableDef(t);
                    for (const db::FieldDef &c : def->fields)
                        if (c.type == db::FieldType::Text || c.type == db::FieldType::Memo)
                            b.camposTexto.insert(c.name.toLower());
                }
                bases.push_back(std::move(b));
            } catch (const std::exception &e) {
                ADD_FAILURE() << "the firm database " << n << " could not be made on both engines: " << e.what();
            }
        }
    }
};

// Sources whose statements never reach a firm database, or statements the server cannot take
// yet, each with its reason.
const QMap<QString, QString> &sqlListadas()
{
    static const QMap<QString, QString> listadas = {
        {QStringLiteral("platform/db/"), QStringLiteral("the database layer's own statements of a file, beside its own for a server")},
        {QStringLiteral("budget/"), QStringLiteral("budgets and price databases, documents a user carries, are files alone")},
        {QStringLiteral("purchasing/"), QStringLiteral("comparative maps and their versions read the budget they belong to, a file")},
        {QStringLiteral("storage/"), QStringLiteral("budgets, price databases and measurement files, documents a user carries")},
        {QStringLiteral("extraworks/"), QStringLiteral("the extra-works proposals live in the work's budget, a file")},
        {QStringLiteral("reports/"), QStringLiteral("measurement files and the budget they are read beside, files")},
        {QStringLiteral("printing/"), QStringLiteral("a budget's printouts read the budget, a file")},
        {QStringLiteral("planning/schedule/"), QStringLiteral("chapter plans and the price database's planning catalogue, files")},
        {QStringLiteral("planning/chapterplan/"), QStringLiteral("chapter plans read the work's budget and plan, files")},
        {QStringLiteral("planning/memorandum/"), QStringLiteral("a task's memorandum is kept beside the budget's articles, in the budget")},
        {QStringLiteral("planning/siteplans/frmControleComprasEditar2.cpp: frmControleComprasEditar2::RenomeiaMapa"),
         QStringLiteral("a renamed purchase's map follows it in the work's budget, a file")},
        {QStringLiteral("planning/siteplans/data/RegistoComprasCriticas.cpp: planocompras::RenomeiaMapaComparativo"),
         QStringLiteral("a renamed purchase's map follows it in the work's budget, a file")},
        {QStringLiteral("costcontrol/data/ControloCustosCompras.cpp"),
         QStringLiteral("the cost control of one job lives inside its budget file")},
        {QStringLiteral("app/files/Favoritos.cpp"), QStringLiteral("a budget's favourites are kept in the budget")},
        {QStringLiteral("app/files/MapaVersoes.cpp"), QStringLiteral("a map's versions and the budget they are read from, files")},
        {QStringLiteral("app/main/frmMainCapitulos.cpp"), QStringLiteral("the chapters of the open budget")},
        {QStringLiteral("app/main/frmMainModulos.cpp"), QStringLiteral("the chapters of the open budget")},
        {QStringLiteral("app/main/frmMainLinhaComandos.cpp"), QStringLiteral("a map named on the command line, a file")},
        {QStringLiteral("app/startup/TabelasPlaneamento.cpp"), QStringLiteral("the planning catalogue of a price database, a file")},
        {QStringLiteral("app/startup/EmpresaExemploDados.cpp: EmpresaExemploDados::exemploPlano"),
         QStringLiteral("the example work's plan is read from its budget, a file")},
        {QStringLiteral("help/frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ.cpp"),
         QStringLiteral("the proposals it counts are the maps of the work's budget, a file")},
        {QStringLiteral("costcontrol/data/ConferenciaFaturas.cpp"),
         QStringLiteral("its check rows are named by the table's key, which an older file's table lacks: there, and only on a "
                        "file, by the file's row number (ChaveConferencias); the table has its key wherever it is made or moved "
                        "to a server")},
        {QStringLiteral("hr/data/RegistoMes.cpp: RegistoMes::Carrega"),
         QStringLiteral("its condition is the view's, \"reffuncionario IN (SELECT id FROM funcionarios WHERE …)\", a text with a "
                        "place of its own, which no filling of the walk stands for; the register's tests run it on both engines")},
        {QStringLiteral("costcontrol/data/DocumentosExternos.cpp: DocumentosExternos::LeConferencias"),
         QStringLiteral("reads the same table in the order of that key")},
    };
    return listadas;
}

bool sqlListada(const QString &fonte, const QString &corpo)
{
    for (auto l = sqlListadas().cbegin(); l != sqlListadas().cend(); ++l)
        if (fonte.startsWith(l.key()) || fonte + QStringLiteral(": ") + corpo == l.key())
            return true;
    return false;
}

// Whether the engine prepares the statement; its words when it does not.
bool sqlPrepara(db::Database &base, const QString &sql, QString *porque = nullptr)
{
    try {
        base.writesOf(sql);
        return true;
    } catch (const db::DbError &e) {
        if (porque)
            *porque = e.text();
        return false;
    }
}

// A text that can name a field: one word of letters, digits and underscores.
const QRegularExpression &campoSql()
{
    static const QRegularExpression campo(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]{0,40}$)"));
    return campo;
}

// A table a statement names by itself: a word after the words that name one, not a place to fill
// or the start of a name glued to one.
const QRegularExpression &tabelaNomeada()
{
    static const QRegularExpression tabela(QStringLiteral(R"(\b(from|into|update|join)\s+["`\[]?([A-Za-z_][A-Za-z0-9_]*)(?![A-Za-z0-9_%.]))"),
                                           QRegularExpression::CaseInsensitiveOption);
    return tabela;
}

// The statements a firm database's file prepares and the same database on the server refuses,
// "source:line: body: statement (database: the server's words)", and those that name a table no
// firm database holds, "source:line: body: statement (no firm database holds table)".
QStringList sqlRecusadas(const FontesLidas &fontes, const QString &esquema)
{
    static const QRegularExpression instrucao(QStringLiteral(R"(^\s*(select|insert|update|replace|delete|with|pragma|attach)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    SondasSql sondas(esquema);
    QStringList recusadas;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        for (const CorpoLido &corpo : f.value().corpos) {
            if (sqlListada(f.key(), corpo.nome))
                continue;
            const QStringList &proprios = corpo.textos;
            for (int j = 0; j < proprios.size(); ++j) {
                const QString &texto = proprios[j];
                if (!instrucao.match(texto).hasMatch())
                    continue;
                // A table the statement names by itself that no firm database holds: its tables are
                // not made, and nothing the server says of it would count.
                static const QRegularExpression consulta(QStringLiteral(R"(\b([A-Za-z_][A-Za-z0-9_]*)\s+as\s*\()"),
                                                         QRegularExpression::CaseInsensitiveOption);
                static const QStringList palavras = {QStringLiteral("set"), QStringLiteral("select"), QStringLiteral("values")};
                QStringList consultas = palavras;
                for (auto m = consulta.globalMatch(texto); m.hasNext();)
                    consultas << m.next().captured(1);
                QString semTabela;
                for (auto m = tabelaNomeada().globalMatch(texto); semTabela.isEmpty() && m.hasNext();) {
                    const QString t = m.next().captured(2);
                    // A query the statement names itself, or a word of the statement's own.
                    if (consultas.contains(t, Qt::CaseInsensitive))
                        continue;
                    if (std::none_of(sondas.bases.begin(), sondas.bases.end(),
                                     [&](const BaseSondada &b) { return b.tabelas.contains(t, Qt::CaseInsensitive); }))
                        semTabela = t;
                }
                if (!semTabela.isEmpty()) {
                    recusadas << QStringLiteral("%1:%2: %3: %4 (no firm database holds %5)")
                                     .arg(f.key()).arg(corpo.linha).arg(corpo.nome, texto.simplified(), semTabela);
                    continue;
                }
                // Each database whose file takes some filling must take one on the server too: the
                // statement may be meant for any of them. One whose table is a place filled with
                // every database's tables is meant for one of them: some database taking it on both
                // engines is enough.
                static const QRegularExpression lugarTabela(QStringLiteral(R"(\b(into|update|from|join|table)\s+["'`\[]?%\d)"),
                                                            QRegularExpression::CaseInsensitiveOption);
                const bool qualquer = lugarTabela.match(texto).hasMatch();
                QString recusadaQualquer;
                bool algumServidor = false;
                int tentativas = 0;
                for (BaseSondada &b : sondas.bases) {
                    if (qualquer && algumServidor)
                        break;
                    // A place a body fills with the one rule of a work's code holds that rule's
                    // condition on a text field of the database it names: it is tried first, before
                    // the body's own texts.
                    QStringList textos;
                    for (const QString &t : proprios)
                        if (campoSql().match(t).hasMatch() && b.camposTexto.contains(t.toLower()) && !textos.contains(CreditosObra::ObraSql(t)))
                            textos << CreditosObra::ObraSql(t);
                    const int i = int(textos.size()) + j;
                    textos += proprios;
                    bool noFicheiro = false;
                    bool noServidor = false;
                    QString porque;
                    QString recusada;
                    // Some filling the database's file takes, and the same database on the server
                    // too; false once the server has had its share of tries.
                    const auto prova = [&](const QStringList &variantes) {
                        for (const QString &v : variantes) {
                            if (!sqlPrepara(b.ficheiro, v))
                                continue;
                            noFicheiro = true;
                            QString palavras;
                            if (sqlPrepara(b.servidor, v, &palavras))
                                return noServidor = true;
                            if (recusada.isEmpty()) {
                                recusada = v;
                                porque = palavras.section(QStringLiteral(" ["), 0, 0);
                            }
                            if (++tentativas >= kSqlTentativasServidor)
                                return true;
                        }
                        return false;
                    };
                    // No filling with a spare field: one takes any value on a file, and only its
                    // declared type's on the server, so a place filled with one says nothing of the
                    // statement.
                    bool feito = prova(variantesSql(instrucao, b.tabelas, textos, i, 0));
                    for (int fim = i + 2; !feito && fim <= i + kSqlFins && fim < textos.size(); ++fim) {
                        QStringList saltados = textos;
                        saltados.erase(saltados.begin() + i + 1, saltados.begin() + fim);
                        feito = prova(variantesSql(instrucao, b.tabelas, saltados, i, 0, 2));
                    }
                    algumServidor = algumServidor || noServidor;
                    if (!noFicheiro || noServidor)
                        continue;
                    const QString linha = QStringLiteral("%1:%2: %3: %4 (%5: %6)")
                                              .arg(f.key()).arg(corpo.linha).arg(corpo.nome, recusada.simplified(), b.nome, porque);
                    if (!qualquer)
                        recusadas << linha;
                    else if (recusadaQualquer.isEmpty())
                        recusadaQualquer = linha;
                }
                if (qualquer && !algumServidor && !recusadaQualquer.isEmpty())
                    recusadas << recusadaQualquer;
            }
        }
    }
    recusadas.removeDuplicates();
    return recusadas;
}

TEST(SqlServidor, TheWalkCatchesEachFormOnlyTheFilesEngineKnows)
{
    BVX_PRECISA_SERVIDOR();
    const std::vector<FonteDeCaso> fontes = {
        {"commercial/Rowid.cpp", "const char *f() { return \"SELECT rowid, tipo FROM Faturas WHERE nfatura = ?\"; }\n", true},
        {"commercial/Pragma.cpp", "const char *f() { return \"PRAGMA table_info(Faturas)\"; }\n", true},
        {"commercial/Attach.cpp", "const char *f() { return \"ATTACH DATABASE ? AS outra\"; }\n", true},
        {"commercial/Glob.cpp", "const char *f() { return \"SELECT tipo FROM Faturas WHERE tipo GLOB 'F*'\"; }\n", true},
        {"commercial/Typeof.cpp", "const char *f() { return \"SELECT typeof(nfatura) FROM Faturas\"; }\n", true},
        {"commercial/Julianday.cpp", "const char *f() { return \"SELECT julianday('2024-01-01') - julianday('2023-01-01')\"; }\n", true},
        {"commercial/InsertOr.cpp", "const char *f() { return \"INSERT OR IGNORE INTO Faturas (tipo, nfatura) VALUES (?, ?)\"; }\n", true},
        {"commercial/Lugares.cpp",
         "struct S { S &arg(const char *); };\nS s(const char *);\n"
         "void f() { s(\"SELECT rowid FROM %1\").arg(\"Faturas\"); }\n",
         true},
        {"commercial/Padrao.cpp", "const char *f() { return \"SELECT tipo, nfatura FROM Faturas WHERE tipo = ? ORDER BY nfatura\"; }\n", false},
        {"commercial/Insere.cpp", "const char *f() { return \"INSERT INTO Faturas (tipo, nfatura) VALUES (?, ?)\"; }\n", false},
        // A statement whose tables no firm database holds is read against none of them.
        {"commercial/Outra.cpp", "const char *f() { return \"SELECT x FROM TabelaDeOutroFicheiro\"; }\n", true},
        // Every firm database's statements are read against its own tables, not only the
        // cost-control database's.
        {"quality/data/Reclamacoes.cpp", "const char *f() { return \"SELECT Id FROM Rclm WHERE obra GLOB 'A*'\"; }\n", true},
        {"quality/data/Acoes.cpp", "const char *f() { return \"SELECT rowid, Id FROM Acoes\"; }\n", true},
        {"quality/data/Lista.cpp", "const char *f() { return \"SELECT Id, obra FROM Rclm WHERE data >= ? ORDER BY Id\"; }\n", false},
        {"hr/data/Ferias.cpp", "const char *f() { return \"SELECT substr(data, 1, 7) FROM Registos\"; }\n", true},
    };
    // Each is named by its place: "source:line: body: statement (the server's words)".
    EsperaAchadas(fontes, sqlRecusadas(LeFontesDeCaso(fontes), QStringLiteral("walkfixture")));
}

TEST(SqlServidor, EveryStatementThatReachesAFirmDatabaseRunsOnTheServer)
{
    BVX_PRECISA_SERVIDOR();
    const QStringList recusadas = sqlRecusadas(FontesDoPrograma(), QStringLiteral("walkprogram"));
    EXPECT_TRUE(recusadas.isEmpty()) << recusadas.size() << " statements the server refuses:\n"
                                     << recusadas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
