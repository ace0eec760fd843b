// The plan grid's own edits: a task's start, finish or duration typed in its row, a purchase's
// description in the purchase table, and the pointer over the purchase table's ticks.

#include "planning/chapterplan/frmPlanoCapitulos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/EdicaoDatasPlano.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/db/LoadedRecord.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>

#include <cmath>

using namespace planning;

namespace {

constexpr int kTextoFimInvalido = 6460;
constexpr int kTextoDuracaoInvalida = 6461;
constexpr int kTextoForaDoIntervalo = 6462;
constexpr int kTextoSemInicio = 6463;

// The purchase table's tick and lead-time columns, which a click changes.
constexpr int kColunasClique[] = {11, 13, 18};
// How far from a tick column's centre the pointer still shows the hand, in twips.
constexpr double kMargemClique = 200;

void avisa(int texto)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), MsgBoxCentrada::Ok);
}

} // namespace

void frmPlanoCapitulos::registar()
{
    TXT->hide();
    if (!EdicaoCancelada)
        RegistaCelula(LinhaEdicao, ColunaEdicao, TXT->text());
}

bool frmPlanoCapitulos::GravaCelula(int linha, int coluna, const QString &texto)
{
    RegistaCelula(linha, coluna, texto);
    return false; // one row per commit
}

bool frmPlanoCapitulos::RegistaCelula(int linha, int coluna, const QString &texto)
{
    if (linha < 1 || linha >= MSFG->Rows())
        return false;
    if (coluna == ColTipo && m_vista == VistaPlano::TabelaCompras)
        return RegistaDescricaoCompra(linha, texto);
    if (coluna >= ColInicio && coluna <= ColDuracao && !m_vistas.VistaTabela && !m_vistas.VistaPlanoMO && !m_vistas.VistaPlanoEQ)
        return RegistaDatas(linha, coluna, texto);
    return false;
}

bool frmPlanoCapitulos::RegistaDatas(int linha, int coluna, const QString &texto)
{
    const int i = linha - 1;
    if (i >= m_modelo.linhas())
        return false;
    const LinhaPlano &l = m_modelo.linha(i);
    // Only a task or a sub-task has dates of its own; the TOTAL and the resource rows take theirs.
    if (l.tipo != TipoLinhaPlano::Capitulo && l.tipo != TipoLinhaPlano::SubTarefa)
        return false;
    if (!AvisosPlano::PodeGravar(m_bloqueado))
        return false;
    DatasCelulas d{MSFG->TextMatrix(linha, ColInicio), MSFG->TextMatrix(linha, ColFim), MSFG->TextMatrix(linha, ColDuracao)};
    (coluna == ColInicio ? d.inicio : coluna == ColFim ? d.fim : d.duracao) = texto;
    switch (RecalculaDatas(coluna, d, m_datainicioprojeto)) {
    case ErroDatas::Nenhum: break;
    case ErroDatas::InicioInvalido: avisa(kTextoSemInicio); return false;
    case ErroDatas::FimInvalido: avisa(kTextoFimInvalido); return false;
    case ErroDatas::DuracaoInvalida: avisa(kTextoDuracaoInvalida); return false;
    case ErroDatas::ForaDoIntervalo: avisa(kTextoForaDoIntervalo); return false;
    }
    MSFG->setTextMatrix(linha, ColInicio, d.inicio);
    MSFG->setTextMatrix(linha, ColFim, d.fim);
    MSFG->setTextMatrix(linha, ColDuracao, d.duracao);
    // Only the work plan stores what was typed; the other views show it until the next refresh.
    if (m_vista == VistaPlano::Trabalhos) {
        const TabelasPlano tabelas = TabelasPlano::doPlaneamento(m_planeamentoId);
        const bool subTarefa = l.tipo == TipoLinhaPlano::SubTarefa;
        // Only the field the user typed is stored (a typed finish is a duration), checked against
        // the value the plan read, so a stale window never puts back another one's change.
        db::LoadedRecord tarefa = registoLido(l, subTarefa ? tabelas.subTarefas : tabelas.artigos);
        if (coluna == ColInicio)
            tarefa.set(QStringLiteral("datainicio"), leDataPlano(d.inicio));
        else
            tarefa.set(QStringLiteral("duracao"), d.duracao.trimmed().isEmpty() ? db::Value() : db::Value(d.duracao.trimmed().toLongLong()));
        db::SaveResult gravado;
        try {
            gravado = tarefa.save(DbOrcamento);
        } catch (const std::exception &erro) {
            AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
            Actualizar();
            return false;
        }
        // Refused or deleted meanwhile: said, and the plan shows what is stored.
        if (!MensagemGravacao::Avisa(gravado, {AvisosPlano::CampoData(QStringLiteral("datainicio"), MSFG->TextMatrix(0, ColInicio)),
                                               {QStringLiteral("duracao"), MSFG->TextMatrix(0, ColDuracao), {}}})) {
            Actualizar();
            return false;
        }
        NotaAlteracaoGuardada();
    }
    Actualizar();
    return true;
}

db::LoadedRecord frmPlanoCapitulos::registoLido(const LinhaPlano &l, const QString &tabela) const
{
    db::Value inicio, duracao;
    const EstruturaPlano &plano = m_plano.estrutura();
    if (l.linhaPlano >= 0 && l.linhaPlano < plano.size()) {
        const LinhaEstrutura &o = plano[l.linhaPlano];
        if (o.inicio.isValid())
            inicio = o.inicio;
        if (o.duracao)
            duracao = *o.duracao;
    }
    return db::LoadedRecord::fromRead(tabela, Linguagens2::Traduz(3006), l.id,
                                    {{QStringLiteral("datainicio"), inicio}, {QStringLiteral("duracao"), duracao}});
}

bool frmPlanoCapitulos::RegistaDescricaoCompra(int linha, const QString &texto)
{
    if (std::size_t(linha - 1) >= m_compras.size() || !AvisosPlano::PodeGravar(m_bloqueado))
        return false;
    LinhaCompra &c = m_compras[std::size_t(linha - 1)];
    c.registo.set(QStringLiteral("descricao"), texto);
    db::SaveResult gravado;
    try {
        gravado = c.registo.save(DbOrcamento);
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
        CarregaPlanoCompras();
        return false;
    }
    // Refused or gone, the table is read again: it shows the purchases as stored.
    if (!MensagemGravacao::Avisa(gravado, {{QStringLiteral("descricao"), MSFG->TextMatrix(0, ColTipo), {}}})) {
        CarregaPlanoCompras();
        return false;
    }
    c.descricao = texto;
    // The table is not read again: the cell shows what was stored.
    MSFG->setTextMatrix(linha, ColTipo, texto);
    return true;
}

void frmPlanoCapitulos::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    if (m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ)
        return;
    const int ultima = MSFG->Rows() - 1;
    const bool sobreLinhas = ultima >= 0 && y < MSFG->RowPos(ultima) + MSFG->RowHeight(ultima);
    for (const int coluna : kColunasClique) {
        if (coluna >= MSFG->Cols() || MSFG->ColWidth(coluna) <= 0)
            continue;
        const double centro = MSFG->ColPos(coluna) + MSFG->ColWidth(coluna) / 2.0;
        if (sobreLinhas && std::abs(x - centro) < kMargemClique) {
            MSFG->setMousePointer(ui::FlexGrid::flexDefault);
            MSFG->setCursor(Qt::PointingHandCursor);
            return;
        }
    }
    MSFG->unsetCursor();
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
}
