// Two windows on one record in the extra works: a proposal's resource and activity lists, on the
// re-budgeting copies of the budget's resources and activities.

#include "extraworks/FixtureListaTM.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "extraworks/frmActividadesTM.h"
#include "extraworks/frmRecursosTM.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/DuasJanelas.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

class DuasJanelasListasTM : public FixtureListaTM, public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    using FixtureListaTM::f;
    using FixtureListaTM::p7;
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
                         const std::function<qint64(DuasJanelasListasTM &)> &registo, const QStringList &usos)
{
    using F = DuasJanelasListasTM;
    const QString campos[2] = {QStringLiteral("Nome"), QStringLiteral("Unidade")};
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
        const int r = listaTMLinha(w, registo(f));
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
        const int r = listaTMLinha(w, registo(f));
        return r > 0 ? w.MSFG->TextMatrix(r, colunas[std::size_t(campo)]) : QString();
    };
    e.guardado = [campos, tabela, registo](F &f, int campo) {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(campos[campo], tabela), {registo(f)}).toText();
    };
    // Its uses go first, as the list's own removal takes them.
    e.elimina = [tabela, registo, usos](F &f) {
        for (const QString &uso : usos)
            DbOrcamento.execute(uso, {registo(f)});
        DbOrcamento.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabela), {registo(f)});
    };
    e.registos = [tabela](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong()); };
    e.rotulo = Linguagens2::Traduz(rotulo);
    e.texto[0] = QStringLiteral("Cimento cola");
    e.texto[1] = QStringLiteral("Cimento branco");
    e.textoOutro = QStringLiteral("saco");
    e.guardadoPrimeiro = e.mostradoPrimeiro = e.texto[0];
    e.guardadoOutro = e.textoOutro;
    return e;
}

// Each row is named by the form it covers right after it is made: the registry walk reads these
// lines.
std::vector<EditorListasTM> editoresListasTM()
{
    using F = DuasJanelasListasTM;
    std::vector<EditorListasTM> editores;
    editores.push_back(listaTM<frmRecursosTM>(QStringLiteral("RORecursos"), {frmRecursos::ColNome, frmRecursos::ColUnidade},
                                              3015 + EscritaOrcamento::Materiais, [](F &f) { return f.f.R1; },
                                              {QStringLiteral("DELETE FROM ROActvRecursos WHERE Recurso = ?")}));
    editores.back().forma = QStringLiteral("frmRecursosTM");
    editores.push_back(listaTM<frmActividadesTM>(QStringLiteral("ROActividades"), {frmActividades::ColNome, frmActividades::ColUnidade},
                                                 3046, [](F &f) { return f.f.C; },
                                                 {QStringLiteral("DELETE FROM ROActvRecursos WHERE Actividade = ?"),
                                                  QStringLiteral("DELETE FROM ROActvActv WHERE Actividade1 = ? OR Actividade2 = ?1")}));
    editores.back().forma = QStringLiteral("frmActividadesTM");
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasListasTM, editoresListasTM);

} // namespace
