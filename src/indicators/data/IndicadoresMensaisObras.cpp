#include "indicators/data/IndicadoresMensaisObras.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/BasesFirma.h"
#include "firm/Metas.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/RowReader.h"
#include "platform/db/Value.h"
#include "quality/data/Reclamacoes.h"
#include "tenders/data/ObrasAdjudicadas.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace IndicadoresMensaisObras {

namespace {

const int mensaisTitulos[NumColunas] = {0, // the record's ID, named after its field
                                        3020,
                                        8393,
                                        8394,
                                        8395,
                                        8396,
                                        8397,
                                        8398,
                                        7303,
                                        8399,
                                        7290,
                                        0,
                                        0,
                                        8400,
                                        8401,
                                        8402,
                                        8403,
                                        8404,
                                        8205,
                                        443,
                                        8405,
                                        8406,
                                        8407,
                                        8408,
                                        7291,
                                        8409,
                                        7292,
                                        8410};

// A month as one number, so that months compare and step as integers.
int mensalChave(const QDate &dia)
{
    return dia.year() * 12 + dia.month() - 1;
}

QDate mensalPrimeiroDia(int chave)
{
    return QDate(chave / 12, chave % 12 + 1, 1);
}

// The month whose deferral window of that many days (0 to 25) holds the day: the window of a
// month runs from its first day plus dias to the same day a month later, less one.
int mensalJanela(const QDate &dia, int dias)
{
    return mensalChave(dia.addDays(-dias));
}

// Codes of the cost-control tables match by the one rule of a work's code: case and blanks at
// either end ignored, as another program may have stored them.
QString mensalCodigo(const QString &codigo)
{
    return CreditosObra::Chave(codigo);
}

// A cell holding a number shown with that many decimals: the number is the one shown.
Celula mensalNumero(double valor, int casas)
{
    return {FuncoesPublicas::ArredondaMontante(valor, casas), FuncoesPublicas::FormataNumero(valor, casas)};
}

Celula mensalInteiro(qint64 valor)
{
    return {double(valor), QString::number(valor)};
}

struct Obra
{
    qint64 id = 0;
    QString codigo;
    std::optional<double> indiretos;
    QDate inicio;
    bool emExecucao = false;
    qint64 prazo = 0;
    double valor = 0; // award plus extra works
    QString ref;      // the start of its awarded-works rows
};

struct Somas
{
    double linhas = 0;    // the credits
    double indiretos = 0; // the credits' share
    double fornecedores = 0;
    double maoObra = 0;
    double equipamentos = 0;
    double autos = 0;
    double planoPagamentos = 0;
};

// The works, in the order their start dates give (then their IDs); each code names the work of
// its first row.
QString mensalObrasSql(const db::Database &base)
{
    const QString t = QStringLiteral("Obras");
    const auto campo = [&](const char *nome) {
        return base.hasField(t, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
    };
    return QStringLiteral("SELECT ID, obra, %1, %2, %3, %4, %5, %6, %7, %8 FROM Obras ORDER BY ID")
        .arg(campo("CustosIndiretos"), campo("datainicio"), campo("Estado"), campo("prazo"), campo("prazoprorrogacao"),
             campo("valoradjudicacao"), campo("valortrabalhosamais"), campo("ref"));
}

void mensalLeObras(const db::Database &base, std::vector<Obra> &obras, std::unordered_map<QString, std::size_t> &porCodigo,
                   std::vector<std::size_t> &ordemInicio)
{
    db::RowReader r(base, mensalObrasSql(base));
    while (r.next()) {
        Obra o;
        o.id = r.toLong(0);
        o.codigo = r.toText(1);
        if (!r.isNull(2))
            o.indiretos = FuncoesPublicas::LeNumeroTexto(r.toText(2));
        o.inicio = r.toDay(3);
        o.emExecucao = !r.isNull(4) && r.toBool(4);
        o.prazo = r.toLong(5) + r.toLong(6);
        o.valor = r.toDouble(7) + r.toDouble(8);
        o.ref = r.isNull(9) ? QString() : r.toText(9).trimmed();
        porCodigo.try_emplace(mensalCodigo(o.codigo), obras.size());
        obras.push_back(std::move(o));
    }
    for (std::size_t i = 0; i < obras.size(); ++i)
        ordemInicio.push_back(i);
    std::stable_sort(ordemInicio.begin(), ordemInicio.end(), [&](std::size_t a, std::size_t b) {
        const QDate &x = obras[a].inicio, &y = obras[b].inicio;
        if (x.isValid() != y.isValid())
            return !x.isValid();
        return x < y;
    });
}

// Whether the work is in execution in month chave: started then or before, and still marked in
// execution or with its term ending then or later. A concluded work starting in the month or
// later is passed over; the works after it in start order are still looked at.
bool mensalEmExecucao(const Obra &o, int chave)
{
    if (!o.inicio.isValid())
        return false;
    const int inicio = mensalChave(o.inicio);
    if (inicio > chave || (!o.emExecucao && inicio >= chave))
        return false;
    return o.emExecucao || mensalChave(o.inicio.addDays(o.prazo)) >= chave;
}

// The works' monthly rows of all works, by calendar month.
struct MesObras
{
    double autos = 0;
    double planoPagamentos = 0;
    double maoObra = 0;
    double equipamentos = 0;
    qint64 prazos = 0;
    bool comPrazos = false; // a numeric deadline mark was summed
    std::array<double, 3> classes{};  // quality, safety, environment: the positive marks
    std::array<qint64, 3> contagens{};
};

// The read of the works' monthly rows (none when the database has no such table).
std::optional<QString> mensalMesesObrasSql(const db::Database &base)
{
    const QString t = QStringLiteral("ObrasMensal");
    if (!base.hasTable(t))
        return std::nullopt;
    const auto campo = [&](const char *nome) {
        return base.hasField(t, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
    };
    return QStringLiteral("SELECT data, %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM ObrasMensal")
        .arg(campo("valorauto"), campo("valorautotm"), campo("ppagamentosatual"), campo("custosmo"), campo("custoseq"),
             campo("naoconfseguranca"), campo("classqualidade"), campo("classseguranca"), campo("classambiente"));
}

// The read of the supplier invoices' days and amounts (none when the database has no such table).
std::optional<QString> mensalFornecedoresSql(const db::Database &base)
{
    const QString t = QStringLiteral("Faturas");
    if (!base.hasTable(t))
        return std::nullopt;
    const QString anulada = base.hasField(t, QStringLiteral("anulada")) ? QStringLiteral(" WHERE ") + DocumentoEmVigorSql() : QString();
    // On a server only each stored date's sum crosses the link: a firm's hundreds of thousands of
    // documents fall on a few thousand dates, and a month's window takes whole dates. A file reads
    // its rows in its own order faster than its engine groups them.
    const QString grupo = base.isOnServer() ? QStringLiteral(" GROUP BY data") : QString();
    return QStringLiteral("SELECT data, %1, CAST(data AS TEXT) FROM Faturas%2%3")
        .arg(grupo.isEmpty() ? QStringLiteral("valorsemiva") : QStringLiteral("SUM(valorsemiva)"), anulada, grupo);
}

std::map<int, MesObras> mensalMesesObras(const db::Database &base)
{
    std::map<int, MesObras> meses;
    const std::optional<QString> sql = mensalMesesObrasSql(base);
    if (!sql)
        return meses;
    db::RowReader r(base, *sql);
    while (r.next()) {
        const QDate dia = r.toDay(0);
        if (!dia.isValid())
            continue;
        MesObras &s = meses[mensalChave(dia)];
        s.autos += r.toDouble(1) + r.toDouble(2);
        s.planoPagamentos += r.toDouble(3);
        s.maoObra += r.toDouble(4);
        s.equipamentos += r.toDouble(5);
        if (!r.isNull(6))
            if (const auto prazo = FuncoesPublicas::LeNumeroTexto(r.toText(6))) {
                s.prazos += qint64(*prazo);
                s.comPrazos = true;
            }
        for (int c = 0; c < 3; ++c)
            if (const double v = r.toDouble(7 + c); v > 0) {
                s.classes[std::size_t(c)] += v;
                ++s.contagens[std::size_t(c)];
            }
    }
    return meses;
}

class Proprias
{
public:
    Proprias(const db::Database &base, const Pedido &pedido)
        : m_base(base)
        , m_pedido(pedido)
    {
    }

    Resultado corre()
    {
        leAdiante();
        leObras();
        leLinhas();
        if (!m_primeiro)
            return {};
        leFornecedores();
        leMesesObras();
        constroi();
        PassaAnos(m_res);
        return std::move(m_res);
    }

    // The year-to-date invoicing and industrial cost of every row, from the cells as shown; the
    // December rows in bold.
    static void PassaAnos(Resultado &res)
    {
        int ano = 0;
        double f = 0, d = 0;
        for (Mes &m : res.meses) {
            if (m.primeiroDia.year() != ano) {
                ano = m.primeiroDia.year();
                f = d = 0;
            }
            f += m.celulas[ColFaturacao].numero.value_or(0);
            d += m.celulas[ColDebitos].numero.value_or(0);
            if (f > 0) {
                m.celulas[ColFaturacaoAno] = mensalNumero(f, 0);
                m.celulas[ColCustoIndustrialAno] = mensalNumero(d * 100 / f, 0);
            }
            m.negrito = m.primeiroDia.month() == 12;
        }
    }

private:
    Somas &mes(int chave) { return m_somas[chave]; }

    const Obra *obra(const QString &codigo) const
    {
        const auto i = m_porCodigo.find(mensalCodigo(codigo));
        return i == m_porCodigo.end() ? nullptr : &m_obras[i->second];
    }

    // The reads that follow, each independent of the others' rows: said ahead, a server answers
    // them in one exchange (the invoices and monthly rows are not asked of a firm without credits).
    void leAdiante()
    {
        std::vector<db::AheadRead> leituras{{mensalObrasSql(m_base)}};
        for (db::AheadRead &l : CreditosObra::Creditos::LeiturasLe(m_base, ResultadosMensais::ClientesProprios()))
            leituras.push_back(std::move(l));
        for (const std::optional<QString> &sql : {mensalFornecedoresSql(m_base), mensalMesesObrasSql(m_base)})
            if (sql)
                leituras.push_back({*sql});
        m_base.readAhead(leituras);
    }

    void leObras() { mensalLeObras(m_base, m_obras, m_porCodigo, m_ordemInicio); }

    // The works' credits: each entry in the month whose client window holds its own day, and each
    // work's invoicing by the calendar month of its day for the works in execution.
    void leLinhas()
    {
        const CreditosObra::Creditos creditos = CreditosObra::Creditos::Le(m_base, ResultadosMensais::ClientesProprios());
        const int anoMinimo = m_pedido.hoje.year() - 1;
        std::map<std::size_t, std::map<int, double>> faturadoObras;
        for (const CreditosObra::Credito &e : creditos.Entradas()) {
            if (!e.conta)
                continue;
            const QDate dia = e.data.date();
            const Obra *o = obra(e.obra);
            if (o)
                faturadoObras[std::size_t(o - m_obras.data())][mensalChave(dia)] += e.valor;
            if (m_pedido.apenasAnoActual && dia.year() < anoMinimo)
                continue;
            m_primeiro = std::min(m_primeiro.value_or(mensalChave(dia)), mensalChave(dia));
            const int chave = mensalJanela(dia, m_pedido.dc);
            m_ultimo = std::max(m_ultimo.value_or(chave), chave);
            Somas &s = mes(chave);
            s.linhas += e.valor;
            if (o && o->indiretos)
                s.indiretos += e.valor * *o->indiretos / 100;
        }
        // Each work's invoicing to date, month by month.
        for (auto &[o, meses] : faturadoObras) {
            double soma = 0;
            for (const auto &[chave, valor] : meses)
                m_faturado[o].emplace_back(chave, soma += valor);
        }
    }

    void leFornecedores()
    {
        const std::optional<QString> sql = mensalFornecedoresSql(m_base);
        if (!sql)
            return;
        db::RowReader r(m_base, *sql);
        DiasLidos dias;
        while (r.next())
            if (const QDate dia = dias(r, 0, 2); dia.isValid())
                mes(mensalJanela(dia, m_pedido.df)).fornecedores += r.toDouble(1);
    }

    // The works' monthly rows count in their calendar month.
    void leMesesObras()
    {
        for (const auto &[chave, o] : mensalMesesObras(m_base)) {
            Somas &s = mes(chave);
            s.autos += o.autos;
            s.planoPagamentos += o.planoPagamentos;
            s.maoObra += o.maoObra;
            s.equipamentos += o.equipamentos;
        }
    }

    // The works in execution in month chave: their value and what they invoiced up to its end.
    std::pair<double, double> emExecucao(int chave) const
    {
        double valor = 0, faturado = 0;
        for (std::size_t i : m_ordemInicio) {
            const Obra &o = m_obras[i];
            if (!mensalEmExecucao(o, chave))
                continue;
            valor += o.valor;
            const auto f = m_faturado.find(i);
            if (f == m_faturado.end())
                continue;
            const auto ate = std::upper_bound(f->second.begin(), f->second.end(), std::make_pair(chave, std::numeric_limits<double>::max()));
            if (ate != f->second.begin())
                faturado += std::prev(ate)->second;
        }
        return {valor, faturado};
    }

    void constroi()
    {
        const int ultimo = std::max(*m_ultimo, *m_primeiro);
        const int hoje = mensalChave(m_pedido.hoje);
        double cd = 0;
        for (int chave = *m_primeiro; chave <= std::max(ultimo, hoje); ++chave) {
            const auto s = m_somas.find(chave);
            const Somas vazio;
            const Somas &x = s == m_somas.end() ? vazio : s->second;
            Mes m;
            m.primeiroDia = mensalPrimeiroDia(chave);
            m.celulas[ColData] = {std::nullopt, FuncoesPublicas::TextoMes(m.primeiroDia)};
            m.celulas[ColAno] = mensalInteiro(m.primeiroDia.year());
            m.celulas[ColMes] = mensalInteiro(m.primeiroDia.month());
            m.celulas[ColMaoObra] = mensalNumero(x.maoObra, 0);
            if (chave > ultimo) {
                // After the last client document: the costs alone.
                m.celulas[ColFaturacao] = {std::nullopt, SemLancamentos()};
                m.celulas[ColDebitos] = mensalNumero(x.fornecedores + x.maoObra + x.equipamentos, 0);
                m_res.meses.push_back(std::move(m));
                continue;
            }
            const double faturacao = x.linhas;
            const double debitos = x.fornecedores + x.indiretos + x.maoObra + x.equipamentos;
            if (m.primeiroDia.month() == 1)
                cd = 0;
            cd += faturacao - debitos;
            m.celulas[ColFaturacao] = mensalNumero(faturacao, 0);
            m.celulas[ColDebitos] = mensalNumero(debitos, 0);
            m.celulas[ColAutos] = mensalNumero(x.autos, 0);
            m.celulas[ColFaturacaoAno] = mensalNumero(x.planoPagamentos, 0);
            // Whole units as a plain number: the month's documents list reads it back.
            m.celulas[ColIndiretos] = mensalInteiro(qint64(FuncoesPublicas::ArredondaMontante(x.indiretos, 0)));
            m.celulas[ColCD] = mensalNumero(cd / 1000, 0);
            if (faturacao != 0)
                m.celulas[ColCustoIndustrial] = mensalNumero(debitos / faturacao * 100, 1);
            const auto [valor, faturado] = emExecucao(chave);
            if (faturado > 0)
                m.celulas[ColObrasExecucao] = mensalNumero(valor - faturado, 0);
            m_res.meses.push_back(std::move(m));
        }
    }

    const db::Database &m_base;
    const Pedido &m_pedido;
    Resultado m_res;
    std::vector<Obra> m_obras;
    std::vector<std::size_t> m_ordemInicio;
    std::unordered_map<QString, std::size_t> m_porCodigo;
    std::map<int, Somas> m_somas;
    std::unordered_map<std::size_t, std::vector<std::pair<int, double>>> m_faturado;
    std::optional<int> m_primeiro;
    std::optional<int> m_ultimo;
};

} // namespace

std::vector<ObraEmExecucao> ObrasEmExecucao(const db::Database &base, const QDate &mes, const QString &pastaEmpresa)
{
    const int chave = mensalChave(mes);
    const QDate fimMes = mensalPrimeiroDia(chave).addMonths(1).addDays(-1);
    std::vector<ObraEmExecucao> res;
    std::unordered_map<QString, std::size_t> indice;
    {
        const QString t = QStringLiteral("Obras");
        const auto campo = [&](const char *nome) {
            return base.hasField(t, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
        };
        db::RowReader r(base, QStringLiteral("SELECT obra, %1, %2, %3, %4, %5, %6 FROM Obras ORDER BY ID")
                                  .arg(campo("datainicio"), campo("Estado"), campo("prazo"), campo("prazoprorrogacao"),
                                       campo("valoradjudicacao"), campo("valortrabalhosamais")));
        while (r.next()) {
            const QDate inicio = r.toDay(1);
            if (!inicio.isValid() || mensalChave(inicio) > chave)
                continue;
            const bool emExecucao = !r.isNull(2) && r.toBool(2);
            if (!emExecucao && mensalChave(inicio.addDays(r.toLong(3) + r.toLong(4))) < chave)
                continue;
            ObraEmExecucao o;
            o.obra = r.toText(0);
            o.valor = r.toDouble(5) + r.toDouble(6);
            indice.try_emplace(mensalCodigo(o.obra), res.size());
            res.push_back(std::move(o));
        }
    }
    if (res.empty())
        return res;
    const auto daObra = [&](const QString &codigo) -> ObraEmExecucao * {
        const auto i = indice.find(mensalCodigo(codigo));
        return i == indice.end() ? nullptr : &res[i->second];
    };
    {
        const QString t = QStringLiteral("ObrasMensal");
        const auto campo = [&](const char *nome) {
            return base.hasField(t, QString::fromLatin1(nome)) ? QString::fromLatin1(nome) : QStringLiteral("NULL");
        };
        db::RowReader r(base, QStringLiteral("SELECT ID, obra, data, %1, %2, %3, %4, %5 FROM ObrasMensal ORDER BY ID")
                                  .arg(campo("valorauto"), campo("valorautotm"), campo("naoconfseguranca"), campo("classseguranca"),
                                       campo("classambiente")));
        while (r.next()) {
            ObraEmExecucao *o = daObra(r.toText(1));
            if (!o)
                continue;
            o->autosAcumulados += r.toDouble(3) + r.toDouble(4);
            const QDate dia = r.toDay(2);
            // The first row of the month is the one its marks are kept in.
            if (dia.isValid() && mensalChave(dia) == chave && !o->idMes) {
                o->idMes = r.toLong(0);
                for (int m = 0; m < 3; ++m) {
                    // A class stored as a number is shown as every number of the grid is, in the
                    // regional form, with the decimals it has.
                    const db::Value v = r.value(5 + m);
                    o->marcasLidas[std::size_t(m)] = v;
                    o->marcas[std::size_t(m)] = v.isNull()      ? QString()
                                                : v.isNumeric() ? FuncoesPublicas::FormataQuantidade(v.toDouble(), 10)
                                                                : v.toText();
                }
            }
        }
    }
    // Each work's credits up to the month's end, from the outside postings when a folder is given.
    const std::unique_ptr<ResultadosMensais::FonteClientes> fonte =
        pastaEmpresa.isEmpty() ? std::unique_ptr<ResultadosMensais::FonteClientes>(std::make_unique<ResultadosMensais::ClientesProprios>())
                               : std::make_unique<LancamentosLedgora::ClientesLedgora>(pastaEmpresa);
    // Kept by name: the entries are the unit's own, and a temporary would be gone before the loop.
    const CreditosObra::Creditos creditos = CreditosObra::Creditos::Le(base, *fonte, QString(), CreditosObra::Opcoes{.semTextos = true});
    for (const CreditosObra::Credito &e : creditos.Entradas())
        if (ObraEmExecucao *o = e.conta && e.data.date() <= fimMes ? daObra(e.obra) : nullptr)
            o->faturado += e.valor;
    return res;
}

QString CampoMarca(Marca marca)
{
    static const char *const campos[] = {"naoconfseguranca", "classseguranca", "classambiente"};
    return QString::fromLatin1(campos[int(marca)]);
}

db::SaveResult GravaMarca(db::Database &base, const QDate &mes, const std::vector<ObraEmExecucao> &obras, Marca marca,
                          const db::Value &valor)
{
    const QString campo = CampoMarca(marca);
    const QDate primeiro = mensalPrimeiroDia(mensalChave(mes));
    const db::Params mesDe{primeiro.toString(Qt::ISODate), primeiro.addMonths(1).toString(Qt::ISODate)};
    db::SaveResult r;
    db::Transaction transaccao(base);
    for (const ObraEmExecucao &o : obras) {
        std::optional<qint64> id = o.idMes;
        if (!id) {
            // The work's row of the month may have come from another user since the list was read:
            // the mark was read as none, and is written only while it still has none.
            const db::Value existente = base.scalar(
                QStringLiteral("SELECT MIN(ID) FROM ObrasMensal WHERE %1 AND data >= ? AND data < ?").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                {CreditosObra::ParametroObra(o.obra), mesDe[0], mesDe[1]});
            if (!existente.isNull())
                id = existente.toLong();
        }
        db::LoadedRecord registo = id ? db::LoadedRecord::fromRead(QStringLiteral("ObrasMensal"), QStringLiteral("ID"), *id,
                                                                   {{campo, o.marcasLidas[std::size_t(marca)]}})
                                      : db::LoadedRecord::fresh(QStringLiteral("ObrasMensal"));
        if (registo.isNew()) {
            registo.set(QStringLiteral("obra"), o.obra);
            registo.set(QStringLiteral("data"), db::Value(primeiro));
        }
        registo.set(campo, valor);
        r = registo.save(base);
        if (!r.saved())
            return r; // the transaction goes back: nothing written
    }
    transaccao.commit();
    return r;
}

namespace {

FonteReclamacoes &externaReclamacoes()
{
    static FonteReclamacoes fonte;
    return fonte;
}

// A month's client window: its postings, advances and corrections.
struct SomasExterna
{
    double clientes = 0;  // signed: a sale takes off, a return adds
    double debitos = 0;   // the indirect share
    double indiretos = 0; // signed as the client sum
};

// A row of the backlog as the load keeps it: the file's rows, then the month copies it makes.
struct LinhaAdj
{
    qint64 id = 0; // 0: a copy made by this load
    int chave = -1; // its month; -1 without a date
    QString obra;
    std::optional<double> valor;
    bool removida = false;
};

class Externa
{
public:
    Externa(const db::Database &base, const FontesExternas &fontes, const Pedido &pedido)
        : m_base(base)
        , m_fontes(fontes)
        , m_pedido(pedido)
    {
    }

    Resultado corre(Escritas *escritas)
    {
        mensalLeObras(m_base, m_obras, m_porCodigo, m_ordemInicio);
        leLancamentos();
        if (!m_primeiro)
            return {};
        leFornecedores();
        m_meses = mensalMesesObras(m_base);
        leAdjudicadas();
        constroi();
        PassaAnos();
        leReclamacoes();
        if (escritas) {
            for (const LinhaAdj &l : m_adj) {
                if (l.id && l.removida)
                    escritas->adjRemovidas.push_back(l.id);
                else if (!l.id && !l.removida)
                    escritas->adjCopias.push_back({mensalPrimeiroDia(l.chave), l.obra, l.valor});
            }
            escritas->faturacao = std::move(m_faturacao);
            escritas->custos = std::move(m_custos);
        }
        return std::move(m_res);
    }

private:
    const Obra *obra(const QString &codigo) const
    {
        const auto i = m_porCodigo.find(mensalCodigo(codigo.trimmed()));
        return i == m_porCodigo.end() ? nullptr : &m_obras[i->second];
    }

    // The client postings in date order, once: each counts in the month whose client window holds
    // its day (from the month of the first one on), and adds to its work's invoicing to date.
    void leLancamentos()
    {
        const int anoMinimo = m_pedido.hoje.year() - 1;
        std::optional<CreditosObra::Creditos> lidos;
        if (!m_fontes.creditos)
            lidos = CreditosObra::Creditos::Le(m_base, LancamentosLedgora::ClientesLedgora(m_fontes.pastaEmpresa), QString(),
                                               CreditosObra::Opcoes{.semTextos = true});
        // What counts of the works' credits, by date; the sum is kept signed as the cache keeps it.
        std::vector<const CreditosObra::Credito *> contam;
        for (const CreditosObra::Credito &e : (m_fontes.creditos ? *m_fontes.creditos : *lidos).Entradas())
            if (e.conta)
                contam.push_back(&e);
        std::stable_sort(contam.begin(), contam.end(), [](const auto *a, const auto *b) { return a->data.date() < b->data.date(); });
        for (const CreditosObra::Credito *e : contam) {
            const QDate dia = e->data.date();
            const QString codigo = e->obra.trimmed();
            const double montante = -e->valor;
            auto &faturado = m_faturado[codigo];
            faturado.emplace_back(mensalChave(dia), (faturado.empty() ? 0 : faturado.back().second) - montante);
            if (m_pedido.apenasAnoActual && dia.year() < anoMinimo)
                continue;
            if (!m_primeiro) {
                m_primeiro = mensalChave(dia);
                m_ultimo = *m_primeiro;
                m_desde[*m_primeiro] = *m_primeiro;
            }
            const int chave = mensalJanela(dia, m_pedido.dc);
            if (chave < *m_primeiro)
                continue; // before the first month's window
            // The months opened by this posting delete backlog from its own calendar month on.
            for (int k = *m_ultimo + 1; k <= chave; ++k)
                m_desde[k] = mensalChave(dia);
            m_ultimo = std::max(*m_ultimo, chave);
            SomasExterna &s = m_somas[chave];
            s.clientes += montante;
            if (const Obra *o = obra(codigo); o && o->indiretos) {
                const double parte = montante * *o->indiretos / 100;
                s.debitos -= parte;
                s.indiretos += parte;
            }
        }
    }

    QString semAnuladas(const QString &tabela) const
    {
        return m_base.hasField(tabela, QStringLiteral("anulada")) ? QStringLiteral(" WHERE ") + DocumentoEmVigorSql() : QString();
    }

    // Supplier invoices in their supplier windows, also for the months after the last posting.
    void leFornecedores()
    {
        if (!m_base.hasTable(QStringLiteral("Faturas")))
            return;
        db::RowReader r(m_base, QStringLiteral("SELECT data, valorsemiva, CAST(data AS TEXT) FROM Faturas%1").arg(semAnuladas(QStringLiteral("Faturas"))));
        DiasLidos dias;
        while (r.next())
            if (const QDate dia = dias(r, 0, 2); dia.isValid())
                m_fornecedores[mensalJanela(dia, m_pedido.df)] += r.toDouble(1);
    }

    void leAdjudicadas()
    {
        if (!m_fontes.adjudicadas)
            return;
        for (const ObrasAdjudicadas::Linha &a : ObrasAdjudicadas(*m_fontes.adjudicadas).Todas())
            acrescentaAdj({a.id, a.data.isValid() ? mensalChave(a.data) : -1, a.obra, a.valor, false});
    }

    void acrescentaAdj(LinhaAdj l)
    {
        const std::size_t i = m_adj.size();
        if (l.chave >= 0) {
            m_adjMes[l.chave].push_back(i);
            m_adjRef[l.obra.left(5).toCaseFolded()].push_back(i);
        }
        m_adj.push_back(std::move(l));
    }

    // A month without awarded works of its own takes the previous month's.
    void transportaAdjudicadas(int chave)
    {
        const auto proprias = m_adjMes.find(chave);
        if (proprias != m_adjMes.end()
            && std::any_of(proprias->second.begin(), proprias->second.end(), [&](std::size_t i) { return !m_adj[i].removida; }))
            return;
        const auto anterior = m_adjMes.find(chave - 1);
        if (anterior == m_adjMes.end())
            return;
        const std::vector<std::size_t> linhas = anterior->second;
        for (std::size_t i : linhas)
            if (!m_adj[i].removida)
                acrescentaAdj({0, chave, m_adj[i].obra, m_adj[i].valor, false});
    }

    // A work in execution leaves the backlog from the month desde on. A work without a reference
    // removes nothing.
    void removeAdjudicadas(const QString &ref, int desde)
    {
        if (ref.isEmpty())
            return;
        const QString chave = ref.left(5).toCaseFolded();
        const auto remove = [&](std::size_t i) {
            LinhaAdj &l = m_adj[i];
            if (!l.removida && l.chave >= desde && l.obra.left(chave.size()).toCaseFolded() == chave)
                l.removida = true;
        };
        if (chave.size() == 5) {
            if (const auto linhas = m_adjRef.find(chave); linhas != m_adjRef.end())
                for (std::size_t i : linhas->second)
                    remove(i);
        } else {
            for (std::size_t i = 0; i < m_adj.size(); ++i)
                remove(i);
        }
    }

    double adjudicadasMes(int chave) const
    {
        double soma = 0;
        if (const auto linhas = m_adjMes.find(chave); linhas != m_adjMes.end())
            for (std::size_t i : linhas->second)
                if (!m_adj[i].removida)
                    soma += m_adj[i].valor.value_or(0);
        return soma;
    }

    double faturadoAte(const Obra &o, int chave) const
    {
        const auto f = m_faturado.find(o.codigo.trimmed());
        if (f == m_faturado.end())
            return 0;
        const auto ate = std::upper_bound(f->second.begin(), f->second.end(), std::make_pair(chave, std::numeric_limits<double>::max()));
        return ate == f->second.begin() ? 0 : std::prev(ate)->second;
    }

    void constroi()
    {
        const int hoje = mensalChave(m_pedido.hoje);
        double cd = 0;
        for (int chave = *m_primeiro; chave <= std::max(*m_ultimo, hoje); ++chave) {
            Mes m;
            m.primeiroDia = mensalPrimeiroDia(chave);
            m.celulas[ColData] = {std::nullopt, FuncoesPublicas::TextoMes(m.primeiroDia)};
            m.celulas[ColAno] = mensalInteiro(m.primeiroDia.year());
            m.celulas[ColMes] = mensalInteiro(m.primeiroDia.month());
            const auto mo = m_meses.find(chave);
            const MesObras nenhum;
            const MesObras &o = mo == m_meses.end() ? nenhum : mo->second;
            const double fornecedores = m_fornecedores.count(chave) ? m_fornecedores.at(chave) : 0;
            m.celulas[ColMaoObra] = mensalNumero(o.maoObra, 0);
            if (chave > *m_ultimo) {
                m.celulas[ColFaturacao] = {std::nullopt, SemLancamentos()};
                m.celulas[ColDebitos] = mensalNumero(fornecedores + o.maoObra + o.equipamentos, 0);
                m_res.meses.push_back(std::move(m));
                continue;
            }
            if (chave > *m_primeiro)
                transportaAdjudicadas(chave);
            double valorExecucao = 0, faturadoExecucao = 0;
            for (std::size_t i : m_ordemInicio) {
                const Obra &obra = m_obras[i];
                if (!mensalEmExecucao(obra, chave))
                    continue;
                valorExecucao += obra.valor;
                faturadoExecucao += faturadoAte(obra, chave);
                removeAdjudicadas(obra.ref, m_desde[chave]);
            }
            const double adjudicadas = adjudicadasMes(chave);
            const auto sm = m_somas.find(chave);
            const SomasExterna vazio;
            const SomasExterna &s = sm == m_somas.end() ? vazio : sm->second;
            const double debitos = fornecedores + s.debitos + o.maoObra + o.equipamentos;
            if (m.primeiroDia.month() == 1)
                cd = 0;
            cd += -s.clientes - debitos;
            m.celulas[ColFaturacao] = mensalNumero(-s.clientes, 0);
            if (m_pedido.dc == 25 && m_pedido.df == 7)
                m_faturacao[m.primeiroDia] = s.clientes;
            m.celulas[ColDebitos] = mensalNumero(debitos, 0);
            m.celulas[ColAutos] = mensalNumero(o.autos, 0);
            m.celulas[ColFaturacaoAno] = mensalNumero(o.planoPagamentos, 0);
            // Whole units as a plain number: the month's documents list reads it back.
            m.celulas[ColIndiretos] = mensalInteiro(-qint64(FuncoesPublicas::ArredondaMontante(s.indiretos, 0)));
            m.celulas[ColCD] = mensalNumero(cd / 1000, 0);
            if (o.comPrazos)
                m.celulas[ColIncumprimento] = mensalInteiro(o.prazos);
            static constexpr Coluna colunasClasse[3] = {ColQualidade, ColSeguranca, ColAmbiente};
            for (std::size_t c = 0; c < 3; ++c)
                if (o.contagens[c] > 0)
                    m.celulas[colunasClasse[c]] = mensalNumero(o.classes[c] / double(o.contagens[c]), 1);
            if (s.clientes != 0)
                m.celulas[ColCustoIndustrial] = mensalNumero(-debitos / s.clientes * 100, 1);
            if (faturadoExecucao > 0) {
                m.celulas[ColObrasExecucao] = mensalNumero(valorExecucao - faturadoExecucao, 0);
                m.celulas[ColAdjudicadas] = mensalNumero(adjudicadas, 0);
                m.celulas[ColCarteira] = mensalNumero(adjudicadas + valorExecucao - faturadoExecucao, 0);
            }
            m_res.meses.push_back(std::move(m));
        }
    }

    // The year-to-date columns from the figures as shown; December rows in bold.
    void PassaAnos()
    {
        int ano = 0;
        double f = 0, d = 0;
        qint64 prazos = 0;
        std::array<double, 3> classes{};
        std::array<int, 3> contagens{};
        static constexpr Coluna colunas[3][2] = {{ColQualidade, ColQualidadeAno}, {ColSeguranca, ColSegurancaAno}, {ColAmbiente, ColAmbienteAno}};
        for (Mes &m : m_res.meses) {
            if (m.primeiroDia.year() != ano) {
                ano = m.primeiroDia.year();
                f = d = 0;
                prazos = 0;
                classes = {};
                contagens = {};
            }
            f += m.celulas[ColFaturacao].numero.value_or(0);
            d += m.celulas[ColDebitos].numero.value_or(0);
            if (f > 0) {
                m.celulas[ColFaturacaoAno] = mensalNumero(f, 0);
                m.celulas[ColCustoIndustrialAno] = mensalNumero(d * 100 / f, 0);
                if (m_pedido.dc == 25 && m_pedido.df == 7)
                    m_custos[m.primeiroDia] = d * 100 / f;
            }
            prazos += qint64(m.celulas[ColIncumprimento].numero.value_or(0));
            m.celulas[ColIncumprimentoAno] = mensalInteiro(prazos);
            for (std::size_t c = 0; c < 3; ++c) {
                if (const auto &v = m.celulas[colunas[c][0]].numero) {
                    classes[c] += *v;
                    ++contagens[c];
                }
                if (contagens[c] > 0)
                    m.celulas[colunas[c][1]] = mensalNumero(classes[c] / contagens[c], 1);
            }
            m.negrito = m.primeiroDia.month() == 12;
        }
    }

    void leReclamacoes()
    {
        const FonteReclamacoes &fonte = externaReclamacoes();
        if (!fonte) {
            m_res.semReclamacoes = Linguagens2::Traduz(6348);
            return;
        }
        std::vector<QDate> datas;
        for (const Mes &m : m_res.meses)
            datas.push_back(std::min(m.primeiroDia.addMonths(1).addDays(-1), m_pedido.hoje));
        try {
            const std::vector<Reclamacoes> r = fonte(m_fontes.pastaControlo, datas);
            for (std::size_t i = 0; i < m_res.meses.size() && i < r.size(); ++i) {
                Mes &m = m_res.meses[i];
                if (r[i].tempoMedio)
                    m.celulas[ColReclamacoes] = mensalNumero(*r[i].tempoMedio, 0);
                if (r[i].obras)
                    m.celulas[ColObrasReclamacoes] = mensalInteiro(*r[i].obras);
            }
        } catch (const std::exception &erro) {
            qWarning() << "works indicators: the complaints could not be read:" << erro.what();
            m_res.semReclamacoes = Linguagens2::Traduz(6349).arg(Linguagens2::CausaTraduzida(erro));
        }
    }

    const db::Database &m_base;
    const FontesExternas &m_fontes;
    const Pedido &m_pedido;
    Resultado m_res;
    std::vector<Obra> m_obras;
    std::vector<std::size_t> m_ordemInicio;
    std::unordered_map<QString, std::size_t> m_porCodigo;
    // Each code's invoicing to date by calendar month, as the postings hold the code (trimmed).
    std::unordered_map<QString, std::vector<std::pair<int, double>>> m_faturado;
    std::map<int, SomasExterna> m_somas; // by client window
    std::map<int, MesObras> m_meses;     // the works' monthly rows, by calendar month
    std::map<int, double> m_fornecedores;
    std::map<int, int> m_desde; // each month's first month of backlog removal
    std::vector<LinhaAdj> m_adj;
    std::unordered_map<int, std::vector<std::size_t>> m_adjMes;
    std::unordered_map<QString, std::vector<std::size_t>> m_adjRef;
    std::map<QDate, double> m_faturacao;
    std::map<QDate, double> m_custos;
    std::optional<int> m_primeiro;
    std::optional<int> m_ultimo;
};

} // namespace

void RegistaReclamacoes(FonteReclamacoes fonte)
{
    externaReclamacoes() = std::move(fonte);
}

std::vector<Reclamacoes> ReclamacoesDoRegisto(const QString &pastaControlo, const std::vector<QDate> &datas)
{
    std::vector<Reclamacoes> res(datas.size());
    if (datas.empty())
        return res;
    db::Database ficheiro = ::Reclamacoes::Abre(pastaControlo);
    // Read once up to the latest date; each date takes the complaints dated by then.
    const std::vector<::Reclamacoes::Reclamacao> todas = ::Reclamacoes::AteMes(ficheiro, *std::max_element(datas.begin(), datas.end()));
    for (std::size_t i = 0; i < datas.size(); ++i) {
        const QDate &r = datas[i];
        ::Reclamacoes::SomaIdades idades;
        std::unordered_set<QString> obras;
        for (const ::Reclamacoes::Reclamacao &c : todas) {
            if (!c.data.isValid() || c.data > r)
                continue;
            if ((!c.datacomunicacao || *c.datacomunicacao > r) && !c.obra.trimmed().isEmpty())
                obras.insert(c.obra);
            const std::optional<QDate> conclusao = ::Reclamacoes::LeDataConclusao(c.dataconclusao);
            if (!conclusao || *conclusao > r)
                idades.Junta(::Reclamacoes::Dias(c.data, r));
        }
        res[i].tempoMedio = idades.Media().value_or(0);
        res[i].obras = qint64(obras.size());
    }
    return res;
}

Resultado CalculaExterna(const db::Database &base, const FontesExternas &fontes, const Pedido &pedido, Escritas *escritas)
{
    return Externa(base, fontes, pedido).corre(escritas);
}

void GravaExterna(db::Database &base, const QString &caminhoAdjudicadas, const Escritas &escritas)
{
    if (escritas.vazia())
        return;
    const bool comAdj = !caminhoAdjudicadas.isEmpty() && (!escritas.adjRemovidas.empty() || !escritas.adjCopias.empty());
    // The backlog's other writers (an award saved meanwhile) wait for this transaction, and it for
    // them, from its beginning: a month both found empty is never filled twice.
    const QString alias = comAdj ? base.attach(caminhoAdjudicadas, QStringLiteral("adjmensal")) : QString();
    db::Transaction transaccao(base);
    const auto grava = [&](const QDate &mes, const char *campo, double valor) {
        const db::Params mesDe{mes, mes.addMonths(1)};
        const db::Value id =
            base.scalar(QStringLiteral("SELECT MIN(ID) FROM FaturacaoMensal WHERE Data >= ? AND Data < ?"), mesDe);
        if (id.isNull())
            base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO FaturacaoMensal (Data, %1) VALUES (?, ?)").arg(QString::fromLatin1(campo)), {mes, valor});
        else
            base.execute(db::Replacement::upkeep("the month's figure the indicators computed"), QStringLiteral("UPDATE FaturacaoMensal SET %1 = ? WHERE ID = ?").arg(QString::fromLatin1(campo)), {valor, id});
    };
    for (const auto &[mes, valor] : escritas.faturacao)
        grava(mes, "FaturacaoMensal", valor);
    for (const auto &[mes, valor] : escritas.custos)
        grava(mes, "custosmensal", valor);
    if (comAdj) {
        ObrasAdjudicadas adj(base, alias);
        for (qint64 id : escritas.adjRemovidas)
            adj.Remove(id, db::Replacement::upkeep("awarded works now in execution leave the month's portfolio"));
        // A month another load filled meanwhile keeps its own rows.
        std::map<QDate, bool> copiar;
        for (const Escritas::Copia &c : escritas.adjCopias) {
            auto [i, novo] = copiar.try_emplace(c.mes, false);
            if (novo)
                i->second = !adj.MesTemLinhas(c.mes);
            if (i->second)
                adj.Acrescenta(c.mes, c.obra, c.valor);
        }
    }
    transaccao.commit();
    if (comAdj)
        base.detach(alias);
}

QStringList Titulos()
{
    QStringList t;
    for (const int c : mensaisTitulos)
        t << Linguagens2::Traduz(c);
    t[0] = QStringLiteral("rstmensalID");
    return t;
}

QString SemLancamentos()
{
    return Linguagens2::Traduz(9711);
}

Resultado CalculaProprias(const db::Database &base, const Pedido &pedido)
{
    return Proprias(base, pedido).corre();
}

void RegistaMetas()
{
    Metas::RegistaArea(QString::fromLatin1(AreaMetas), {[] { return Titulos(); }, [](const Metas::GoalStore &metas) {
        Metas::TabelaMensal tabela;
        tabela.titulos = Titulos();
        const int ano = Relogio::Hoje().year();
        tabela.metas = Metas::LinhasMetas(QString::fromLatin1(AreaMetas), metas, ano, NumColunas);
        // The scorecard reads the figures as the window shows them, and writes nothing.
        const db::Database base = BaseControlo::Abre(PastaControlo);
        Pedido pedido;
        pedido.dc = DiferimentoClientes;
        pedido.df = DiferimentoFornecedores;
        pedido.apenasAnoActual = ApenasAnoActual;
        pedido.hoje = Relogio::Hoje();
        // Without the outside program the works' figures are the firm's own, and the awarded
        // works' database, which only the outside program's figures read, is not asked for.
        const auto externa = [&] {
            std::optional<db::Database> adjudicadas;
            FontesExternas fontes;
            fontes.pastaEmpresa = LancamentosLedgora::PastaEmpresa();
            fontes.pastaControlo = PastaControlo;
            if (BasesFirma::Existe(ObrasAdjudicadas::CaminhoFicheiro(PastaControlo))) {
                adjudicadas.emplace(ObrasAdjudicadas::Abre(PastaControlo));
                fontes.adjudicadas = &*adjudicadas;
            }
            return CalculaExterna(base, fontes, pedido);
        };
        const Resultado resultado = LancamentosLedgora::ProgramaDefinido() ? externa() : CalculaProprias(base, pedido);
        for (const Mes &m : resultado.meses) {
            Metas::LinhaMes mes;
            mes.rotulo = m.celulas[ColData].texto;
            for (const Celula &c : m.celulas)
                mes.celulas.push_back({c.numero, c.texto});
            tabela.meses.push_back(std::move(mes));
        }
        return tabela;
    }});
}

} // namespace IndicadoresMensaisObras
