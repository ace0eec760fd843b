/*
 * Reads a plan and its links from the database, computes its dates in memory and writes back only
 * the fields that differ from the stored ones. The object is filled by le, then calcula (or
 * calendariza followed by agrega) produces the result that alteracoes, escritasPendentes and
 * gravaNaBase compare with the stored rows. After a commit the stored values in memory are brought
 * up to date, so the next comparison starts from what was written. AvisosPlaneamento turns the
 * problems found in the graph and the result into messages, remembering the last set of each kind
 * so that an unchanged one is not repeated.
 */
#include "planning/schedule/CalendarioPlanoCapitulos.h"

#include "common/Linguagens2.h"

#include <QDebug>

#include <map>

namespace planning {

namespace {

const QString kCampoInicio = QStringLiteral("datainicio");
const QString kCampoDuracao = QStringLiteral("duracao");
const QString kCampoMaisTarde = QStringLiteral("datainiciomaistarde");

// A computed date is written when it differs from the stored day; a date that left the range is
// never written.
void planoComparaData(std::vector<std::pair<QString, db::Value>> &campos, const QString &campo, const QDate &guardada,
                      const QDate &calculada)
{
    // A null stored date differs from any valid one, so a row that had no date yet is written too.
    if (calculada.isValid() && calculada != guardada)
        campos.emplace_back(campo, db::Value(calculada));
}

// A message names this many tasks of a cycle and this many lines of each kind, then how many
// more there are: a ring of a thousand tasks would otherwise make a box taller than any screen.
// The whole list goes to the log.
constexpr int kNomesPorCiclo = 5;
constexpr int kLinhasPorAviso = 10;
constexpr int kTextoEMais = 7831;

QString planoEMais(qsizetype n)
{
    return Linguagens2::Traduz(kTextoEMais).arg(n);
}

// A link as messages name it: its two tasks, its type and its lag as stored.
QString planoLigacao(const CalendarioPlanoCapitulos &plano, int ligacao)
{
    const EstruturaPlano &o = plano.estrutura();
    const LigacaoGrafo &l = plano.grafo().ligacoes()[std::size_t(ligacao)];
    return Linguagens2::Traduz(6404).arg(o[l.de].nome, o[l.para].nome, plano.grafo().textoGuardado(ligacao));
}

} // namespace

CalendarioPlanoCapitulos CalendarioPlanoCapitulos::le(db::Database &orcamento, int planeamentoId)
{
    CalendarioPlanoCapitulos p;
    // The table names come first because reading the rows and the links needs them, and the graph
    // is built over rows already read.
    p.m_tabelas = TabelasPlano::doPlaneamento(planeamentoId);
    p.m_datas = DatasProjecto::le(orcamento, planeamentoId);
    p.m_plano = EstruturaPlano::le(orcamento, p.m_tabelas);
    p.m_grafo = GrafoPlanoCapitulos(p.m_plano, leLigacoes(orcamento, p.m_tabelas));
    return p;
}

void CalendarioPlanoCapitulos::calendariza()
{
    // The whole result is replaced, including any summary spans a previous agrega put in it, so
    // agrega has to run again afterwards.
    m_resultado = Calendarizador::calcula(m_plano, m_grafo, m_datas.inicio, m_datas.inicio);
}

void CalendarioPlanoCapitulos::agrega(const QDate &inicioEixo, const QDate &fimEixo)
{
    AgregacaoCapitulos::aplica(m_plano, m_resultado, inicioEixo, fimEixo);
}

void CalendarioPlanoCapitulos::calcula()
{
    calendariza();
    agrega();
}

std::vector<CalendarioPlanoCapitulos::Alteracao> CalendarioPlanoCapitulos::alteracoes() const
{
    std::vector<Alteracao> r;
    // The second bound leaves out rows the result has no node for, instead of reading past its
    // end.
    for (int i = 0; i < m_plano.size() && i < int(m_resultado.nos.size()); ++i) {
        const LinhaEstrutura &guardado = m_plano[i];
        const DatasNo &calculado = m_resultado.nos[std::size_t(i)];
        Alteracao a;
        a.linha = i;
        // This points into this object's own table names, so an Alteracao must not outlive the
        // plan it came from.
        a.tabela = guardado.no.subTarefa ? &m_tabelas.subTarefas : &m_tabelas.artigos;
        a.id = guardado.no.id;
        planoComparaData(a.campos, kCampoInicio, guardado.inicio, calculado.inicio);
        // The duration has no validity test as the dates do: a chapter whose finish left the range
        // still stores its duration.
        if (guardado.duracao != calculado.duracao)
            a.campos.emplace_back(kCampoDuracao, db::Value(calculado.duracao));
        planoComparaData(a.campos, kCampoMaisTarde, guardado.inicioMaisTarde, calculado.inicioMaisTarde);
        if (!a.campos.empty())
            r.push_back(std::move(a));
    }
    return r;
}

int CalendarioPlanoCapitulos::escritasPendentes() const
{
    // A row counts once however many of its fields changed: three changed rows, two orphaned links
    // and a project start not yet stored make 6.
    return int(alteracoes().size() + m_grafo.ligacoesOrfas().size()) + (m_datas.inicioGuardado ? 0 : 1);
}

bool CalendarioPlanoCapitulos::gravaNaBase(db::Database &orcamento)
{
    if (orcamento.isReadOnly() || m_datas.bloqueado)
        return false;
    const std::vector<Alteracao> linhas = alteracoes();
    const std::vector<qint64> orfas = m_grafo.ligacoesOrfas();
    // Having nothing to write is a success and opens no transaction, unlike the refusal above for
    // a read-only file or a locked plan.
    if (linhas.empty() && orfas.empty() && m_datas.inicioGuardado)
        return true;

    // Each table's and field's name is checked against the file once, not once per row.
    std::map<QString, QString> nomes;
    // An empty campo stands for the table itself. The returned reference stays good while more
    // names are added, since a std::map does not move its elements.
    const auto nome = [&](const QString &tabela, const QString &campo) -> const QString & {
        const QString chave = tabela + QLatin1Char('.') + campo;
        auto it = nomes.find(chave);
        if (it == nomes.end())
            it = nomes.emplace(chave, campo.isEmpty() ? orcamento.quotedTable(tabela) : orcamento.quotedField(tabela, campo)).first;
        return it->second;
    };
    // Row updates, link deletions and the project start are committed together. If one of them
    // throws, the code after the commit is not reached and the stored values in memory stay as
    // they were.
    db::Transaction t(orcamento);
    for (const Alteracao &a : linhas) {
        QStringList atribuicoes;
        db::Params valores;
        for (const auto &[campo, valor] : a.campos) {
            atribuicoes << nome(*a.tabela, campo) + QStringLiteral(" = ?");
            valores.push_back(valor);
        }
        // The id goes last to match the placeholders: two changed fields give two assignments and
        // then the WHERE, three values in that order.
        valores.emplace_back(a.id);
        orcamento.execute(db::Replacement::upkeep("the schedule stores the dates it computed"), QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(nome(*a.tabela, {}), atribuicoes.join(QStringLiteral(", "))),
                          valores);
    }
    if (!orfas.empty()) {
        const QString apaga = QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(orcamento.quotedTable(m_tabelas.sucessoras));
        for (const qint64 id : orfas)
            orcamento.execute(db::Replacement::upkeep("links to tasks that are gone are dropped"), apaga, {id});
    }
    if (!m_datas.inicioGuardado)
        escreveInicioProjecto(orcamento, m_tabelas.plano, m_datas.inicio);
    t.commit();
    for (const Alteracao &a : linhas) {
        const LinhaEstrutura &antes = m_plano[a.linha];
        // Starting from the old values keeps the fields that were not written, as defineGuardado
        // takes all three at once.
        QDate inicio = antes.inicio, maisTarde = antes.inicioMaisTarde;
        std::optional<qint64> duracao = antes.duracao;
        for (const auto &[campo, valor] : a.campos) {
            if (campo == kCampoInicio)
                inicio = valor.toDate().date();
            else if (campo == kCampoDuracao)
                duracao = valor.toLong();
            else if (campo == kCampoMaisTarde)
                maisTarde = valor.toDate().date();
        }
        m_plano.defineGuardado(a.linha, inicio, duracao, maisTarde);
    }
    m_datas.inicioGuardado = true;
    return true;
}

QStringList AvisosPlaneamento::novos(const CalendarioPlanoCapitulos &plano)
{
    const EstruturaPlano &o = plano.estrutura();
    const GrafoPlanoCapitulos &g = plano.grafo();
    // Per kind: what identifies the set (to tell a change), and the lines naming it.
    QString chaves[4];
    QStringList linhas[4];
    // What the log gets: every task of every cycle.
    QStringList completas[4];
    for (const std::vector<int> &ciclo : g.ciclos()) {
        QStringList nomes;
        for (const int v : ciclo) {
            nomes << o[v].nome;
            // Ids come from two tables, so an article and a sub-task may share one; the flag keeps
            // them apart in the key.
            chaves[0] += QStringLiteral("%1/%2 ").arg(o[v].no.id).arg(o[v].no.subTarefa);
        }
        // The bar marks where a cycle ends, so the same tasks grouped into different cycles give a
        // different key.
        chaves[0] += QLatin1Char('|');
        completas[0] << nomes.join(QStringLiteral(", "));
        // Eight names become the first five and an entry for the other 3; five or fewer stay
        // whole. The log's copy was taken before this cut.
        if (nomes.size() > kNomesPorCiclo) {
            const qsizetype mais = nomes.size() - kNomesPorCiclo;
            nomes.resize(kNomesPorCiclo);
            nomes << planoEMais(mais);
        }
        linhas[0] << nomes.join(QStringLiteral(", "));
    }
    for (const int i : g.ligacoesDesfasamentoInvalido()) {
        const LigacaoGrafo &l = g.ligacoes()[std::size_t(i)];
        chaves[1] += QStringLiteral("%1 ").arg(l.id);
        linhas[1] << planoLigacao(plano, i);
    }
    for (const int i : g.ligacoesTipoDesconhecido()) {
        const LigacaoGrafo &l = g.ligacoes()[std::size_t(i)];
        chaves[2] += QStringLiteral("%1 ").arg(l.id);
        linhas[2] << planoLigacao(plano, i);
    }
    for (const int v : plano.resultado().foraDoIntervalo) {
        chaves[3] += QStringLiteral("%1/%2 ").arg(o[v].no.id).arg(o[v].no.subTarefa);
        linhas[3] << o[v].nome;
    }
    // The texts follow the index used above: cycles, invalid lags, unknown link types, rows out of
    // range.
    static const int textos[4] = {6400, 6401, 6402, 6403};
    QStringList mensagens;
    for (int k = 0; k < 4; ++k) {
        if (chaves[k] == m_vistos[k])
            continue;
        // The key is kept even when empty, so a problem that goes away and later returns is
        // reported again.
        m_vistos[k] = chaves[k];
        if (chaves[k].isEmpty())
            continue;
        QStringList mostradas = linhas[k];
        if (mostradas.size() > kLinhasPorAviso) {
            const qsizetype mais = mostradas.size() - kLinhasPorAviso;
            mostradas.resize(kLinhasPorAviso);
            mostradas << planoEMais(mais);
        }
        const QStringList &todas = k == 0 ? completas[0] : linhas[k];
        // The log is written only when the message was shortened. Cycles are compared with their
        // uncut names, so a single cycle of six tasks is logged although it takes just one line.
        if (mostradas != todas)
            qInfo().noquote() << Linguagens2::Traduz(textos[k]) + QLatin1Char('\n') + todas.join(QLatin1Char('\n'));
        mensagens << Linguagens2::Traduz(textos[k]) + QStringLiteral("\n\n") + mostradas.join(QLatin1Char('\n'));
    }
    return mensagens;
}

} // namespace planning
