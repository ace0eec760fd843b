// The chart over the plan grid: its bars, time scale, start and finish lines and links; a bar
// dragged to move or stretch its task or to draw a link to another; a link's connector opening
// its editor.

#include "planning/chapterplan/frmPlanoCapitulos.h"

#include "common/FuncoesPublicasDatas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "planning/chapterplan/GanttTela.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/schedule/TabelasPlano.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <exception>

using namespace planning;

namespace {


} // namespace

// Takes the row heights from the grid, places the bars by them in the model, then hands model and
// axis to PicA. Model row i is grid row i + 1 throughout, because grid row 0 holds the headings.
void frmPlanoCapitulos::DesenhaBarras()
{
    std::vector<int> alturas(std::size_t(m_modelo.linhas()));
    for (int i = 0; i < m_modelo.linhas(); ++i)
        alturas[std::size_t(i)] = MSFG->RowHeight(i + 1);
    // The placement comes first: the count of rows with a bar, the quantities and the drawing
    // below are all read from the model after it.
    m_modelo.colocaBarras(m_eixo, alturas, m_datainicioreal, m_datafinalreal, m_vistas);
    m_npic = m_modelo.linhasComBarra();
    // The quantities of the resource rows stand in the month columns too.
    for (int i = 0; i < m_modelo.linhas(); ++i)
        for (const auto &[mes, texto] : m_modelo.desenho().linhas[std::size_t(i)].quantidades)
            MSFG->setTextMatrix(i + 1, ColPrimeiroMes + mes, texto);
    PicA->setPlano(&m_modelo, &m_eixo);
    AlinhaGrafico();
}

void frmPlanoCapitulos::DesenhaEscalaTempo()
{
    // Builds the whole scale, its dates included. DesenhaLinhasInicioFim later replaces just the
    // dates inside this same object.
    m_escala = EscalaGantt::constroi(m_eixo, m_datafinalvisivel, m_datainicioprojeto, m_datafinalreal);
    const int fixas = MSFG->BackColorFixed();
    // The grid packs a colour with red in the lowest byte, then green, then blue, so 0x00C0FF80
    // gives red 128, green 255 and blue 192.
    PicA->setCorCabecalho(QColor(fixas & 0xFF, (fixas >> 8) & 0xFF, (fixas >> 16) & 0xFF));
    PicA->setEscala(&m_escala);
}

void frmPlanoCapitulos::DesenhaLinhasInicioFim()
{
    // The dates and the duration follow the project's start and computed finish.
    m_escala.datas = DatasGantt::constroi(m_eixo, m_datainicioprojeto, m_datafinalreal);
    // Without a button of that name the lines are still drawn and only its text is skipped.
    if (auto *duracao = findChild<QAbstractButton *>(QStringLiteral("duracao")))
        duracao->setText(m_escala.datas.duracaoReal);
    PicA->update();
}

// Clears the links from the chart and from the grid's column but leaves m_ligacoes as it is, so
// the list can be drawn again through MostraLigacoes.
void frmPlanoCapitulos::ApagaLinhasSucessoras()
{
    m_ligacoesGantt = LigacoesGantt();
    PicA->setLigacoes(nullptr);
    for (int r = 1; r < MSFG->Rows(); ++r)
        MSFG->setTextMatrix(r, ColPrecedencias, QString());
}

void frmPlanoCapitulos::CarregaLinhasSucessoras()
{
    ApagaLinhasSucessoras();
    m_ligacoes = leLigacoes(DbOrcamento, TabelasPlano::doPlaneamento(m_planeamentoId));
    MostraLigacoes();
}

// Draws from m_ligacoes without reading the database. That is why a link just stored can be
// appended to the list and shown by this call alone.
void frmPlanoCapitulos::MostraLigacoes()
{
    m_ligacoesGantt = LigacoesGantt::constroi(m_modelo, m_ligacoes);
    // Bounded by the model and by the grid, since the two are counted separately and row i + 1
    // must exist in the grid.
    for (int i = 0; i < m_modelo.linhas() && i + 1 < MSFG->Rows(); ++i)
        MSFG->setTextMatrix(i + 1, ColPrecedencias, m_ligacoesGantt.precedencias(i));
    PicA->setLigacoes(&m_ligacoesGantt);
}

// Stores a link from p to s, where p comes before s. The outcome is left in m_ligacaoRecusada,
// which LargaLigacao reads to decide on a refresh.
void frmPlanoCapitulos::DesenhaLinhaDeLigacao(const IdNo &p, const IdNo &s)
{
    for (const LigacaoPlanoCapitulos &l : m_ligacoes)
        if (l.de == p && l.para == s)
            return;
    m_ligacaoRecusada = false;
    // recusaLigacao gives 0 when the link may be made, otherwise the number of the text that says
    // why not. Asking the links in memory first refuses the plain cases without opening a
    // transaction.
    if (const int texto = recusaLigacao(m_ligacoes, p, s); texto != 0) {
        m_ligacaoRecusada = true;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), MsgBoxCentrada::Ok);
        return;
    }
    if (!AvisosPlano::PodeGravar(m_bloqueado)) {
        m_ligacaoRecusada = true;
        return;
    }
    const TabelasPlano tabelas = TabelasPlano::doPlaneamento(m_planeamentoId);
    // The chart may be stale: the link is checked again against the links as stored now, in the
    // transaction that stores it, so two windows never close a chain between them or store one
    // link twice.
    int recusa = 0;
    bool jaGuardada = false;
    try {
        db::Transaction t(DbOrcamento);
        const std::vector<LigacaoPlanoCapitulos> guardadas = leLigacoes(DbOrcamento, tabelas);
        for (const LigacaoPlanoCapitulos &l : guardadas)
            jaGuardada = jaGuardada || (l.de == p && l.para == s);
        // A link already stored is not a refusal: recusa stays 0 and the case is told apart below
        // by jaGuardada.
        recusa = jaGuardada ? 0 : recusaLigacao(guardadas, p, s);
        if (!jaGuardada && recusa == 0) {
            // Table names cannot be bound as parameters, so the quoted name goes in through arg
            // while the ids are bound. The commit is reached only after this insert; the other
            // paths have written nothing.
            DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor) "
                                               "VALUES (?, ?, ?, ?, 'CI', '0d')")
                                    .arg(DbOrcamento.quotedTable(tabelas.sucessoras)),
                                {p.id, p.subTarefa, s.id, s.subTarefa});
            t.commit();
        }
    } catch (const std::exception &erro) {
        m_ligacaoRecusada = true;
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
        return;
    }
    // The chart's own links allowed this one and the stored links did not, so the chart is out of
    // date and is refreshed after the message.
    if (recusa != 0) {
        m_ligacaoRecusada = true;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(recusa), MsgBoxCentrada::Ok);
        Actualizar();
        return;
    }
    if (jaGuardada) {
        // Another window drew it meanwhile: the chart shows it as stored.
        Actualizar();
        return;
    }
    NotaAlteracaoGuardada();
    // The copy in memory carries the same type and value as the insert, so the chart can draw it
    // without reading the links again.
    LigacaoPlanoCapitulos novo;
    novo.id = DbOrcamento.lastInsertId();
    novo.de = p;
    novo.para = s;
    novo.tipo = QStringLiteral("CI");
    novo.valor = QStringLiteral("0d");
    m_ligacoes.push_back(novo);
    MostraLigacoes();
}

void frmPlanoCapitulos::Pic_MouseDown(int linha, double x, double)
{
    // The row is tested against the layout as well as the model, because the bar is taken from the
    // layout by the same index.
    if (linha < 0 || linha >= m_modelo.linhas() || std::size_t(linha) >= m_modelo.desenho().linhas.size())
        return;
    MSFG->setRow(linha + 1);
    const DesenhoLinha &d = m_modelo.desenho().linhas[std::size_t(linha)];
    // True only when none of the payment, resource and purchase views is on; the drag is told
    // this, and whether the row is a summary, when it begins.
    const bool trabalhos = !m_vistas.VistaPagamentos && !m_vistas.VistaRecursos && !m_vistas.VistaCompras;
    // emplace replaces a drag left over from an earlier press, so there is at most one at a time.
    m_arrasto.emplace(EscalaArrasto::de(m_eixo), linha, d.barra, m_eixo.larguraTotal(), x, trabalhos, m_modelo.linha(linha).resumo);
    PicA->setPrevisao(m_arrasto->previsao(), d.cor);
    MSFG->setFocus();
}

void frmPlanoCapitulos::Pic_MouseMove(int linha, double x, double y, bool botao)
{
    if (!botao) {
        // The cursor tells what a press there would do.
        if (linha >= 0 && std::size_t(linha) < m_modelo.desenho().linhas.size())
            PicA->setCursor(EscalaArrasto::de(m_eixo).naPonta(x, m_modelo.desenho().linhas[std::size_t(linha)].barra.width)
                                ? Qt::SizeHorCursor
                                : Qt::SizeAllCursor);
        return;
    }
    // Moves count only for the row where the press began; without a press there is no drag to
    // continue.
    if (!m_arrasto || m_arrasto->linha() != linha)
        return;
    m_arrasto->move(x, y);
    const ModoArrasto modo = m_arrasto->modo();
    if (modo == ModoArrasto::Ligacao) {
        PicA->setCursor(Qt::CrossCursor);
        PicA->setLinhaLigacao(m_arrasto->linhaLigacao());
    } else {
        // The mode may change while the button is down, so a link line drawn earlier is removed
        // when the drag is no longer a link.
        PicA->setLinhaLigacao(std::nullopt);
        // A locked budget's bars stay where they are.
        if (!m_bloqueado)
            PicA->setPrevisao(m_arrasto->previsao(), m_modelo.desenho().linhas[std::size_t(linha)].cor);
    }
}

void frmPlanoCapitulos::Pic_MouseUp(int linha, double x, double y)
{
    if (!m_arrasto || m_arrasto->linha() != linha)
        return;
    // The drag is copied and cleared before the drop is handled, because the drop may show a
    // message or refresh the plan. A mouse event arriving meanwhile then finds no drag.
    const ArrastoBarra a = *m_arrasto;
    m_arrasto.reset();
    PicA->setLinhaLigacao(std::nullopt);
    PicA->setPrevisao(std::nullopt, 0);
    if (a.modo() == ModoArrasto::Ligacao)
        LargaLigacao(a, x, y);
    else
        LargaBarra(a, x);
}

void frmPlanoCapitulos::LargaLigacao(const ArrastoBarra &a, double x, double y)
{
    const GanttDisposicao &g = m_modelo.desenho();
    const RectTwips &b = a.barra();
    // The mouse position is relative to the dragged bar, so its top is added: with the bar at 1200
    // and y at 700 the drop is at 1900, which hits a bar from 1800 to 2100. The edges themselves
    // do not count.
    const double yPlano = b.top + y;
    int alvo = -1;
    for (int r = 0; r < int(g.linhas.size()); ++r) {
        const RectTwips &s = g.linhas[std::size_t(r)].barra;
        if (g.linhas[std::size_t(r)].barraVisivel && s.top < yPlano && yPlano < s.top + s.height) {
            alvo = r;
            break;
        }
    }
    if (alvo < 0 || alvo == a.linha() || m_modelo.linha(alvo).resumo)
        return;
    const RectTwips &s = g.linhas[std::size_t(alvo)].barra;
    // The same change for x, this time measured from the target's left edge: x 2500 on a bar at
    // 3000, dropped on a bar at 5000, gives 500, which must lie inside the target's width.
    const long xr = std::lround(x - s.left + b.left);
    if (!(0 < xr && xr < s.width))
        return;
    const LinhaPlano &p = m_modelo.linha(a.linha()), &q = m_modelo.linha(alvo);
    // Tasks and sub-tasks are kept in separate tables, so an id names a row only together with the
    // sub-task flag.
    const auto no = [](const LinhaPlano &l) { return IdNo{l.id, l.tipo == TipoLinhaPlano::SubTarefa}; };
    if ((p.tipo != TipoLinhaPlano::Capitulo && p.tipo != TipoLinhaPlano::SubTarefa)
        || (q.tipo != TipoLinhaPlano::Capitulo && q.tipo != TipoLinhaPlano::SubTarefa))
        return;
    DesenhaLinhaDeLigacao(no(p), no(q));
    if (!m_ligacaoRecusada)
        Actualizar();
}

void frmPlanoCapitulos::LargaBarra(const ArrastoBarra &a, double x)
{
    const EscalaArrasto e = EscalaArrasto::de(m_eixo);
    const long dx = std::lround(x) - a.xPremido();
    const ModoArrasto modo = a.modo();
    // A press released close to where it began changes nothing, and neither does a drag on a
    // locked budget.
    if (std::abs(double(dx)) <= e.z || modo == ModoArrasto::Nenhum || m_bloqueado)
        return;
    const LinhaPlano &l = m_modelo.linha(a.linha());
    if ((l.tipo != TipoLinhaPlano::Capitulo && l.tipo != TipoLinhaPlano::SubTarefa) || !l.inicio.isValid())
        return;
    const IdNo no{l.id, l.tipo == TipoLinhaPlano::SubTarefa};
    // These point into m_ligacoes, so the list must not be reloaded while they are in use; the
    // refresh comes after the last of them.
    std::vector<const LigacaoPlanoCapitulos *> entradas;
    for (const LigacaoPlanoCapitulos &k : m_ligacoes)
        if (k.para == no)
            entradas.push_back(&k);
    // Signed: a drag to the left gives negative days.
    const qint64 n = e.dias(double(dx));
    const qint64 duracao = l.temDuracao ? l.duracao : 0;
    QDate inicio = l.inicio;
    qint64 novaDuracao = duracao;
    try {
        switch (modo) {
        case ModoArrasto::Inicio:
            // A task its links place keeps its start.
            if (!entradas.empty())
                return;
            // The finish stays and the start is counted back from it in working days. With a
            // duration of 10, n = 3 leaves 7, and n = 12 would leave -2, which is held at 1.
            // Stretching the finish has the same minimum.
            novaDuracao = std::max<qint64>(duracao - n, 1);
            inicio = FuncoesPublicas::SomaDiasUteis(-novaDuracao, l.fim);
            break;
        case ModoArrasto::Fim: novaDuracao = std::max<qint64>(duracao + n, 1); break;
        case ModoArrasto::Barra: inicio = moveDiasUteis(l.inicio, n); break;
        default: return;
        }
    } catch (const std::exception &) {
        // Dates that cannot be calculated drop the drag before anything is stored.
        return;
    }
    const TabelasPlano tabelas = TabelasPlano::doPlaneamento(m_planeamentoId);
    const QString tarefas = DbOrcamento.quotedTable(tabelas.artigos), subTarefas = DbOrcamento.quotedTable(tabelas.subTarefas);
    // The bar and the lags it moves are stored against what the chart showed, so a drag on a
    // stale chart never puts back another window's dates or lags.
    db::SaveResult gravado;
    try {
        db::Transaction t(DbOrcamento);
        std::vector<db::LoadedRecord> registos{registoLido(l, no.subTarefa ? tabelas.subTarefas : tabelas.artigos)};
        registos[0].set(QStringLiteral("datainicio"), inicio);
        registos[0].set(QStringLiteral("duracao"), novaDuracao);
        // Moving the whole bar also shifts the lag of each link that enters the task by the same n
        // days, in the same transaction as the dates. The other modes leave the lags alone.
        if (modo == ModoArrasto::Barra)
            for (const LigacaoPlanoCapitulos *k : entradas) {
                // The predecessor's duration is read now from the table its flag selects; a null
                // one counts as 0.
                const db::Value d = DbOrcamento.scalar(
                    QStringLiteral("SELECT duracao FROM %1 WHERE ID = ?").arg(k->de.subTarefa ? subTarefas : tarefas), {k->de.id});
                db::LoadedRecord ligacao = db::LoadedRecord::fromRead(
                    tabelas.sucessoras, QStringLiteral("ID"), k->id, {{QStringLiteral("valor"), k->valor}});
                ligacao.set(QStringLiteral("valor"), desfasamentoMovido(k->valor, n, d.isNull() ? 0 : d.toLong()));
                registos.push_back(std::move(ligacao));
            }
        gravado = gravaRegistos(DbOrcamento, registos);
        // Task and lags are committed together, or not at all when the save is refused.
        if (gravado.saved())
            t.commit();
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
        return;
    }
    // The fields are named by the grid's own headings, so the message uses the words the user sees
    // there.
    if (MensagemGravacao::Avisa(gravado, {AvisosPlano::CampoData(QStringLiteral("datainicio"), MSFG->TextMatrix(0, ColInicio)),
                                               {QStringLiteral("duracao"), MSFG->TextMatrix(0, ColDuracao), {}},
                                               {QStringLiteral("valor"), MSFG->TextMatrix(0, ColPrecedencias), {}}}))
        NotaAlteracaoGuardada();
    // Stored or refused, the chart shows the plan as it is stored.
    Actualizar();
}

void frmPlanoCapitulos::PicBase_DblClick(const QPoint &p)
{
    const int k = m_ligacoesGantt.conectorEm(p);
    if (k < 0)
        return;
    const QString forma = QStringLiteral("frmPlanoCapitulosSucessoras");
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    SucessorasAlteradas = false;
    {
        // The inner block destroys the editor before the plan is refreshed below.
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
        if (!janela)
            return;
        janela->setProperty("PlaneamentoID", m_planeamentoId);
        // The connector's id is read before the editor runs, since the editor may refresh this
        // plan and so replace the connectors that k indexes.
        janela->setProperty("ID", qlonglong(m_ligacoesGantt.conectores()[std::size_t(k)].id));
        // A deleted link is shown gone at once: the editor refreshes this plan itself.
        janela->setProperty("Plano", QVariant::fromValue<QObject *>(this));
        ui::dialogHost().runModal(*janela);
    }
    // The flag was cleared before the editor opened, so true here means a change made during this
    // run.
    if (SucessorasAlteradas) {
        NotaAlteracaoGuardada();
        Actualizar();
    }
}
