/*
 * Holds the rules behind the purchase editors, free of any window: reading what was typed,
 * deriving dates, renaming or finding the purchase's folder, storing consultations, changing the
 * plan and logging. An editor's controls become an EdicaoCompra through Entrega. Folder changes
 * first go through PastaObraDaCompra, which confirms that the folder sits directly in a site's
 * supplies folder. Two states outlive a call: the remembered site folders and the flag that a log
 * failure was already announced, each with its own function to reset it.
 */
#include "planning/siteplans/data/NucleoEdicaoCompras.h"

#include "common/Globais.h"
#include "common/MesTexto.h"
#include "common/RegraCodigoObra.h"
#include "common/Relogio.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "firm/PastaObra.h"
#include "firm/RegistoCompras.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/ProjectPlan.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace planocompras {

// Takes whole numbers only, blanks around them aside: " 12 " is parsed as 12, while "2,5", an
// empty text and a number outside the limits give nothing.
std::optional<qint64> LeSemanas(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < SemanasMinimas || n > SemanasMaximas)
        return std::nullopt;
    return n;
}

// The month is always in Portuguese here, whereas TextoData leaves the language to TextoMes. An
// invalid date gives an empty text, not empty brackets.
QString TextoDataEntreParenteses(const QDate &data)
{
    if (!data.isValid())
        return {};
    return QLatin1Char('(') + data.toString(QStringLiteral("dd/")) + FuncoesPublicas::TextoMes(data, QLocale::Portuguese)
           + QLatin1Char(')');
}

// Counts back from the execution date over both lead times: 29 April 2024 with 3 and 2 weeks goes
// back 35 days, to 25 March.
QDate InicioConsulta(const QDate &execucao, qint64 semanasConsulta, qint64 semanasAdjudicacao)
{
    return execucao.isValid() ? execucao.addDays(-7 * (semanasConsulta + semanasAdjudicacao)) : QDate();
}

// Takes off the award lead time alone; with the same 29 April and 2 weeks the award is due on 15
// April. LinhaPlanoCompras::dataExecucao is the reverse step.
QDate LimiteAdjudicacao(const QDate &execucao, qint64 semanasAdjudicacao)
{
    return execucao.isValid() ? execucao.addDays(-7 * semanasAdjudicacao) : QDate();
}

QString TextoEscolha(Escolha escolha)
{
    switch (escolha) {
    case Escolha::PorEfetuar: return QStringLiteral("consultas por efetuar");
    case Escolha::Concluidas: return QStringLiteral("consultas concluídas");
    case Escolha::PorAdjudicar: return QStringLiteral("por adjudicar");
    case Escolha::Adjudicado: return QStringLiteral("adjudicado");
    case Escolha::PamPorApresentar: return QStringLiteral("PAM por apresentar");
    case Escolha::PamApresentado: return QStringLiteral("PAM apresentado");
    case Escolha::PamAprovado: return QStringLiteral("PAM aprovado");
    case Escolha::PamNaoAplicavel: return QStringLiteral("PAM não aplicável");
    case Escolha::Nome: return QStringLiteral("mudança de nome");
    case Escolha::Observacao: return QStringLiteral("observações");
    }
    // Reached only by a value that is none of the enumerators above. With no default label,
    // compilers can point out an enumerator that lacks its text.
    return {};
}

// The optional controls override antes only when they hold a value, so an untouched choice keeps
// its state. The weeks and texts are always taken from the controls.
EdicaoCompra Entrega(const EdicaoCompra &antes, const EstadoControlos &c)
{
    EdicaoCompra e = antes;
    if (c.consultado)
        e.consultado = *c.consultado;
    if (c.adjudicado) {
        e.adjudicado = *c.adjudicado;
        // An award implies a finished consultation, even when c.consultado says otherwise.
        // Withdrawing the award leaves the consultation as it is.
        if (*c.adjudicado)
            e.consultado = true;
    }
    if (c.pam)
        e.pam = *c.pam;
    e.semanasConsulta = c.semanasConsulta;
    e.semanasAdjudicacao = c.semanasAdjudicacao;
    e.nome = c.nome;
    e.observacao = c.observacao;
    return e;
}

// ---- The purchase folder ----------------------------------------------------------------------

namespace {

const QString PrefixoAdjudicadoEditor = QStringLiteral("A-");

// The whole name must match: an awarded folder's prefix is exactly "A-" (letter case aside for
// the plan window's panel).
bool TemPrefixoAdjudicado(const QString &nome, Qt::CaseSensitivity cs)
{
    return nome.startsWith(PrefixoAdjudicadoEditor, cs);
}

} // namespace

// Returns the shortest rest after the last occurrence of any separator, or the whole name without
// one. "A-12.Portas" gives "12.Portas" after "-" and "Portas" after ".", so "Portas" wins. "- " is
// tried besides "-" to drop the blank: "A - Portas" gives "Portas", not " Portas".
QString CaudaPasta(const QString &nomePasta)
{
    QString cauda = nomePasta;
    for (const QString &sep : {QStringLiteral("-"), QStringLiteral("- "), QStringLiteral(".")}) {
        const int i = nomePasta.lastIndexOf(sep);
        if (i >= 0) {
            const QString resto = nomePasta.mid(i + sep.size());
            if (resto.size() < cauda.size())
                cauda = resto;
        }
    }
    return cauda;
}

// The prefix is taken off first and put back last, so it never doubles. "A-03.Portas" renamed from
// "Portas" to "Janelas" gives "A-03.Janelas" while awarded and "03.Janelas" otherwise. When the
// old name does not match, the prefix is still brought up to date.
NomePasta NovoNomePasta(const QString &nomeActual, bool adjudicado, const QString &nomeAntigo, const QString &nomeNovo,
                        Qt::CaseSensitivity cs)
{
    NomePasta r;
    QString base = TemPrefixoAdjudicado(nomeActual, cs) ? nomeActual.mid(PrefixoAdjudicadoEditor.size()) : nomeActual;
    if (nomeNovo.compare(nomeAntigo, cs) != 0) {
        // Only a name that ends with the purchase's old name carries it: anything else would be
        // cut to a stump.
        if (!nomeAntigo.isEmpty() && base.endsWith(nomeAntigo, cs))
            base = base.left(base.size() - nomeAntigo.size()) + nomeNovo;
        else
            r.nomeNaoCorresponde = true;
    }
    r.nome = adjudicado ? PrefixoAdjudicadoEditor + base : base;
    return r;
}

// Returns the site folder two levels up, or an empty text when the direct parent is not the
// supplies folder. The rename and the delete both treat that empty text as a refusal.
QString PastaObraDaCompra(const QString &estapasta)
{
    if (estapasta.isEmpty())
        return {};
    const QFileInfo pasta(estapasta);
    const QFileInfo fornecimentos(pasta.absolutePath());
    if (!PastaObra::MesmoNome(fornecimentos.fileName(), PastaFornecimentos))
        return {};
    const QString obra = fornecimentos.absolutePath();
    return FilhoDeFornecimentos(obra, pasta.absoluteFilePath()) ? obra : QString();
}

// r.caminho holds a usable path on every return: the new one after a rename, estapasta otherwise.
// Callers can store it without looking at the result.
Renomeio RenomeiaPastaAdjudicada(const QString &estapasta, bool adjudicado, const QString &nomeAntigo,
                                 const QString &nomeNovo, Qt::CaseSensitivity cs)
{
    Renomeio r;
    r.caminho = estapasta;
    if (estapasta.isEmpty())
        return r;
    const QString obra = PastaObraDaCompra(estapasta);
    if (obra.isEmpty()) {
        r.resultado = ResultadoPasta::ForaDaPasta;
        return r;
    }
    const QString actual = QFileInfo(estapasta).fileName();
    const NomePasta novo = NovoNomePasta(actual, adjudicado, nomeAntigo, nomeNovo, cs);
    r.nomeNaoCorresponde = novo.nomeNaoCorresponde;
    // The name already says everything it should, so the disk is left alone; nomeNaoCorresponde
    // may still be set.
    if (novo.nome == actual)
        return r;
    r.resultado = RenomeiaPastaCompra(obra, estapasta, novo.nome, &r.caminho);
    // RenomeiaPastaCompra was given r.caminho to fill, so it is put back to the old path after a
    // failure.
    if (r.resultado != ResultadoPasta::Feito)
        r.caminho = estapasta;
    return r;
}

// Looks through all sub-folders, hidden and system files included. Files of zero bytes do not
// count, so a tree of empty files answers false; the first file with content ends the search.
bool TemFicheiros(const QString &pasta)
{
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().size() > 0)
            return true;
    }
    return false;
}

// Does not look at the contents: whether the folder still has files is for the caller to ask
// through TemFicheiros beforehand.
ResultadoPasta EliminaPasta(const QString &estapasta)
{
    if (PastaObraDaCompra(estapasta).isEmpty())
        return ResultadoPasta::ForaDaPasta;
    if (!QFileInfo(estapasta).isDir())
        return ResultadoPasta::Falhou;
    QFile pasta(estapasta);
    return pasta.moveToTrash() ? ResultadoPasta::Feito : ResultadoPasta::Falhou;
}

// Three answers: nothing when the site has no supplies folder, an empty PastaMapa when no folder
// matches, and otherwise a folder. Names are compared by their tail, so number and award prefixes
// do not hinder a match.
std::optional<PastaMapa> ProcuraPastaDaCompra(const QString &pastaObra, const QString &nome, const QString &estapasta)
{
    const QString fornecimentos = fs::findInFolder(pastaObra, PastaFornecimentos);
    if (fornecimentos.isEmpty())
        return std::nullopt;
    QStringList encontradas;
    for (const QString &p : PastaObra::Subpastas(fornecimentos))
        if (PastaObra::MesmoNome(CaudaPasta(QFileInfo(p).fileName()), nome))
            encontradas << p;
    if (encontradas.isEmpty())
        return PastaMapa{};
    PastaMapa r;
    // ambigua stays true even when estapasta settles the choice below. Without such a match the
    // last folder listed is taken.
    r.ambigua = encontradas.size() > 1;
    r.pasta = encontradas.last();
    for (const QString &p : encontradas)
        if (!estapasta.isEmpty() && QFileInfo(p).absoluteFilePath() == QFileInfo(estapasta).absoluteFilePath())
            r.pasta = p;
    return r;
}

namespace {

// A static local is built on first use, so the map does not depend on the order in which global
// objects are initialized.
QHash<QString, QString> &pastasGuardadas()
{
    static QHash<QString, QString> pastas;
    return pastas;
}

} // namespace

QString PastaObraGuardada(const QString &pastaObras, const QString &codigo)
{
    // The null character cannot occur in a path, so it keeps folder and code apart: "x/ab" with
    // "c" and "x/a" with "bc" get different keys.
    const QString chave = pastaObras + QChar(0) + codigo.toLower();
    QHash<QString, QString> &guardadas = pastasGuardadas();
    if (const auto it = guardadas.constFind(chave); it != guardadas.constEnd()) {
        // A remembered folder is trusted only while it still holds the site's .custos file. After
        // a move or rename the entry is dropped and the search runs again.
        if (!fs::findInFolder(*it, codigo + QStringLiteral(".custos")).isEmpty())
            return *it;
        guardadas.erase(it);
    }
    const QString pasta = PastaObra::Procura(pastaObras, codigo).PastaDaObra;
    // A failed search is not remembered, so a site folder created later is found on the next call.
    if (!pasta.isEmpty())
        guardadas.insert(chave, pasta);
    return pasta;
}

void EsquecePastasObra()
{
    pastasGuardadas().clear();
}

// ---- Consultations -----------------------------------------------------------------------------

std::vector<Consulta> LeConsultas(db::Database &base, const QString &obra, qint64 uid)
{
    std::vector<Consulta> consultas;
    // The values are bound by position: the site condition stands first in the WHERE clause, so
    // its parameter comes before uid.
    db::Recordset r = base.openRecordset(
        QStringLiteral("SELECT ID, uniqueid, fornecedor, datapedido, datarecebido, observacoes, utilizador "
                       "FROM RegistoConsultas WHERE %1 AND uniqueid = ? ORDER BY ID")
            .arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
        {RegraCodigoObra::Parametro(obra), uid});
    for (; !r.eof(); r.moveNext())
        consultas.push_back({r.value(QStringLiteral("ID")).toLong(), r.value(QStringLiteral("uniqueid")).toLong(),
                             r.value(QStringLiteral("fornecedor")).toText(), r.value(QStringLiteral("datapedido")).toText(),
                             r.value(QStringLiteral("datarecebido")).toText(),
                             r.value(QStringLiteral("observacoes")).toText(), r.value(QStringLiteral("utilizador")).toText()});
    return consultas;
}

// A positive id updates that row, anything else inserts a new one. fornecedorAntes tells three
// cases apart: the supplier read before, no value when lida was not given, and an empty text for a
// new row.
db::SaveResult GravaConsulta(db::Database &base, const QString &obra, qint64 uid, const Consulta &c, const QString &utilizador,
                             std::optional<QString> *fornecedorAntes, const Consulta *lida)
{
    if (c.id > 0) {
        std::vector<std::pair<QString, db::Value>> lidos;
        // These are the values the caller saw. The record gets them as its read state, so the set
        // calls that follow are measured against them.
        if (lida)
            lidos = {{QStringLiteral("fornecedor"), lida->fornecedor},
                     {QStringLiteral("datapedido"), lida->pedido},
                     {QStringLiteral("datarecebido"), lida->recebido},
                     {QStringLiteral("observacoes"), lida->observacoes}};
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("RegistoConsultas"), QStringLiteral("ID"), c.id, lidos);
        registo.set(QStringLiteral("fornecedor"), c.fornecedor);
        registo.set(QStringLiteral("datapedido"), c.pedido);
        registo.set(QStringLiteral("datarecebido"), c.recebido);
        registo.set(QStringLiteral("observacoes"), c.observacoes);
        // The stamp says who wrote the row last: never checked, only written with a change.
        if (registo.hasChanges())
            registo.set(QStringLiteral("utilizador"), utilizador);
        if (fornecedorAntes)
            *fornecedorAntes = lida ? std::optional<QString>(lida->fornecedor) : std::nullopt;
        return registo.save(base);
    }
    if (fornecedorAntes)
        *fornecedorAntes = QString();
    db::LoadedRecord nova = db::LoadedRecord::fresh(QStringLiteral("RegistoConsultas"));
    nova.set(QStringLiteral("obra"), obra);
    nova.set(QStringLiteral("uniqueid"), uid);
    nova.set(QStringLiteral("especialidade"), QString());
    nova.set(QStringLiteral("fornecedor"), c.fornecedor);
    nova.set(QStringLiteral("datapedido"), c.pedido);
    nova.set(QStringLiteral("datarecebido"), c.recebido);
    nova.set(QStringLiteral("observacoes"), c.observacoes);
    nova.set(QStringLiteral("utilizador"), utilizador);
    return nova.save(base);
}

// One transaction for the whole list: if the third of three inserts throws, the first two are
// rolled back and the exception goes on to the caller.
void AcrescentaConsultas(db::Database &base, const QString &obra, qint64 uid, const std::vector<FornecedorConsultado> &novos,
                         const QString &utilizador)
{
    base.beginTrans();
    try {
        for (const FornecedorConsultado &f : novos) {
            Consulta c;
            c.fornecedor = f.fornecedor;
            c.pedido = f.data;
            GravaConsulta(base, obra, uid, c, utilizador);
        }
        base.commitTrans();
    } catch (...) {
        base.rollback();
        throw;
    }
}

// ---- Plan changes ------------------------------------------------------------------------------

qint64 NovaCompraNaTarefa(office::ProjectPlan &plano, qint64 tarefa, const QString &nome)
{
    const office::PlanTask t = plano.taskByUid(tarefa);
    // Checked before the resource is added, so an unknown task leaves no purchase without a task
    // in the plan. The 0 returned means nothing was created.
    if (!t.isValid())
        return 0;
    // The mark "c" is what ModeloPlanoCompras::Carrega looks for; without it the new resource
    // would get no row.
    const qint64 uid = plano.addResource(nome, QStringLiteral("c"));
    plano.setResourceNumber(uid, office::ResourceField::Pam, 0);
    plano.setResourceMinutes(uid, office::ResourceField::ConsultationLead, MinutosNovaCompra);
    plano.setResourceMinutes(uid, office::ResourceField::AwardLead, MinutosNovaCompra);
    plano.assign(t, uid);
    return uid;
}

// The target is checked before the old assignment is removed, so a refused move leaves the
// purchase where it was. A move to the same task returns false, as nothing changed.
bool MudaCompraDeTarefa(office::ProjectPlan &plano, qint64 uid, qint64 de, qint64 para)
{
    const office::PlanTask destino = plano.taskByUid(para);
    if (!destino.isValid() || !plano.hasResource(uid))
        return false;
    if (de == para)
        return false;
    // A source task that no longer exists does not stop the move; there is just nothing to
    // unassign.
    if (const office::PlanTask origem = plano.taskByUid(de); origem.isValid())
        plano.unassign(origem, uid);
    plano.assign(destino, uid);
    return true;
}

std::vector<TarefaCompra> TarefasDeTopo(const office::ProjectPlan &plano)
{
    std::vector<TarefaCompra> tarefas;
    // Takes level 0 as well as level 1, while the headings of Carrega are level 1 only.
    for (const office::PlanTask &t : plano.tasks())
        if (t.outlineLevel() <= 1)
            tarefas.push_back({t.uid(), t.name()});
    return tarefas;
}

// ---- The change log ----------------------------------------------------------------------------

namespace {
// Shared by all callers in the process, so a log that cannot be written is announced once and not
// at every choice.
bool g_avisado = false;
}

QString LinhaEscolha(const QString &obra, const QString &compra, const QString &alteracao)
{
    return RegistoCompras::Linha(Relogio::Agora(), obra, compra, alteracao, shell::currentUserName());
}

void RegistaLinhas(const QStringList &linhas, const std::function<void()> &aviso)
{
    bool escritas = true;
    // Acrescenta stands left of && on purpose: the other way round, the first failure would keep
    // the remaining lines from being tried.
    for (const QString &linha : linhas)
        escritas = RegistoCompras::Acrescenta(PastaControlo, linha) && escritas;
    if (escritas || g_avisado)
        return;
    // Set before the call, so a further failure while aviso is still running does not warn again.
    // It is set without an aviso too, which uses up the one warning.
    g_avisado = true;
    if (aviso)
        aviso();
}

void RegistaEscolha(const QString &obra, const QString &compra, const QString &alteracao, const std::function<void()> &aviso)
{
    RegistaLinhas({LinhaEscolha(obra, compra, alteracao)}, aviso);
}

// After this the next failed write warns again.
void EsqueceAvisoRegisto()
{
    g_avisado = false;
}

} // namespace planocompras
