#include "costcontrol/data/ModeloObras.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MensagensUtilizador.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "firm/BaseConfiguracao.h"
#include "firm/TabelasExternas.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/RowReader.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"
#include "storage/Ampulheta.h"

#include <QDate>
#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

const int ModeloObras::CorAutos = RGB(240, 240, 140);
const int ModeloObras::CorContrato = RGB(240, 240, 220);
const int ModeloObras::CorIncompleta = RGB(220, 160, 60);
const int ModeloObras::CorForaPlaneamento = RGB(230, 230, 230);

namespace {

constexpr int kCargaFalhou = 6124;
constexpr int kBaseIlegivel = 6125;
constexpr int kFaltaNaBase = 6126;
constexpr int kSemDados = 6127;
constexpr int kIntroduzaDados = 6128;
constexpr int kSemReferencia = 6129;
constexpr int kIntroduzaReferencia = 6130;

using LinhaObras = ModeloObras::Linha;

// A table or field the load reads that the file lacks: "ListaFornecimentos.valorsemiva".
struct ObrasEmFalta
{
    QString objecto;
};

// Works are matched by code as the file compares texts: ignoring case, and blanks at either end.
QString obrasChave(const QString &obra)
{
    return obra.trimmed().toCaseFolded();
}

// What the grouped queries give one work.
struct ObrasAgregados
{
    double medido = 0;                     // measured value of the monthly rows
    double custosMensais = 0;              // labour and equipment costs of the monthly rows
    std::optional<double> linhasFornecedores;
    double vgn = 0;                        // budgeted less awarded of the priced supplies
};
using ObrasMapa = QHash<QString, ObrasAgregados>;

// A work's record, as both lists read it.
struct RegistoObra
{
    qint64 id = 0;
    QString obra;
    db::Value nome, estado, datainicio, prazo, prorrogacao, adjudicacao, trabalhosMais, controle, custosIndiretos,
        limiteMaoObra, dono, ref, nobra, rp1, rp2, rp3, link;
};

// Names checked against the file before they go into SQL text; each table looked up once a load.
class ObrasSql
{
public:
    explicit ObrasSql(const db::Database &base) : m_base(base) {}

    // A table the load cannot do without: the works, their months and supplies.
    QString tabela(const QString &nome) const
    {
        return db::Database::quoteIdentifier(definicao(nome));
    }
    // Tables another area (or a later upkeep) makes: until they are there, they hold no rows.
    bool existe(const QString &nome) const
    {
        return !procura(nome).isEmpty() || EsquemaControloCustos::LinhaTabela(nome).dono == EsquemaControloCustos::Dono::Nucleo;
    }
    // Only the names are asked, as the engine stores them: a database on a server has no file's
    // table definitions to read.
    QString campo(const QString &tabela, const QString &nome, const QString &prefixo = {}) const
    {
        const QString f = m_base.findField(definicao(tabela), nome);
        if (f.isEmpty())
            throw ObrasEmFalta{tabela + QLatin1Char('.') + nome};
        return prefixo + db::Database::quoteIdentifier(f);
    }

private:
    QString procura(const QString &nome) const
    {
        const QString chave = nome.toCaseFolded();
        auto it = m_tabelas.find(chave);
        if (it == m_tabelas.end())
            it = m_tabelas.emplace(chave, m_base.findTable(nome)).first;
        return it->second;
    }
    QString definicao(const QString &nome) const
    {
        const QString encontrada = procura(nome);
        if (encontrada.isEmpty())
            throw ObrasEmFalta{nome};
        return encontrada;
    }

    const db::Database &m_base;
    mutable std::map<QString, QString> m_tabelas;
};

template <class Junta>
void obrasAgrega(const db::Database &base, const QString &sql, const db::Params &valores, ObrasMapa &mapa, Junta junta)
{
    db::RowReader r(base, sql, valores);
    while (r.next())
        junta(mapa[obrasChave(r.toText(0))], r);
}

// On a server the lines cross the link only as their works' sums: the engine looks each line's
// document up and groups them, by the same rules as the look-up in memory below (a line stored
// without a date, or a document, fits any year), summed by their code as stored and the codes
// merged as there. Neither the grouping nor the look-up hashes a text by the text fields'
// case-blind collation, which costs the server a sort key of each line's text, several times the
// rest of the read: a line meets the documents of its number and party, and its type is compared
// with theirs alone (TiposIguaisSql). Every standing document is hashed by its two numbers:
// asking first which numbers the lines name took longer than that on a large firm.
QString obrasSomaLinhasNoServidor(const ObrasSql &sql, const QString &linhas, const QString &documentos, const QString &parte)
{
    const QString l = QStringLiteral("l.");
    const QString d = QStringLiteral("d.");
    const QString obra = TextoComoGuardadoSql(sql.campo(linhas, QStringLiteral("obra"), l));
    const QString numero = sql.campo(linhas, QStringLiteral("nfornecimento"), l);
    const QString parteLinha = sql.campo(linhas, parte, l);
    const QString tipo = sql.campo(linhas, QStringLiteral("tipodocumento"), l);
    const QString dataLinha = sql.campo(linhas, QStringLiteral("data"), l);
    const QString dataDocumento = sql.campo(documentos, QStringLiteral("data"), d);
    const QString valor = sql.campo(linhas, QStringLiteral("valorsemiva"), l);
    return QStringLiteral("SELECT %1, SUM(%2) FROM %3 l WHERE %2 IS NOT NULL AND %4 IS NOT NULL AND %5 IS NOT NULL AND %6 IS NOT NULL "
                          "AND EXISTS (SELECT 1 FROM %7 d WHERE %8 AND %9 = %4 AND %10 = %5 ")
               .arg(obra, valor, sql.tabela(linhas), numero, parteLinha, tipo, sql.tabela(documentos),
                    DocumentoEmVigorSql(QStringLiteral("d")), sql.campo(documentos, QStringLiteral("nfatura"), d))
               .arg(sql.campo(documentos, parte, d))
           + QStringLiteral("AND %1 AND (%2 IS NULL OR %3 IS NULL OR %4 = %5)) GROUP BY %6")
                 .arg(TiposIguaisSql(sql.campo(documentos, QStringLiteral("tipo"), d), tipo), dataLinha, dataDocumento, AnoDataSql(dataLinha),
                      AnoDataSql(dataDocumento), obra);
}

template <class Junta>
void obrasAgregaLinhasNoServidor(const db::Database &base, const ObrasSql &sql, const QString &linhas, const QString &documentos,
                                 const QString &parte, ObrasMapa &mapa, Junta junta)
{
    db::RowReader r(base, obrasSomaLinhasNoServidor(sql, linhas, documentos, parte));
    while (r.next())
        junta(mapa[obrasChave(r.toText(0))], r.toDouble(1));
}

// The lines of a party's valid documents, summed per work. A line belongs to the document of its
// number, party, type and year; counted once however many documents share those, and a line of a
// cancelled one never through a valid one of the same number. A cancellation never recorded (Null)
// is no cancellation; a line or a document stored without a date fits any year. The documents are
// read first and each line looks its own up as the lines stream past, summed by their code as
// stored and the few codes merged afterwards: the engine would look each line up in the
// documents' index with the file's case-blind comparison, and grouping a hundred thousand lines
// there takes twice as long again.
template <class Junta>
void obrasAgregaLinhas(const db::Database &base, const ObrasSql &sql, const QString &linhas, const QString &documentos,
                       const QString &parte, ObrasMapa &mapa, Junta junta)
{
    if (!sql.existe(linhas) || !sql.existe(documentos))
        return;
    // Named like every other field here, so a file whose documents lack the mark says which.
    sql.campo(documentos, QStringLiteral("anulada"));
    if (base.isOnServer()) {
        obrasAgregaLinhasNoServidor(base, sql, linhas, documentos, parte, mapa, junta);
        return;
    }
    const QString textoLinhas = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %2 IS NOT NULL")
                                    .arg(sql.campo(linhas, QStringLiteral("obra")), sql.campo(linhas, QStringLiteral("valorsemiva")),
                                         sql.campo(linhas, QStringLiteral("nfornecimento")), sql.campo(linhas, parte),
                                         sql.campo(linhas, QStringLiteral("tipodocumento")), sql.campo(linhas, QStringLiteral("data")),
                                         sql.tabela(linhas));
    TiposDocumento tipos;
    PorDocumento<bool> porAno; // by its year, 0 when stored without a date
    db::RowReader d(base, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6")
                              .arg(sql.campo(documentos, QStringLiteral("nfatura")), sql.campo(documentos, parte),
                                   sql.campo(documentos, QStringLiteral("tipo")), sql.campo(documentos, QStringLiteral("data")),
                                   sql.tabela(documentos), DocumentoEmVigorSql()));
    while (d.next()) {
        // A number, party or type left empty is no document a line can name.
        if (d.isNull(0) || d.isNull(1) || d.isNull(2))
            continue;
        porAno.junta({d.toLong(0), d.toLong(1), tipos.numero(d.toText(2)), AnoDocumento(d.toDay(3))}, true);
    }
    if (porAno.vazio())
        return;
    porAno.indexa();
    ResultadosMensais::TextosNumerados codigos, tiposLidos;
    std::vector<double> porCodigo;
    std::vector<int> numerosTipos; // of each type read, its number in tipos
    db::RowReader r(base, textoLinhas);
    while (r.next()) {
        if (r.isNull(2) || r.isNull(3) || r.isNull(4))
            continue;
        const std::uint32_t t = tiposLidos.numero(r, 4);
        if (t == numerosTipos.size())
            numerosTipos.push_back(tipos.numero(tiposLidos.texto(t)));
        ChaveDocumento k{r.toLong(2), r.toLong(3), numerosTipos[t], 0};
        if (!r.isNull(5))
            k.ano = AnoDocumento(r.toDay(5));
        if (!(r.isNull(5) ? porAno.procuraEmQualquerAno(k) : porAno.procuraNoAno(k)))
            continue;
        const std::uint32_t c = codigos.numero(r, 0);
        if (c == porCodigo.size())
            porCodigo.push_back(0);
        porCodigo[c] += r.toDouble(1);
    }
    for (std::size_t c = 0; c < porCodigo.size(); ++c)
        junta(mapa[obrasChave(codigos.texto(c))], porCodigo[c]);
}

// The monthly rows' sums of every work: only the months with labour or equipment costs; a value
// never entered counts as 0.
db::AheadRead obrasSomasMensais(const ObrasSql &sql)
{
    const QString mensal = QStringLiteral("obrasmensal");
    const QString custosmo = sql.campo(mensal, QStringLiteral("custosmo"));
    const QString custoseq = sql.campo(mensal, QStringLiteral("custoseq"));
    return {QStringLiteral("SELECT %1, SUM(COALESCE(%2, ?) + COALESCE(%3, ?)), SUM(%4), SUM(%5) FROM %6 WHERE %4 > ? OR %5 > ? "
                           "GROUP BY %1")
                .arg(sql.campo(mensal, QStringLiteral("obra")), sql.campo(mensal, QStringLiteral("valorauto")),
                     sql.campo(mensal, QStringLiteral("valorautotm")), custosmo, custoseq, sql.tabela(mensal)),
            {0.0, 0.0, 0.0, 0.0}};
}

// Each aggregate once for every work, merged by code.
ObrasMapa obrasAgregados(const db::Database &base, bool comVGN)
{
    const ObrasSql sql(base);
    ObrasMapa mapa;
    const QString obra = QStringLiteral("obra");

    obrasAgregaLinhas(base, sql, QStringLiteral("ListaFornecimentos"), QStringLiteral("Faturas"), QStringLiteral("fornecedor"),
                      mapa, [](ObrasAgregados &a, double soma) { a.linhasFornecedores = a.linhasFornecedores.value_or(0) + soma; });

    const db::AheadRead mensais = obrasSomasMensais(sql);
    obrasAgrega(base, mensais.sql, mensais.params, mapa, [](ObrasAgregados &a, const db::RowReader &r) {
        a.medido += r.toDouble(1);
        a.custosMensais += r.toDouble(2) + r.toDouble(3);
    });

    // The negotiation gain counts the supplies priced on both sides.
    if (comVGN) {
        const QString fornecimentos = QStringLiteral("Fornecimentos");
        const QString orcamento = sql.campo(fornecimentos, QStringLiteral("valororcamento"));
        const QString adjudicacao = sql.campo(fornecimentos, QStringLiteral("valoradjudicacao"));
        obrasAgrega(base,
                    QStringLiteral("SELECT %1, SUM(%2), SUM(%3) FROM %4 WHERE %2 <> ? AND %3 <> ? GROUP BY %1")
                        .arg(sql.campo(fornecimentos, obra), orcamento, adjudicacao, sql.tabela(fornecimentos)),
                    {0.0, 0.0}, mapa,
                    [](ObrasAgregados &a, const db::RowReader &r) { a.vgn += r.toDouble(1) - r.toDouble(2); });
    }
    return mapa;
}

// The read of the works' records, newest first or oldest first; only those in execution when asked.
db::AheadRead obrasLeituraRegistos(const ObrasSql &sql, bool apenasEmExecucao, bool maisRecentesPrimeiro)
{
    const QString t = QStringLiteral("obras");
    static const char *const campos[] = {
        "ID", "obra", "NomeObra", "Estado", "datainicio", "prazo", "prazoprorrogacao", "valoradjudicacao",
        "valortrabalhosamais", "controleplaneamento", "CustosIndiretos", "LIMITECUSTOSMO", "donoobra", "ref", "nobra",
        "rp1", "rp2", "rp3", "linkproject"};
    QStringList lista;
    for (const char *c : campos)
        lista << sql.campo(t, QString::fromLatin1(c));
    QString texto = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + sql.tabela(t);
    db::Params valores;
    if (apenasEmExecucao) {
        texto += QStringLiteral(" WHERE ") + lista[3] + QStringLiteral(" = ?");
        valores.emplace_back(true);
    }
    texto += QStringLiteral(" ORDER BY ") + lista[0] + (maisRecentesPrimeiro ? QStringLiteral(" DESC") : QString());
    return {texto, valores};
}

// What the load of the firm's own documents reads, independent reads known before the first: said
// ahead, a server answers them in one exchange. A table or field the load lacks is left for the
// load to tell of.
void obrasLeAdiante(const db::Database &base, bool apenasEmExecucao)
{
    const ObrasSql sql(base);
    std::vector<db::AheadRead> leituras;
    try {
        leituras.push_back(obrasLeituraRegistos(sql, apenasEmExecucao, true));
        const QString linhas = QStringLiteral("ListaFornecimentos");
        const QString documentos = QStringLiteral("Faturas");
        if (base.isOnServer() && sql.existe(linhas) && sql.existe(documentos))
            leituras.push_back({obrasSomaLinhasNoServidor(sql, linhas, documentos, QStringLiteral("fornecedor"))});
        leituras.push_back(obrasSomasMensais(sql));
    } catch (const ObrasEmFalta &) {
        return;
    }
    for (db::AheadRead &l : CreditosObra::Creditos::LeiturasTotaisDasObras(base, ResultadosMensais::ClientesProprios()))
        leituras.push_back(std::move(l));
    base.readAhead(leituras);
}

std::vector<RegistoObra> obrasRegistos(const db::Database &base, bool apenasEmExecucao, bool maisRecentesPrimeiro)
{
    const db::AheadRead leitura = obrasLeituraRegistos(ObrasSql(base), apenasEmExecucao, maisRecentesPrimeiro);
    std::vector<RegistoObra> registos;
    db::RowReader r(base, leitura.sql, leitura.params);
    while (r.next()) {
        RegistoObra o;
        o.id = r.toLong(0);
        o.obra = r.toText(1);
        db::Value *destinos[] = {&o.nome, &o.estado, &o.datainicio, &o.prazo, &o.prorrogacao, &o.adjudicacao, &o.trabalhosMais,
                                 &o.controle, &o.custosIndiretos, &o.limiteMaoObra, &o.dono, &o.ref, &o.nobra, &o.rp1,
                                 &o.rp2, &o.rp3, &o.link};
        for (int i = 0; i < int(std::size(destinos)); ++i)
            *destinos[i] = r.value(i + 2);
        registos.push_back(std::move(o));
    }
    return registos;
}

// A number kept in a text field (an indirect-cost percentage, a limit, a price revision): nothing
// when the field holds no value, a blank or no number.
std::optional<double> obrasNumeroGuardado(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.isNumeric())
        return v.toDouble();
    if (v.toText().trimmed().isEmpty())
        return std::nullopt;
    return FuncoesPublicas::LeNumeroTexto(v.toText());
}

void obrasMontante(LinhaObras &l, int coluna, double valor, int casas = 0)
{
    l.celulas[std::size_t(coluna)] = {valor, FuncoesPublicas::FormataNumero(valor, casas)};
}

void obrasTexto(LinhaObras &l, int coluna, const db::Value &v)
{
    if (!v.isNull())
        l.celulas[std::size_t(coluna)] = {db::Value(v.toText()), v.toText()};
}

void obrasInteiro(LinhaObras &l, int coluna, const db::Value &v)
{
    if (!v.isNull())
        l.celulas[std::size_t(coluna)] = {db::Value(v.toLong()), QString::number(v.toLong())};
}

void obrasLogico(LinhaObras &l, int coluna, const db::Value &v)
{
    if (!v.isNull())
        l.celulas[std::size_t(coluna)] = {db::Value(v.toBool()), v.toBool() ? QStringLiteral("True") : QStringLiteral("False")};
}

// A price-revision figure: its value with 2 decimals when it is a number, else the note as kept.
void obrasRevisao(LinhaObras &l, int coluna, const db::Value &v)
{
    if (const std::optional<double> n = obrasNumeroGuardado(v))
        obrasMontante(l, coluna, *n, 2);
    else
        obrasTexto(l, coluna, v);
}

// The record is incomplete when a field it must have is blank or 0; a field that holds no value
// at all raises no flag by itself. The outside-program list adds the plan link of a work under
// planning control.
bool obrasIncompleta(const RegistoObra &o, bool comPlano)
{
    bool incompleta = (!o.nome.isNull() && o.nome.toText().trimmed().isEmpty())
                      || (!o.adjudicacao.isNull() && o.adjudicacao.toDouble() == 0)
                      || (o.datainicio.type() == db::Value::Type::Text && o.datainicio.toText().trimmed().isEmpty())
                      || (!o.prazo.isNull() && o.prazo.toLong() == 0);
    if (!o.custosIndiretos.isNull()) {
        const std::optional<double> n = FuncoesPublicas::LeNumeroTexto(o.custosIndiretos.toText());
        incompleta = incompleta || (n && *n == 0);
    }
    if (comPlano) {
        const bool controlada = o.controle.toBool();
        incompleta = incompleta || (o.link.isNull() ? controlada : o.link.toText().trimmed().isEmpty() && controlada);
    }
    return incompleta;
}

// The columns both lists fill from the work's record: contract data, dates, planning flag,
// director, references, price revision and the incomplete-record mark.
void obrasPreencheRegisto(LinhaObras &l, const RegistoObra &o, bool ledgora)
{
    l.id = o.id;
    using M = ModeloObras;
    l.celulas[M::ColunaObra] = {db::Value(l.obra), l.obra};
    if (!o.adjudicacao.isNull())
        obrasMontante(l, M::ColunaAdjudicacao, o.adjudicacao.toDouble());
    if (!o.trabalhosMais.isNull())
        obrasMontante(l, M::ColunaTrabalhosAMais, o.trabalhosMais.toDouble());
    const QDateTime inicio = o.datainicio.isNull() ? QDateTime() : o.datainicio.toDate();
    if (inicio.isValid()) {
        const QDate dia = inicio.date();
        const QDate fim = dia.addDays(o.prazo.toLong() + o.prorrogacao.toLong());
        l.celulas[M::ColunaDataInicio] = {db::Value(dia), dia.toString(QStringLiteral("yyyy-MM-dd"))};
        obrasInteiro(l, M::ColunaPrazo, o.prazo);
        obrasInteiro(l, M::ColunaProrrogacao, o.prorrogacao);
        l.celulas[M::ColunaDataFim] = {db::Value(fim), fim.toString(QStringLiteral("yyyy-MM-dd"))};
        // Days since 30 December 1899, so that sorting the texts of this column sorts by date.
        const qint64 numero = QDate(1899, 12, 30).daysTo(fim);
        l.celulas[M::ColunaDataFimOrdenacao] = {db::Value(numero), QString::number(numero)};
    }
    obrasLogico(l, M::ColunaControlePlaneamento, o.controle);
    if (const std::optional<double> n = obrasNumeroGuardado(o.custosIndiretos))
        l.celulas[M::ColunaCustosIndiretos] = {*n, o.custosIndiretos.toText()};
    if (ledgora)
        if (const std::optional<double> n = obrasNumeroGuardado(o.limiteMaoObra))
            obrasMontante(l, M::ColunaLimiteMaoObra, *n);
    l.incompleta = obrasIncompleta(o, ledgora);
    l.celulas[M::ColunaDadosIncompletos] = {db::Value(l.incompleta), l.incompleta ? QStringLiteral("True") : QStringLiteral("False")};
    obrasTexto(l, M::ColunaDirectorObra, o.dono);
    obrasInteiro(l, M::ColunaRef, o.ref);
    obrasInteiro(l, M::ColunaNObra, o.nobra);
    obrasRevisao(l, M::ColunaRP1, o.rp1);
    obrasRevisao(l, M::ColunaRP2, o.rp2);
    obrasTexto(l, M::ColunaRP3, o.rp3);
    // Only a work marked outside planning control is greyed; one never marked keeps its colours.
    l.foraPlaneamento = ledgora && !o.controle.isNull() && !o.controle.toBool();
}

// Credits, debits, margin, cost ratio and measured value. The margin and the ratio are worked
// from the figures as shown, in whole units, so that they agree with the cells beside them.
void obrasPreencheIndicadores(LinhaObras &l, double creditos, const RegistoObra &o, const ObrasAgregados &a)
{
    using M = ModeloObras;
    if (creditos != 0)
        obrasMontante(l, M::ColunaFaturacao, creditos);
    if (a.medido != 0)
        obrasMontante(l, M::ColunaAutos, a.medido);
    const double indiretos = obrasNumeroGuardado(o.custosIndiretos).value_or(0) * creditos / 100;
    const double debitos = indiretos + a.custosMensais + a.linhasFornecedores.value_or(0);
    if (debitos != 0)
        obrasMontante(l, M::ColunaCustos, debitos);
    const double c = creditos != 0 ? FuncoesPublicas::ArredondaMontante(creditos, 0) : 0;
    const double d = debitos != 0 ? FuncoesPublicas::ArredondaMontante(debitos, 0) : 0;
    obrasMontante(l, M::ColunaMargem, c - d);
    if (c > 0) {
        const double razao = d / c * 100;
        l.celulas[M::ColunaCustoIndustrial] = {razao, FuncoesPublicas::FormataNumero(razao, 0) + QStringLiteral(" %")};
    }
}

QString obrasNomeBase()
{
    return EsquemaControloCustos::NomeFicheiro(EsquemaControloCustos::Base::Controlo);
}

db::Database obrasAbreBase(const QString &pastaControlo)
{
    return db::Database::open(BaseControlo::CaminhoFicheiro(pastaControlo), db::Database::Mode::ReadOnly);
}

// What a load needs restored however it ends: the grids' loading flag and the progress shown.
class ObrasCarga
{
public:
    explicit ObrasCarga(ModeloObras::Progresso progresso) : m_progresso(std::move(progresso)), m_carregava(ACarregarGrelha)
    {
        ACarregarGrelha = true;
    }
    ~ObrasCarga()
    {
        ACarregarGrelha = m_carregava;
        if (m_mostrado)
            m_progresso(0, 0);
    }
    ObrasCarga(const ObrasCarga &) = delete;
    ObrasCarga &operator=(const ObrasCarga &) = delete;

    void progresso(int feito, int total)
    {
        if (!m_progresso || total <= 0)
            return;
        m_progresso(feito, total);
        m_mostrado = true;
    }

private:
    ModeloObras::Progresso m_progresso;
    bool m_carregava;
    bool m_mostrado = false;
    Ampulheta m_ampulheta;
};

// Runs a load into a new list: the model takes it whole, or stays empty with the message why.
template <class Carga>
ModeloObras::Carga obrasCarrega(std::vector<LinhaObras> &destino, Carga carga)
{
    destino.clear();
    QString causa;
    try {
        destino = carga();
        return {true, {}};
    } catch (const ObrasEmFalta &e) {
        causa = Linguagens2::Traduz(kFaltaNaBase).arg(e.objecto, obrasNomeBase());
    } catch (const xbase::Error &e) {
        causa = TabelasExternas::DescreveErro(e);
    } catch (const db::DbError &e) {
        qWarning() << "The works list could not be read:" << e.text() << e.detail();
        causa = Linguagens2::Traduz(kBaseIlegivel).arg(obrasNomeBase());
    }
    destino.clear();
    return {false, {{Linguagens2::Traduz(kCargaFalhou).arg(causa), MensagensUtilizador::Aviso}}};
}

// Codes named once each, one a line, under the warning's heading and above what to do.
QString obrasAviso(int cabecalho, const QStringList &obras, int instrucao)
{
    return Linguagens2::Traduz(cabecalho) + QLatin1Char('\n') + obras.join(QLatin1Char('\n')) + QLatin1Char('\n')
           + Linguagens2::Traduz(instrucao);
}

} // namespace

int ModeloObras::Linha::corFundo(int coluna) const
{
    if (coluna == ColunaAutos)
        return CorAutos;
    if (coluna == ColunaAdjudicacao || coluna == ColunaTrabalhosAMais)
        return CorContrato;
    if (incompleta && coluna >= ColunaDataInicio && coluna <= ColunaDataFim)
        return CorIncompleta;
    if (foraPlaneamento && coluna >= ColunaObra && coluna < NumeroColunas)
        return CorForaPlaneamento;
    return SemCor;
}

ModeloObras::Celula ModeloObras::CelulaReferencia(int coluna, const db::Value &guardado)
{
    Linha l;
    if (coluna == ColunaRef || coluna == ColunaNObra)
        obrasInteiro(l, coluna, guardado);
    else if (coluna == ColunaRP1 || coluna == ColunaRP2)
        obrasRevisao(l, coluna, guardado);
    else if (coluna == ColunaRP3)
        obrasTexto(l, coluna, guardado);
    return l.celula(coluna);
}

ModeloObras::ModeloObras(QString pastaControlo) : m_pastaControlo(std::move(pastaControlo)) {}

ModeloObras::Carga ModeloObras::Carrega(bool gestaoComercial, const QString &pastaDados, bool apenasEmExecucao, const Progresso &progresso)
{
    return gestaoComercial ? CarregaGestaoComercial(apenasEmExecucao, progresso) : CarregaLedgora(pastaDados, apenasEmExecucao);
}

ModeloObras::Carga ModeloObras::CarregaGestaoComercial(bool apenasEmExecucao, const Progresso &progresso)
{
    ObrasCarga carga(progresso);
    return obrasCarrega(m_linhas, [&] {
        db::Database base = obrasAbreBase(m_pastaControlo);
        const db::ReadTransaction leitura(base);
        obrasLeAdiante(base, apenasEmExecucao);
        const std::vector<RegistoObra> registos = obrasRegistos(base, apenasEmExecucao, true);
        const ObrasMapa agregados = obrasAgregados(base, false);
        const QHash<QString, double> creditos = CreditosObra::Creditos::TotaisDasObras(base, ResultadosMensais::ClientesProprios());
        const int total = int(registos.size());
        carga.progresso(1, total);
        const ObrasAgregados nenhum;
        std::vector<Linha> linhas;
        linhas.reserve(registos.size());
        for (const RegistoObra &o : registos) {
            Linha l;
            l.obra = o.obra;
            obrasPreencheRegisto(l, o, false);
            const auto a = agregados.constFind(obrasChave(o.obra));
            const ObrasAgregados &soma = a == agregados.cend() ? nenhum : a.value();
            obrasPreencheIndicadores(l, creditos.value(CreditosObra::Chave(o.obra)), o, soma);
            linhas.push_back(std::move(l));
            carga.progresso(int(linhas.size()), total);
        }
        return linhas;
    });
}

ModeloObras::Carga ModeloObras::CarregaRegistos(bool gestaoComercial, const QString &pastaDados, bool apenasEmExecucao,
                                                const std::vector<db::AheadRead> &seguintes)
{
    if (!gestaoComercial)
        return CarregaLedgora(pastaDados, apenasEmExecucao, false);
    ObrasCarga carga(nullptr);
    return obrasCarrega(m_linhas, [&] {
        db::Database base = obrasAbreBase(m_pastaControlo);
        if (!seguintes.empty()) {
            std::vector<db::AheadRead> leituras{obrasLeituraRegistos(ObrasSql(base), apenasEmExecucao, true)};
            leituras.insert(leituras.end(), seguintes.begin(), seguintes.end());
            base.readAhead(leituras);
        }
        std::vector<Linha> linhas;
        for (const RegistoObra &o : obrasRegistos(base, apenasEmExecucao, true)) {
            Linha l;
            l.obra = o.obra;
            obrasPreencheRegisto(l, o, false);
            linhas.push_back(std::move(l));
        }
        return linhas;
    });
}

ModeloObras::Carga ModeloObras::CarregaLedgora(const QString &pastaDados, bool apenasEmExecucao)
{
    return CarregaLedgora(pastaDados, apenasEmExecucao, true);
}

ModeloObras::Carga ModeloObras::CarregaLedgora(const QString &pastaDados, bool apenasEmExecucao, bool comIndicadores)
{
    ObrasCarga carga(nullptr);
    QStringList semDados;
    QStringList semReferencia;
    Carga resultado = obrasCarrega(m_linhas, [&] {
        const xbase::Table postings = xbase::Table::open(pastaDados, QStringLiteral("stkcc1"));
        const bool codigosNumeros = postings.column(postings.requireColumn(QStringLiteral("codigo"))).isNumeric();

        db::Database base = obrasAbreBase(m_pastaControlo);
        const db::ReadTransaction leitura(base);
        QHash<QString, RegistoObra> registos;
        for (RegistoObra &o : obrasRegistos(base, false, false)) {
            const QString chave = obrasChave(o.obra);
            if (!registos.contains(chave))
                registos.insert(chave, std::move(o));
        }
        const ObrasMapa agregados = comIndicadores ? obrasAgregados(base, true) : ObrasMapa();
        // The postings' sums name the works listed, whether or not their credits are wanted.
        const ResultadosMensais::SomasClientes somas = LancamentosLedgora::ClientesLedgora(pastaDados).Somas(base);
        const QHash<QString, double> creditos =
            comIndicadores ? CreditosObra::Creditos::TotaisDasObras(base, somas) : QHash<QString, double>();
        // The works listed are those of the postings that are not the suppliers', by their code
        // (numbers by value, texts character by character); their credits are the work's credits.
        std::vector<QString> codigos;
        for (std::uint32_t o : somas.obrasComLancamentos)
            codigos.push_back(somas.obras[o]);
        if (codigosNumeros)
            std::sort(codigos.begin(), codigos.end(), [](const QString &a, const QString &b) { return a.toDouble() < b.toDouble(); });
        else
            std::sort(codigos.begin(), codigos.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
        // One work, one row: the codes another program stored in other letters or with blanks
        // are the same work's, listed once under the first of them.
        QSet<QString> listadas;
        codigos.erase(std::remove_if(codigos.begin(), codigos.end(),
                                     [&listadas](const QString &c) {
                                         const QString chave = CreditosObra::Chave(c);
                                         if (listadas.contains(chave))
                                             return true;
                                         listadas.insert(chave);
                                         return false;
                                     }),
                      codigos.end());
        const bool avisa =
            BaseConfiguracao::LeParametro(m_pastaControlo, QStringLiteral("avisadadosdeobra")).value_or(db::Value()).toBool();

        const ObrasAgregados nenhum;
        std::vector<Linha> linhas;
        for (const QString &obra : codigos) {
            const auto r = registos.constFind(obrasChave(obra));
            if (r == registos.cend()) {
                if (avisa && !semDados.contains(obra))
                    semDados << obra;
                continue;
            }
            const RegistoObra &o = r.value();
            if (apenasEmExecucao && o.estado.toLong() != 1)
                continue;
            if (avisa && o.estado.toLong() != 0 && o.ref.toLong() == 0)
                semReferencia << obra;
            Linha l;
            l.obra = obra;
            obrasPreencheRegisto(l, o, true);
            if (comIndicadores) {
                const auto a = agregados.constFind(obrasChave(obra));
                const ObrasAgregados &soma = a == agregados.cend() ? nenhum : a.value();
                obrasPreencheIndicadores(l, creditos.value(CreditosObra::Chave(obra)), o, soma);
                obrasMontante(l, ColunaVGN, soma.vgn);
            }
            linhas.push_back(std::move(l));
        }
        return linhas;
    });
    if (!resultado)
        return resultado;
    // One message for the whole load, however many works lack their data.
    QStringList avisos;
    if (!semDados.isEmpty())
        avisos << obrasAviso(kSemDados, semDados, kIntroduzaDados);
    if (!semReferencia.isEmpty())
        avisos << obrasAviso(kSemReferencia, semReferencia, kIntroduzaReferencia);
    if (!avisos.isEmpty())
        resultado.mensagens.push_back({avisos.join(QStringLiteral("\n\n")), MensagensUtilizador::Ok});
    return resultado;
}
