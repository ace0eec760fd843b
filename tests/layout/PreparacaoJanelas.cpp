/*
 * Builds the example data that the program's windows need in order to open with something to show,
 * and hands each window its inputs. preparaExemplo comes first: it fills one shared record with a
 * comparison map, a measurement file, a proposal and a plan, working on the budget already open in
 * DbOrcamento. For a given window, preparaVariante sets the mode globals, preparaAntes points
 * folders, settings and globals at seeded databases, and prepara then sets properties on the
 * created window. Those three change global state, so they push closures onto the caller's list
 * that put the earlier values back or close what was opened. terminaExemplo ends the whole set and
 * destroys the plan.
 */
#include "layout/PreparacaoJanelas.h"

#include "app/files/Reorcamentacao.h"
#include "commercial/PreparacaoComercial.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "budget/quantities/FicheiroAutos.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/MesTexto.h"
#include "common/WindowRegistry.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "extraworks/Propostas.h"
#include "firm/EmpresaExemplo.h"
#include "help/Canvas.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/office/PlanSession.h"
#include "platform/office/ProjectPlan.h"
#include "platform/office/WordDocument.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/TableWriter.h"
#include "purchasing/maps/RegistoMapasComparativos.h"
#include "quality/data/DadosAcoes.h"
#include "quality/data/DadosTarefas.h"
#include "reports/FicheiroAutosMedicao.h"
#include "reports/JanelaAutos.h"
#include "reports/JanelaMostrarAutos.h"
#include "reports/JanelaResumoAutos.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "support/PostingsExternos.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>

#include <memory>

namespace PreparacaoJanelas {

namespace {

// A chapter over a task, as the plan link's windows read one.
const char *const PlanoExemplo = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project">
  <StartDate>2026-03-02T08:00:00</StartDate>
  <MinutesPerDay>480</MinutesPerDay>
  <Tasks>
    <Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
    <Task><UID>10</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Summary>1</Summary><Duration>PT40H0M0S</Duration></Task>
    <Task><UID>11</UID><ID>2</ID><Name>Cofragem de pilares</Name><OutlineLevel>2</OutlineLevel><Summary>0</Summary><Start>2026-03-04T08:00:00</Start><Duration>PT16H0M0S</Duration></Task>
  </Tasks>
</Project>
)";

// What preparaExemplo makes and the later steps read back. The ids are keys in DbOrcamento and
// stay 0 until that step has run, and plano stays null, so preparaAntes and prepara must not be
// called for windows that use them before it.
struct Exemplo
{
    // Root of everything written to disk. Families of windows get their own subfolder below it
    // ("mensal", "anuais", "garantias" and so on), so the rows seeded for one family do not turn
    // up in the lists of another.
    QString pasta;
    // The id Propostas::Cria returned; prepara passes it as TMId.
    qint64 proposta = 0;
    qint64 mapa = 0;
    QString nomeMapa;
    // An article that has at least one row in ArtgActividades, so a window showing its composition
    // has something to list.
    qint64 artigoComposto = 0;
    // An activity that has at least one row in ActvRecursos, for the same reason.
    qint64 actividade = 0;
    // Path of the .aut file, kept here because CaminhoAutos is cleared between uses.
    QString ficheiroAutos;
    // Owned here. Windows receive it as a bare pointer through their properties, so they must be
    // finished with it before terminaExemplo or a second preparaExemplo replaces the record.
    std::unique_ptr<office::ProjectPlan> plano;
};

// The one record shared by the functions below, built on the first call and kept until the program
// ends. Resetting it means assigning a fresh Exemplo to it, not making another.
Exemplo &exemplo()
{
    static Exemplo e;
    return e;
}

// Takes the first column of the query's result as an integer. The callers add ORDER BY and LIMIT
// 1, so the same budget gives the same id on each run.
qint64 primeiro(const QString &sql)
{
    return DbOrcamento.scalar(sql).toLong();
}

// Kept in one function because criaMapa stores this name and nomesGuardados reports it; the two
// must not drift apart.
QString nomeMapaExemplo()
{
    return QStringLiteral("Betão armado");
}

// The order counts: criaMapa uses the position as Ordem and in the price, and marks position 1,
// the second company, as Adjudicada.
QStringList empresasMapaExemplo()
{
    return {QStringLiteral("Construtora Alfa, Lda."), QStringLiteral("Betões do Norte, S.A.")};
}

// The comparison map of the budget's first chapter of articles, with two proposals priced.
void criaMapa(Exemplo &e)
{
    // A budget that already has the table keeps it; creating is for budgets that lack it.
    if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
        BasesDeDados::CriarTabelasMapasComparativos();
    // Runs for new and existing tables alike, ahead of the inserts below, which name their columns
    // one by one.
    ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento);
    e.nomeMapa = nomeMapaExemplo();
    // The map row is made before the transaction opens, because its id is needed as the key of the
    // rows that follow.
    e.mapa = RegistoMapasComparativos::CriaMapa(DbOrcamento, e.nomeMapa, std::nullopt);
    // Companies, articles and prices are written as one unit that ends at commit(); a new insert
    // for the map belongs before that call.
    db::Transaction t(DbOrcamento);
    const QStringList empresas = empresasMapaExemplo();
    for (int k = 0; k < empresas.size(); ++k)
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem, Adjudicada) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {db::Value(e.mapa), empresas[k], db::Value(true), db::Value(qint64(k)), db::Value(k == 1)});
    // Bold = 0 leaves out the chapter rows. A budget with fewer than eight articles is fine, since
    // the loop below stops at the end of the recordset.
    db::Recordset artigos = DbOrcamento.openRecordset(
        QStringLiteral("SELECT ID, Ordem, PrecoDirecto FROM Artigos WHERE Bold = 0 ORDER BY Ordem, ID LIMIT 8"));
    for (qint64 ordem = 1; !artigos.eof(); artigos.moveNext(), ++ordem) {
        const qint64 artigo = artigos.value(0).toLong();
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, ArtigoID, ordem, MapaUnidoID) "
                                           "VALUES (?, ?, ?, 0)"),
                            {db::Value(e.mapa), db::Value(artigo), db::Value(ordem)});
        // The price is 1000 * ordem + 125 * k. For the third article the first company gets 3000
        // and the second 3125, so the company marked Adjudicada is the dearer one on each line.
        for (int k = 0; k < empresas.size(); ++k)
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, Empresa, ArtigoID, Preco, Obs) "
                                               "VALUES (?, ?, ?, ?, ' ')"),
                                {db::Value(e.mapa), empresas[k], db::Value(artigo), db::Value(1000.0 * ordem + 125 * k)});
    }
    // Reached after the last article; without it the rows above would not be kept.
    t.commit();
}

// The measurement file made from the budget, as its command makes it, and opened as the editor
// opens it; report 1 measures half of every quantity.
void criaFicheiroAutos(Exemplo &e)
{
    // One file per language's example budget.
    e.ficheiroAutos = QDir(e.pasta).filePath(QFileInfo(CaminhoOrcamento).completeBaseName() + QStringLiteral(".aut"));
    // The next call takes no path, so the file it has to make is named through this global. Only
    // the last suffix of the budget's name is replaced: a budget called obra.v2.xyz gives
    // obra.v2.aut.
    CaminhoAutos = e.ficheiroAutos;
    BasesDeDados::AdicionarDadosOrcamento();
    {
        // The inner block ends this handle's life before the path is cleared and before
        // abreFicheiroAutos opens the same file through DbAutos.
        db::Database f = db::Database::open(e.ficheiroAutos);
        // A quantity of 12 puts 6 in Auto1. Rows without a quantity, such as chapters, are left as
        // they are.
        f.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Auto1 = Quantidade / 2 WHERE Quantidade IS NOT NULL"));
    }
    // The path is set again by abreFicheiroAutos when a window needs the file; until then other
    // windows find no measurement file named.
    CaminhoAutos.clear();
}

// Opens the example's measurement file in the globals that the measurement windows read. It
// registers no undo of its own, so a caller has to push a closure that closes DbAutos and clears
// CaminhoAutos.
void abreFicheiroAutos(const Exemplo &e)
{
    CaminhoAutos = e.ficheiroAutos;
    DbAutos = FicheiroAutosMedicao::Abre(e.ficheiroAutos, FicheiroAutosMedicao::Verifica(e.ficheiroAutos));
    // Report 1 is the one criaFicheiroAutos filled, in the column Auto1.
    AutoActual = 1;
}

// An editor the window reads, opened beside it in the work area and closed after it.
ChildWindow *abreEditor(const QString &forma, std::vector<std::function<void()>> &depois)
{
    // A QPointer turns null by itself if the window is destroyed elsewhere. A form that cannot be
    // created gives nullptr, which callers pass on or test for.
    QPointer<ChildWindow> editor = WindowRegistry::create(forma);
    if (!editor)
        return nullptr;
    // Shown and given a turn of the event loop before it is returned, so that what the editor does
    // on showing has run by the time another window reads from it.
    WindowRegistry::show(editor);
    QCoreApplication::processEvents();
    // The pointer is captured by value because the closure outlives this function. If the editor
    // has been destroyed meanwhile, the closure does nothing.
    depois.push_back([editor] {
        if (editor)
            editor->close();
    });
    return editor;
}

// A panel of the list's expanded view, placed where the view places it.
void colocaNaVista(ChildWindow &janela, int painel)
{
    // Without a work area there is nothing to measure against, and the panel stays where it is.
    QMdiArea *area = WindowRegistry::mdiArea();
    if (!area)
        return;
    // The view's layout is computed in twips, so the viewport's pixels are converted on the way in
    // and the resulting rectangle is applied through ui::twips on the way out.
    const auto rectangulos = FuncoesPublicas::RectangulosVistaExpandida(
        false, ui::twips::fromPixelsX(area->viewport()->width()), ui::twips::fromPixelsY(area->viewport()->height()));
    // painel is used as an index without a range check and must lie within the returned
    // rectangles; prepara passes 1, 2 and 3.
    const auto &r = rectangulos[std::size_t(painel)];
    ui::twips::move(janela, r.left, r.top, r.width, r.height);
}

} // namespace

// Expects the budget to be open already, with DbOrcamento and CaminhoOrcamento set. Files go under
// pastaDados, and the results go into the shared record that the other functions read.
void preparaExemplo(const QString &pastaDados)
{
    Exemplo &e = exemplo();
    // Starts from an empty record, so nothing from an earlier run remains; assigning also destroys
    // the plan of that run.
    e = Exemplo();
    e.pasta = pastaDados;
    // The re-budgeting copies the proposals and the purchase control work on, and one proposal.
    Reorcamentacao::Preparar();
    // The table has to exist before a proposal can be added to it on the next line.
    Propostas::CriaTabela();
    e.proposta = Propostas::Cria();
    criaMapa(e);
    criaFicheiroAutos(e);
    // EXISTS filters out articles without a composition, and the order by Ordem makes the pick the
    // first such article in the budget.
    e.artigoComposto = primeiro(QStringLiteral(
        "SELECT a.ID FROM Artigos a WHERE EXISTS (SELECT 1 FROM ArtgActividades x WHERE x.Artigo = a.ID) ORDER BY a.Ordem LIMIT 1"));
    // Here the order is by ID, again to make the choice repeatable.
    e.actividade = primeiro(QStringLiteral(
        "SELECT a.ID FROM Actividades a WHERE EXISTS (SELECT 1 FROM ActvRecursos x WHERE x.Actividade = a.ID) ORDER BY a.ID LIMIT 1"));
    e.plano = std::make_unique<office::ProjectPlan>();
    // The plan is written out as a file because ProjectPlan opens a path, and the windows are
    // later given that path as well as the object.
    const QString caminhoPlano = QDir(pastaDados).filePath(QStringLiteral("Exemplo.xml"));
    QFile f(caminhoPlano);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(PlanoExemplo);
        // Closed before the plan is opened from the same path, so that buffered text has reached
        // the file.
        f.close();
    }
    // From here on e.plano->path() is the key by which preparaAntes and prepara activate the plan
    // in the session.
    e.plano->open(caminhoPlano);
}

// The names the example itself stores: the map's, then the two companies'. It is built from the
// same functions criaMapa uses, so a changed name appears in both places.
QStringList nomesGuardados()
{
    return QStringList{nomeMapaExemplo()} + empresasMapaExemplo();
}

// Returns the shared globals to their idle state and empties the record. The files under the data
// folder stay on disk. Windows that were handed the plan's pointer must be closed first, because
// the plan goes with the record.
void terminaExemplo()
{
    Exemplo &e = exemplo();
    DbAutos.close();
    CaminhoAutos.clear();
    ModoObras = false;
    e = Exemplo();
}

// Names the ways a form is to be opened, with the empty string for the plain one. The names mean
// something only through preparaVariante, so a new one needs a branch there too. That function
// also accepts "exemplo", which is not listed here.
QStringList variantes(const QString &forma)
{
    // The register as the purchase control opens it, for the works, beside the budget's register.
    if (forma == QLatin1String("frmMapasComparativos"))
        return {QString(), QStringLiteral("obras")};
    // The works register and the yearly results in the quality system's mode and in the
    // cost-control mode.
    if (forma == QLatin1String("frmControle") || forma == QLatin1String("frmControleMensalGlobalPorObra"))
        return {QString(), QStringLiteral("controlocustos")};
    // Other forms have the plain opening alone.
    return {QString()};
}

namespace {

// Whether the site windows are opened on the example's own work rather than on a test work of
// their own.
bool obraDoExemplo = false;

} // namespace

// Must run before preparaAntes and prepara. Both read obraDoExemplo, and preparaAntes may set
// ModoControloCustos itself, a value that would be overwritten if this ran later.
void preparaVariante(const QString &variante, std::vector<std::function<void()>> &depois)
{
    if (variante == QLatin1String("exemplo")) {
        // Changes the branch the site windows take: they keep the current control folder and get
        // the example firm's work instead of a seeded one.
        obraDoExemplo = true;
        depois.push_back([] { obraDoExemplo = false; });
    }
    if (variante == QLatin1String("obras")) {
        ModoObras = true;
        depois.push_back([] { ModoObras = false; });
    }
    // Read before the assignment below so that the closure can put the caller's mode back.
    const bool modoAntes = ModoControloCustos;
    // Assigned for each variant, not just the matching one. The plain opening therefore runs with
    // the mode off, even if it was on before.
    ModoControloCustos = variante == QLatin1String("controlocustos");
    depois.push_back([modoAntes] { ModoControloCustos = modoAntes; });
}

namespace {

// The commercial windows read a control folder and the outside program's company folder from the
// settings: a cost-control database whose ledger is already made, and a company folder holding the
// outside tables (no rows but a few sites).
void preparaComercial(std::vector<std::function<void()>> &depois)
{
    // The whole family of commercial windows shares this folder. The first one to be opened fills
    // it and the later ones reuse it.
    const QString raiz = QDir(exemplo().pasta).filePath(QStringLiteral("comercial"));
    const QString controlo = QDir(raiz).filePath(QStringLiteral("controlo")) + QLatin1Char('/');
    const QString empresa = QDir(raiz).filePath(QStringLiteral("empresa"));
    // The control database's presence stands for the whole set of files. After a change to the
    // tables or rows below, an existing folder still holds the old ones, so the new data appears
    // only in a fresh folder.
    if (!QFile::exists(BaseControlo::CaminhoFicheiro(controlo))) {
        // mkpath also creates the missing parents and does not mind a folder that is already
        // there.
        QDir().mkpath(controlo);
        QDir().mkpath(empresa);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(controlo));
        // Writes one table file into the company folder. The values of a row follow the order of
        // the columns. An empty list of rows gives a file with its structure and no records,
        // enough for a window that needs the table to be there.
        const auto tabela = [&](const char *nome, std::vector<xbase::ColumnSpec> colunas, const std::vector<std::vector<db::Value>> &linhas) {
            xbase::TableWriter w(QDir(empresa).filePath(QString::fromLatin1(nome)), colunas);
            for (const auto &l : linhas)
                w.addRow(l);
            // Called after the last row, when the record count is settled.
            w.finish();
        };
        // Eleven text columns of 20 characters, used unchanged for the next two tables.
        std::vector<xbase::ColumnSpec> fo01;
        for (const char *n : {"CODIGO", "NOME1", "MORADA1", "MORADA2", "MORADA3", "CODPOSTAL", "NIB1", "NRCONT", "TEL1", "TEL2", "TEL3"})
            fo01.push_back({QString::fromLatin1(n), 'C', 20});
        tabela("FO01.DBF", fo01, {});
        tabela("CL01.DBF", fo01, {});
        // The letters are xBase field types: C text, N number, D date, L logical. For a number the
        // two figures are width and decimals, so 'N', 12, 2 is 12 characters wide with 2 after the
        // point. Dates and logicals are given no width.
        tabela("REC02.DBF", {{QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'C', 10}, {QStringLiteral("DATA"), 'D'},
                             {QStringLiteral("CODCF"), 'C', 10}, {QStringLiteral("DOCDES"), 'C', 40}, {QStringLiteral("DOCTP"), 'C', 3},
                             {QStringLiteral("DOCNR"), 'C', 10}, {QStringLiteral("DOCDATA"), 'D'}, {QStringLiteral("DOCVALOR"), 'N', 12, 2},
                             {QStringLiteral("DOCPAGO"), 'N', 12, 2}, {QStringLiteral("DOCCRED"), 'N', 12, 2},
                             {QStringLiteral("DOCDSCV"), 'N', 12, 2}}, {});
        tabela("REC01.DBF", {{QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'C', 10}, {QStringLiteral("CODCF"), 'C', 10},
                             {QStringLiteral("NOME1"), 'C', 30}, {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTAL"), 'N', 12, 2},
                             {QStringLiteral("DESCLIN"), 'N', 12, 2}, {QStringLiteral("ANULA"), 'L'}}, {});
        tabela("FACT01.DBF", {{QStringLiteral("CF"), 'C', 1}, {QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'C', 10},
                              {QStringLiteral("VNR"), 'C', 10}, {QStringLiteral("CODCF"), 'C', 10}, {QStringLiteral("NOME1"), 'C', 30},
                              {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTILIQ"), 'N', 12, 2}, {QStringLiteral("TOTIVA"), 'N', 12, 2},
                              {QStringLiteral("TOTAL"), 'N', 12, 2}, {QStringLiteral("DATAV"), 'D'}, {QStringLiteral("ANULA"), 'L'}}, {});
        tabela("FACT02.DBF", {{QStringLiteral("CF"), 'C', 1}, {QStringLiteral("NRMOV"), 'C', 10}, {QStringLiteral("DATA"), 'D'},
                              {QStringLiteral("CODCF"), 'N', 8}, {QStringLiteral("DESCR"), 'C', 30}, {QStringLiteral("CODSTK"), 'C', 10},
                              {QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("TOTALLIN"), 'N', 12, 2},
                              {QStringLiteral("VALIVA"), 'N', 12, 2}}, {});
        // Two movements of client 1, an invoice of 12500 and a receipt of 10000, so the client has
        // both kinds of document and they differ by 2500.
        tabela("CLIMOV1.DBF", {{QStringLiteral("CODIGO"), 'N', 10}, {QStringLiteral("NOME"), 'C', 40}, {QStringLiteral("TPDOC"), 'C', 2},
                               {QStringLiteral("VALOR"), 'N', 14, 2}, {QStringLiteral("DATA"), 'D'}, {QStringLiteral("DESCRICAO"), 'C', 40},
                               {QStringLiteral("TPNRMOV"), 'N', 10}},
               {{1.0, "Câmara Municipal de Vale Verde", "FT", 12500.0, QDate(2024, 3, 1), "Fatura 1", 1.0},
                {1.0, "Câmara Municipal de Vale Verde", "RC", 10000.0, QDate(2024, 4, 1), "Recibo 2", 2.0}});
        // Ties document FT number 1 of client 1, the first movement above, to work OB-2024-01.
        // Code, document type and number must agree across the three tables for that link to hold.
        tabela("STKCC1.DBF", {{QStringLiteral("CODIGO"), 'C', 20}, {QStringLiteral("NR"), 'N', 10}, {QStringLiteral("DOC"), 'C', 2},
                              {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("CODCF"), 'N', 10}},
               {{"OB-2024-01", 1.0, "FT", "C", 1.0}});
        // OB-2024-01 is the work named in the row above; OB-2024-02 has no document.
        tabela("STK01.DBF", {{QStringLiteral("CODIGO"), 'C', 20}, {QStringLiteral("DESC1"), 'C', 200}, {QStringLiteral("CANCELADO"), 'L'}},
               {{"OB-2024-01", "Escola básica de Vale Verde", false}, {"OB-2024-02", "Ponte sobre o rio", false}});
        // Comes last because it takes both folders, which by now hold their tables. It is inside
        // the guard, so it runs when the folder is first filled.
        PreparacaoComercial::Garante(controlo, empresa);
    }
    const QString app = QStringLiteral("VidAdud");
    const QString seccao = QStringLiteral("Settings");
    // Outside the guard on purpose: the settings must point to these folders for each window, also
    // when the files were made earlier.
    for (const auto &[chave, valor] : {std::pair{QStringLiteral("NomePastaDadosControlo"), controlo},
                                       std::pair{QStringLiteral("NomePastaDados"), empresa}}) {
        // Read before it is overwritten. A setting that did not exist reads as an empty string and
        // is written back as one.
        const QString antes = settings::GetSetting(app, seccao, chave, QString());
        settings::SaveSetting(app, seccao, chave, valor);
        // Captures copies, because the closure runs after this function's variables are gone. One
        // closure is pushed per key, holding that key's own earlier value.
        depois.push_back([app, seccao, chave, antes] { settings::SaveSetting(app, seccao, chave, antes); });
    }
}

} // namespace

// Sets up what a window reads while it is being created or loaded, which is why it takes the
// form's name and no window. Databases are seeded when their file is missing, whereas globals and
// settings are set on each call. A form that no block names passes through unchanged.
void preparaAntes(const QString &forma, std::vector<std::function<void()>> &depois)
{
    if (forma == QLatin1String("frmImagensMD")) {
        // The memorandum lists the plan the session holds, as the article list's planning command
        // leaves it: the example's, with its MD folder.
        office::PlanSession::instance().activate(exemplo().plano->path());
        // The folder lies beside Exemplo.xml, the plan just activated. It may be empty: prepara
        // writes a text into it only for frmImagensMDEditar.
        QDir().mkpath(QDir(exemplo().pasta).filePath(QStringLiteral("MD")));
        // Leaves the session without a plan, so the next window does not find the example's.
        depois.push_back([] { office::PlanSession::instance().clear(); });
    }
    if (forma == QLatin1String("frmFIVA") || forma == QLatin1String("frmFObras") || forma == QLatin1String("frmFDadosFornecedor")
        || forma == QLatin1String("frmFfornecedores") || forma == QLatin1String("frmFFornecimentos")
        || forma == QLatin1String("frmFListaFaturas") || forma == QLatin1String("frmFPagamentos")
        || forma == QLatin1String("frmFEmissaoPagamento") || forma == QLatin1String("frmFContaCorrente")
        || forma == QLatin1String("frmfDadosEmpresa") || forma == QLatin1String("frmFClientes2")
        || forma == QLatin1String("frmFFaturasClientes") || forma == QLatin1String("frmFclientes")
        || forma == QLatin1String("frmFclientesSaldo") || forma == QLatin1String("frmFListaFaturasClientes")
        || forma == QLatin1String("frmFLancamentos"))
        preparaComercial(depois);
    // These three forms have two sources of data, chosen by obraDoExemplo; the other forms in the
    // else branch have just the seeded one.
    const bool obraSitio = forma == QLatin1String("frmPlanoSemanal") || forma == QLatin1String("frmControleCompras")
                           || forma == QLatin1String("frmPlanosSemanalGlobal");
    if (obraSitio && obraDoExemplo) {
        // The site board, the site dashboard and the all-sites review over the example firm's
        // control folder, on its work, where its plans and purchases are.
        const QString obraAntes = ObraActual;
        // PastaControlo is left alone in this branch, so it must already be the example firm's
        // control folder.
        ObraActual = EmpresaExemplo::CodigoObra;
        depois.push_back([obraAntes] { ObraActual = obraAntes; });
    } else if (obraSitio || forma == QLatin1String("frmControleMensal") || forma == QLatin1String("frmControleListaFCL")
               || forma == QLatin1String("frmControle6") || forma == QLatin1String("frmCustosMaoObra")
               || forma == QLatin1String("frmRegistoMOEQ")) {
        // The monthly windows, the site dashboard and the all-sites review read a site of the
        // control folder's cost-control database.
        const QString antes = PastaControlo, obraAntes = ObraActual;
        // The closing slash is part of the value: elsewhere in this function file names are
        // appended to PastaControlo directly.
        PastaControlo = QDir(exemplo().pasta).filePath(QStringLiteral("mensal")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        if (!QFile::exists(BaseControlo::CaminhoFicheiro(PastaControlo)))
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
                // Runs inside the creation of the database, so a file that exists also has its
                // work. The name must equal the ObraActual set below, and prepara passes the same
                // "A1" to frmControleListaFCL.
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra) VALUES (?)"), {QStringLiteral("A1")});
            });
        // The register twin keeps its table in the personnel file beside it.
        if (!QFile::exists(EsquemaRecursosHumanos::CaminhoFicheiro(PastaControlo)))
            EsquemaRecursosHumanos::CriaFicheiro(EsquemaRecursosHumanos::CaminhoFicheiro(PastaControlo));
        // Names the single work seeded above.
        ObraActual = QStringLiteral("A1");
        // One closure restores both globals, as this branch changes both.
        depois.push_back([antes, obraAntes] {
            PastaControlo = antes;
            ObraActual = obraAntes;
        });
    }
    if (forma == QLatin1String("frmControleMensalGlobalPorObra")) {
        // The yearly results list the works with supplier lines this year.
        const QString antes = PastaControlo;
        // A folder apart from the monthly one, since these works and amounts would otherwise
        // appear in the monthly windows.
        PastaControlo = QDir(exemplo().pasta).filePath(QStringLiteral("anuais")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        if (!QFile::exists(BaseControlo::CaminhoFicheiro(PastaControlo)))
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
                // The invoice and supply tables are created here from the schema's own
                // description, before the rows that go into them, so their columns stay in step
                // with the program's.
                for (const char *t : {"Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes"}) {
                    const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QString::fromLatin1(t));
                    base.createTable({l.tabela, l.campos, l.indices});
                }
                // Taken from the program's clock rather than fixed, because the window lists the
                // works of the current year.
                const int ano = Relogio::Hoje().year();
                // One counter serves as invoice number, supply number and multiplier. The supplier
                // lines come to 125000, 250000 and 375000, and the client lines to -1234567,
                // -2469134 and -3703701.
                int n = 0;
                for (const char *obra : {"OB-2024-01", "OB-2024-02", "Escola de Vale Verde"}) {
                    ++n;
                    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, CustosIndiretos) VALUES (?, '10')"), {QString::fromUtf8(obra)});
                    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Faturas (nfatura, fornecedor, data, anulada) VALUES (?, 1, ?, 0)"),
                                 {qint64(n), QDate(ano, 2, 10)});
                    // Carries the same number, supplier and date as the invoice just inserted, so
                    // the two belong together.
                    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO ListaFornecimentos (nfornecimento, fornecedor, obra, data, valorsemiva) "
                                                "VALUES (?, 1, ?, ?, ?)"),
                                 {qint64(n), QString::fromUtf8(obra), QDate(ano, 2, 10), 125000.0 * n});
                    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO FaturasClientes (nfatura, cliente, data, anulada) VALUES (?, 1, ?, 0)"),
                                 {qint64(n), QDate(ano, 3, 5)});
                    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO ListaFornecimentosClientes (nfornecimento, cliente, obra, data, valorsemiva) "
                                                "VALUES (?, 1, ?, ?, ?)"),
                                 {qint64(n), QString::fromUtf8(obra), QDate(ano, 3, 5), -1234567.0 * n});
                }
            });
        depois.push_back([antes] { PastaControlo = antes; });
    }
    if (forma == QLatin1String("frmControleObrasAutos")) {
        // The works in execution of a month: two works started last year, still in execution.
        const QString antes = PastaControlo;
        // Again a folder of its own, so the list holds the two works seeded here and no others.
        PastaControlo = QDir(exemplo().pasta).filePath(QStringLiteral("autos")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        if (!QFile::exists(BaseControlo::CaminhoFicheiro(PastaControlo)))
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
                // 1 March of last year by the program's clock, so the works stay "started last
                // year" whenever the data is made.
                const QDate inicio(Relogio::Hoje().year() - 1, 3, 1);
                for (const char *obra : {"OB-2024-01", "Escola básica de Vale Verde"})
                    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, datainicio, Estado, prazo, prazoprorrogacao, valoradjudicacao, "
                                                "valortrabalhosamais) VALUES (?, ?, 1, 365, 0, 1250000, 35000)"),
                                 {QString::fromUtf8(obra), inicio});
            });
        depois.push_back([antes] { PastaControlo = antes; });
    }
    if (forma == QLatin1String("frmControleMetas") || forma == QLatin1String("frmControleEQlista")) {
        // The goals editor and the equipment list read the firm's indicator files of the control
        // folder.
        const QString antes = PastaControlo;
        // NomeFicheiro is joined to this text with a plain +, so without the slash the files would
        // land beside the folder under a run-together name.
        PastaControlo = QDir(exemplo().pasta).filePath(QStringLiteral("indicadores")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        using EsquemaControloCustos::Base;
        // The two files are checked one by one, so a folder holding just one of them still gets
        // the other.
        for (const Base b : {Base::Metas, Base::ListaEq})
            if (!QFile::exists(PastaControlo + EsquemaControloCustos::NomeFicheiro(b)))
                EsquemaControloCustos::CriaFicheiroFirma(b, PastaControlo + EsquemaControloCustos::NomeFicheiro(b));
        db::Database metas = db::Database::open(PastaControlo + EsquemaControloCustos::NomeFicheiro(Base::Metas));
        // The rows are guarded by their count and not by the file, since the loop above creates
        // the file without goals. Three goals follow, in columns 0, 1 and 2, with a goal of 90 and
        // a minimum of 60.
        if (metas.scalar(QStringLiteral("SELECT COUNT(*) FROM metas")).toLong() == 0)
            for (int coluna = 0; coluna < 3; ++coluna)
                metas.execute(fixtureDoor(), QStringLiteral("INSERT INTO metas (area, coluna, ano, meta, Minimo, casasdecimais, ponderacao, "
                                             "perspetivabsc, tipometa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("outros"), coluna, Relogio::Hoje().year(), 90.0, 60.0, 1, 3, QStringLiteral("p1"),
                               QStringLiteral("Total do Ano")});
        depois.push_back([antes] { PastaControlo = antes; });
    }
    // Matches by prefix, so a further guarantee window whose name starts the same way gets this
    // data without a change here.
    if (forma.startsWith(QLatin1String("frmGarantias"))) {
        // The guarantee windows read the control folder's cost-control database: one work with
        // a guarantee and an entity.
        const QString antes = PastaControlo;
        PastaControlo = QDir(exemplo().pasta).filePath(QStringLiteral("garantias")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        if (!QFile::exists(BaseControlo::CaminhoFicheiro(PastaControlo)))
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
                // The guarantee refers to its work and its entity by text, not by id: "A1" and
                // "Banco" must be spelt the same in the three inserts.
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, ref, garantiasOBS) VALUES (?, ?, ?)"),
                             {QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("Receção em curso")});
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO garantiasentidades (entidade, obs) VALUES (?, ?)"),
                             {QStringLiteral("Banco"), QString()});
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO garantias (numero, entidade, obra, valorinicial, valoratual, ativa) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"),
                             {QStringLiteral("G-1"), QStringLiteral("Banco"), QStringLiteral("A1"), 1000.0, 1000.0, true});
            });
        depois.push_back([antes] { PastaControlo = antes; });
    }
    if (forma.startsWith(QLatin1String("frmSGQTarefas"))) {
        // The task windows read the firm's task files and its people responsible.
        const QString pasta = QDir(exemplo().pasta).filePath(QStringLiteral("tarefas")) + QLatin1Char('/');
        QDir().mkpath(pasta);
        // Covers the database and its one responsible person. The task files and the tasks have
        // checks of their own further down.
        if (!QFile::exists(BaseControlo::CaminhoFicheiro(pasta))) {
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
            db::Database controlo = BaseControlo::Abre(pasta);
            // The person's name is used again in the task of the Sistema view and in the
            // DiretorObra property prepara sets, so that the three agree.
            controlo.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (computador, nome, email, corR, corG, corB) VALUES (?, ?, ?, ?, ?, ?)"),
                             {QStringLiteral("ana"), QStringLiteral("Ana Marques"), QStringLiteral("ana@firma.pt"), 200, 230, 250});
        }
        using EsquemaQualidade::Ficheiro;
        for (const Ficheiro f : {Ficheiro::Tarefas, Ficheiro::TarefasUtil})
            if (!QFile::exists(EsquemaQualidade::Caminho(f, pasta)))
                EsquemaQualidade::CriaFicheiro(f, pasta + EsquemaQualidade::NomeFicheiro(f));
        // One task per view. A view that already has a task is skipped, so opening several task
        // windows in turn does not add copies.
        for (const auto vista : {EsquemaQualidade::Vista::Sistema, EsquemaQualidade::Vista::Obras}) {
            DadosTarefas::Definicoes store(pasta, vista);
            if (!store.Lista().empty())
                continue;
            DadosTarefas::Definicao d = DadosTarefas::Nova(vista);
            d.processo = QStringLiteral("PR02");
            // The name is filled for the Sistema view; for the works view it is left empty.
            d.nome = vista == EsquemaQualidade::Vista::Sistema ? QStringLiteral("Ana Marques") : QString();
            d.responsavel = QStringLiteral("Gestor da Qualidade");
            d.acao = QStringLiteral("Verificar os registos de inspeção e ensaio da obra");
            d.registo = QStringLiteral("Registo de inspeção");
            d.arquivo = QStringLiteral("Dossier da obra");
            d.cadencia = QStringLiteral("Mensal");
            // Twelve flags, one per month. The third and the eighth are off, so the row shows both
            // states.
            d.meses = {true, true, false, true, true, true, true, false, true, true, true, true};
            store.Insere(d);
        }
        const QString antes = PastaControlo;
        PastaControlo = pasta;
        depois.push_back([antes] { PastaControlo = antes; });
    }
    // Whole names are compared here, not prefixes; a new quality window has to be added to the
    // list.
    static const QStringList qualidade = {"frmAcoes", "frmAcoes2", "frmAcoesMelhoria", "frmAcoesMelhoria2",
                                          "frmControleR1", "frmControleR2", "frmControleR3", "frmControleR4"};
    if (qualidade.contains(forma)) {
        // The action files and the complaints file of a control folder, with a few cases each;
        // the registers read the folder from the settings.
        const QString pasta = QDir(exemplo().pasta).filePath(QStringLiteral("qualidade")) + QLatin1Char('/');
        QDir().mkpath(pasta);
        using EsquemaQualidade::Ficheiro;
        const QDate hoje = Relogio::Hoje();
        // The same loop fills both action files, and a file that is already there is left
        // untouched.
        for (const Ficheiro f : {Ficheiro::Acoes, Ficheiro::AcoesMelhoria}) {
            if (QFile::exists(EsquemaQualidade::Caminho(f, pasta)))
                continue;
            EsquemaQualidade::CriaFicheiro(f, pasta + EsquemaQualidade::NomeFicheiro(f));
            DadosAcoes::Acoes store(pasta, f);
            for (int i = 0; i < 3; ++i) {
                DadosAcoes::Acao a;
                // With i at 0, 1 and 2 the dates fall 30, 20 and 10 days before today.
                a.idData = hoje.addDays(-30 + 10 * i);
                a.idProcesso = QStringLiteral("PR05");
                a.idArea = QStringLiteral("Obra 26001");
                a.idDescricao = QStringLiteral("Betão com segregação no pilar P%1").arg(i + 1);
                a.idResponsavel = QStringLiteral("Ana Marques");
                // In the Acoes file the three cases become AC, AP and AC; in AcoesMelhoria they
                // are AM throughout.
                a.amTipo = f == Ficheiro::Acoes && i == 1 ? QStringLiteral("AP") : (f == Ficheiro::Acoes ? QStringLiteral("AC") : QStringLiteral("AM"));
                a.amMelhoria = QStringLiteral("Formação da equipa de betonagem");
                // The first case keeps an unset acData while the other two have one, so the lists
                // show both situations.
                if (i > 0)
                    a.acData = hoje.addDays(-5);
                store.Insere(a);
            }
        }
        if (!QFile::exists(EsquemaQualidade::Caminho(Ficheiro::Reclamacoes, pasta))) {
            EsquemaQualidade::CriaFicheiro(Ficheiro::Reclamacoes, pasta + EsquemaQualidade::NomeFicheiro(Ficheiro::Reclamacoes));
            db::Database f = db::Database::open(EsquemaQualidade::Caminho(Ficheiro::Reclamacoes, pasta));
            // Complaints dated 20, 40 and 60 days ago. The first has no conclusion date, the
            // others were concluded 10 days ago, and the third alone is flagged as a
            // nonconformity. The conclusion date goes in as dd/MM/yyyy text, unlike data, which is
            // a date value.
            for (int i = 0; i < 3; ++i)
                f.execute(fixtureDoor(), QStringLiteral("INSERT INTO Rclm (obra, obraref, data, reclamante, descricao, dataconclusao, naoconformidade, "
                                         "suspensa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("Escola básica de Vale Verde"), QStringLiteral("26001"), hoje.addDays(-20 * (i + 1)),
                           QStringLiteral("Dono de obra"), QStringLiteral("Infiltração na cobertura do bloco %1").arg(i + 1),
                           i == 0 ? QString() : hoje.addDays(-10).toString(QStringLiteral("dd/MM/yyyy")), i == 2 ? 1 : 0, false});
        }
        const QString antes = PastaControlo;
        // The global and the setting are pointed at the same folder, so a window sees the same
        // files whichever of the two it reads.
        PastaControlo = pasta;
        const QString chave = QStringLiteral("NomePastaDadosControlo");
        const QString antesDefinicao = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, QString());
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, pasta);
        // Puts back both, each with the value read before it was changed.
        depois.push_back([antes, antesDefinicao, chave] {
            PastaControlo = antes;
            settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, antesDefinicao);
        });
    }
    if (forma == QLatin1String("frmControle3") || forma == QLatin1String("frmControle5")) {
        // The documents of a supplier and the postings awaiting check read the control folder's
        // database; the documents window is handed its supplier.
        const QString pasta = QDir(exemplo().pasta).filePath(QStringLiteral("conferencias")) + QLatin1Char('/');
        QDir().mkpath(pasta);
        if (!QFile::exists(BaseControlo::CaminhoFicheiro(pasta)))
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
        const QString antes = PastaControlo, tipo = TipoEntidadeDocumento;
        // This is the mode preparaVariante has just set, not the one from before it. The closure
        // pushed below must therefore run before that function's for the original mode to come
        // back.
        const bool modo = ModoControloCustos;
        PastaControlo = pasta;
        TipoEntidadeDocumento = QStringLiteral("F");
        ModoControloCustos = true;
        depois.push_back([antes, tipo, modo] {
            PastaControlo = antes;
            TipoEntidadeDocumento = tipo;
            ModoControloCustos = modo;
        });
    }
    if (forma == QLatin1String("frmControle")) {
        // The works register checks its folders as it loads: a control folder whose client
        // documents were imported, and the outside program's company folder with one work posted.
        const QString pasta = QDir(exemplo().pasta).filePath(QStringLiteral("registo")) + QLatin1Char('/');
        const QString empresa = pasta + QStringLiteral("empresa/");
        // Creating the inner folder creates the control folder around it too.
        QDir().mkpath(empresa);
        const QString ficheiro = BaseControlo::CaminhoFicheiro(pasta);
        if (!QFile::exists(ficheiro)) {
            BaseControlo::CriaBaseControlo(ficheiro);
            // Reopened by path because this call to CriaBaseControlo is given no filling function.
            db::Database base = db::Database::open(ficheiro);
            // The two client tables stand for the imported client documents; they are created
            // empty.
            for (const char *t : {"ListaFornecimentosClientes", "FaturasClientes"}) {
                const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QString::fromLatin1(t));
                base.createTable({l.tabela, l.campos, l.indices});
            }
            // The code OB1 appears three times: in this row, in STK01.DBF and in the posting. A
            // change to one has to be made in the others, or the work no longer matches its
            // posting.
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, NomeObra, Estado, ref) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("OB1"), QStringLiteral("Casa"), true, 1});
            xbase::TableWriter stk(empresa + QStringLiteral("STK01.DBF"), {{QStringLiteral("CODIGO"), 'C', 10}});
            stk.addRow({QStringLiteral("OB1")});
            stk.finish();
            // One posting of unit value 100 for that work, written into the company folder in the
            // outside program's form.
            PostingExterno posting;
            posting.codigo = QStringLiteral("OB1");
            posting.vunit = 100;
            EscrevePostingsExternos(empresa, {posting});
        }
        // Done on each call, so that both folders are named in the settings even when the files
        // already existed.
        for (const auto &[chave, valor] : {std::pair{QStringLiteral("NomePastaDadosControlo"), pasta},
                                           std::pair{QStringLiteral("NomePastaDados"), empresa}}) {
            const QString antes = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, QString());
            settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, valor);
            depois.push_back([antes, chave] { settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, antes); });
        }
        // Neither global is assigned in this block. They are saved and put back so that whatever
        // the window makes of the settings while loading does not stay for the next one.
        const QString controloAntes = PastaControlo, empresaAntes = PastaDadosEmpresa;
        depois.push_back([controloAntes, empresaAntes] {
            PastaControlo = controloAntes;
            PastaDadosEmpresa = empresaAntes;
        });
    }
    if (forma.startsWith(QLatin1String("frmControleOrcam")) || forma == QLatin1String("frmControleObrasAdj")) {
        // The tender windows read the register's file in the control folder and the budgets
        // folder from the settings: two tenders, one of them in delivery, and a month of awarded
        // works.
        const QString pasta = QDir(exemplo().pasta).filePath(QStringLiteral("propostas")) + QLatin1Char('/');
        const QString orcamentos = pasta + QStringLiteral("orcamentos/");
        // The folder's name carries the date and reference that prepara gives to
        // frmControleOrcam3, "2026.06.30" and "26001"; the three must be changed together.
        QDir().mkpath(orcamentos + QStringLiteral("2026.06.30-26001-Escola"));
        // The register's file stands for the three databases made here, which are created
        // together.
        if (!QFile::exists(RegistoOrcamentos::CaminhoFicheiro(pasta))) {
            RegistoOrcamentos::CriaFicheiro(RegistoOrcamentos::CaminhoFicheiro(pasta));
            ObrasAdjudicadas::CriaFicheiro(ObrasAdjudicadas::CaminhoFicheiro(pasta));
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
            db::Database adj = ObrasAdjudicadas::Abre(pasta);
            // Dated 4 May 2026 so that it falls in "mai/2026", the month prepara sets on
            // frmControleObrasAdj.
            ObrasAdjudicadas(adj).Acrescenta(QDate(2026, 5, 4), QStringLiteral("25014 - Ponte sobre o rio"), 1250000.0);
            db::Database base = db::Database::open(RegistoOrcamentos::CaminhoFicheiro(pasta));
            // The amount and the hour are stored as text in this table, whereas the proposal's
            // date is passed as a date value.
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO orcam (ref, obra, donoobra, tipoconcurso, valorproposta, horaentrega, dataproposta) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {QStringLiteral("26001"), QStringLiteral("Escola básica de Vale Verde"), QStringLiteral("Câmara Municipal"),
                          QStringLiteral("0"), QStringLiteral("125000"), QStringLiteral("10:00"), db::Value(QDate(2026, 5, 4))});
            // The reference and name are those of the awarded work entered above, so both files
            // speak of the same one.
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO orcam (ref, obra, resultado_adjudicada, resultado_dataadjudicacao) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("25014"), QStringLiteral("Ponte sobre o rio"), QStringLiteral("0"), QStringLiteral("2025-05-02")});
        }
        for (const auto &[chave, valor] : {std::pair{QStringLiteral("NomePastaDadosControlo"), pasta},
                                           std::pair{QStringLiteral("NomePastaOrcamentos"), orcamentos}}) {
            const QString antes = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, QString());
            settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, valor);
            depois.push_back([antes, chave] { settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, antes); });
        }
        const QString controloAntes = PastaControlo;
        // Set besides the setting, for code that reads the global directly.
        PastaControlo = pasta;
        depois.push_back([controloAntes] { PastaControlo = controloAntes; });
    }
    if (forma == QLatin1String("frmControleFornecClassif") || forma == QLatin1String("frmControlefornecVGN")
        || forma == QLatin1String("frmControlefornecVGNObra") || forma == QLatin1String("frmControleFornecClassif6")
        || forma == QLatin1String("frmControleFornecClassif8") || forma == QLatin1String("frmControleFornecDesc")
        || forma == QLatin1String("frmControleListaFornecPot") || forma == QLatin1String("frmControleListaFornecDetalhePot")
        || forma == QLatin1String("frmControleListaFornecEspec")) {
        // The purchases indicators, the order lists, the evaluation lists and the referenced
        // suppliers read the control folder's cost-control database and evaluation file, named in
        // the settings.
        const QString pasta = QDir(exemplo().pasta).filePath(QStringLiteral("compras")) + QLatin1Char('/');
        QDir().mkpath(pasta);
        if (!QFile::exists(BaseControlo::CaminhoFicheiro(pasta)))
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
        // Checked apart from the control database, so whichever of the two is missing gets made.
        if (!QFile::exists(pasta + QStringLiteral("carvelo.aval"))) {
            db::Database aval = db::Database::create(pasta + QStringLiteral("carvelo.aval"));
            // Described by hand, field by field, with ID as a counter and as its index. The table
            // is created without evaluations.
            db::TableDef t{QStringLiteral("Avaliacao"),
                           {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("fornecedor")),
                            db::FieldDef::text(QStringLiteral("obra"), 255, true), db::FieldDef::date(QStringLiteral("data")),
                            db::FieldDef::text(QStringLiteral("utilizador"), 255, true), db::FieldDef::text(QStringLiteral("Obs"), 255, true),
                            db::FieldDef::boolean(QStringLiteral("atrasonacompra")), db::FieldDef::boolean(QStringLiteral("atrasonaexecucao"))},
                           {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
            // Adds criterio1 to criterio5. The fields must be in the definition before createTable
            // uses it.
            for (int k = 1; k <= 5; ++k)
                t.fields.push_back(db::FieldDef::longField(QStringLiteral("criterio%1").arg(k)));
            aval.createTable(t);
        }
        const QString chave = QStringLiteral("NomePastaDadosControlo");
        const QString antes = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, QString());
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, pasta);
        const QString controloAntes = PastaControlo;
        // Restores the setting and also PastaControlo, which this block does not assign itself, in
        // case it is changed while the window is open.
        depois.push_back([antes, chave, controloAntes] {
            settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, antes);
            PastaControlo = controloAntes;
        });
    }
    if (forma == QLatin1String("frmACRegistos") || forma == QLatin1String("frmAC") || forma == QLatin1String("frmACEditar") ||
        forma == QLatin1String("frmACEditar2")) {
        // The labour register and the employees read the control folder from the settings: one holding a personnel
        // database with the works register beside it.
        const QString pasta = QDir(exemplo().pasta).filePath(QStringLiteral("pessoal")) + QLatin1Char('/');
        QDir().mkpath(pasta);
        // The personnel file and the cost-control database lie in one folder but are checked
        // separately, so a folder with just one of them is completed.
        if (!QFile::exists(EsquemaRecursosHumanos::CaminhoFicheiro(pasta)))
            EsquemaRecursosHumanos::CriaFicheiro(EsquemaRecursosHumanos::CaminhoFicheiro(pasta));
        if (!QFile::exists(BaseControlo::CaminhoFicheiro(pasta)))
            BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
        const QString chave = QStringLiteral("NomePastaDadosControlo");
        const QString antes = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, QString());
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, pasta);
        depois.push_back([antes, chave] { settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, antes); });
    }
}

// Gives a created window what its opener would have set, before it is shown. The values go in by
// property name, and in Qt an undeclared name becomes a new dynamic property instead of an error,
// so the spelling must match what the window reads. Forms without a branch are left as they are.
void prepara(const QString &forma, ChildWindow &janela, std::vector<std::function<void()>> &depois)
{
    Exemplo &e = exemplo();
    // Compares whole names, so frmMostrarAutos and frmMostrarAutos2 are told apart and the order
    // of the branches does not matter.
    const auto eh = [&forma](const char *nome) { return forma == QLatin1String(nome); };

    if (eh("frmControleCompras") && obraDoExemplo) {
        // As the works tab opens it: the work's plan link and owner from its row of the works.
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT linkproject, donoobra FROM Obras WHERE obra = ?"), {EmpresaExemplo::CodigoObra});
        // If the works table lacks the example's work, the link and the owner are not set and the
        // window gets its code alone. Null columns are handed over as empty text.
        if (!rs.eof()) {
            janela.setProperty("link", rs.value(0).isNull() ? QString() : rs.value(0).toText());
            janela.setProperty("dirobra", rs.value(1).isNull() ? QString() : rs.value(1).toText());
        }
        janela.setProperty("CODIGOOBRA", EmpresaExemplo::CodigoObra);
        return;
    }
    if (eh("frmArtgActvRec")) {
        // The row exists because preparaExemplo took the id from this same table. Column 0 is
        // Ordem, so the values passed on start at index 1.
        db::Recordset a = DbOrcamento.openRecordset(
            QStringLiteral("SELECT Ordem, Art, Descricao, Quantidade, Unidade, Margem FROM Artigos WHERE ID = ?"), {e.artigoComposto});
        janela.setProperty("estenumeroartigo", e.artigoComposto);
        janela.setProperty("numerolinhaA", 1);
        janela.setProperty("Art", a.value(1).toText());
        janela.setProperty("descricao", a.value(2).toText());
        janela.setProperty("quantidadeartigo", a.value(3).toDouble());
        janela.setProperty("quantidadeUN", a.value(4).toText());
        // An article without a margin counts as 1.0.
        janela.setProperty("Margem", a.value(5).isNull() ? 1.0 : a.value(5).toDouble());
        janela.setProperty("ACarregar", true);
        // Comes last: the properties above describe the article whose grid is being loaded.
        ChamaOperacao(&janela, "CarregaFlexGrid");
    } else if (eh("frmFDadosFornecedor")) {
        // "Novo Fornecedor" reads the record before the window shows, as its list opens it.
        static_cast<frmFDadosFornecedor &>(janela).Form_Load();
    } else if (eh("frmActvRec")) {
        janela.setProperty("NumeroActividadeSeleccionada", e.actividade);
        janela.setProperty("ActividadeDeOrcamento", true);
        // The activity is looked up in the budget itself, so the base named is the budget's path.
        janela.setProperty("NomeBase", CaminhoOrcamento);
    } else if (eh("frmControleOrcam2") || eh("frmControleOrcamResp")) {
        // Goes with the first tender preparaAntes inserts, reference 26001, whose reference and
        // name make up the text on the next line.
        janela.setProperty("CODIGOOBRA", 1);
        janela.setProperty("NomeObra", QStringLiteral("26001-Escola básica de Vale Verde"));
    } else if (eh("frmAcoes2") || eh("frmAcoesMelhoria2") || eh("frmControleR3")) {
        janela.setProperty("Id", 1);
        janela.setProperty("obraref", QStringLiteral("26001"));
    } else if (eh("frmControleR2")) {
        janela.setProperty("obraref", QStringLiteral("26001"));
        janela.setProperty("obra", QStringLiteral("Escola básica de Vale Verde"));
    } else if (eh("frmSGQTarefas2") || eh("frmSGQTarefas6")) {
        janela.setProperty("Id", 1);
    } else if (eh("frmSGQTarefas4") || eh("frmSGQTarefas8")) {
        janela.setProperty("IDTarefa", 1);
        janela.setProperty("ano", Relogio::Hoje().year() - 1);
        janela.setProperty("Mes", 0);
        janela.setProperty("estaobra", QStringLiteral("A1"));
    } else if (eh("frmSGQTarefas7")) {
        janela.setProperty("estaobra", QStringLiteral("A1"));
        janela.setProperty("DiretorObra", QStringLiteral("Ana Marques"));
    } else if (eh("frmControleOrcam3")) {
        janela.setProperty("NomeObra", QStringLiteral("26001-Escola básica de Vale Verde"));
        janela.setProperty("referencia", QStringLiteral("26001"));
        janela.setProperty("Estado", QStringLiteral("2026.06.30"));
    } else if (eh("frmControleObrasAdj")) {
        janela.setProperty("data", QStringLiteral("mai/2026"));
    } else if (eh("frmControleObrasAutos")) {
        // Uses the same clock as the seeded works, so the month shown is one in which they are
        // running.
        janela.setProperty("data", FuncoesPublicas::TextoMes(Relogio::Hoje()));
        janela.setProperty("proprias", true);
    } else if (eh("frmControleOrcamMensal2")) {
        // Twelve months from January 2026 take in 4 May 2026, the proposal date of the tender
        // preparaAntes stores.
        janela.setProperty("data", QStringLiteral("01/01/2026"));
        janela.setProperty("NumeroMeses", 12);
        janela.setProperty("TipoLista", QStringLiteral("apresentadas"));
    } else if (eh("frmMedicoes")) {
        janela.setProperty("FrameOrigem", QStringLiteral("frmartigos"));
        janela.setProperty("numeroartigo", e.artigoComposto);
    } else if (eh("frmInfArtigo")) {
        janela.setProperty("CustoPorTipo", QVariantList{1250.5, 3480.0, 0.0, 12750.25, 310.0, 0.0});
        janela.setProperty("quantidadeartigo", 12.5);
        janela.setProperty("Margem", 1.25);
    } else if (eh("frmNArtigos")) {
        // Seven texts, already formatted. The last is the sum of the six before it: 12 500,00 + 8
        // 430,25 + 3 120,00 + 1 045,80 = 25 096,05. Changing an amount means changing the total by
        // hand.
        janela.setProperty("Label1", QStringList{QStringLiteral("12 500,00 €"), QStringLiteral("8 430,25 €"), QStringLiteral("0,00 €"),
                                                 QStringLiteral("3 120,00 €"), QStringLiteral("1 045,80 €"), QStringLiteral("0,00 €"),
                                                 QStringLiteral("25 096,05 €")});
    } else if (eh("frmArtgActvRec2")) {
        colocaNaVista(janela, 1);
    } else if (eh("frmInserirRecursos2")) {
        colocaNaVista(janela, 2);
    } else if (eh("frmInserirActividades2")) {
        colocaNaVista(janela, 3);
    } else if (eh("frmActividadesTM") || eh("frmRecursosTM") || eh("frmPrecosDiretosTM") || eh("frmResumoTM")
               || eh("frmMargensTM") || eh("frmArtigosTM")) {
        janela.setProperty("TMId", e.proposta);
    } else if (eh("frmArtigosTMImportar")) {
        janela.setProperty("EsteMapa", QStringLiteral("novo TM"));
    } else if (eh("frmMapaCompEmpresas") || eh("frmMapaVersoes")) {
        // The same id goes in under two property names because one branch serves two forms; the
        // name of the map follows.
        janela.setProperty("MapaComparativoID", e.mapa);
        janela.setProperty("estemapaID", e.mapa);
        janela.setProperty("EsteMapa", e.nomeMapa);
    } else if (eh("frmMapaCompGerirEmpresas") || eh("frmMapaCompAssociar")) {
        janela.setProperty("MapaComparativoID", e.mapa);
        janela.setProperty("EsteMapa", e.nomeMapa);
    } else if (eh("frmMapaCompAssociarRec")) {
        janela.setProperty("EsteMapa", e.nomeMapa);
    } else if (eh("frmNotaEncomenda2") || eh("frmNotaEncomenda3")) {
        janela.setProperty("MapaCompID", e.mapa);
        janela.setProperty("FORNECIMENTO", e.nomeMapa);
    } else if (eh("frmAutos") || eh("frmResumoAutos")) {
        // Opened before the window is shown, since it works on DbAutos; the closure below undoes
        // it.
        abreFicheiroAutos(e);
        depois.push_back([] {
            DbAutos.close();
            CaminhoAutos.clear();
        });
    } else if (eh("frmResumoAutos2")) {
        // For a window of another class the cast gives null and no editor is opened. abreEditor
        // registers the editor's closing itself.
        if (auto *resumo = qobject_cast<JanelaResumoAutos *>(&janela))
            resumo->editor = qobject_cast<JanelaAutos *>(abreEditor(QStringLiteral("frmAutos2"), depois));
    } else if (eh("frmSelecionarAutos2")) {
        // Stored as a plain QObject pointer, so the window can take it out of the variant without
        // sharing the editor's exact type.
        janela.setProperty("frm_Autos", QVariant::fromValue<QObject *>(abreEditor(QStringLiteral("frmAutos2"), depois)));
    } else if (eh("frmSeleccionarAutos")) {
        // The file has to be open before abreEditor shows frmAutos on the next line.
        abreFicheiroAutos(e);
        janela.setProperty("frm_Autos", QVariant::fromValue<QObject *>(abreEditor(QStringLiteral("frmAutos"), depois)));
        depois.push_back([] {
            DbAutos.close();
            CaminhoAutos.clear();
        });
    } else if (eh("frmMostrarAutos2") || eh("frmMostrarAutos")) {
        // The form without the 2 works on the measurement file and pairs with frmAutos; the other
        // pairs with frmAutos2 and needs no file opened.
        const bool ficheiro = eh("frmMostrarAutos");
        if (ficheiro) {
            abreFicheiroAutos(e);
            depois.push_back([] {
                DbAutos.close();
                CaminhoAutos.clear();
            });
        }
        auto *editor = qobject_cast<JanelaAutos *>(abreEditor(ficheiro ? QStringLiteral("frmAutos") : QStringLiteral("frmAutos2"), depois));
        // Both casts must succeed; otherwise the window keeps no editor and no line is chosen. The
        // search stops at the first line that is not bold, because that sets IdLinha to something
        // other than 0.
        if (auto *mostrar = qobject_cast<JanelaMostrarAutos *>(&janela); mostrar && editor) {
            mostrar->editor = editor;
            // The first article line: the rows above it are chapters.
            for (int r = JanelaAutos::PrimeiraLinha; r < editor->MSFG->Rows() && mostrar->IdLinha == 0; ++r)
                if (const LinhaAuto *l = editor->linha(r); l && !l->bold)
                    mostrar->IdLinha = l->id;
        }
    } else if (eh("frmPlanoSemanal2") || eh("frmPlanoSemanal3") || eh("frmPlanoSemanal4") || eh("frmPlano2")) {
        // The site plan's windows work on the plan the session holds: the example's.
        office::PlanSession::instance().activate(e.plano->path());
        // 11 is the UID of "Cofragem de pilares" in PlanoExemplo, not its ID, which is 2. The
        // branches below pass the same number.
        janela.setProperty("uniqueID", qlonglong(11));
        janela.setProperty("t", qlonglong(11));
        const QList<office::PlanResource> recursos = e.plano->resources();
        // PlanoExemplo declares no resources, and with an empty list the value is 0; first() must
        // not be called then.
        janela.setProperty("R", qlonglong(recursos.isEmpty() ? 0 : recursos.first().uid));
        janela.setProperty("link", e.plano->path());
        depois.push_back([] { office::PlanSession::instance().clear(); });
    } else if (eh("frmEditarActvProject")) {
        // The window gets the plan by pointer and does not own it.
        janela.setProperty("pjApplication", QVariant::fromValue(e.plano.get()));
        janela.setProperty("ActvUniqueID", qint64(11));
    } else if (eh("frmEditarActvProjRec")) {
        janela.setProperty("pjApplication", QVariant::fromValue(e.plano.get()));
        janela.setProperty("EstaTarefa", qint64(11));
    } else if (eh("frmImagensMDEditar")) {
        // A task's text in the example plan's MD folder, handed over as the memorandum window does.
        const QString texto = QDir(e.pasta).filePath(QStringLiteral("MD/CRIADO-Cofragem de pilares.docx"));
        // Written once and reused. The folder is made here as well, because preparaAntes creates
        // it only for frmImagensMD.
        if (!QFile::exists(texto)) {
            QDir().mkpath(QFileInfo(texto).absolutePath());
            office::WordDocument d;
            // Bold is on for the title paragraph and off again before the body, so the text has
            // both.
            d.setBold(true);
            d.typeText(QStringLiteral("Cofragem de pilares\r\n"));
            d.setBold(false);
            d.typeText(QStringLiteral("As cofragens dos pilares são montadas sobre as armaduras já colocadas, aprumadas e travadas "
                                      "antes da betonagem."));
            d.save(texto);
        }
        janela.setProperty("Plano", QVariant::fromValue(e.plano.get()));
        janela.setProperty("PlanoDaSessao", false);
        janela.setProperty("esteuniqueid", qint64(11));
        janela.setProperty("esteficheiro", texto);
        // chopped(5) drops ".docx", giving "CRIADO-Cofragem de pilares - alterado.docx". The file
        // under that name is not created here. An extension of another length would need another
        // count.
        janela.setProperty("esteficheiroalterado", QString(texto.chopped(5) + QStringLiteral(" - alterado.docx")));
        janela.setProperty("estaimagem", QFileInfo(texto).fileName());
    } else if (eh("frmCanvas")) {
        // The firm's goals file the canvas is kept in, in a control folder of its own.
        const QString antes = PastaControlo;
        // Set on the created window and not in preparaAntes, so the folder is in place by the time
        // the canvas is shown.
        PastaControlo = QDir(e.pasta).filePath(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        // Creates an empty database and closes it at once, so no handle is left open on the file.
        if (!QFile::exists(Canvas::CaminhoMetas(PastaControlo)))
            db::Database::create(Canvas::CaminhoMetas(PastaControlo)).close();
        depois.push_back([antes] { PastaControlo = antes; });
    } else if (eh("frmControleListaFCL")) {
        janela.setProperty("data", QStringLiteral("mar/2020"));
        // "A1" is the one work in the monthly control folder preparaAntes set up for this form.
        janela.setProperty("estaobra", QStringLiteral("A1"));
    } else if (eh("frmListarFicheiros")) {
        // Gives the scripted dialogs the folder to answer with, so the window lists the example's
        // own files; it must be in place before the window asks.
        scriptedHost().expectFolder(e.pasta);
    }
}

// Returns the reason why a form is not to be opened by itself, or an empty string when it can be.
// Callers can therefore test the result for emptiness and use the text as the explanation.
QString razaoNaoAbreSozinha(const QString &forma)
{
    if (forma == QLatin1String("frmArtgActvRec3"))
        return QStringLiteral("never shown: the unit-price list reads an article's composition summary from it");
    if (forma == QLatin1String("PopUpDirecaoObra"))
        return QStringLiteral("never shown: only its menu of sites is, at the pointer");
    return {};
}

} // namespace PreparacaoJanelas
