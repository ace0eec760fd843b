// Two windows on one record in the extra works: a proposal's resource and activity lists, on the
// re-budgeting copies of the budget's resources and activities.

#include "extraworks/FixtureListaTM.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "extraworks/frmActividadesTM.h"
#include "extraworks/frmArtigosTM.h"
#include "extraworks/frmPrecosDiretosTM.h"
#include "extraworks/frmRecursosTM.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/DuasJanelas.h"
#include "support/DuasJanelasArtigos.h"
#include "support/Fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

class DuasJanelasListasTM : public FixtureListaTM, public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    using FixtureListaTM::f;
    using FixtureListaTM::linha;
    using FixtureListaTM::p7;
    using FixtureListaTM::sql;
    using FixtureListaTM::abre;
    qint64 categoria = 0, outra = 0; // two direct-price categories of the re-budgeting set
    qint64 artigo = 0;                // a line of the proposal's article list
};

using EditorListasTM = EditorDuasJanelas<DuasJanelasListasTM>;

template <class J>
int listaTMLinha(const J &w, qint64 id)
{
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        if (w.IdLinha(r) == id)
            return r;
    return 0;
}

// A proposal's list J on the row registo gives of table tabela: its name and its unit.
template <class J>
EditorListasTM listaTM(const QString &tabela, const std::array<int, 2> &colunas, int rotulo,
                         const std::function<qint64(DuasJanelasListasTM &, int)> &registo, const QStringList &usos)
{
    using F = DuasJanelasListasTM;
    const QString campos[2] = {QStringLiteral("Nome"), colunas[0] == colunas[1] ? QStringLiteral("Nome") : QStringLiteral("Unidade")};
    EditorListasTM e;
    e.guarda = [](F &) { OpcaoFiltro = 0; };
    e.abre = [](F &f) {
        auto w = std::make_shared<J>();
        w->setProperty("TMId", f.p7);
        w->show();
        return std::shared_ptr<QObject>(w);
    };
    e.escreve = [colunas, registo](F &f, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<J &>(j);
        const int r = listaTMLinha(w, registo(f, campo));
        ASSERT_GT(r, 0);
        // F2, the text, and the box left, as the user does.
        const int c = colunas[std::size_t(campo)];
        w.MSFG->select(r, c, r, c);
        int f2 = ui::vbKeyF2;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = false;
        w.TXT_LostFocus();
    };
    e.mostrado = [colunas, registo](F &f, QObject &j, int campo) {
        auto &w = static_cast<J &>(j);
        const int r = listaTMLinha(w, registo(f, campo));
        return r > 0 ? w.MSFG->TextMatrix(r, colunas[std::size_t(campo)]) : QString();
    };
    e.guardado = [campos, tabela, registo](F &f, int campo) {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(campos[campo], tabela), {registo(f, campo)}).toText();
    };
    // Its uses go first, as the list's own removal takes them.
    e.elimina = [tabela, registo, usos](F &f) {
        for (const QString &uso : usos)
            DbOrcamento.execute(fixtureDoor(), uso, {registo(f, 0)});
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabela), {registo(f, 0)});
    };
    e.registos = [tabela](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong()); };
    e.textos(Linguagens2::Traduz(rotulo), QStringLiteral("Cimento cola"), QStringLiteral("Cimento branco"), QStringLiteral("saco"));
    return e;
}

// A proposal's article list: a line's description and its unit, typed as the user does.
EditorListasTM artigosTM()
{
    using F = DuasJanelasListasTM;
    EditorListasTM e = editorListaArtigos<F, frmArtigosTM>(QStringLiteral("TMArtigos"), [](F &f) { return f.artigo; });
    e.guarda = [](F &f) {
        f.artigo = f.linha(f.p7, 1, {{"Art", QStringLiteral("1")}, {"Descricao", QStringLiteral("Parede")}, {"Unidade", QStringLiteral("m2")},
                                     {"Quantidade", 1.0}, {"Margem", 1.0}, {"Capitulo", 0}, {"Bold", false}});
    };
    e.abre = [](F &f) { return std::shared_ptr<QObject>(f.abre(f.p7).release()); };
    return e;
}

// Each row is named by the form it covers right after it is made: the registry walk reads these
// lines.
std::vector<EditorListasTM> editoresListasTM()
{
    using F = DuasJanelasListasTM;
    std::vector<EditorListasTM> editores;
    editores.push_back(listaTM<frmRecursosTM>(QStringLiteral("RORecursos"), {frmRecursos::ColNome, frmRecursos::ColUnidade},
                                              3015 + EscritaOrcamento::Materiais, [](F &f, int) { return f.f.R1; },
                                              {QStringLiteral("DELETE FROM ROActvRecursos WHERE Recurso = ?")}));
    editores.back().forma = QStringLiteral("frmRecursosTM");
    editores.push_back(listaTM<frmActividadesTM>(QStringLiteral("ROActividades"), {frmActividades::ColNome, frmActividades::ColUnidade},
                                                 3046, [](F &f, int) { return f.f.C; },
                                                 {QStringLiteral("DELETE FROM ROActvRecursos WHERE Actividade = ?"),
                                                  QStringLiteral("DELETE FROM ROActvActv WHERE Actividade1 = ? OR Actividade2 = ?1")}));
    editores.back().forma = QStringLiteral("frmActividadesTM");
    // The direct prices have a name only: the second field is the name of a second category, each
    // priced on a line of the proposal so that its list shows it.
    editores.push_back(listaTM<frmPrecosDiretosTM>(QStringLiteral("ROPrecosDirectos"), {frmPrecosDiretosTM::ColNome, frmPrecosDiretosTM::ColNome},
                                                   3021, [](F &f, int campo) { return campo ? f.outra : f.categoria; },
                                                   {QStringLiteral("UPDATE TMArtigos SET TipoPrecoDirecto = NULL WHERE TipoPrecoDirecto = ?")}));
    editores.back().guarda = [](F &f) {
        OpcaoFiltro = 0;
        for (qint64 *c : {&f.categoria, &f.outra}) {
            f.sql("INSERT INTO ROPrecosDirectos (Nome) VALUES ('Betão')");
            *c = DbOrcamento.lastInsertId();
            f.linha(f.p7, c == &f.categoria ? 1 : 2, {{"Quantidade", 2.0}, {"PrecoDirecto", 100.0}, {"TipoPrecoDirecto", *c}, {"Margem", 1.0}});
        }
    };
    editores.back().textoOutro = QStringLiteral("Cofragens");
    editores.back().guardadoOutro = QStringLiteral("Cofragens");
    editores.back().forma = QStringLiteral("frmPrecosDiretosTM");
    editores.push_back(artigosTM());
    editores.back().forma = QStringLiteral("frmArtigosTM");
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasListasTM, editoresListasTM);

} // namespace
