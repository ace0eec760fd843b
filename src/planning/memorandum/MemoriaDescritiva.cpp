/*
 * Turns a project plan into up to three Word documents: the works with their teams, resources and
 * activities, then a written section per task, then the resource lists and the critical tasks. The
 * plan is first copied into rows indexed by task id, and everything after that reads the copy. The
 * first pass over the rows collects the phase names, each work's lowest phase and its later
 * occurrences, which the later passes depend on, so it has to run first. All writing goes through
 * one current-document pointer, moved on as each document starts. A stop asked for by the user is
 * remembered, and each later loop over rows or resources ends at its first check.
 */
#include "planning/memorandum/MemoriaDescritiva.h"

#include "budget/plan/GraficosPlano.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "platform/office/DocxMerge.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace memorandum {

namespace {

// Rows whose origin mark equals this are handled as articles: they get no block of their own in
// escreveOcorrencia, are listed under the row they follow, and print with their article number
// among the critical tasks.
const QString kMarcaOrigem = QStringLiteral("brevantix");
const QString kFimLinha = QStringLiteral("\r\n");
constexpr unsigned kCorTitulo = 0xB55400; // RGB(181, 84, 0)
constexpr unsigned kSombraComposicao = 0xF3F3F3;
constexpr unsigned kSombraActividades = 0xD9D9D9;
constexpr double kAlturaLinha = 17;

bool comEquipa(const TarefaMD &t)
{
    // A team text of one blank counts as no team, just as an empty one does.
    return !t.equipa.isEmpty() && t.equipa != QStringLiteral(" ");
}

// With comNome the resource must also have a name, which is what tabelaComposicao needs to write a
// row. The units are not looked at here, unlike in seccaoTarefa, where an assignment of zero units
// is left out.
bool temMaoObraOuEquipamento(const TarefaMD &t, bool comNome)
{
    return std::any_of(t.atribuicoes.cbegin(), t.atribuicoes.cend(), [comNome](const AtribuicaoMD &a) {
        return (a.marcaRecurso == QLatin1String("m") || a.marcaRecurso == QLatin1String("e")) && (!comNome || !a.recurso.isEmpty());
    });
}

// An invalid date gives an empty text, so the sentence around it is still written.
QString data(const QDateTime &d)
{
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

int sorteioVariante()
{
    // The draw lies in [0, 1), so the sum lies in [1, 4) and the cast cuts it to 1, 2 or 3 with
    // equal chances: 0.5 gives 2.5, hence 2.
    return int(QRandomGenerator::global()->generateDouble() * 3 + 1);
}

// The rows are indexed by task id, not by position in the plan's list: with tasks 1, 2 and 5 there
// are six rows, and 0, 3 and 4 are not filled. Other methods rely on this when they step from a
// task to the row after it with t.id + 1.
FotografiaPlano fotografa(const office::ProjectPlan &plano)
{
    FotografiaPlano f;
    f.pasta = plano.folder();
    f.inicioProjecto = plano.projectStart();
    f.minutosDia = plano.minutesPerDay();
    const QList<office::PlanTask> tarefas = plano.tasks();
    int ultimo = 0;
    for (const office::PlanTask &t : tarefas)
        ultimo = std::max(ultimo, t.id());
    f.linhas.resize(std::size_t(ultimo) + 1);
    for (const office::PlanTask &t : tarefas) {
        // Row 0 stays unused, as the passes start at 1, and a negative id would index far outside
        // the vector.
        if (t.id() <= 0)
            continue;
        TarefaMD &r = f.linhas[std::size_t(t.id())];
        r.vazia = false;
        r.id = t.id();
        r.nome = t.name();
        // A task without a parent keeps an empty nomePai, so homonimos sees two such tasks as
        // having the same parent.
        if (const office::PlanTask pai = t.outlineParent())
            r.nomePai = pai.name();
        r.nivel = t.outlineLevel();
        r.resumo = t.isSummary();
        r.marca = t.text(office::PlanField::OriginMark);
        r.chave = t.text(office::PlanField::MemoFolder);
        r.tipoRecursos = t.text(office::PlanField::KindMark);
        r.equipa = t.text(office::PlanField::Team);
        r.rendimento = t.text(office::PlanField::StandardRate);
        r.quantidade = t.text(office::PlanField::Quantity);
        r.unidade = t.text(office::PlanField::Unit);
        r.fase = t.number(office::PlanField::Phase);
        r.inicio = t.start();
        r.fim = t.finish();
        r.duracao = t.durationMinutes();
        r.marco = t.isMilestone();
        // A task without slack in the plan leaves folga unset, which is not the same as zero: zero
        // means critical, unset says nothing. The division is in whole numbers, so 4800 becomes
        // 480, the minutes diasUteis expects, and anything under 10 becomes 0.
        if (const std::optional<qint64> folga = t.totalSlack())
            r.folga = *folga / 10;
        r.numeroArtigo = t.text(office::PlanField::ArticleNumber);
        for (const office::PlanAssignment &a : t.assignments())
            r.atribuicoes.append({a.kindMark, a.resourceName, a.units});
    }
    for (const office::PlanResource &r : plano.resources())
        f.recursos.append({r.name, r.kindMark, plano.resourceNumber(r.uid, office::ResourceField::ListingValue)});
    return f;
}

MemoriaDescritiva::MemoriaDescritiva(const FotografiaPlano &plano, DestinoDocumentos &destino, InteraccaoMD interaccao)
    : m_plano(plano), m_destino(destino), m_io(std::move(interaccao))
{
    // seccaoTarefa and frasePeriodo call the draw without testing it, so it must be set before
    // executa runs.
    if (!m_io.sorteio)
        m_io.sorteio = sorteioVariante;
}

void MemoriaDescritiva::preparaDocumento(office::WordDocument &d)
{
    d.setJustified(true);
    d.setLineSpacingAtLeast(16.5);
    d.setFont(QStringLiteral("Calibri"), 11);
}

// Reports one step and answers whether to go on. Once stopped it answers false without asking the
// callback again, so a stop in one pass also ends the passes after it. With no callback a run
// cannot be interrupted.
bool MemoriaDescritiva::passo(int legenda, int valor)
{
    if (m_interrompido)
        return false;
    if (m_io.passo && !m_io.passo(Linguagens2::Traduz(legenda).arg(valor).arg(m_maximo), valor, m_maximo))
        m_interrompido = true;
    return !m_interrompido;
}

// A pass that moves no progress: the message loop runs, and the user may have asked to stop.
bool MemoriaDescritiva::semProgresso()
{
    if (m_interrompido || (m_io.passo && !m_io.passo(QString(), 0, m_maximo)))
        m_interrompido = true;
    return !m_interrompido;
}

QString MemoriaDescritiva::nomeFase(double fase) const
{
    // The phase is cut to a whole number, so 2.5 takes the name of phase 2, and a phase outside
    // the table gives an empty name instead of reading past its end.
    const int k = int(fase);
    return k >= 0 && std::size_t(k) < m_nomesFases.size() ? m_nomesFases[std::size_t(k)] : QString();
}

ResultadoMD MemoriaDescritiva::executa()
{
    ResultadoMD r;
    m_doc = &m_destino.novoDocumento();
    preparaDocumento(*m_doc);
    // Row 0 is not a task, so this is the highest task id. A plan without tasks gives 0, and the
    // 1000 below keeps the progress maximum above zero.
    const int linhas = int(m_plano.linhas.size()) - 1;
    m_maximo = linhas >= 1 ? linhas : 1000;
    m_tabela.assign(m_plano.linhas.size(), {});
    // Each row starts with its own phase as the lowest. homonimos can only lower it, so a row
    // still equal to its phase after passo0 is the first occurrence of its work.
    for (std::size_t k = 1; k < m_plano.linhas.size(); ++k)
        m_tabela[k] = {m_plano.linhas[k].fase, m_plano.linhas[k].fase};
    // Phases 1 to 100 index this table directly, with entry 0 unused. homonimos keeps to the same
    // limit of 100 when it stores a name.
    m_nomesFases.assign(101, QString());
    m_posteriores.assign(m_plano.linhas.size(), {});

    passo0();
    // The answer depends on passo0 having looked for articles. If the user declines, the run ends
    // with only the first document, holding what passo0 wrote. Without a callback the run simply
    // goes on.
    if (!m_existemTarefasOrcamento && m_io.continuar && !m_io.continuar(Linguagens2::Traduz(16850))) {
        r.paradoSemArtigos = true;
        r.interrompido = m_interrompido;
        return r;
    }
    if (m_numeroFases > 0 && m_io.mensagem) {
        QString texto = Linguagens2::Traduz(16851).arg(m_numeroFases);
        for (int k = 1; k <= m_numeroFases; ++k)
            texto += kFimLinha + QString::number(k) + QStringLiteral(": ") + m_nomesFases[std::size_t(k)];
        m_io.mensagem(texto);
    }
    passo1();
    // This has to come before modoExecucao, which points m_doc at a new document; the same holds
    // for the call before documentoPlano.
    m_doc->typeTextAtTop(QStringLiteral(" "));
    modoExecucao(r);
    m_doc->typeTextAtTop(QStringLiteral(" "));
    documentoPlano(r);
    m_doc->typeTextAtTop(QStringLiteral(" "));
    r.interrompido = m_interrompido;
    r.numeroFases = m_numeroFases;
    return r;
}

// Writes the list of rates and, in the same loop, gathers what the later passes need: whether
// there are articles, the phases and the occurrences of each work.
void MemoriaDescritiva::passo0()
{
    office::WordDocument &d = *m_doc;
    d.setBold(true);
    d.typeText(kFimLinha + Linguagens2::Traduz(16852) + kFimLinha + kFimLinha);
    d.setBold(false);
    d.typeText(kFimLinha + Linguagens2::Traduz(16853) + kFimLinha + kFimLinha);
    for (int i = 1; i < int(m_plano.linhas.size()); ++i) {
        if (!passo(16934, i))
            break;
        const TarefaMD &t = m_plano.linhas[std::size_t(i)];
        if (!t.rendimento.isEmpty())
            d.typeText(t.nome + QStringLiteral(": ") + t.rendimento + kFimLinha);
        if (t.marca == kMarcaOrigem)
            m_existemTarefasOrcamento = true;
        // A row without a phase is not compared with the others, so its lowest phase stays its own
        // and passo1 writes it as a first occurrence.
        if (t.fase > 0)
            homonimos(i);
    }
}

// Finds the other occurrences of row i's work. Take one work in rows 4, 9 and 12 with phases 1, 2
// and 3: all three get lowest phase 1, row 4 notes 9 and 12 as later ones, and row 9 notes 12.
// passo1 then writes only from row 4, with 9 and 12 after it. Each row with a phase scans the
// whole plan, so the cost grows with the square of the rows.
void MemoriaDescritiva::homonimos(int i)
{
    const TarefaMD &t = m_plano.linhas[std::size_t(i)];
    TarefaPlano &registo = m_tabela[std::size_t(i)];
    // A phase is named after the row that first raises the highest phase so far, so further rows
    // of that phase do not rename it.
    if (t.fase > m_numeroFases && t.fase <= 100) {
        m_numeroFases = int(t.fase);
        m_nomesFases[std::size_t(m_numeroFases)] = t.nome;
    }
    for (std::size_t j = 1; j < m_plano.linhas.size(); ++j) {
        const TarefaMD &o = m_plano.linhas[j];
        // Occurrences share the name and the parent's name. At level 2 the parent is not compared,
        // so works of the same name under different chapters count as one.
        if (o.vazia || o.nome != t.nome || o.id == t.id || (o.nomePai != t.nomePai && t.nivel != 2))
            continue;
        registo.faseMinima = std::min(registo.faseMinima, o.fase);
        // Only strictly later phases are noted, in row order rather than phase order. Two rows
        // sharing the lowest phase are therefore not linked, and passo1 writes each as a first
        // occurrence.
        if (o.fase > t.fase && m_posteriores[std::size_t(i)].size() < 100)
            m_posteriores[std::size_t(i)].push_back(int(j));
    }
}

void MemoriaDescritiva::passo1()
{
    for (int i = 1; i < int(m_plano.linhas.size()); ++i) {
        if (!passo(16935, i))
            break;
        const TarefaMD &t = m_plano.linhas[std::size_t(i)];
        const TarefaPlano &registo = m_tabela[std::size_t(i)];
        // A work is written once, from its lowest phase; its other occurrences are reached through
        // that row's list of later ones.
        if (t.vazia || registo.faseMinima != registo.fase)
            continue;
        escreveOcorrencia(t, true);
        const std::vector<int> &posteriores = m_posteriores[std::size_t(i)];
        // No more later occurrences are written than there are phases.
        const std::size_t quantas = std::min(posteriores.size(), std::size_t(std::max(0, m_numeroFases)));
        for (std::size_t k = 0; k < quantas; ++k)
            escreveOcorrencia(m_plano.linhas[std::size_t(posteriores[k])], false);
    }
}

void MemoriaDescritiva::modoExecucao(ResultadoMD &r)
{
    m_doc = &m_destino.novoDocumento();
    preparaDocumento(*m_doc);
    office::WordDocument &d = *m_doc;
    d.setBold(true);
    d.typeText(kFimLinha + kFimLinha + Linguagens2::Traduz(16854) + kFimLinha + kFimLinha);
    d.setBold(false);
    const int linhas = int(m_plano.linhas.size()) - 1;
    // The ten extra steps keep the bar short of its end when the last row is done: 40 rows run to
    // 40 of 50.
    m_maximo = linhas >= 1 ? linhas + 10 : 1000;
    // The MD folder is read once for the whole run.
    const ListagemMD listagem(pastaMDPlano(m_plano.pasta));
    for (int i = 1; i <= linhas; ++i) {
        const TarefaMD &t = m_plano.linhas[std::size_t(i)];
        if (t.vazia) {
            // Ids without a task move no progress, but the callback still runs, so a stop is
            // noticed in a long gap too.
            if (!semProgresso())
                break;
            continue;
        }
        if (!passo(16936, i))
            break;
        seccaoTarefa(t, m_tabela[std::size_t(i)], listagem, r);
    }
}

// A duration or a slack in whole working days of the project, as the number shows it.
QString MemoriaDescritiva::diasUteis(qint64 minutos) const
{
    // A plan that gives no positive working day is counted in days of 480 minutes, so 960 minutes
    // read as 2.
    return FuncoesPublicas::FormataNumero(double(minutos) / (m_plano.minutosDia > 0 ? m_plano.minutosDia : 480), 0);
}

// Weeks counted from the project's start, the first one being week 1; a day counts with its
// hours, and a start before the project's falls in week 0.
int MemoriaDescritiva::semanaDaObra(const QDateTime &inicio) const
{
    if (!inicio.isValid() || !m_plano.inicioProjecto.isValid())
        return 1;
    const QDateTime &base = m_plano.inicioProjecto;
    // Calendar days and clock hours, so that a change of summer time moves no task to another week.
    const double dias = double(base.date().daysTo(inicio.date()))
                        + double(base.time().msecsTo(inicio.time())) / (24.0 * 3600 * 1000);
    // floor, not a cast, keeps early starts apart: an hour before the project's start is about
    // -0.006 weeks, which floors to -1 and gives week 0, where a cast would give week 1. Exactly
    // seven days after the start is week 2, and eight days before it is week -1.
    return int(std::floor(dias / 7)) + 1;
}

void MemoriaDescritiva::seccaoTarefa(const TarefaMD &t, const TarefaPlano &registo, const ListagemMD &listagem, ResultadoMD &r)
{
    office::WordDocument &d = *m_doc;
    const QString texto = listagem.textoDaChave(t.chave);
    const bool comTexto = !texto.isEmpty() && listagem.contem(texto);
    // The changed text is looked for under the same name, with the extension replaced by the
    // suffix.
    const QString alterado = texto.isEmpty() ? QString() : texto.chopped(kExtensao.size()) + kSufixoAlterado;
    const bool comAlterado = !texto.isEmpty() && listagem.contem(alterado);
    const bool usaRecursos = t.tipoRecursos == QLatin1String("m") || t.tipoRecursos == QLatin1String("e")
                             || t.tipoRecursos == QLatin1String("m;e");
    // A task needs some duration and one reason to be written: a text in the folder, being at
    // level 1, or being marked for labour or equipment and having assignments. The resource mark
    // is compared whole, so only those three spellings count.
    if (t.duracao <= 0 || !(comTexto || t.nivel == 1 || (usaRecursos && !t.atribuicoes.isEmpty())))
        return;

    if (t.resumo && (t.nivel == 1 || (t.nivel == 2 && t.fase > 0))) {
        d.setBold(true);
        d.setColor(kCorTitulo);
        d.applyHeadingList();
    }
    d.setUnderline(true);
    d.typeText(t.nome + kFimLinha);
    // The setters stay in force for whatever is typed next, so the heading's list, weight,
    // underline and colour are all undone here before the period is written.
    d.removeNumbers();
    d.setBold(false);
    d.setUnderline(false);
    d.setColor(0);
    d.typeText(Linguagens2::Traduz(16901).arg(Linguagens2::Traduz(16898).arg(data(t.inicio), data(t.fim))) + kFimLinha + kFimLinha);

    // Of a work's occurrences in several phases, the one in the lowest phase carries its text; a
    // changed text stands in for the text.
    if (registo.faseMinima == registo.fase && (comAlterado || comTexto))
        insereTexto(QDir(listagem.pasta()).filePath(comAlterado ? alterado : texto), r);

    // All four draws are made whether or not they are used, so each written section takes the same
    // number from the sequence. The first one picks both the duration sentence and the resource
    // sentence of a task.
    const int sorteio1 = m_io.sorteio(), sorteio2 = m_io.sorteio(), sorteio3 = m_io.sorteio(), sorteio4 = m_io.sorteio();
    const QString numeroDias = diasUteis(t.duracao);
    // The rounded text is read back so that the wording agrees with the figure printed: 500
    // minutes in days of 480 print as 1 and take the wording for one day. A figure that cannot be
    // read takes it too.
    const std::optional<double> diasLidos = FuncoesPublicas::LeNumero(numeroDias);
    const QString dias = numeroDias + (!diasLidos || *diasLidos == 1 ? Linguagens2::Traduz(16855) : Linguagens2::Traduz(16856));
    const QString semana = QString::number(semanaDaObra(t.inicio));
    switch (sorteio1) {
    case 1:
        d.typeText(Linguagens2::Traduz(16857).arg(dias, semana) + kFimLinha);
        break;
    case 2:
        d.typeText(Linguagens2::Traduz(16858).arg(dias, semana) + kFimLinha);
        break;
    default:
        d.typeText(Linguagens2::Traduz(16859).arg(dias, semana) + kFimLinha);
        break;
    }

    if (!t.atribuicoes.isEmpty()) {
        const auto usado = [](const AtribuicaoMD &a) {
            return a.unidades > 0 && (a.marcaRecurso == QLatin1String("m") || a.marcaRecurso == QLatin1String("e"));
        };
        const bool comRecursosUsados = std::any_of(t.atribuicoes.cbegin(), t.atribuicoes.cend(), usado);
        const QString criticas[] = {Linguagens2::Traduz(16860), Linguagens2::Traduz(16861), Linguagens2::Traduz(16862)};
        const QString folgas[] = {Linguagens2::Traduz(16863), Linguagens2::Traduz(16864), Linguagens2::Traduz(16865)};
        // An injected draw may answer outside 1 to 3; the clamp keeps the index inside the three
        // texts.
        const int v4 = std::clamp(sorteio4, 1, 3) - 1;
        // A plan that holds no slack for the task says nothing of its criticality.
        if (t.folga && *t.folga == 0 && !t.resumo) {
            d.typeText(kFimLinha + criticas[v4] + kFimLinha);
        } else if (t.folga && !t.resumo) {
            const std::optional<double> folga = FuncoesPublicas::LeNumero(diasUteis(*t.folga));
            // Slack is mentioned only below ten days, judged on the rounded figure: 4320 minutes
            // in days of 480 are 9 and get a sentence, 4800 are 10 and get none.
            if (folga && *folga < 10)
                d.typeText(kFimLinha + folgas[v4] + FuncoesPublicas::FormataNumero(*folga, 0)
                    + (*folga == 1 ? Linguagens2::Traduz(16855) : Linguagens2::Traduz(16856)) + QLatin1Char('.') + kFimLinha);
        }
        if (comRecursosUsados) {
            const QString introResumo[] = {Linguagens2::Traduz(16866), Linguagens2::Traduz(16867), Linguagens2::Traduz(16868)};
            const QString introTarefa[] = {Linguagens2::Traduz(16869), Linguagens2::Traduz(16870), Linguagens2::Traduz(16871)};
            if (t.resumo) {
                if (comEquipa(t))
                    d.typeText(kFimLinha + Linguagens2::Traduz(16872) + t.equipa + kFimLinha);
                d.typeText(kFimLinha + introResumo[std::clamp(sorteio2, 1, 3) - 1] + kFimLinha);
            } else {
                d.typeText(introTarefa[std::clamp(sorteio1, 1, 3) - 1] + kFimLinha);
            }
        }
        const QString introEquipamento[] = {Linguagens2::Traduz(16873), Linguagens2::Traduz(16874), Linguagens2::Traduz(16875)};
        bool equipamentoApresentado = false;
        for (const AtribuicaoMD &a : t.atribuicoes) {
            if (!usado(a))
                continue;
            // Assignments are written in the plan's order, and the equipment sentence comes once,
            // just before the first piece of equipment in use.
            if (a.marcaRecurso == QLatin1String("e") && !equipamentoApresentado) {
                d.typeText(kFimLinha + introEquipamento[std::clamp(sorteio3, 1, 3) - 1] + kFimLinha);
                equipamentoApresentado = true;
            }
            d.typeText(FuncoesPublicas::FormataQuantidade(a.unidades, 6) + QLatin1Char(' ') + a.recurso + QStringLiteral("; "));
        }
    }
    d.typeText(kFimLinha + kFimLinha);
}

// The text goes in where the section stands; its own last paragraph ends where a line break
// would. One that cannot be read is named at the end of the run and the section goes on.
void MemoriaDescritiva::insereTexto(const QString &caminho, ResultadoMD &r)
{
    if (office::DocxMerge::insertFile(*m_doc, caminho))
        return;
    r.textosEmFalta << QFileInfo(caminho).fileName();
    m_doc->typeText(kFimLinha);
}

void MemoriaDescritiva::documentoPlano(ResultadoMD &r)
{
    m_doc = &m_destino.novoDocumento();
    preparaDocumento(*m_doc);
    office::WordDocument &d = *m_doc;
    const QString duas = kFimLinha + kFimLinha;
    // The three resource lists share this maximum, each counting from 1 again.
    m_maximo = m_plano.recursos.isEmpty() ? 1000 : int(m_plano.recursos.size()) + 1;
    d.setBold(true);
    d.typeText(duas + Linguagens2::Traduz(16876) + duas);
    d.typeText(duas + Linguagens2::Traduz(16877) + duas);
    d.setBold(false);
    d.typeText(duas);
    d.typeText(Linguagens2::Traduz(16878) + duas);
    listaRecursos("t", 16937);

    d.typeText(kFimLinha);
    d.typeText(kFimLinha + Linguagens2::Traduz(16853) + duas);
    for (std::size_t i = 1; i < m_plano.linhas.size(); ++i) {
        // The same list of rates as in passo0, this time without moving the progress bar.
        if (!semProgresso())
            break;
        const TarefaMD &t = m_plano.linhas[i];
        if (!t.rendimento.isEmpty())
            d.typeText(t.nome + QStringLiteral(": ") + t.rendimento + kFimLinha);
    }
    d.typeText(duas);

    // The labour chart would go here.
    r.graficosEmFalta << GraficosPlano::MaoObra();
    d.typeText(duas);
    d.typeText(Linguagens2::Traduz(16879) + duas);
    listaRecursos("m", 16938);

    d.setBold(true);
    d.typeText(duas + Linguagens2::Traduz(16880) + duas);
    d.setBold(false);
    r.graficosEmFalta << GraficosPlano::EquipamentosSemanal();
    d.typeText(duas);
    d.typeText(Linguagens2::Traduz(16881) + duas);
    listaRecursos("e", 16939);

    r.graficosEmFalta << GraficosPlano::TarefasCriticas();
    actividadesCriticas();
}

void MemoriaDescritiva::listaRecursos(const char *marca, int legenda)
{
    int indice = 1;
    for (const RecursoMD &r : m_plano.recursos) {
        if (!passo(legenda, indice))
            break;
        if (r.listagem > 0 && r.marca == QLatin1String(marca))
            m_doc->typeText(r.nome + QLatin1Char(';') + kFimLinha);
        // Resources left out of the list are counted as well, so the bar follows the position
        // among all resources.
        ++indice;
    }
}

void MemoriaDescritiva::actividadesCriticas()
{
    office::WordDocument &d = *m_doc;
    const int linhas = int(m_plano.linhas.size()) - 1;
    // The maximum still holds the resource count from the lists above, so it is set again for the
    // rows.
    m_maximo = linhas >= 1 ? linhas : 1000;
    d.insertPageBreak();
    d.setBold(true);
    d.typeText(Linguagens2::Traduz(16882) + kFimLinha + kFimLinha);
    d.setBold(false);
    d.typeText(kFimLinha + kFimLinha);
    d.typeText(Linguagens2::Traduz(16883) + kFimLinha + kFimLinha);
    int indice = 1;
    for (std::size_t i = 1; i < m_plano.linhas.size(); ++i) {
        const TarefaMD &t = m_plano.linhas[i];
        if (t.vazia) {
            if (!semProgresso())
                break;
            continue;
        }
        if (!passo(16940, indice))
            break;
        // Unset slack is not taken as critical, and rows without duration are left out. Summaries
        // can appear here, although seccaoTarefa says nothing of their criticality.
        if (t.folga && *t.folga == 0 && t.duracao > 0) {
            const QString datas =
                QStringLiteral(" (") + Linguagens2::Traduz(16898).arg(data(t.inicio), data(t.fim)) + QLatin1Char(')');
            if (t.marca == kMarcaOrigem) {
                d.typeText(t.numeroArtigo + QStringLiteral(" - ") + t.nome + datas + kFimLinha);
            } else {
                d.setBold(true);
                d.typeText(t.nome);
                d.setBold(false);
                // A row that is not an article ends in a colon when it introduces what follows,
                // and in its dates otherwise. At level 3 in row 7, an article in row 8 gives the
                // colon, while another group or an unused id there gives the dates. At level 1 any
                // task in the next row is enough.
                const std::size_t seguinte = std::size_t(t.id) + 1;
                const bool haSeguinte = seguinte < m_plano.linhas.size() && !m_plano.linhas[seguinte].vazia;
                const bool seguinteArtigo = haSeguinte && m_plano.linhas[seguinte].marca == kMarcaOrigem;
                if (haSeguinte && (t.nivel <= 1 || seguinteArtigo))
                    d.typeText(QLatin1Char(':') + kFimLinha);
                else
                    d.typeText(datas + kFimLinha);
            }
        }
        ++indice;
    }
}

void MemoriaDescritiva::frasePeriodo(const TarefaMD &t)
{
    const QString inicio = data(t.inicio), fim = data(t.fim);
    switch (m_io.sorteio()) {
    case 1:
        m_doc->typeText(Linguagens2::Traduz(16884).arg(inicio, fim));
        break;
    case 2:
        m_doc->typeText(Linguagens2::Traduz(16885).arg(inicio, fim));
        break;
    default:
        m_doc->typeText(Linguagens2::Traduz(16886).arg(inicio, fim));
        break;
    }
}

// Writes one occurrence of a work: the team block, the work block, the composition table and the
// activities, each only where the row has the data. The first occurrence carries the titles; later
// ones add their phase, period and resources beneath them.
void MemoriaDescritiva::escreveOcorrencia(const TarefaMD &t, bool primeira)
{
    // Articles are not written here because listaActividades lists them under the row they follow.
    if (t.vazia || t.marca == kMarcaOrigem || t.marco)
        return;
    office::WordDocument &d = *m_doc;
    const auto nomeDaFase = [&] {
        if (t.fase > 0) {
            d.setBold(true);
            d.typeText(nomeFase(t.fase));
            d.setBold(false);
            d.typeText(kFimLinha);
        }
    };
    if (comEquipa(t)) {
        d.typeText(kFimLinha);
        if (primeira) {
            d.setSpacingAfter(24);
            d.setBold(true);
            d.setUnderline(true);
            d.setColor(kCorTitulo);
            d.applyHeadingList();
            d.typeText(Linguagens2::Traduz(16887) + t.equipa + kFimLinha);
        }
        d.removeNumbers();
        d.setColor(0);
        d.setBold(false);
        d.setUnderline(false);
        nomeDaFase();
        frasePeriodo(t);
        d.typeText(kFimLinha);
        if (temMaoObraOuEquipamento(t, false))
            d.typeText(Linguagens2::Traduz(16888));
        // Text now stands after the last activities table, so the next activity must open a new
        // one; otherwise its row would be added to the table further up.
        m_novaTabelaAtividades = true;
    }
    const bool bloco = !t.rendimento.isEmpty() || (!t.atribuicoes.isEmpty() && t.equipa.isEmpty());
    if (bloco) {
        d.typeText(kFimLinha);
        d.setUnderline(true);
        if (primeira)
            d.typeText(kFimLinha + Linguagens2::Traduz(16889) + t.nome + kFimLinha);
        d.setUnderline(false);
        if (primeira && !t.rendimento.isEmpty())
            d.typeText(Linguagens2::Traduz(16890) + t.rendimento + kFimLinha);
    }
    // Named resources are required because tabelaComposicao skips unnamed ones, which would leave
    // a table with no rows of content.
    if (temMaoObraOuEquipamento(t, true)) {
        if (bloco) {
            nomeDaFase();
            d.typeText(Linguagens2::Traduz(16888));
        }
        tabelaComposicao(t);
        m_novaTabelaAtividades = true;
    }
    listaActividades(t);
}

void MemoriaDescritiva::tabelaComposicao(const TarefaMD &t)
{
    office::WordDocument &d = *m_doc;
    const int tabela = d.appendTable({10, 5});
    d.setTableSpacingAfter(tabela, 6);
    d.setTableColumnCentred(tabela, 1, true);
    d.setTableRowHeight(tabela, kAlturaLinha, true);
    const auto seccao = [&](const char *marca, const QString &cabecalho) {
        bool primeira = true;
        for (const AtribuicaoMD &a : t.atribuicoes) {
            if (a.marcaRecurso != QLatin1String(marca) || a.recurso.isEmpty())
                continue;
            if (primeira) {
                // The header goes in the table's last row. For labour, or for equipment without
                // labour, that is the single row the table starts with. After two workers the
                // table has three rows, so equipment gets a fourth for its header.
                int linha = d.tableRowCount(tabela) - 1;
                // Equipment's header starts a row of its own under labour's rows.
                if (qstrcmp(marca, "e") == 0 && d.tableRowCount(tabela) >= 2)
                    linha = d.addTableRow(tabela);
                d.setTableCell(tabela, linha, 0, cabecalho, true, kSombraComposicao);
                d.setTableCell(tabela, linha, 1, Linguagens2::Traduz(16891), true, kSombraComposicao);
                primeira = false;
            }
            const int linha = d.addTableRow(tabela);
            d.setTableCell(tabela, linha, 0, a.recurso);
            d.setTableCell(tabela, linha, 1, FuncoesPublicas::FormataQuantidade(a.unidades, 6));
        }
    };
    // Labour must come first: only equipment adds a row for its header, so in the other order
    // labour's header would overwrite the last piece of equipment.
    seccao("m", Linguagens2::Traduz(16892));
    seccao("e", Linguagens2::Traduz(16893));
    d.setTableBorders(tabela, true);
}

// Lists the articles directly below row t, stopping at the first task that is not an article.
// Unused ids in between are passed over and do not end the list.
void MemoriaDescritiva::listaActividades(const TarefaMD &t)
{
    office::WordDocument &d = *m_doc;
    for (std::size_t j = std::size_t(t.id) + 1; j < m_plano.linhas.size(); ++j) {
        const TarefaMD &a = m_plano.linhas[j];
        if (a.vazia)
            continue;
        if (a.marca != kMarcaOrigem)
            break;
        const std::optional<double> quantidade = FuncoesPublicas::LeNumeroTexto(a.quantidade);
        // An article is listed only with a readable quantity above zero and no team of its own.
        if (a.quantidade.trimmed().isEmpty() || !quantidade || *quantidade <= 0 || !a.equipa.isEmpty())
            continue;
        // Output per day is taken over days of 480 minutes, not the plan's own working day: 120
        // units in 1440 minutes are 3 days, hence 40 a day.
        const double dias = double(a.duracao) / 480;
        const double rendimento = dias > 0 ? *quantidade / dias : 0;
        // The table is opened by the first article that qualifies, so a row without any leaves no
        // empty table behind. The index is kept between calls, and while the flag stays down
        // further rows join the same table.
        if (m_novaTabelaAtividades || m_tabelaActividades < 0) {
            d.typeText(kFimLinha + Linguagens2::Traduz(16894) + kFimLinha);
            m_tabelaActividades = d.appendTable({12, 3});
            d.setTableColumnCentred(m_tabelaActividades, 1, true);
            d.setTableSpacingAfter(m_tabelaActividades, 6);
            d.setTableRowHeight(m_tabelaActividades, kAlturaLinha, false);
            d.setTableCell(m_tabelaActividades, 0, 0, Linguagens2::Traduz(16895), true, kSombraActividades);
            d.setTableCell(m_tabelaActividades, 0, 1, Linguagens2::Traduz(16896), true, kSombraActividades);
            m_novaTabelaAtividades = false;
        }
        const int linha = d.addTableRow(m_tabelaActividades);
        d.setTableCell(m_tabelaActividades, linha, 0, a.nome, false, 0xFFFFFF, 9);
        // A rate of 0.1 or less leaves the cell blank, which also covers articles without
        // duration, whose rate was set to 0 to avoid dividing by zero.
        if (rendimento > 0.1)
            d.setTableCell(m_tabelaActividades, linha, 1,
                FuncoesPublicas::FormataNumero(rendimento, 2) + QLatin1Char(' ') + a.unidade + Linguagens2::Traduz(16897));
        d.setTableBorders(m_tabelaActividades, true);
    }
}

} // namespace memorandum
