#include "budget/FixtureOrcamento.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/analysis/frmCurvaABC.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/pricedb/frmActividBD.h"
#include "budget/pricedb/frmGruposBD.h"
#include "budget/pricedb/frmRecursosBD.h"
#include "budget/resources/frmRecursos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "platform/ui/FlexGrid.h"
#include "support/DuasJanelas.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace EscritaOrcamento;

// The budget's and the price database's editors with two windows on one record, on the small
// budget of FixtureOrcamento, in the administrator mode.
class DuasJanelasOrcamento : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    void SetUp() override
    {
        OpcaoFiltro = 0;
        OrcamentoBloqueado = false;
        ModoReorcamentacao = false;
        f.emplace();
        DefineModoAdministrador(true);
    }
    void TearDown() override
    {
        DefineModoAdministrador(false);
        FuncoesPublicas::EsqueceAnular();
        f.reset();
    }

    std::optional<FixtureOrcamento> f;
    qint64 id = 0;     // the record both windows edit
    qint64 outro = 0;  // a second record, where the editor writes one field only
};

using EditorOrcamento = EditorDuasJanelas<DuasJanelasOrcamento>;

// The row of a list that shows the record id, by its ID in column 0.
int linhaDoRegisto(const ListaBaseDados &w, qint64 id)
{
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        if (w.IdLinha(r) == id)
            return r;
    return -1;
}

// The user types texto into cell (r, c) of a price list: F2, the text, Enter.
void escreveNaLista(ListaBaseDados &w, int r, int c, const QString &texto)
{
    w.MSFG->select(r, c, r, c);
    int f2 = 113;
    w.MSFG_KeyDown(f2, 0);
    w.TXT->setText(texto);
    EdicaoCancelada = false;
    w.TXT_LostFocus();
}

db::Database &baseDe(bool orcamento)
{
    return orcamento ? static_cast<db::Database &>(DbOrcamento) : static_cast<db::Database &>(DbBaseDados);
}

// A list of the price-database kind: field 0 is the name, field 1 the unit of one record of tabela
// (or, with um campo só, the name of a second record).
template <class Janela>
EditorOrcamento lista(bool orcamento, const QString &tabela, int textoRotulo, const int (&colunas)[2],
                      std::function<void(DuasJanelasOrcamento &)> guarda, bool umCampo = false)
{
    EditorOrcamento e;
    e.guarda = std::move(guarda);
    e.abre = [](DuasJanelasOrcamento &) {
        auto w = std::make_shared<Janela>();
        w->resize(1200, 700);
        w->show();
        return std::shared_ptr<QObject>(w);
    };
    const auto registoDoCampo = [umCampo](DuasJanelasOrcamento &f, int campo) { return umCampo && campo ? f.outro : f.id; };
    const QString campos[2] = {QStringLiteral("Nome"), umCampo ? QStringLiteral("Nome") : QStringLiteral("Unidade")};
    e.escreve = [colunas, registoDoCampo](DuasJanelasOrcamento &f, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<Janela &>(j);
        const int r = linhaDoRegisto(w, registoDoCampo(f, campo));
        ASSERT_GT(r, 0);
        escreveNaLista(w, r, colunas[campo], texto);
    };
    e.guardado = [orcamento, tabela, campos, registoDoCampo](DuasJanelasOrcamento &f, int campo) {
        return baseDe(orcamento)
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(campos[campo], tabela), {registoDoCampo(f, campo)})
            .toText();
    };
    e.mostrado = [colunas, registoDoCampo](DuasJanelasOrcamento &f, QObject &j, int campo) {
        auto &w = static_cast<Janela &>(j);
        const int r = linhaDoRegisto(w, registoDoCampo(f, campo));
        return r > 0 ? w.MSFG->TextMatrix(r, colunas[campo]) : QString();
    };
    e.elimina = [orcamento, tabela](DuasJanelasOrcamento &f) {
        baseDe(orcamento).execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabela), {f.id});
    };
    e.registos = [orcamento, tabela](DuasJanelasOrcamento &) {
        return int(baseDe(orcamento).scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong());
    };
    e.rotulo = Linguagens2::Traduz(textoRotulo);
    e.texto[0] = QStringLiteral("Cimento cola");
    e.texto[1] = QStringLiteral("Cimento branco");
    e.textoOutro = umCampo ? QStringLiteral("Cofragens") : QStringLiteral("saco");
    e.guardadoPrimeiro = e.mostradoPrimeiro = e.texto[0];
    e.guardadoOutro = e.textoOutro;
    return e;
}

std::vector<EditorOrcamento> editoresOrcamento()
{
    using F = DuasJanelasOrcamento;
    std::vector<EditorOrcamento> editores;
    editores.push_back(lista<frmRecursos>(true, QStringLiteral("Recursos"), 3015 + Materiais,
                                          {frmRecursos::ColNome, frmRecursos::ColUnidade}, [](F &f) { f.id = f.f->R1; }));
    editores.push_back(lista<frmCurvaABC>(true, QStringLiteral("Recursos"), 3030,
                                          {frmCurvaABC::ColNome, frmCurvaABC::ColUnidade}, [](F &f) { f.id = f.f->R1; }));
    editores.push_back(lista<frmRecursosBD>(false, QStringLiteral("Recursos"), 3015 + Materiais,
                                            {frmRecursosBD::ColNome, frmRecursosBD::ColUnidade}, [](F &f) {
                                                const qint64 g = NovoGrupo(DbBaseDados, QStringLiteral("Betões"));
                                                f.id = NovoRecurso(DbBaseDados, g, Materiais, QStringLiteral("Cimento"),
                                                                   QStringLiteral("kg"), 1000, QStringLiteral("01-01-2024"));
                                            }));
    editores.push_back(lista<frmActividBD>(false, QStringLiteral("Actividades"), 3046,
                                           {frmActividBD::ColNome, frmActividBD::ColUnidade}, [](F &f) {
                                               const qint64 g = NovoGrupo(DbBaseDados, QStringLiteral("Betões"));
                                               f.id = NovaActividade(DbBaseDados, g, QStringLiteral("Argamassa"), QStringLiteral("m3"));
                                           }));
    editores.push_back(lista<frmGruposBD>(false, QStringLiteral("Grupos"), 3007,
                                          {frmGruposBD::ColNome, frmGruposBD::ColNome}, [](F &f) {
                                              f.id = NovoGrupo(DbBaseDados, QStringLiteral("Betões"));
                                              f.outro = NovoGrupo(DbBaseDados, QStringLiteral("Madeiras"));
                                          }, true));
    // The registry walk reads which forms the table covers from these lines.
    editores[0].forma = QStringLiteral("frmRecursos");
    editores[1].forma = QStringLiteral("frmCurvaABC");
    editores[2].forma = QStringLiteral("frmRecursosBD");
    editores[3].forma = QStringLiteral("frmActividBD");
    editores[4].forma = QStringLiteral("frmGruposBD");
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasOrcamento, editoresOrcamento);

} // namespace
