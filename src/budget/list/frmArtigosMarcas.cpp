// What the unit-price list shows or marks of the selected articles: their cost split by resource
// type, an article's measurement sheet with the observation and review mark it hands back, and
// the reviewer's mark.

#include "budget/list/frmArtigos.h"

#include "budget/engine/MotorPrecos.h"
#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>

#include <memory>

namespace {

constexpr int marcasObservacaoLonga = 5195;
// The stored observation's length.
constexpr int marcasObservacaoMaxima = 250;
constexpr int marcasCorFolhaAberta = RGB(192, 192, 255);

QString marcasObservacao(const db::Value &v)
{
    return v.isNull() ? QStringLiteral(" ") : v.toText();
}

} // namespace

std::array<double, 6> frmArtigos::TotaisPorTipo(int r1, int r2) const
{
    if (r2 < r1)
        std::swap(r1, r2);
    std::array<double, 6> totais{};
    // One engine for the run: an activity met on many lines is split once.
    MotorPrecos motor(DbOrcamento, ConjuntoLista(), MotorPrecos::Leitura::APedido);
    for (int r = r1; r <= r2; ++r) {
        // Rows without a quantity (chapters, articles not measured) add nothing, not even a direct price.
        const LinhaArtigo *l = linhaArtigo(r);
        if (!l || l->quantidadeValor() == 0)
            continue;
        const double q = l->quantidadeValor();
        const MotorPrecos::CustosPorTipo custo = motor.CustoComposicaoArtigoPorTipo(l->id);
        for (int t = 0; t < MotorPrecos::NumTiposRecurso; ++t)
            totais[std::size_t(t)] += q * custo[std::size_t(t)];
        // The stored direct price, not the cell's rounded figure.
        if (l->precoDirectoValor() > 0)
            totais[5] += l->precoDirectoValor() * q;
    }
    return totais;
}

void frmArtigos::verrecursos()
{
    const QString dialogo = QStringLiteral("frmNArtigos");
    if (!WindowRegistry::isRegistered(dialogo)) {
        AvisaNaoDisponivel();
        return;
    }
    std::array<double, 6> totais{};
    try {
        totais = TotaisPorTipo(MSFG->Row(), MSFG->RowSel());
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the costs by type could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return;
    }
    // The dialog computes nothing: it shows the seven figures it is handed, the total last.
    // The total is the sum of the six figures as shown, so that they add up.
    QStringList valores;
    qint64 soma = 0;
    for (const double t : totais) {
        const qint64 centimos = MotorPrecos::EmCentimos(t / DivisorMoeda);
        valores << FuncoesPublicas::FormataNumero(MotorPrecos::DeCentimos(centimos), DecimaisMoeda) + SimboloMoeda;
        soma += centimos;
    }
    valores << FuncoesPublicas::FormataNumero(MotorPrecos::DeCentimos(soma), DecimaisMoeda) + SimboloMoeda;
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(dialogo));
    if (!janela)
        return;
    janela->setProperty("Label1", valores);
    ui::dialogHost().runModal(*janela);
}

void frmArtigos::AbreMedicoes()
{
    const QString folha = QStringLiteral("frmMedicoes");
    if (!WindowRegistry::isRegistered(folha)) {
        AvisaNaoDisponivel();
        return;
    }
    const int r = MSFG->Row();
    LinhaArtigo *l = linhaArtigoEditavel(r);
    if (!l)
        return;
    const qint64 id = l->id;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(m_tabela));
    QString guardada;
    int revisaoGuardada = 0;
    // The article's observation and review mark as the file holds them; false, with the user told
    // when the file could not be read, when the article is gone.
    auto le = [&]() {
        try {
            db::Recordset rs = DbOrcamento.openRecordset(sql, {id});
            if (rs.eof())
                return false;
            guardada = marcasObservacao(rs.value(rs.fieldIndex(QStringLiteral("Observacoes"))));
            revisaoGuardada = int(rs.value(rs.fieldIndex(QStringLiteral("Revisao"))).toLong());
            return true;
        } catch (const std::exception &e) {
            MostraFalhaEscrita(e);
            return false;
        }
    };
    if (!le())
        return;
    Observacoes = guardada;
    Revisao = revisaoGuardada;
    MSFG->model().changeStyles(r, ColOrdem, r, ColBold, [](ui::FlexCellStyle &s) {
        s.backColor = marcasCorFolhaAberta;
        s.foreColor = 0;
    });
    {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(folha));
        if (!janela) {
            PintaLinha(r);
            return;
        }
        janela->setProperty("FrameOrigem", QStringLiteral("frmartigos"));
        janela->setProperty("numeroartigo", id);
        janela->setProperty("JanelaOrigem", QVariant::fromValue<QObject *>(this));
        ui::dialogHost().runModal(*janela);
    }
    if (Observacoes.isEmpty())
        Observacoes = QStringLiteral(" ");
    // What the file holds now: the sheet may have been open a while.
    if (!le())
        return;
    std::vector<std::pair<QString, db::Value>> campos;
    if (Observacoes != guardada)
        campos.emplace_back(QStringLiteral("Observacoes"), Observacoes);
    if (Revisao != revisaoGuardada)
        campos.emplace_back(QStringLiteral("Revisao"), Revisao);
    if (!campos.empty()) {
        if (Observacoes.size() > marcasObservacaoMaxima) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(marcasObservacaoLonga).arg(marcasObservacaoMaxima), MsgBoxCentrada::Aviso);
            Observacoes = guardada;
            Revisao = revisaoGuardada;
            PintaLinha(r);
            return;
        }
        // A refused write tells the user and shows the list again as the file holds it.
        if (!GravaLinhasArtigos({{id, campos}}))
            return;
    }
    l = linhaArtigoEditavel(r);
    if (!l || l->id != id)
        return;
    ui::FlexGridModel &m = MSFG->model();
    m.setText(r, ColObservacoes, Observacoes.trimmed().isEmpty() ? QString() : Observacoes);
    m.setText(r, ColRevisao, Revisao > 0 ? QStringLiteral("1") : QStringLiteral("0"));
    try {
        l->comMedicoes = DbOrcamento.hasTable(QStringLiteral("Medicoes"))
                         && DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicoes WHERE Artigo = ?"), {id}).toLong() > 0;
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the measurement lines could not be counted:" << e.what();
    }
    PintaLinha(r);
    MSFG->viewport()->update();
}

void frmArtigos::MarcaVerificado()
{
    const int r = MSFG->Row();
    const LinhaArtigo *l = linhaArtigo(r);
    if (!l)
        return;
    // A proposal's lines are verified by a reviewer only: the review right from the rights store,
    // in the reviewer's view.
    if (m_tracos.proposta) {
        const bool revisor = FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"),
                                                             QStringLiteral("ModoRevisao"), QStringLiteral("0"))
                                 .trimmed()
                                 .toInt()
                             != 0;
        if (!VistaRevisor || !revisor || RecusaOrcamentoBloqueado())
            return;
    }
    const QString marca = shell::currentUserName() + QLatin1Char(' ')
                          + FuncoesPublicas::regionalSettings().toString(Relogio::Hoje(), QLocale::ShortFormat);
    // A second click of the same user on the same day takes the mark back.
    const QString novo = MSFG->TextMatrix(r, ColVerificadoPor) == marca ? MSFG->TextMatrix(r, ColVerificadoAntes) : marca;
    if (!GravaLinhasArtigos({{l->id, {{QStringLiteral("verificadopor"), novo}}}}))
        return;
    MSFG->model().setText(r, ColVerificadoPor, novo);
    const int cor = novo == marca ? RGB(0, 255, 0) : RGB(255, 255, 255);
    MSFG->model().changeStyles(r, ColVerificadoPor, r, ColVerificadoPor, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    MSFG->viewport()->update();
}
