/*
 * Builds the rows of the chapter plan and the layout its chart is painted from. carrega joins the
 * calculated calendar with the chapters' summary, puts resources or purchases under their tasks as
 * the view asks, and closes the payments view with a Total row. distribuiValores then spreads the
 * chapters' values over the months, and colocaBarras turns rows and amounts into tops, bars,
 * markers and texts; in the payments view it has to run after distribuiValores, whose results it
 * prints. Rows, amounts and layout share one index, so a change to the rows calls for both steps
 * again.
 */
#include "planning/chapterplan/ModeloPlanoCapitulos.h"

#include "budget/engine/ResumoCapitulos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/RowReader.h"

#include <cmath>
#include <map>
#include <unordered_map>

namespace planning {

namespace {

// Resource or purchase rows by their task (ID, sub-task flag).
using LinhasPorTarefa = std::map<std::pair<qint64, bool>, std::vector<LinhaPlano>>;

constexpr int kComprimentoDescricao = 400;

// A chapter's description as the plan names it: first letter in capitals, the rest in small
// letters, cut to 400 characters.
QString modeloFraseCapitulo(const QString &descricao)
{
    // Cut first and then put in small letters: "PAREDES INTERIORES" becomes "Paredes interiores".
    // An empty description stays empty, as there is no first letter to raise.
    QString texto = descricao.left(kComprimentoDescricao).toLower();
    if (!texto.isEmpty())
        texto[0] = texto[0].toUpper();
    return texto;
}

QString modeloRecuo(int nivel)
{
    // Six spaces a level; a negative level is treated as 0.
    return QString(6 * std::max(nivel, 0), QLatin1Char(' '));
}

// The field of the table, or Null when an older copy lacks it.
QString modeloColuna(const std::optional<db::TableDef> &def, const QString &campo, const QString &alias)
{
    // The NULL literal keeps the column's place in the SELECT, so the readers' column numbers hold
    // with or without the field.
    const db::FieldDef *f = def ? def->field(campo) : nullptr;
    return f ? alias + QLatin1Char('.') + db::Database::quoteIdentifier(f->name) : QStringLiteral("NULL");
}

// Each chapter's payment-profile code as stored; missing where the field is.
std::unordered_map<qint64, QString> modeloPerfis(db::Database &orcamento, const QString &tabela)
{
    std::unordered_map<qint64, QString> perfis;
    const std::optional<db::TableDef> def = orcamento.tableDef(tabela);
    if (!def || !def->field(QStringLiteral("distribuicao_pagamentos")))
        return perfis;
    db::RowReader r(orcamento, QStringLiteral("SELECT T.ID, %1 FROM %2 T WHERE T.Bold <> 0")
                                   .arg(modeloColuna(def, QStringLiteral("distribuicao_pagamentos"), QStringLiteral("T")),
                                        db::Database::quoteIdentifier(def->name)));
    // A null code leaves the chapter out of the map, while a blank one is stored as empty text;
    // carrega gives both the code "0".
    while (r.next())
        if (!r.isNull(1))
            perfis[r.toLong(0)] = r.toText(1).trimmed();
    return perfis;
}

// Every assignment of a planning resource with the resource, by task, each task's listed by type
// and then description: one query for the whole plan.
LinhasPorTarefa modeloRecursos(db::Database &orcamento, const TabelasPlano &t)
{
    LinhasPorTarefa r;
    const std::optional<db::TableDef> atribuicoes = orcamento.tableDef(t.tarefasRecursos);
    const std::optional<db::TableDef> recursos = orcamento.tableDef(t.recursosPlaneamento);
    // Without either table the map is empty and the plan loads with no resource rows.
    if (!atribuicoes || !recursos)
        return r;
    db::RowReader rs(orcamento, QStringLiteral("SELECT T1.tarefa, T1.tarefa_subtarefa, T1.quantidade, %1, T2.ID, "
                                               "T2.descricao, T2.tipo FROM %2 T1 INNER JOIN %3 T2 ON T1.recurso = T2.ID "
                                               "ORDER BY T2.tipo, T2.descricao, T1.ID")
                                    .arg(modeloColuna(atribuicoes, QStringLiteral("permanente"), QStringLiteral("T1")),
                                         db::Database::quoteIdentifier(atribuicoes->name),
                                         db::Database::quoteIdentifier(recursos->name)));
    while (rs.next()) {
        LinhaPlano l;
        l.tipo = TipoLinhaPlano::Recurso;
        l.quantidade = rs.toDouble(2);
        // Null covers both an unset value and a missing column, and counts as not permanent.
        l.permanente = !rs.isNull(3) && rs.toBool(3);
        l.idRecurso = rs.toLong(4);
        l.nome = rs.toText(5);
        l.tipoRecurso = int(rs.toLong(6));
        // The flag is part of the key because a task and a sub-task may carry the same ID.
        // Appending keeps the query's order within each task although the rows of different tasks
        // arrive mixed.
        r[{rs.toLong(0), !rs.isNull(1) && rs.toBool(1)}].push_back(std::move(l));
    }
    return r;
}

// The same for the planned purchases of a plan version, by group and then description.
LinhasPorTarefa modeloCompras(db::Database &orcamento, const TabelasPlano &t)
{
    LinhasPorTarefa r;
    // Plan 0 has no purchases here and is answered without a query.
    if (t.plano == 0)
        return r;
    const std::optional<db::TableDef> ligacoes = orcamento.tableDef(t.tarefasCompras);
    const std::optional<db::TableDef> compras = orcamento.tableDef(t.comprasPlaneamento);
    if (!ligacoes || !compras)
        return r;
    db::RowReader rs(orcamento, QStringLiteral("SELECT T1.tarefa, T1.tarefa_subtarefa, T2.ID, T2.descricao FROM %1 T1 "
                                               "INNER JOIN %2 T2 ON T1.compra = T2.ID ORDER BY T2.grupo, T2.descricao, T1.ID")
                                    .arg(db::Database::quoteIdentifier(ligacoes->name),
                                         db::Database::quoteIdentifier(compras->name)));
    while (rs.next()) {
        LinhaPlano l;
        l.tipo = TipoLinhaPlano::Compra;
        l.idRecurso = rs.toLong(2);
        l.nome = rs.toText(3);
        r[{rs.toLong(0), !rs.isNull(1) && rs.toBool(1)}].push_back(std::move(l));
    }
    return r;
}

} // namespace

// Turns the chosen view into the flags that loading and layout test. The labour and equipment
// plans also set VistaRecursos, without which carrega would not read the resource rows they are
// made of. Both table views share one flag, so they cannot be told apart from the result.
VistasPlano vistasDe(VistaPlano vista)
{
    VistasPlano v;
    switch (vista) {
    case VistaPlano::Trabalhos:
        break;
    case VistaPlano::DistribuicaoValores:
        v.VistaPagamentos = true;
        break;
    case VistaPlano::TabelaPagamentos:
    case VistaPlano::TabelaCompras:
        v.VistaTabela = true;
        break;
    case VistaPlano::AtribuicaoRecursos:
        v.VistaRecursos = true;
        break;
    case VistaPlano::PlanoMaoObra:
        v.VistaRecursos = v.VistaPlanoMO = true;
        break;
    case VistaPlano::PlanoEquipamentos:
        v.VistaRecursos = v.VistaPlanoEQ = true;
        break;
    case VistaPlano::AtribuicaoCompras:
        v.VistaCompras = true;
        break;
    }
    return v;
}

ModeloPlanoCapitulos ModeloPlanoCapitulos::carrega(db::Database &orcamento, const CalendarioPlanoCapitulos &plano, const VistasPlano &vistas)
{
    ModeloPlanoCapitulos m;
    const TabelasPlano &t = plano.tabelas();
    const ResumoCapitulos resumo = ResumoCapitulos::LeTabela(orcamento, t.artigos);
    m.m_precoTotal = resumo.PrecoTotal();
    // Finds a chapter's summary row by its ID, because the plan's own order and the summary's need
    // not match.
    std::unordered_map<qint64, std::size_t> linhaResumo;
    for (std::size_t i = 0; i < resumo.Linhas().size(); ++i)
        linhaResumo.emplace(resumo.Linhas()[i].id, i);
    // The chapters' own amounts in cents, by ID. A chapter absent from this map has no value,
    // which is different from a value of zero.
    std::unordered_map<qint64, qint64> proprios;
    for (const ResumoCapitulos::Capitulo &c : resumo.Capitulos())
        proprios.emplace(resumo.Linhas()[c.linha].id, c.centimosProprios);
    const std::unordered_map<qint64, QString> perfis = modeloPerfis(orcamento, t.artigos);
    // The queries run only for a view that shows these rows; otherwise the empty map makes the
    // lookup below find nothing.
    const LinhasPorTarefa recursos = vistas.VistaRecursos ? modeloRecursos(orcamento, t) : LinhasPorTarefa();
    const LinhasPorTarefa compras = vistas.VistaCompras ? modeloCompras(orcamento, t) : LinhasPorTarefa();

    const EstruturaPlano &o = plano.estrutura();
    const ResultadoCalendario &r = plano.resultado();
    m.m_linhas.reserve(std::size_t(o.size()) + 1);
    // Remembers the level of the last chapter passed, from which the sub-tasks after it take their
    // indent; the structure must therefore list a chapter before its sub-tasks.
    int nivelCapitulo = 0;
    for (int i = 0; i < o.size(); ++i) {
        const LinhaEstrutura &tarefa = o[i];
        LinhaPlano l;
        l.id = tarefa.no.id;
        l.linhaPlano = i;
        l.resumo = tarefa.resumo;
        // A row beyond the calendar's result takes no dates or duration from it, and colocaBarras
        // then treats it as a milestone.
        if (i < int(r.nos.size())) {
            const DatasNo &d = r.nos[std::size_t(i)];
            l.inicio = d.inicio;
            l.fim = d.fim;
            l.duracao = d.duracao;
            l.temDuracao = true;
            l.inicioMaisTarde = d.inicioMaisTarde;
        }
        int nivelRecuo = 0;
        if (tarefa.no.subTarefa) {
            l.tipo = TipoLinhaPlano::SubTarefa;
            l.nivel = kNivelSubTarefa;
            l.nome = tarefa.nome;
            // One level deeper than the chapter: under a chapter of level 2 the name follows 18 +
            // 1 spaces.
            l.tarefa = modeloRecuo(nivelCapitulo + 1) + QLatin1Char(' ') + tarefa.nome;
            nivelRecuo = nivelCapitulo + 1;
        } else {
            l.tipo = TipoLinhaPlano::Capitulo;
            l.nivel = tarefa.nivel;
            nivelCapitulo = nivelRecuo = tarefa.nivel;
            QString art;
            // A chapter the summary does not know keeps its place in the plan, with an empty
            // number and name.
            if (auto it = linhaResumo.find(l.id); it != linhaResumo.end()) {
                const ResumoCapitulos::Linha &artigo = resumo.Linhas()[it->second];
                art = artigo.art;
                l.nome = modeloFraseCapitulo(artigo.descricao);
            }
            // The dash appears only after an article number: "1.2" and "Alvenarias" give "1.2 -
            // Alvenarias", while a blank number leaves the name without a dash.
            l.tarefa = modeloRecuo(tarefa.nivel) + QLatin1Char(' ') + art +
                       (art.trimmed().isEmpty() ? QString() : QStringLiteral(" - ")) + l.nome;
            if (auto it = proprios.find(l.id); it != proprios.end()) {
                l.valor = MotorPrecos::DeCentimos(it->second);
                l.temValor = true;
            }
            const auto perfil = perfis.find(l.id);
            // A missing or empty code becomes "0", which nomePerfil shows as "uniforme".
            l.perfil = perfil == perfis.end() || perfil->second.isEmpty() ? QStringLiteral("0") : perfil->second;
        }
        // A copy is needed: l is moved away on the next line, and a reference into m_linhas would
        // not survive the rows pushed after it.
        const LinhaPlano dono = l;
        m.m_linhas.push_back(std::move(l));
        // Resources come before purchases when both are loaded.
        for (const LinhasPorTarefa *abaixo : {&recursos, &compras}) {
            const auto it = abaixo->find({dono.id, tarefa.no.subTarefa});
            if (it == abaixo->end())
                continue;
            // Taken by value because the row is completed for this task while the maps stay
            // unchanged.
            for (LinhaPlano sub : it->second) {
                // The row carries its owner's ID; the ID of the resource or purchase itself stays
                // in idRecurso.
                sub.id = dono.id;
                sub.nivel = tarefa.no.subTarefa ? kNivelRecursoSubTarefa : kNivelRecursoCapitulo;
                // The name starts six columns right of its owner's text: at level 1 the owner
                // follows 7 spaces and the resource 13.
                sub.tarefa = modeloRecuo(nivelRecuo) + QString(7, QLatin1Char(' ')) + sub.nome;
                // A resource row spans its task's dates: its band shows the months it is used in.
                if (sub.tipo == TipoLinhaPlano::Recurso) {
                    sub.inicio = dono.inicio;
                    sub.fim = dono.fim;
                    sub.duracao = dono.duracao;
                    sub.temDuracao = dono.temDuracao;
                }
                m.m_linhas.push_back(std::move(sub));
            }
        }
    }
    // An empty plan gets no Total row, so it stays empty in the payments view too.
    if (vistas.VistaPagamentos && !m.m_linhas.empty()) {
        LinhaPlano total;
        total.tipo = TipoLinhaPlano::Total;
        m.m_linhas.push_back(std::move(total));
    }
    return m;
}

// The Total row can only be the last, so it is enough to look there: five rows ending in a Total
// give 4.
int ModeloPlanoCapitulos::linhasComBarra() const
{
    const int n = linhas();
    return n > 0 && m_linhas.back().tipo == TipoLinhaPlano::Total ? n - 1 : n;
}

QString ModeloPlanoCapitulos::nomePerfil(const QString &codigo)
{
    static const char *const nomes[] = {"uniforme", "5-10-85", "10-20-70", "20-30-50", "toda a obra"};
    bool ok = false;
    const int n = codigo.toInt(&ok);
    // Comparing with the number written back refuses other spellings that toInt accepts: "3" gives
    // "20-30-50", but "03" gives an empty name, as does a code outside 0 to 4.
    return ok && n >= 0 && n <= 4 && codigo == QString::number(n) ? QString::fromLatin1(nomes[n]) : QString();
}

QString ModeloPlanoCapitulos::textoData(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString ModeloPlanoCapitulos::texto(int i, int coluna) const
{
    const LinhaPlano &l = linha(i);
    // The Total row has no cell texts; colocaBarras puts its amounts in the chart's layout
    // instead.
    if (l.tipo == TipoLinhaPlano::Total)
        return {};
    const bool tarefa = l.tipo == TipoLinhaPlano::Capitulo || l.tipo == TipoLinhaPlano::SubTarefa;
    const bool recurso = l.tipo == TipoLinhaPlano::Recurso;
    switch (coluna) {
    case ColId:
        return QString::number(l.id);
    case ColTarefa:
        return l.tarefa;
    case ColInicio:
        return textoData(l.inicio);
    case ColFim:
        return textoData(l.fim);
    case ColDuracao:
        // A duration of 0 prints "0"; an unknown one prints nothing.
        return l.temDuracao ? QString::number(l.duracao) : QString();
    case ColValor:
        return l.temValor ? FuncoesPublicas::FormataNumero(l.valor, 2) : QString();
    case ColNivel:
        return QString::number(l.nivel);
    case ColResumo:
        return l.resumo ? QStringLiteral("true") : QString();
    case ColQuantidade:
        return recurso ? FuncoesPublicas::FormataQuantidade(l.quantidade, 6) : QString();
    case ColTipo:
        return recurso ? QString::number(l.tipoRecurso) : QString();
    case ColMaisTarde:
        // This column has two uses: the latest start for tasks and sub-tasks, and the ID of the
        // resource or purchase for the rows below them.
        return tarefa ? textoData(l.inicioMaisTarde) : QString::number(l.idRecurso);
    case ColLinha:
        // The row's position in the whole list, counted from 1. Resource and purchase rows count
        // but show no number, so the visible numbers can skip: a task at index 4 shows 5 whatever
        // lies above it.
        return tarefa ? QString::number(i + 1) : QString();
    case ColNome:
        return tarefa ? l.nome : QString();
    case ColPermanente:
        return recurso ? (l.permanente ? QStringLiteral("True") : QStringLiteral("False")) : QString();
    case ColPerfilNome:
        return l.tipo == TipoLinhaPlano::Capitulo ? nomePerfil(l.perfil) : QString();
    case ColPerfil:
        return l.tipo == TipoLinhaPlano::Capitulo ? l.perfil : QString();
    default:
        return {};
    }
}

// Spreads each chapter's value over the months of the axis by its dates and profile. Sub-tasks,
// resources, and chapters with no value or a value of 0 keep an empty list.
void ModeloPlanoCapitulos::distribuiValores(const EixoMeses &eixo, const QDate &inicioReal, const QDate &fimReal)
{
    // One empty list per row, which also drops the amounts of an earlier call and keeps the index
    // equal to the row's.
    m_montantes.assign(m_linhas.size(), {});
    std::vector<std::vector<double>> comMontantes;
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaPlano &l = m_linhas[i];
        if (l.tipo != TipoLinhaPlano::Capitulo || !l.temValor || l.valor == 0)
            continue;
        LinhaDistribuicao d;
        d.temValor = true;
        d.valor = l.valor;
        d.inicio = l.inicio;
        d.fim = l.fim;
        d.duracao = l.duracao;
        d.perfil = l.perfil;
        m_montantes[i] = distribuiLinha(d, eixo.primeiro(), eixo.meses(), inicioReal, fimReal);
    }
    // The totals need the finished amounts of the rows, so they come after the loop.
    m_totais = calculaTotais(m_montantes, eixo.meses(), m_precoTotal);
}

// One entry per assignment, in plan order: a resource used by three tasks appears three times,
// each with that task's dates. The text passed on is the indented one of the task column.
std::vector<UsoRecurso> ModeloPlanoCapitulos::usosRecursos() const
{
    std::vector<UsoRecurso> usos;
    for (const LinhaPlano &l : m_linhas)
        if (l.tipo == TipoLinhaPlano::Recurso)
            usos.push_back({l.tarefa, l.tipoRecurso, l.inicio, l.fim, l.quantidade, l.permanente});
    return usos;
}

// Lays out the rows from top to bottom in twips, starting from an empty layout so nothing of an
// earlier view remains. Amounts come from m_montantes and m_totais as they stand at the call.
void ModeloPlanoCapitulos::colocaBarras(const EixoMeses &eixo, const std::vector<int> &alturas, const QDate &inicioReal,
                                    const QDate &fimReal, const VistasPlano &vistas)
{
    GanttDisposicao &g = m_desenho;
    g = GanttDisposicao();
    g.larguraTotal = eixo.larguraTotal();
    const std::size_t n = m_linhas.size();
    g.topos.resize(n);
    g.alturas.resize(n);
    int y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        g.topos[i] = y;
        // A row without a given height gets 0 and shares its top with the next: heights 300, 0 and
        // 450 give tops 0, 300 and 300.
        g.alturas[i] = i < alturas.size() ? alturas[i] : 0;
        y += g.alturas[i];
    }
    g.linhas.resize(n);
    const double k = eixo.twipsPorDia();
    for (int i = 0; i < linhasComBarra(); ++i) {
        const LinhaPlano &l = m_linhas[std::size_t(i)];
        DesenhoLinha &d = g.linhas[std::size_t(i)];
        if (l.tipo == TipoLinhaPlano::Recurso || l.tipo == TipoLinhaPlano::Compra) {
            // No bar: a resource row shows a band and its quantity in the months its task uses.
            if (l.tipo == TipoLinhaPlano::Recurso && !vistas.VistaCompras) {
                d.banda = true;
                d.corBanda = kCorBandaRecursos;
                const QString quantidade = texto(i, ColQuantidade);
                for (int c = 0; c < eixo.meses(); ++c) {
                    const QDate mes = eixo.mes(c);
                    const QDate seguinte = mes.addMonths(1);
                    // Skips months outside the project. With months beginning on the 1st, a
                    // project from 31 March to 1 June covers March, April and May; June is left
                    // out because the finish is not after its first day.
                    if (!(inicioReal < seguinte && mes < fimReal))
                        continue;
                    const bool comeca = l.inicio.isValid() && l.inicio < seguinte.addDays(-1);
                    const bool acaba = l.fim.isValid() && mes < l.fim;
                    // A permanent resource shows its quantity in each month of the project, even
                    // when its task has no dates; another needs a start before the month's last
                    // day and an end after its first.
                    if ((comeca || l.permanente) && (acaba || l.permanente))
                        d.quantidades.emplace_back(c, quantidade);
                }
            }
            continue;
        }
        // The size test leaves the amounts out when distribuiValores has not filled them for this
        // row. Months with 0 get no text.
        if (vistas.VistaPagamentos && std::size_t(i) < m_montantes.size()) {
            const std::vector<double> &m = m_montantes[std::size_t(i)];
            for (int c = 0; c < int(m.size()); ++c)
                if (m[std::size_t(c)] != 0)
                    d.quantidades.emplace_back(c, FuncoesPublicas::FormataNumero(m[std::size_t(c)], 2));
            d.textoTopo = 20;
        }
        const int topo = g.topos[std::size_t(i)];
        const int altura = g.alturas[std::size_t(i)];
        // A task is critical when its latest start is not after its start, so it has no slack:
        // start and latest start both on 10 May are critical, a latest start on the 12th is not. A
        // missing date counts as critical too.
        const bool critica = !l.inicio.isValid() || !l.inicioMaisTarde.isValid() || l.inicioMaisTarde <= l.inicio;
        d.cor = critica ? kCorCritica : kCorBarra;
        // In the payments view the bar takes the lowest 75 twips, which leaves the space above for
        // the amounts. Elsewhere it is 170 high and centred: a row of 300 at top 600 gives 600 +
        // 150 - 85 = 665.
        if (vistas.VistaPagamentos)
            d.barra = {0, topo + altura - 75, 0, 75};
        else
            d.barra = {0, int(std::nearbyint(topo + altura / 2.0 - 85)), 0, 170};
        if (l.inicio.isValid() && l.fim.isValid()) {
            d.barra.left = eixo.posicao(l.inicio);
            // The finish day counts as worked, hence the + 1: from 3 to 5 May the bar is three
            // days wide.
            d.barra.width = int(std::nearbyint(double(l.inicio.daysTo(l.fim) + 1) * k));
            d.barraVisivel = true;
        }
        // Placed after the bar's position is known, because the marker takes its left and top.
        // Outside the payments view the width then goes to 0, so the painter draws no bar under
        // the marker and barraEm finds none.
        if (!l.temDuracao || l.duracao == 0) {
            d.marco = true;
            d.marcoEm = {d.barra.left, d.barra.top, kLadoMarco, kLadoMarco};
            if (!vistas.VistaPagamentos) {
                d.corMarco = d.cor;
                d.barra.width = 0;
            }
        }
        // Runs after the marker has copied the colour, so a summary chapter's marker keeps the
        // critical or normal colour. A summary of duration 0 is left as a plain milestone.
        if (l.resumo && l.tipo == TipoLinhaPlano::Capitulo && !(l.temDuracao && l.duracao == 0)) {
            d.cor = kCorCapitulo;
            d.barra.height = 75;
        }
    }
    // The TOTAL row prints the month totals as the payment plan reads them.
    if (vistas.VistaPagamentos && linhasComBarra() < int(n)) {
        // The last layout entry belongs to the Total row, which the loop above left untouched; the
        // condition holds only when that row exists.
        DesenhoLinha &d = g.linhas.back();
        d.totais = true;
        d.textoTopo = 70;
        for (int c = 0; c < int(m_totais.corrigidos.size()); ++c)
            if (m_totais.corrigidos[std::size_t(c)] != 0)
                d.quantidades.emplace_back(c, FuncoesPublicas::FormataNumero(m_totais.corrigidos[std::size_t(c)], 2));
    }
}

} // namespace planning
