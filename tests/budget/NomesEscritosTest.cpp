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
    std::shared_ptr<QWidget> janela;
    std::function<void(const QString &)> escreve; // F2, the text, leaving the box
    std::function<QString()> mostrado;
    std::function<QString()> guardado;
};

template<class Janela>
CelulaNome celula(std::unique_ptr<Janela> janela, const std::function<int(const Janela &)> &linhaDe, int coluna, const QString &sql,
                  qint64 id)
{
    Janela *w = janela.get();
    const int linha = linhaDe(*w);
    EXPECT_GT(linha, 0);
    CelulaNome c;
    c.janela = std::shared_ptr<QWidget>(std::move(janela));
    c.escreve = [w, linha, coluna](const QString &texto) {
        w->MSFG->select(linha, coluna, linha, coluna);
        // Through the edit box where the window takes it from there, else its commit of a cell.
        if constexpr (requires { w->TXT_LostFocus(); }) {
            int f2 = 113;
            w->MSFG_KeyDown(f2, 0);
            w->TXT->setText(texto);
            EdicaoCancelada = false;
            w->TXT_LostFocus();
        } else {
            w->GravaCelula(linha, coluna, texto);
        }
    };
    c.mostrado = [w, linha, coluna] { return w->MSFG->TextMatrix(linha, coluna); };
    c.guardado = [sql, id] { return DbOrcamento.scalar(sql, {db::Value(id)}).toText(); };
    return c;
}

template<class Janela>
int linhaComId(const Janela &w, qint64 id)
{
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        if (w.IdLinha(r) == id)
            return r;
    return 0;
}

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
    void TearDown() override { EXPECT_TRUE(scriptedHost().drained()); }

    FixtureOrcamento f;
};

TEST_F(NomesEscritosTest, NamesAndUnitsAreTrimmedAndAnEmptyOneIsRefusedKeepingTheOldText)
{
    const QString nomeGrupo = QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?");
    const QString nomeRecurso = QStringLiteral("SELECT Nome FROM Recursos WHERE ID = ?");
    const QString unidadeRecurso = QStringLiteral("SELECT Unidade FROM Recursos WHERE ID = ?");
    const QString nomeActividade = QStringLiteral("SELECT Nome FROM Actividades WHERE ID = ?");
    const QString unidadeActividade = QStringLiteral("SELECT Unidade FROM Actividades WHERE ID = ?");
    const qint64 R1 = f.R1, A = f.A, C = f.C, art1 = f.art1, grupo = f.grupo;

    struct Caso
    {
        const char *janela;
        bool unidade;
        std::function<CelulaNome()> abre;
    };
    const Caso casos[] = {
        {"frmGrupos", false,
         [&] {
             auto w = std::make_unique<frmGrupos>();
             w->Actualizar();
             return celula<frmGrupos>(std::move(w), [&](const frmGrupos &j) { return linhaComId(j, grupo); }, frmGrupos::ColNome,
                                      nomeGrupo, grupo);
         }},
        {"frmRecursos", false,
         [&] {
             OpcaoFiltro = 0;
             auto w = std::make_unique<frmRecursos>();
             w->show();
             return celula<frmRecursos>(std::move(w), [&](const frmRecursos &j) { return linhaComId(j, R1); }, frmRecursos::ColNome,
                                        nomeRecurso, R1);
         }},
        {"frmRecursos", true,
         [&] {
             OpcaoFiltro = 0;
             auto w = std::make_unique<frmRecursos>();
             w->show();
             return celula<frmRecursos>(std::move(w), [&](const frmRecursos &j) { return linhaComId(j, R1); }, frmRecursos::ColUnidade,
                                        unidadeRecurso, R1);
         }},
        {"frmActividades", false,
         [&] {
             return celula<frmActividades>(std::make_unique<frmActividades>(), [&](const frmActividades &j) { return j.LinhaDe(A); },
                                           frmActividades::ColNome, nomeActividade, A);
         }},
        {"frmActividades", true,
         [&] {
             return celula<frmActividades>(std::make_unique<frmActividades>(), [&](const frmActividades &j) { return j.LinhaDe(A); },
                                           frmActividades::ColUnidade, unidadeActividade, A);
         }},
        {"frmInserirRecursos", false,
         [&] {
             auto w = std::make_unique<frmInserirRecursos>();
             w->NomeBase = CaminhoOrcamento;
             w->grupoi = QStringLiteral("todos");
             w->show();
             // The picker's rows carry no ID: the resource is found by the name it has now.
             const QString nome = DbOrcamento.scalar(nomeRecurso, {db::Value(R1)}).toText();
             const auto linha = [nome](const frmInserirRecursos &j) {
                 for (int r = 1; r < j.MSFG->Rows(); ++r)
                     if (j.MSFG->TextMatrix(r, frmInserirRecursos::ColNome) == nome)
                         return r;
                 return 0;
             };
             return celula<frmInserirRecursos>(std::move(w), linha, frmInserirRecursos::ColNome, nomeRecurso, R1);
         }},
        {"frmActvRec", false,
         [&] {
             auto w = std::make_unique<frmActvRec>();
             w->NumeroActividadeSeleccionada = C;
             w->ActividadeDeOrcamento = true;
             w->NomeBase = CaminhoOrcamento;
             w->CarregaFlexGrid();
             return celula<frmActvRec>(std::move(w), [&](const frmActvRec &j) { return linhaComComponente(j, R1, false); },
                                       frmActvRec::ColNome, nomeRecurso, R1);
         }},
        {"frmArtgActvRec", true,
         [&] {
             auto w = std::make_unique<frmArtgActvRec>();
             w->estenumeroartigo = art1;
             w->numerolinhaA = 1;
             w->Margem = 1.25;
             w->quantidadeartigo = 10;
             w->quantidadeUN = QStringLiteral("m2");
             w->CarregaFlexGrid();
             return celula<frmArtgActvRec>(std::move(w), [&](const frmArtgActvRec &j) { return linhaComComponente(j, A, true); },
                                           frmArtgActvRec::ColUnidade, unidadeActividade, A);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.janela) + (c.unidade ? " unit" : " name"));
        CelulaNome e = c.abre();
        const QString antes = e.guardado();
        ASSERT_FALSE(antes.trimmed().isEmpty());
        for (const QString &vazio : {QString(), QStringLiteral("   ")}) {
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.unidade ? 6903 : 6902));
            e.escreve(vazio);
            EXPECT_EQ(e.guardado(), antes);
            EXPECT_EQ(e.mostrado(), antes);
        }
        const QString novo = c.unidade ? QStringLiteral("m3") : QStringLiteral("Nome novo");
        e.escreve(QStringLiteral("  ") + novo + QStringLiteral(" "));
        EXPECT_EQ(e.guardado(), novo);
        EXPECT_EQ(e.mostrado(), novo);
    }
}

} // namespace
