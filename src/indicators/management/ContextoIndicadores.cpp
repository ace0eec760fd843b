/*
 * Gives the management indicators their common ground: reading stored values and dates, cutting a
 * quarter off at today, and a per-run Contexto that opens the firm's databases when they are first
 * asked for. Each opener remembers that it has tried, so a failed file is not tried again in the
 * same run, and only the first failure message is kept. Contexto::Movimentos needs the control
 * database as well as the outside tables. It takes the credits from a process-wide cache while the
 * file marks match, else from LeMovimentosClientes, which turns each work's postings into the
 * running sums that AteDia searches.
 */
#include "indicators/management/ContextoIndicadores.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/BasesFirma.h"
#include "platform/db/Recordset.h"
#include "platform/xbase/Table.h"
#include "quality/data/Reclamacoes.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace FuncoesPublicas {

namespace {

constexpr int kFicheiroEmFalta = 6372; // "O ficheiro %1 não pôde ser aberto: ..."
constexpr int kTabelaEmFalta = 6373;   // "O ficheiro %1 não tem a tabela ou o campo %2: ..."

// A file as the cache below saw it.
struct MarcaFicheiro
{
    QString caminho;
    qint64 tamanho = -1;
    QDateTime alterado;
    bool operator==(const MarcaFicheiro &) const = default;
};

MarcaFicheiro marcaFicheiro(const QFileInfo &info)
{
    return {info.absoluteFilePath(), info.size(), info.lastModified()};
}

// Every file the works' credits are read from: the postings and their document lines, each
// table with the memo and index files beside it (its name up to the first "."), and the
// cost-control database, whose advances and corrections the credits take.
std::vector<MarcaFicheiro> marcasMovimentos(const QString &pastaTabelas, const QString &controlo)
{
    // The listing is sorted by name because two lists of marks are compared element by element,
    // and another order would look like a change. Cutting at the first dot lets a table and its
    // companion files match alike, so a change to any one of them makes the credits be read again.
    std::vector<MarcaFicheiro> marcas;
    const QFileInfoList ficheiros = QDir(pastaTabelas).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &f : ficheiros) {
        const QString nome = f.fileName().section(QLatin1Char('.'), 0, 0);
        if (nome.compare(QLatin1String("stkcc1"), Qt::CaseInsensitive) == 0 || nome.compare(QLatin1String("fact02"), Qt::CaseInsensitive) == 0)
            marcas.push_back(marcaFicheiro(f));
    }
    marcas.push_back(marcaFicheiro(QFileInfo(controlo)));
    return marcas;
}

// The credits of the last company folder read, while none of the files they come from changed.
struct CacheMovimentos
{
    std::vector<MarcaFicheiro> ficheiros;
    std::shared_ptr<const MovimentosClientes> movimentos;
};
CacheMovimentos &cache()
{
    // One entry serves the whole process and outlives each Contexto; reading another company
    // folder replaces it.
    static CacheMovimentos c;
    return c;
}

QString nomeFicheiro(const QString &caminho)
{
    return QDir::toNativeSeparators(QFileInfo(caminho).fileName());
}

} // namespace

Resultado Resultado::Numero(double v, int casas)
{
    // valor stays unrounded; only the text is formatted to casas decimals.
    return Resultado{v, FormataNumero(v, casas)};
}

bool TodasAsObras(const QString &obra)
{
    return obra.compare(QStringLiteral("todas"), Qt::CaseInsensitive) == 0;
}

bool TodosOsUtilizadores(const QString &utilizador)
{
    return utilizador.compare(QStringLiteral("todos"), Qt::CaseInsensitive) == 0;
}

std::optional<double> NumeroGuardado(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.isNumeric())
        return v.toDouble();
    const QString t = v.toText().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return LeNumeroTexto(t);
}

bool Marcado(const db::Value &v)
{
    return !v.isNull() && v.toBool();
}

std::optional<Periodo> JanelaTrimestre(int trimestre, int ano, const QDate &hoje)
{
    if (trimestre < 1 || trimestre > 4)
        return std::nullopt;
    // Quarter 2 gives month 3 * (2 - 1) + 1 = 4, so it runs from 1 April to the day before 1 July.
    // With hoje on 10 May the end becomes 10 May. For a quarter still to come the end falls before
    // the start, and MesNoPeriodo accepts no month in such a window.
    const QDate inicio(ano, 3 * (trimestre - 1) + 1, 1);
    QDate fim = inicio.addMonths(3).addDays(-1);
    if (fim >= hoje)
        fim = hoje;
    return Periodo{inicio, fim};
}

QDate DesviaDoisMeses(const QDate &fim, const QDate &hoje)
{
    // With hoje on 15 May the limit is 15 March: an end of 31 March goes back to 31 January, while
    // 15 March itself stays.
    return fim > hoje.addMonths(-2) ? fim.addMonths(-2) : fim;
}

bool MesNoPeriodo(const QDate &dia, const Periodo &periodo)
{
    if (!dia.isValid())
        return false;
    // The month is judged by its first day alone: a period starting on 15 January leaves January
    // out, and one ending on 1 March takes March in.
    const QDate primeiro(dia.year(), dia.month(), 1);
    return primeiro >= periodo.inicio && primeiro <= periodo.fim;
}

QString TextoDataCurta(const QDate &dia)
{
    return dia.isValid() && dia != QDate(1899, 12, 30) ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString TextoDiaPlano(const QDate &dia)
{
    return dia.toString(QStringLiteral("dd-MM-yyyy"));
}

std::optional<QDate> LeDia(const db::Value &valor)
{
    // A date value is settled here, valid or not; past this point only text is read, so a number
    // never becomes a day.
    if (valor.type() == db::Value::Type::Date) {
        const QDate d = valor.toDate().date();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    if (valor.type() != db::Value::Type::Text)
        return std::nullopt;
    const QString t = valor.toText().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The first reader that recognises the text wins, so changing the order of the three could
    // change the day of a text that more than one accepts.
    if (const auto d = BaseControlo::DiaGuardado(t))
        return d;
    // Only the first ten characters count, so an ISO text with a time after the day still gives
    // its day.
    if (const QDate iso = QDate::fromString(t.left(10), Qt::ISODate); iso.isValid())
        return iso;
    return LeDataDia(t);
}

double MovimentosObra::AteDia(const QDate &dia) const
{
    // Finds the first entry later than dia and steps back one. With 100 on 3 May and 150 on 10
    // May, 7 May gives 100, 10 May gives 150 and 1 May gives 0.
    const auto depois = std::upper_bound(acumulado.begin(), acumulado.end(), dia,
                                         [](const QDate &d, const std::pair<QDate, double> &p) { return d < p.first; });
    return depois == acumulado.begin() ? 0.0 : std::prev(depois)->second;
}

MovimentosClientes LeMovimentosClientes(const QString &pastaEmpresa, const db::Database &controlo)
{
    CreditosObra::Creditos::ContasPorDia porObra =
        CreditosObra::Creditos::ContasDasObras(controlo, LancamentosLedgora::ClientesLedgora(pastaEmpresa));
    MovimentosClientes resultado;
    resultado.reserve(porObra.size());
    for (auto &[chave, movimentos] : porObra) {
        // AteDia searches by halves, so the days must ascend, and each must hold its full sum.
        // Postings of one day are therefore merged: 100 and -20 on 5 January, then 50 on 9
        // January, leave 80 for the 5th and 130 for the 9th.
        std::stable_sort(movimentos.begin(), movimentos.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        MovimentosObra &m = resultado[chave];
        double soma = 0;
        for (const auto &[dia, v] : movimentos) {
            soma += v;
            if (!m.acumulado.empty() && m.acumulado.back().first == dia)
                m.acumulado.back().second = soma;
            else
                m.acumulado.emplace_back(dia, soma);
        }
    }
    return resultado;
}

const MovimentosObra *MovimentosDaObra(const MovimentosClientes &movimentos, const QString &obra)
{
    // The map is keyed by Chave, so the name has to pass through it too. The pointer returned
    // belongs to the map and lasts no longer than it does.
    const auto it = movimentos.find(CreditosObra::Chave(obra));
    return it == movimentos.end() ? nullptr : &it->second;
}

Contexto::Contexto(QString pastaControlo, QString pastaEmpresa, QDate hoje)
    : m_pastaControlo(std::move(pastaControlo)), m_pastaEmpresa(std::move(pastaEmpresa)), m_hoje(hoje)
{
}

Contexto Contexto::DoPrograma()
{
    Contexto c(::PastaControlo, LancamentosLedgora::PastaEmpresa(), Relogio::Hoje());
    c.DiferimentoClientes = ::DiferimentoClientes;
    c.DiferimentoFornecedores = ::DiferimentoFornecedores;
    return c;
}

void Contexto::Regista(const QString &mensagem)
{
    // A later failure never replaces the first, so an indicator can carry on after an error
    // without hiding its cause.
    if (!m_falha)
        m_falha = mensagem;
}

void Contexto::RegistaFicheiroEmFalta(const QString &nome)
{
    Regista(Linguagens2::Traduz(kFicheiroEmFalta).arg(nome));
}

db::Database *Contexto::abre(std::unique_ptr<db::Database> &onde, bool &tentado, const QString &caminho)
{
    // The flag, not the pointer, tells whether the file was tried: nullptr alone could mean either
    // not yet opened or failed.
    if (tentado)
        return onde.get();
    tentado = true;
    try {
        // The throw sends a missing file down the same path as one that fails to open, so both
        // leave one message and nullptr.
        if (!BasesFirma::Existe(caminho))
            throw std::runtime_error("missing");
        onde = std::make_unique<db::Database>(db::Database::open(caminho, db::Database::Mode::ReadOnly));
    } catch (const std::exception &) {
        // With no path to name, the message names the control folder instead.
        Regista(Linguagens2::Traduz(kFicheiroEmFalta).arg(nomeFicheiro(caminho.isEmpty() ? m_pastaControlo : caminho)));
        onde.reset();
    }
    return onde.get();
}

db::Database *Contexto::Controlo()
{
    return abre(m_controlo, m_tentouControlo, BaseControlo::CaminhoFicheiro(m_pastaControlo));
}

db::Database *Contexto::Orcamentos()
{
    return abre(m_orcamentos, m_tentouOrcamentos, RegistoOrcamentos::CaminhoFicheiro(m_pastaControlo));
}

db::Database *Contexto::ObrasAdjudicadas()
{
    return abre(m_obrasadj, m_tentouObrasadj, ObrasAdjudicadas::CaminhoFicheiro(m_pastaControlo));
}

db::Database *Contexto::Reclamacoes()
{
    if (m_tentouRclm)
        return m_rclm.get();
    m_tentouRclm = true;
    try {
        // The leading :: is needed, since inside the class the bare name means this method.
        m_rclm = std::make_unique<db::Database>(::Reclamacoes::Abre(m_pastaControlo));
    } catch (const std::exception &) {
        Regista(Linguagens2::Traduz(kFicheiroEmFalta).arg(QStringLiteral("carvelo.rclm")));
    }
    return m_rclm.get();
}

bool Contexto::Tem(db::Database *base, const QString &tabela, std::initializer_list<const char *> campos)
{
    // No message is added here, because the openers keep their own when they return nullptr.
    if (!base)
        return false;
    const auto falta = [&](const QString &nome) {
        Regista(Linguagens2::Traduz(kTabelaEmFalta).arg(nomeFicheiro(base->path()), nome));
        return false;
    };
    if (!base->hasTable(tabela))
        return falta(tabela);
    for (const char *c : campos)
        if (!base->hasField(tabela, QString::fromLatin1(c)))
            return falta(tabela + u'.' + QString::fromLatin1(c));
    return true;
}

const MovimentosClientes *Contexto::Movimentos()
{
    if (m_tentouMovimentos)
        return m_movimentos.get();
    m_tentouMovimentos = true;
    if (const auto problema = LancamentosLedgora::ProblemaPasta(m_pastaEmpresa)) {
        Regista(*problema);
        return nullptr;
    }
    try {
        // Opening the table proves that it can be read and gives the folder where its companion
        // files are listed.
        const xbase::Table t = xbase::Table::open(m_pastaEmpresa, QStringLiteral("stkcc1"));
        db::Database *controlo = Controlo();
        if (!controlo)
            return nullptr;
        // The marks are taken before the reading: if a file changes meanwhile, the stored marks
        // are the older ones and the next run reads again.
        std::vector<MarcaFicheiro> ficheiros = marcasMovimentos(QFileInfo(t.path()).absolutePath(), controlo->path());
        CacheMovimentos &c = cache();
        // A database on a server has no file whose size and time would tell that another
        // workstation changed it: its credits are read each time.
        if (c.movimentos && c.ficheiros == ficheiros && !controlo->isOnServer()) {
            // The run shares ownership of the credits, so its pointer stays good even if the cache
            // is later given other ones.
            m_movimentos = c.movimentos;
        } else {
            m_movimentos = std::make_shared<const MovimentosClientes>(LeMovimentosClientes(m_pastaEmpresa, *controlo));
            // Reached only after a complete read; when reading throws, the cache keeps its earlier
            // entry.
            c = CacheMovimentos{std::move(ficheiros), m_movimentos};
        }
    } catch (const std::exception &e) {
        Regista(LancamentosLedgora::MensagemFalha(e, m_pastaEmpresa));
        m_movimentos.reset();
    }
    return m_movimentos.get();
}

} // namespace FuncoesPublicas
