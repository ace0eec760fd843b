// Names and units typed into the budget's lists: every window that edits them stores them without
// their outer blanks, and refuses an empty one with a message that says so, keeping the old text.

#include "budget/FixtureOrcamento.h"

#include "budget/activities/frmActividades.h"
#include "budget/activities/frmActvRec.h"
#include "budget/categories/frmGrupos.h"
#include "budget/composition/frmArtgActvRec.h"
#include "budget/pickers/frmInserirRecursos.h"
#include "budget/resources/frmRecursos.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QLineEdit>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// One cell of one window as the user edits it, and the field it stands for.
struct CelulaNome
{
    // Keeps the window alive for the three functions below, which hold a plain pointer to it.
    // Shared ownership also lets the struct be copied.
    std::shared_ptr<QWidget> janela;
    std::function<void(const QString &)> escreve; // F2, the text, leaving the box
    // What the grid displays now, read again at each call.
    std::function<QString()> mostrado;
    // What the database holds now, so that a stored value and a displayed one can be told apart.
    std::function<QString()> guardado;
};

// Binds one grid cell to one database field. The row is looked up once, here, and every later edit
// goes to that row number, so the edits must not move the row.
template<class Janela>
CelulaNome celula(std::unique_ptr<Janela> janela, const std::function<int(const Janela &)> &linhaDe, int coluna, const QString &sql,
                  qint64 id)
{
    // Taken before ownership moves into the struct; the pointer stays valid because the window
    // itself does not move.
    Janela *w = janela.get();
    const int linha = linhaDe(*w);
    // The lookups return 0 when they find nothing, and row 0 is the heading row.
    EXPECT_GT(linha, 0);
    CelulaNome c;
    c.janela = std::shared_ptr<QWidget>(std::move(janela));
    c.escreve = [w, linha, coluna](const QString &texto) {
        w->MSFG->select(linha, coluna, linha, coluna);
        // Through the edit box where the window takes it from there, else its commit of a cell.
        if constexpr (requires { w->TXT_LostFocus(); }) {
            // The key that opens the edit box over the selected cell, as F2 does for the user.
            int f2 = 113;
            w->MSFG_KeyDown(f2, 0);
            w->TXT->setText(texto);
            // Cleared so that leaving the box counts as accepting the text, whatever an earlier
            // edit left in this global.
            EdicaoCancelada = false;
            w->TXT_LostFocus();
        } else {
            // The windows without an edit box handler of their own get the text directly, with the
            // row and column given.
            w->GravaCelula(linha, coluna, texto);
        }
    };
    c.mostrado = [w, linha, coluna] { return w->MSFG->TextMatrix(linha, coluna); };
    c.guardado = [sql, id] { return DbOrcamento.scalar(sql, {db::Value(id)}).toText(); };
    return c;
}

// Finds a row by the ID it stands for, starting below the heading; 0 means that the ID is not
// listed.
template<class Janela>
int linhaComId(const Janela &w, qint64 id)
{
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        if (w.IdLinha(r) == id)
            return r;
    return 0;
}

// The ID alone is not enough: resources and activities live in different tables, so one of each
// may share a number. Rows that have no component behind them are skipped.
template<class Janela>
int linhaComComponente(const Janela &w, qint64 componente, bool actividade)
{
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        if (w.linha(r) && w.linha(r)->componente == componente && w.linha(r)->actividade == actividade)
            return r;
    return 0;
}

class NomesEscritosTest : public ::testing::Test
{
protected:
    // A message that was expected but not shown stays in the script, so this check makes a silent
    // refusal fail the test.
    void TearDown() override { EXPECT_TRUE(scriptedHost().drained()); }

    FixtureOrcamento f;
};

// The stored name, or unit, of a row of tabela.
QString campoGuardado(const char *tabela, bool unidade)
{
    // Table and column names cannot be bound as SQL parameters, so they are put into the text; the
    // row's ID remains a bound parameter.
    return QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QLatin1String(unidade ? "Unidade" : "Nome"), QLatin1String(tabela));
}

// The cases share one budget and run in table order, so a later window starts from what an earlier
// one stored. The resource R1, for example, is already called "Nome novo" when the picker opens,
// which is why the old text is read each time and not written into the table.
TEST_F(NomesEscritosTest, NamesAndUnitsAreTrimmedAndAnEmptyOneIsRefusedKeepingTheOldText)
{
    const qint64 R1 = f.R1, A = f.A, C = f.C, art1 = f.art1, grupo = f.grupo;
    struct Caso
    {
        const char *janela;
        std::vector<bool> campos; // false: the name, true: the unit
        std::function<CelulaNome(bool unidade)> abre;
    };
    const Caso casos[] = {
        {"frmGrupos", {false},
         [&](bool) {
             // This window is not shown here, so its list is loaded by an explicit call before the
             // row is looked up.
             auto w = std::make_unique<frmGrupos>();
             w->Actualizar();
             return celula<frmGrupos>(std::move(w), [&](const frmGrupos &j) { return linhaComId(j, grupo); }, frmGrupos::ColNome,
                                      campoGuardado("Grupos", false), grupo);
         }},
        {"frmRecursos", {false, true},
         [&](bool unidade) {
             // The filter is a global that outlives any window, so it is set before the list
             // loads; R1 has to be among the rows.
             OpcaoFiltro = 0;
             auto w = std::make_unique<frmRecursos>();
             w->show();
             return celula<frmRecursos>(std::move(w), [&](const frmRecursos &j) { return linhaComId(j, R1); },
                                        unidade ? frmRecursos::ColUnidade : frmRecursos::ColNome, campoGuardado("Recursos", unidade), R1);
         }},
        {"frmActividades", {false, true},
         [&](bool unidade) {
             // Constructing this window already loads its rows, so it needs no further call, and
             // it has a row lookup of its own.
             return celula<frmActividades>(std::make_unique<frmActividades>(), [&](const frmActividades &j) { return j.LinhaDe(A); },
                                           unidade ? frmActividades::ColUnidade : frmActividades::ColNome,
                                           campoGuardado("Actividades", unidade), A);
         }},
        {"frmInserirRecursos", {false},
         [&](bool) {
             auto w = std::make_unique<frmInserirRecursos>();
             // The database and the group choice are given before the window is shown, as the rows
             // are looked up straight afterwards.
             w->NomeBase = CaminhoOrcamento;
             w->grupoi = QStringLiteral("todos");
             w->show();
             // The picker's rows carry no ID: the resource is found by the name it has now.
             const QString nome = DbOrcamento.scalar(campoGuardado("Recursos", false), {db::Value(R1)}).toText();
             const auto linha = [nome](const frmInserirRecursos &j) {
                 for (int r = 1; r < j.MSFG->Rows(); ++r)
                     if (j.MSFG->TextMatrix(r, frmInserirRecursos::ColNome) == nome)
                         return r;
                 return 0;
             };
             return celula<frmInserirRecursos>(std::move(w), linha, frmInserirRecursos::ColNome, campoGuardado("Recursos", false), R1);
         }},
        {"frmActvRec", {false},
         [&](bool) {
             auto w = std::make_unique<frmActvRec>();
             // Activity C is made of R1 and R3, so R1 has a row here. The name edited is that of
             // the resource itself, stored in Recursos, not something kept in the link.
             w->NumeroActividadeSeleccionada = C;
             w->ActividadeDeOrcamento = true;
             w->NomeBase = CaminhoOrcamento;
             w->CarregaFlexGrid();
             return celula<frmActvRec>(std::move(w), [&](const frmActvRec &j) { return linhaComComponente(j, R1, false); },
                                       frmActvRec::ColNome, campoGuardado("Recursos", false), R1);
         }},
        {"frmArtgActvRec", {true},
         [&](bool) {
             auto w = std::make_unique<frmArtgActvRec>();
             // The article art1 has the activity A as its one component, and the unit checked is
             // the one stored with the activity.
             w->estenumeroartigo = art1;
             w->numerolinhaA = 1;
             w->quantidadeUN = QStringLiteral("m2");
             w->CarregaFlexGrid();
             return celula<frmArtgActvRec>(std::move(w), [&](const frmArtgActvRec &j) { return linhaComComponente(j, A, true); },
                                           frmArtgActvRec::ColUnidade, campoGuardado("Actividades", true), A);
         }},
    };
    for (const Caso &c : casos)
        for (const bool unidade : c.campos) {
            SCOPED_TRACE(std::string(c.janela) + (unidade ? " unit" : " name"));
            CelulaNome e = c.abre(unidade);
            const QString antes = e.guardado();
            // With a blank old text, "the old text was kept" would prove nothing, so the case
            // stops here.
            ASSERT_FALSE(antes.trimmed().isEmpty());
            // A null string and one of three blanks both trim to nothing, and both must be
            // refused.
            for (const QString &vazio : {QString(), QStringLiteral("   ")}) {
                // Queued before the edit because the message is answered while the edit runs;
                // names and units have different texts.
                scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(unidade ? 6903 : 6902));
                e.escreve(vazio);
                EXPECT_EQ(e.guardado(), antes);
                EXPECT_EQ(e.mostrado(), antes);
            }
            const QString novo = unidade ? QStringLiteral("m3") : QStringLiteral("Nome novo");
            // Blanks on both sides: "  m3 " has to be stored, and shown, as "m3".
            e.escreve(QStringLiteral("  ") + novo + QStringLiteral(" "));
            EXPECT_EQ(e.guardado(), novo);
            EXPECT_EQ(e.mostrado(), novo);
        }
}

} // namespace
