/*
 * Runs one shared set of two-window tests over the editors of the budget and of the price
 * database. An editor is described by a bundle of callbacks that store its record, open a window,
 * type into a cell, read the cell as shown and as stored, delete the record and count the table.
 * The factory functions build these bundles, and editoresOrcamento() gathers them into the list
 * the tests run on. The callbacks share the test object: guarda must run first, since it sets the
 * record ids the others look up. A separate test at the end covers number cells stored with no
 * value.
 */
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/activities/frmActividades.h"
#include "budget/activities/frmActvRec.h"
#include "budget/analysis/frmCurvaABC.h"
#include "budget/analysis/frmMargensCapitulos.h"
#include "budget/categories/frmGrupos.h"
#include "budget/categories/frmPrecosDirectos.h"
#include "budget/composition/frmArtgActvRec.h"
#include "budget/composition/frmArtgActvRec2.h"
#include "budget/list/frmArtigos.h"
#include "budget/pickers/JanelaSeletor.h"
#include "budget/pickers/frmInserirActividades2.h"
#include "budget/pickers/frmInserirRecursos2.h"
#include "budget/quantities/frmMedicoes.h"
#include "budget/quantities/frmQuantidades.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/pricedb/frmActividBD.h"
#include "budget/pricedb/frmGruposBD.h"
#include "budget/pricedb/frmRecursosBD.h"
#include "budget/resources/frmRecursos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "platform/ui/FlexGrid.h"
#include "support/DuasJanelas.h"
#include "support/DuasJanelasArtigos.h"
#include "support/Fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

namespace {

using namespace EscritaOrcamento;

// The budget's and the price database's editors with two windows on one record, on the small
// budget of FixtureOrcamento, in the administrator mode.
class DuasJanelasOrcamento : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    // The budget is built here and not in a constructor, after the global switches are set; the
    // windows are registered and the administrator mode turned on once it exists. Code that runs
    // before SetUp must not touch f.
    void SetUp() override
    {
        // These three live outside the fixture and outlast a test, so they are put back to their
        // plain values each time; otherwise a test could start with what an earlier one left in
        // them.
        OpcaoFiltro = 0;
        OrcamentoBloqueado = false;
        ModoReorcamentacao = false;
        f.emplace();
        registerBudgetWindows();
        DefineModoAdministrador(true);
    }
    // The budget goes last: the administrator mode is dropped and the undo memory forgotten while
    // the database they may refer to still exists. Neither belongs to the fixture object, so
    // without these calls both would carry over into the next test.
    void TearDown() override
    {
        DefineModoAdministrador(false);
        FuncoesPublicas::EsqueceAnular();
        f.reset();
    }

    // Empty outside SetUp and TearDown. In the callbacks below the parameter f is the test itself,
    // so f.f->art1 reads the budget's article and f.id the record under test.
    std::optional<FixtureOrcamento> f;
    // Both ids stay 0 until the editor's guarda sets them. The other callbacks read them at the
    // time of the call, so one bundle works for whichever record the current test stored.
    qint64 id = 0;     // the record both windows edit
    qint64 outro = 0;  // a second record, where the editor writes one field only
};

using EditorOrcamento = EditorDuasJanelas<DuasJanelasOrcamento>;

// The row of a list that shows the record id, by its ID in column 0.
template <class Janela>
int linhaDoRegisto(const Janela &w, qint64 id)
{
    // Row 0 is the heading. Text in column 0 that is not a number converts to 0, so it can match
    // no stored record, but a call made with an id still at 0 would stop at such a row.
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        if (w.MSFG->TextMatrix(r, 0).trimmed().toLongLong() == id)
            return r;
    // Callers test for r > 0, which rules out both this answer and the heading row.
    return -1;
}

// The user types texto into cell (r, c) of a list: F2, the text, Enter (a picker's commit).
template <class Janela>
void escreveNaLista(Janela &w, int r, int c, const QString &texto)
{
    // The choice is made at compile time, and the branch not taken is dropped for that window
    // type: a picker needs no MSFG_KeyDown or TXT_LostFocus of its own here, and another list
    // needs no reachable GravaCelula.
    if constexpr (std::is_base_of_v<JanelaSeletor, Janela>) {
        w.GravaCelula(r, c, texto);
    } else {
        // The key handler is given no cell, so the selection has to be on (r, c) before F2 is
        // sent.
        w.MSFG->select(r, c, r, c);
        int f2 = 113;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        // The flag is global, so it is cleared right before the commit; a cancel left from an
        // earlier edit must not count for this one. No Enter is sent: the edit box's lost-focus
        // handler is called directly to end the edit.
        EdicaoCancelada = false;
        w.TXT_LostFocus();
    }
}

db::Database &baseDe(bool orcamento)
{
    // The casts give both arms the same type, so that the conditional yields a reference to one of
    // the two global databases.
    return orcamento ? static_cast<db::Database &>(DbOrcamento) : static_cast<db::Database &>(DbBaseDados);
}

// A list of the price-database kind: field 0 is the name, field 1 the unit of one record of tabela
// (or, with um campo só, the name of a second record).
template <class Janela>
EditorOrcamento lista(bool orcamento, const QString &tabela, int textoRotulo, const int (&colunas)[2],
                      std::function<void(DuasJanelasOrcamento &)> guarda, bool umCampo = false,
                      std::function<void(Janela &)> prepara = {})
{
    // The lambdas below capture colunas by value, which copies the two numbers. The array comes
    // from a braced list at the call and is gone when that statement ends, long before a test runs
    // a callback, so capturing it by reference would leave it dangling.
    EditorOrcamento e;
    e.guarda = std::move(guarda);
    // prepara is optional, and calling an empty std::function throws, hence the test. It runs
    // before show(), so that what it sets on the window is in place when the window appears. The
    // returned pointer shares ownership with w, so the window lives as long as the test holds it.
    e.abre = [prepara](DuasJanelasOrcamento &) {
        auto w = std::make_shared<Janela>();
        if (prepara)
            prepara(*w);
        w->resize(1200, 700);
        w->show();
        return std::shared_ptr<QObject>(w);
    };
    // With umCampo the two fields are the same column of two records: in the groups list, field 0
    // is the name of f.id and field 1 the name of f.outro. Otherwise both fields are on f.id, in
    // two columns.
    const auto registoDoCampo = [umCampo](DuasJanelasOrcamento &f, int campo) { return umCampo && campo ? f.outro : f.id; };
    // The column and table names go into the SQL as text, since a name cannot be a bound
    // parameter. They come from the constants in this code; the id is bound.
    const QString campos[2] = {QStringLiteral("Nome"), umCampo ? QStringLiteral("Nome") : QStringLiteral("Unidade")};
    e.escreve = [colunas, registoDoCampo](DuasJanelasOrcamento &f, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<Janela &>(j);
        const int r = linhaDoRegisto(w, registoDoCampo(f, campo));
        // The assertion leaves only this lambda, not the test: the failure is recorded and the
        // caller goes on with nothing typed.
        ASSERT_GT(r, 0);
        escreveNaLista(w, r, colunas[campo], texto);
    };
    // Reads the database and not a window, so a figure that a window shows but did not save is
    // told apart from a saved one.
    e.guardado = [orcamento, tabela, campos, registoDoCampo](DuasJanelasOrcamento &f, int campo) {
        return baseDe(orcamento)
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(campos[campo], tabela), {registoDoCampo(f, campo)})
            .toText();
    };
    e.mostrado = [colunas, registoDoCampo](DuasJanelasOrcamento &f, QObject &j, int campo) {
        auto &w = static_cast<Janela &>(j);
        const int r = linhaDoRegisto(w, registoDoCampo(f, campo));
        // A record with no row gives an empty text, so a list that dropped the record reads the
        // same as one that shows a blank cell.
        return r > 0 ? w.MSFG->TextMatrix(r, colunas[campo]) : QString();
    };
    // The row is deleted by SQL, past both windows, so neither of them has made the change itself.
    // Only f.id goes; with umCampo the second record stays.
    e.elimina = [orcamento, tabela](DuasJanelasOrcamento &f) {
        baseDe(orcamento).execute(fixtureDoor(), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabela), {f.id});
    };
    // Counts the whole table, including what the fixture stored, so the number means something
    // only against another count of the same table.
    e.registos = [orcamento, tabela](DuasJanelasOrcamento &) {
        return int(baseDe(orcamento).scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong());
    };
    // The last text goes into field 1, so it has to suit that field: a name when field 1 is a
    // second record's name, a unit when it is the unit.
    e.textos(Linguagens2::Traduz(textoRotulo), QStringLiteral("Cimento cola"), QStringLiteral("Cimento branco"), umCampo ? QStringLiteral("Cofragens") : QStringLiteral("saco"));
    return e;
}

// The article list and the quantities map: field 0 is art1's description, field 1 its unit.
template <class Janela>
EditorOrcamento artigos()
{
    using F = DuasJanelasOrcamento;
    // Typing, reading and deleting come from the shared article-list editor; only the record and
    // the window are given here. The id is passed as a function because f.id is not known until
    // guarda has run.
    EditorOrcamento e = editorListaArtigos<F, Janela>(QStringLiteral("Artigos"), [](F &f) { return f.id; });
    e.guarda = [](F &f) { f.id = f.f->art1; };
    e.abre = [](F &) { return std::shared_ptr<QObject>(std::make_shared<Janela>()); };
    return e;
}

// A composition editor: field 0 is the name of resource R3 on its line, field 1 the line's
// quantity. art3 = 1 x C + 2 x R3; C = 2 x R1 + 1 x R3.
template <class Janela>
EditorOrcamento composicao(std::function<void(Janela &, DuasJanelasOrcamento &)> carrega)
{
    using F = DuasJanelasOrcamento;
    // R3 serves all three composition windows because it is a direct line both of art3 and of C.
    EditorOrcamento e;
    e.guarda = [](F &f) { f.id = f.f->R3; };
    e.abre = [carrega](F &f) {
        auto w = std::make_shared<Janela>();
        // The window is not shown here, so carrega has to both point it at its composition and
        // fill its grid; otherwise linha would find no row.
        carrega(*w, f);
        return std::shared_ptr<QObject>(w);
    };
    // Activities and resources are kept in separate tables, so an activity may have the same
    // number as R3. A line counts only if it is not an activity and its component is the id.
    const auto linha = [](const Janela &w, qint64 id) {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (!w.linha(r)->actividade && w.linha(r)->componente == id)
                return r;
        return -1;
    };
    const int colunas[2] = {Janela::ColNome, Janela::ColQuantidade};
    e.escreve = [colunas, linha](F &f, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<Janela &>(j);
        const int r = linha(w, f.id);
        ASSERT_GT(r, 0);
        w.GravaCelula(r, colunas[campo], texto);
    };
    e.mostrado = [colunas, linha](F &f, QObject &j, int campo) {
        auto &w = static_cast<Janela &>(j);
        const int r = linha(w, f.id);
        return r > 0 ? w.MSFG->TextMatrix(r, colunas[campo]) : QString();
    };
    // frmActvRec edits the composition of an activity, the other two windows that of an article,
    // so the quantity is read from a different table and under a different owner.
    const bool actividade = std::is_same_v<Janela, frmActvRec>;
    // The name belongs to the resource and is stored once in Recursos, while the quantity belongs
    // to the line. Before any edit the quantity is 1 for R3 in C and 2 for R3 in art3.
    e.guardado = [actividade](F &f, int campo) {
        if (campo == 0)
            return DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?"), {f.id}).toText();
        return actividade ? DbOrcamento
                                .scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ActvRecursos WHERE Actividade = ? AND Recurso = ?"),
                                        {f.f->C, f.id})
                                .toText()
                          : DbOrcamento
                                .scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?"),
                                        {f.f->art3, f.id})
                                .toText();
    };
    // What is deleted is the resource itself and not its line in the composition; registos counts
    // the same table.
    e.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Recursos WHERE ID = ?"), {f.id}); };
    e.registos = [](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong()); };
    // 7 differs from both quantities R3 starts with, 1 and 2, so finding it stored shows that the
    // edit was saved.
    e.textos(Linguagens2::Traduz(3008), QStringLiteral("Betoneira 300 l"), QStringLiteral("Betoneira 500 l"), QStringLiteral("7"));
    return e;
}

// The measurement sheet of art1, with one line: field 0 is its place, field 1 its length.
EditorOrcamento medicoes()
{
    using F = DuasJanelasOrcamento;
    const int colunas[2] = {frmMedicoes::ColLocal, frmMedicoes::ColComprimento};
    const QString campos[2] = {QStringLiteral("Local"), QStringLiteral("Comprimento")};
    EditorOrcamento e;
    e.guarda = [](F &f) {
        // The length starts at 4 and the test types 6. The id has to be read right after this
        // insert, before another one replaces it.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo, Local, NP, Comprimento) VALUES (?, 'Sala', 1, 4)"), {f.f->art1});
        f.id = DbOrcamento.lastInsertId();
    };
    e.abre = [](F &f) {
        auto w = std::make_shared<frmMedicoes>();
        // The sheet learns its article from this property, so it is set before show().
        w->setProperty("numeroartigo", f.f->art1);
        w->show();
        return std::shared_ptr<QObject>(w);
    };
    e.escreve = [colunas](F &, QObject &j, int campo, const QString &texto) {
        // Row 1 is used without a search: the sheet has a single line, and row 0 is the heading.
        static_cast<frmMedicoes &>(j).GravaCelula(1, colunas[campo], texto);
    };
    e.mostrado = [colunas](F &, QObject &j, int campo) { return static_cast<frmMedicoes &>(j).MSFG->TextMatrix(1, colunas[campo]); };
    e.guardado = [campos](F &f, int campo) {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Medicoes WHERE ID = ?").arg(campos[campo]), {f.id}).toText();
    };
    e.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Medicoes WHERE ID = ?"), {f.id}); };
    e.registos = [](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicoes")).toLong()); };
    e.textos(Linguagens2::Traduz(9605), QStringLiteral("Cozinha"), QStringLiteral("Quarto"), QStringLiteral("6"));
    return e;
}

// The chapter margins, whose cells are saved by the edit box's commit.
class MargensDuasJanelas final : public frmMargensCapitulos
{
public:
    using frmMargensCapitulos::GravaCelula;
};

// The margins of two chapters: field 0 is the first chapter's, field 1 the second's.
EditorOrcamento margens()
{
    using F = DuasJanelasOrcamento;
    // As in the name-only lists, the two fields are one column of two records, but rows are found
    // by the grid's row data and not by an ID in column 0.
    EditorOrcamento e;
    e.guarda = [](F &f) {
        f.id = f.f->capitulo;
        // The fixture supplies the first chapter only; the second is added before the windows
        // open, so that both show it.
        Artigo cap;
        cap.ordem = 10;
        cap.bold = true;
        cap.art = QStringLiteral("2");
        cap.descricao = QStringLiteral("Revestimentos");
        f.outro = NovoArtigo(DbOrcamento, cap);
    };
    e.abre = [](F &) {
        auto w = std::make_shared<MargensDuasJanelas>();
        w->show();
        return std::shared_ptr<QObject>(w);
    };
    const auto linha = [](const frmMargensCapitulos &w, qint64 id) {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->RowData(r) == id)
                return r;
        return -1;
    };
    const auto registo = [](F &f, int campo) { return campo ? f.outro : f.id; };
    e.escreve = [linha, registo](F &f, QObject &j, int campo, const QString &texto) {
        // The cast is valid because abre made the window as this derived class, which is also what
        // makes GravaCelula callable from here.
        auto &w = static_cast<MargensDuasJanelas &>(j);
        const int r = linha(w, registo(f, campo));
        ASSERT_GT(r, 0);
        w.GravaCelula(r, frmMargensCapitulos::ColMargem, texto);
    };
    e.mostrado = [linha, registo](F &f, QObject &j, int campo) {
        auto &w = static_cast<MargensDuasJanelas &>(j);
        const int r = linha(w, registo(f, campo));
        return r > 0 ? w.MSFG->TextMatrix(r, frmMargensCapitulos::ColMargem) : QString();
    };
    e.guardado = [registo](F &f, int campo) {
        // The margin is kept in a table of its own, keyed by the chapter's article id, whereas
        // elimina and registos work on the chapter's row in Artigos.
        return DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM MargensCapitulos WHERE Artigo = ?"), {registo(f, campo)}).toText();
    };
    e.elimina = [](F &f) { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {f.id}); };
    e.registos = [](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong()); };
    // The texts are set one by one because a margin is typed and stored as "2" but shown as
    // FormataNumero(2, 3) writes it, so the stored and shown texts are given apart.
    e.rotulo = Linguagens2::Traduz(3048);
    e.texto[0] = QStringLiteral("2");
    e.texto[1] = QStringLiteral("3");
    e.textoOutro = QStringLiteral("4");
    e.guardadoPrimeiro = QStringLiteral("2");
    e.mostradoPrimeiro = FuncoesPublicas::FormataNumero(2, 3);
    e.guardadoOutro = QStringLiteral("4");
    return e;
}

// Each row is named by the form it covers right after it is added: the registry walk reads
// these lines.
std::vector<EditorOrcamento> editoresOrcamento()
{
    using F = DuasJanelasOrcamento;
    // Building the list stores nothing in a database: the guarda callbacks are only kept here and
    // run later, within a test. The labels are different, as Traduz is called while each row is
    // built.
    std::vector<EditorOrcamento> editores;
    editores.push_back(lista<frmRecursos>(true, QStringLiteral("Recursos"), 3015 + Materiais,
                                          {frmRecursos::ColNome, frmRecursos::ColUnidade}, [](F &f) { f.id = f.f->R1; }));
    editores.back().forma = QStringLiteral("frmRecursos");
    editores.push_back(lista<frmCurvaABC>(true, QStringLiteral("Recursos"), 3030,
                                          {frmCurvaABC::ColNome, frmCurvaABC::ColUnidade}, [](F &f) { f.id = f.f->R1; }));
    editores.back().forma = QStringLiteral("frmCurvaABC");
    editores.push_back(lista<frmRecursosBD>(false, QStringLiteral("Recursos"), 3015 + Materiais,
                                            {frmRecursosBD::ColNome, frmRecursosBD::ColUnidade}, [](F &f) {
                                                // The price database is a separate one, so the
                                                // fixture's R1 is of no use here. The group is made
                                                // first because the new resource takes its id.
                                                const qint64 g = NovoGrupo(DbBaseDados, QStringLiteral("Betões"));
                                                f.id = NovoRecurso(DbBaseDados, g, Materiais, QStringLiteral("Cimento"),
                                                                   QStringLiteral("kg"), 1000, QStringLiteral("01-01-2024"));
                                            }));
    editores.back().forma = QStringLiteral("frmRecursosBD");
    editores.push_back(lista<frmActividBD>(false, QStringLiteral("Actividades"), 3046,
                                           {frmActividBD::ColNome, frmActividBD::ColUnidade}, [](F &f) {
                                               const qint64 g = NovoGrupo(DbBaseDados, QStringLiteral("Betões"));
                                               f.id = NovaActividade(DbBaseDados, g, QStringLiteral("Argamassa"), QStringLiteral("m3"));
                                           }));
    editores.back().forma = QStringLiteral("frmActividBD");
    // ColNome is given twice and the last argument is true: field 0 renames Betões and field 1
    // Madeiras.
    editores.push_back(lista<frmGruposBD>(false, QStringLiteral("Grupos"), 3007,
                                          {frmGruposBD::ColNome, frmGruposBD::ColNome}, [](F &f) {
                                              f.id = NovoGrupo(DbBaseDados, QStringLiteral("Betões"));
                                              f.outro = NovoGrupo(DbBaseDados, QStringLiteral("Madeiras"));
                                          }, true));
    editores.back().forma = QStringLiteral("frmGruposBD");
    const auto nomeDoGrupo = [](F &f) {
        f.id = NovoGrupo(DbOrcamento, QStringLiteral("Betões"));
        f.outro = NovoGrupo(DbOrcamento, QStringLiteral("Madeiras"));
    };
    editores.push_back(lista<frmGrupos>(true, QStringLiteral("Grupos"), 3007, {frmGrupos::ColNome, frmGrupos::ColNome}, nomeDoGrupo, true));
    editores.back().forma = QStringLiteral("frmGrupos");
    editores.push_back(lista<frmPrecosDirectos>(true, QStringLiteral("PrecosDirectos"), 3021,
                                                {frmPrecosDirectos::ColNome, frmPrecosDirectos::ColNome}, [](F &f) {
                                                    f.id = f.f->categoria;
                                                    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosDirectos (Nome) VALUES ('Cofragens')"));
                                                    f.outro = DbOrcamento.lastInsertId();
                                                }, true));
    editores.back().forma = QStringLiteral("frmPrecosDirectos");
    // The pickers list the budget's own activities and resources; field 0 is a name, 1 a unit.
    const auto naBase = [](auto &p) {
        // The path is read when a window is opened and not when the list is built, so a picker
        // gets the budget of the test that is running.
        p.NomeBase = CaminhoOrcamento;
        p.grupoi = QStringLiteral("todos");
    };
    const auto recursoR1 = [](F &f) { f.id = f.f->R1; };
    const auto actividadeC = [](F &f) { f.id = f.f->C; };
    editores.push_back(lista<frmInserirRecursos>(true, QStringLiteral("Recursos"), 3015 + Materiais,
                                                 {frmInserirRecursos::ColNome, frmInserirRecursos::ColUnidade}, recursoR1, false,
                                                 naBase));
    editores.back().forma = QStringLiteral("frmInserirRecursos");
    editores.push_back(lista<frmInserirRecursos2>(true, QStringLiteral("Recursos"), 3015 + Materiais,
                                                  {frmInserirRecursos2::ColNome, frmInserirRecursos2::ColUnidade}, recursoR1, false,
                                                  naBase));
    editores.back().forma = QStringLiteral("frmInserirRecursos2");
    editores.push_back(lista<frmInserirActividades>(true, QStringLiteral("Actividades"), 3021,
                                                    {frmInserirActividades::ColNome, frmInserirActividades::ColUnidade}, actividadeC,
                                                    false, naBase));
    editores.back().forma = QStringLiteral("frmInserirActividades");
    editores.push_back(lista<frmInserirActividades2>(true, QStringLiteral("Actividades"), 3021,
                                                     {frmInserirActividades2::ColNome, frmInserirActividades2::ColUnidade},
                                                     actividadeC, false, naBase));
    editores.back().forma = QStringLiteral("frmInserirActividades2");
    editores.push_back(artigos<frmArtigos>());
    editores.back().forma = QStringLiteral("frmArtigos");
    editores.push_back(artigos<frmQuantidades>());
    editores.back().forma = QStringLiteral("frmQuantidades");
    editores.push_back(lista<frmActividades>(true, QStringLiteral("Actividades"), 3046,
                                             {frmActividades::ColNome, frmActividades::ColUnidade}, actividadeC));
    editores.back().forma = QStringLiteral("frmActividades");
    editores.push_back(medicoes());
    editores.back().forma = QStringLiteral("frmMedicoes");
    editores.push_back(margens());
    editores.back().forma = QStringLiteral("frmMargensCapitulos");
    editores.push_back(composicao<frmArtgActvRec>([](frmArtgActvRec &w, F &f) {
        // The article, its quantity and its margin are set before CarregaFlexGrid, which fills the
        // grid.
        w.estenumeroartigo = f.f->art3;
        w.quantidadeartigo = 3;
        w.Margem = 1.25;
        w.CarregaFlexGrid();
    }));
    editores.back().forma = QStringLiteral("frmArtgActvRec");
    editores.push_back(composicao<frmArtgActvRec2>([](frmArtgActvRec2 &w, F &f) {
        w.estenumeroartigo = f.f->art3;
        w.quantidadeartigo = 3;
        w.Margem = 1.25;
        w.CarregaFlexGrid();
    }));
    editores.back().forma = QStringLiteral("frmArtgActvRec2");
    editores.push_back(composicao<frmActvRec>([](frmActvRec &w, F &f) {
        w.NumeroActividadeSeleccionada = f.f->C;
        // C is an activity of the budget, so the window is told so and given the budget's path;
        // guardado reads the budget too, and would miss a change saved in the price database.
        w.ActividadeDeOrcamento = true;
        w.NomeBase = CaminhoOrcamento;
        w.CarregaFlexGrid();
    }));
    editores.back().forma = QStringLiteral("frmActvRec");
    return editores;
}

// The macro takes the function that builds the list, so a new editor is covered by adding its row
// and its form name there, with no test to write.
DUAS_JANELAS_TESTES(DuasJanelasOrcamento, editoresOrcamento);

// A number cell stored with no value, typed into in two windows. The lists read a stored none as
// 0, and that 0 is still what they compare: the second window's figure never replaces the
// first's unseen, while the first window's next figure is its own change.
class NumeroVazioDuasJanelas : public DuasJanelasOrcamento
{
};

// One number cell to try. The callbacks take the test object as a parameter and capture nothing of
// it, so a case can be written as a plain row of the table below.
struct CelulaNumeroVazia
{
    const char *nome;
    std::function<void(NumeroVazioDuasJanelas &)> guarda; // stores the empty cell's record as f.id
    std::function<std::shared_ptr<QObject>(NumeroVazioDuasJanelas &)> abre;
    std::function<void(NumeroVazioDuasJanelas &, QObject &, const QString &)> escreve;
    std::function<QString(QObject &)> rotulo;              // the cell's heading
    std::function<QString(NumeroVazioDuasJanelas &)> guardado;
    std::function<QString(double)> mostra;                 // a stored figure as the refusal shows it
};

// Types texto into column c of the article f.id's row of an article list and commits it.
template <class Janela>
std::function<void(NumeroVazioDuasJanelas &, QObject &, const QString &)> escreveNoArtigo(int c)
{
    // The text is put in the edit box first, and registar then commits it to the cell (r, c).
    // Finding the row returns at once, so the line after the loop is reached only when the article
    // has no row; it records a failure there, as otherwise the typing would be skipped without a
    // word.
    return [c](NumeroVazioDuasJanelas &f, QObject &j, const QString &texto) {
        auto &w = static_cast<Janela &>(j);
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->RowData(r) == f.id) {
                w.TXT->setText(texto);
                w.registar(r, c);
                return;
            }
        ADD_FAILURE() << "no row for the article";
    };
}

// The base fixture takes a parameter, but a TEST_F supplies none: SetUp and the budget work as
// usual, while GetParam() must not be called here.
TEST_F(NumeroVazioDuasJanelas, TheSecondWindowOnACellStoredEmptyIsRefusedAndTheFirstTypesOn)
{
    using F = NumeroVazioDuasJanelas;
    const CelulaNumeroVazia casos[] = {
        {"the quantities map's tender quantity",
         [](F &f) {
             f.id = f.f->art1;
             // The value is emptied before either window opens, so both load the cell with none
             // stored.
             DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = NULL WHERE ID = ?"), {f.id});
         },
         [](F &) { return std::shared_ptr<QObject>(std::make_shared<frmQuantidades>()); },
         escreveNoArtigo<frmQuantidades>(frmQuantidades::ColConcurso),
         [](QObject &j) { return static_cast<frmQuantidades &>(j).MSFG->TextMatrix(0, frmQuantidades::ColConcurso).trimmed(); },
         [](F &f) { return DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE ID = ?"), {f.id}).toText(); },
         [](double v) { return ListaArtigosTexto::Simples(v); }},
        {"the article list's margin",
         [](F &f) {
             f.id = f.f->art1;
             DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Margem = NULL WHERE ID = ?"), {f.id});
         },
         [](F &) { return std::shared_ptr<QObject>(std::make_shared<frmArtigos>()); },
         escreveNoArtigo<frmArtigos>(frmArtigos::ColMargem),
         [](QObject &j) { return static_cast<frmArtigos &>(j).MSFG->TextMatrix(0, frmArtigos::ColMargem).trimmed(); },
         [](F &f) { return DbOrcamento.scalar(QStringLiteral("SELECT Margem FROM Artigos WHERE ID = ?"), {f.id}).toText(); },
         [](double v) { return FuncoesPublicas::FormataNumero(v, 3); }},
        {"the measurement sheet's length",
         [](F &f) {
             // Comprimento is left out of the insert, which is what stores it empty; medicoes()
             // gives the same line a length of 4.
             DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo, Local, NP) VALUES (?, 'Sala', 1)"), {f.f->art1});
             f.id = DbOrcamento.lastInsertId();
         },
         [](F &f) {
             auto w = std::make_shared<frmMedicoes>();
             w->setProperty("numeroartigo", f.f->art1);
             w->show();
             return std::shared_ptr<QObject>(w);
         },
         [](F &, QObject &j, const QString &texto) { static_cast<frmMedicoes &>(j).GravaCelula(1, frmMedicoes::ColComprimento, texto); },
         [](QObject &j) { return static_cast<frmMedicoes &>(j).MSFG->TextMatrix(0, frmMedicoes::ColComprimento).trimmed(); },
         [](F &f) { return DbOrcamento.scalar(QStringLiteral("SELECT Comprimento FROM Medicoes WHERE ID = ?"), {f.id}).toText(); },
         [](double v) { return FuncoesPublicas::FormataNumero(v, 2); }},
    };
    for (const CelulaNumeroVazia &c : casos) {
        SCOPED_TRACE(c.nome);
        c.guarda(*this);
        // Both windows are open before anything is typed, so both have read the cell as empty.
        // They are local to the loop and are gone before the next case stores its record.
        std::shared_ptr<QObject> um = c.abre(*this), dois = c.abre(*this);
        // The first window still agrees with what is stored, so 5 is saved and no question is
        // asked.
        c.escreve(*this, *um, QStringLiteral("5"));
        EXPECT_TRUE(scriptedHost().asked().isEmpty()) << perguntasFeitas();
        // The answer is queued before the typing, because the message comes up during the call. It
        // names the cell by its heading and shows 5, the figure the second window has not seen.
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(c.rotulo(*dois), c.mostra(5)));
        c.escreve(*this, *dois, QStringLiteral("7"));
        EXPECT_TRUE(scriptedHost().drained());
        // The refused 7 has left the stored 5 as it was.
        EXPECT_EQ(c.guardado(*this).toStdString(), "5");
        // Clears the refusal just answered, so that the check after the next edit sees only what
        // that edit asks.
        scriptedHost().reset();
        // The stored 5 is the first window's own figure, so 8 replaces it with no question: the
        // refusal met by the second window does not hold back the first.
        c.escreve(*this, *um, QStringLiteral("8"));
        EXPECT_TRUE(scriptedHost().asked().isEmpty()) << perguntasFeitas();
        EXPECT_EQ(c.guardado(*this).toStdString(), "8");
        scriptedHost().reset();
    }
}

} // namespace
